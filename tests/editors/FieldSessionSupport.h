#pragma once

// Ground of the tests of the field frames and dialogs: a widget application on the offscreen
// platform with German numbers, the document services started as the program starts them, a
// one-sided card layout on a catalogue sheet with area fields registered, and a history of 100
// steps installed for each test.

#include "../document/DocumentSessionSupport.h"
#include "CatalogueCardSupport.h"
#include "ModalTestSupport.h"
#include "SessionTestMain.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "EditServices.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "GdiPExtDraw.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace fieldsession {

// The document session's start order with area fields alone registered: the kinds on offer
// stay those these tests were written against.
inline const auto Steps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterFeldFlaeche;
    return steps;
}();

using modaltest::WhenModal;

// A card layout on a catalogue sheet, its front page's layers current, a history of 100 steps.
class FieldFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        UseCatalogueCard();
        TCZNLayout *layout = GetLayout();
        AktEditBereich = layout->Visitenkarte();
        AktEditSeite = layout->Vorderseite();
        SetUndoRedo(&FUndo);
        LayoutModified = false;
    }
    void TearDown() override
    {
        FUndo.Clear();
        SetUndoRedo(nullptr);
        GetFelder()->ClearList();
        EndCZNLayout();
        StartCZNLayout(nullptr);
        ResetEditState();
        LayoutModified = false;
    }

    TLayoutBereich *Card() const { return GetLayout()->Visitenkarte(); }
    TLayer *Layer() const { return GetLayout()->Vorderseite()->Layers()->AktLayer(); }

    // An area field on the card, on the active layer; X and Y absolute, in tenths of a mm.
    TFeldFlaeche *Area(float X, float Y, float W = 200, float H = 100)
    {
        return AddCardArea(Layer(), X, Y, W, H);
    }

    // Owned, W x H, finished and on the active layer.
    template <class T> T *Place(std::unique_ptr<T> Owned, float W, float H)
    {
        T *f = Owned.get();
        f->SetWidth(W);
        f->SetHeight(H);
        f->SetIstNeu(false);
        f->EndChanging();
        Layer()->AddFeld(std::move(Owned), nullptr);
        return f;
    }

    TUndoRedo FUndo{100};
};

} // namespace fieldsession

#define ZV_FIELD_SESSION_TEST_MAIN() \
    int main(int argc, char **argv) \
    { \
        return sessionmain::RunTests(argc, argv, fieldsession::Steps); \
    }
