#pragma once

// Ground of the tests of the form, line and graphic frames and their dialogs: the field session
// with area, form, line and graphic fields registered, the panel model docked in a shown host,
// a status line that records what it is given, and typing into numeric inputs.

#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"
#include "ScreenshotSupport.h"
#include "SessionTestMain.h"

#include "CZN_Eigenschaften.h"
#include "EditServices.h"
#include "EigenschaftenFra.h"
#include "FeldForm.h"
#include "FeldGrafik.h"
#include "FeldLinie.h"
#include "FieldProps.h"
#include "NumInput.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace objframes {

inline void RegisterObjFieldKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldForm();
    RegisterFeldLinie();
    RegisterFeldGrafik();
}

inline const auto Steps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterObjFieldKinds;
    return steps;
}();

class TRecordingHooks : public TMainWindowHooks
{
public:
    void SetStatusText(const QString &Text) override { StatusTexts << Text; }
    QStringList StatusTexts;
};

template <class TFeld> TFeld *AddObjField(TLayer *Layer, float X, float Y, float W, float H)
{
    auto owned = std::make_unique<TFeld>(GetLayout()->Visitenkarte(), nullptr, X, Y);
    TFeld *f = owned.get();
    f->SetAutoWidth(false);
    f->SetAutoHeight(false);
    f->SetWidth(W);
    f->SetHeight(H);
    f->SetIstNeu(false);
    f->EndChanging();
    Layer->AddFeld(std::move(owned), nullptr);
    return f;
}

// Types Text over the input's value; the value is taken when the input is left.
inline void TypeInto(TCustomInput *Input, const QString &Text)
{
    Input->Edit()->setFocus();
    QApplication::processEvents();
    Input->Edit()->selectAll();
    QTest::keyClicks(Input->Edit(), Text);
}

inline void LeaveInput(TCustomInput *Input)
{
    Input->Edit()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(Input->Edit(), Qt::Key_Tab);
    QApplication::processEvents();
}

inline void TypeAndLeave(TCustomInput *Input, const QString &Text)
{
    TypeInto(Input, Text);
    LeaveInput(Input);
}

// Fields of the three kinds on the card, and the steps recorded so far.
class ObjFieldFixture : public fieldsession::FieldFixture
{
protected:
    template <class TFeld> TFeld *Add(float W = 300, float H = 200)
    {
        return AddObjField<TFeld>(Layer(), 100, 100, W, H);
    }
    QStringList UndoSteps() const
    {
        QStringList steps;
        FUndo.FillUndoSteps(steps);
        return steps;
    }
};

// The product's panel model with every frame, docked in a shown host and expanded; the status
// line records its texts.
class ObjPanelFixture : public ObjFieldFixture
{
protected:
    void SetUp() override
    {
        ObjFieldFixture::SetUp();
        SetMainWindowHooks(&Hooks);
        DockPanel(FHelper, FHost, Panel, Model, 760);
    }
    void TearDown() override
    {
        UndockPanel(FHelper, FHost, Model);
        SetMainWindowHooks(nullptr);
        ObjFieldFixture::TearDown();
        DoneFieldProps();
    }

    // Selects Feld; the panel shows it with the section of FrameName open.
    template <class TFrame> TFrame *ShowInPanel(TFeldBasis *Feld, const QString &FrameName)
    {
        EditHelper().AddSelBuffer(Feld, true);
        if (TFraEigenschaft *section = Model->Section(FrameName))
            section->FrameOpen();
        FHost->activateWindow();
        QApplication::processEvents();
        return qobject_cast<TFrame *>(Model->Frame(FrameName));
    }
    void ShowOther(TFeldBasis *Feld)
    {
        EditHelper().ClearSelBuffer();
        EditHelper().AddSelBuffer(Feld, true);
        QApplication::processEvents();
    }

    TRecordingHooks Hooks;
    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    TFraEigenschaften *Panel = nullptr;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
};

} // namespace objframes

#define ZV_OBJ_FRAME_TEST_MAIN() \
    int main(int argc, char **argv) \
    { \
        return sessionmain::RunTests(argc, argv, objframes::Steps); \
    }
