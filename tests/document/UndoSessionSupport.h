#pragma once

// What the undo tests share: the program's document services started as the program starts
// them, a card layout with a front and a back page, an installed history of 100 steps, and the
// whole document as bytes for before-and-after comparisons.

#include "DocumentSessionSupport.h"
#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CatalogueCardSupport.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtClipbrd.h"
#include "FeldFlaeche.h"
#include "FeldGruppe.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutDocumentBytes.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "ShapePreviews.h"
#include "StrukturMuster.h"
#include "ZoomThread.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace undotest {

using docsession::SessionEnvironment;

// Records what the history asks of the main window.
class RecordingHooks : public TMainWindowHooks
{
public:
    void SetStatusText(const QString &Text) override { Status = Text; }
    void ShowScreenCursor(int32_t Cursor) override { Cursors.push_back(Cursor); }
    void StartLineMoving(bool) override { ++LineMovingStarted; }
    void EndLineMoving() override { ++LineMovingEnded; }
    void ShowSeite(TLayoutBasisSeite *Seite) override { Shown.push_back(Seite); }

    QString Status;
    std::vector<int32_t> Cursors;
    int32_t LineMovingStarted = 0;
    int32_t LineMovingEnded = 0;
    std::vector<TLayoutBasisSeite *> Shown;
};

// A two-sided card on a catalogue sheet; the front page's layers current, a history of 100 steps.
class UndoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        UseCatalogueCard(true);
        TCZNLayout *layout = GetLayout();
        AktEditBereich = layout->Visitenkarte();
        AktEditSeite = layout->Vorderseite();
        AktGitter = AktEditSeite->Gitter();
        SetUndoRedo(&FUndo);
        SetMainWindowHooks(&FHooks);
        SetEditHelper(nullptr);
    }
    void TearDown() override
    {
        FUndo.Clear();
        SetUndoRedo(nullptr);
        SetMainWindowHooks(nullptr);
        SetScreenCursor(0);
        AktGitter = nullptr;
        GetFelder()->ClearList();
        EndCZNLayout();
        StartCZNLayout(nullptr);
        ResetEditState();
    }

    TLayer *Layer() const { return GetLayout()->Vorderseite()->Layers()->AktLayer(); }

    // An area field on the front card, on top of the active layer.
    TFeldFlaeche *Area(float X, float Y, float W = 200, float H = 100)
    {
        return AddCardArea(Layer(), X, Y, W, H);
    }

    static std::vector<int32_t> LayerIDs(const TLayer *Layer)
    {
        std::vector<int32_t> ids;
        for (const TFeldBasis *f : Layer->FelderList())
            ids.push_back(f->ID());
        return ids;
    }

    static std::vector<int32_t> IDs(const std::vector<TFeldBasis *> &Felder)
    {
        std::vector<int32_t> ids;
        for (const TFeldBasis *f : Felder)
            ids.push_back(f ? f->ID() : -1);
        return ids;
    }

    TUndoRedo FUndo{100};
    RecordingHooks FHooks;
};

} // namespace undotest
