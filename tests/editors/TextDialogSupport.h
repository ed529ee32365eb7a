#pragma once

// Ground of the tests of the dialogs of text-bearing fields: the field session with those kinds
// registered beside area fields, fields of each kind on the card, a layout view that counts its
// repaints, a second card area with a font of its own, opening a dialog with an action run
// while it is shown, and the help topics F1 finds in the effects frame.

#include "../foundation/ui/HelpRecorder.h"
#include "FieldSessionSupport.h"
#include "ScreenshotSupport.h"
#include "SessionTestMain.h"

#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_FeldVarText.h"
#include "FeldForm.h"
#include "FeldGrafikText.h"
#include "FeldShape.h"
#include "FieldProps.h"
#include "FontInfo.h"
#include "Frame_SchriftEffekte.h"
#include "LayoutSeite.h"
#include "LayoutView.h"
#include "MyGDIPOBJ.h"
#include "MyTabCtrls.h"
#include "Optionen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace textdialogs {

inline void RegisterTextDialogKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldForm();
    RegisterFeldShape();
    RegisterFeldGrafikText();
    RegisterFeldQRCode();
    RegisterFeldVarText();
}

inline const auto Steps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterTextDialogKinds;
    return steps;
}();

class CountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

// The text's glyph outlines, as a paint lays them out.
inline void BuildGlyphs(TFeldTextBasis &Feld)
{
    TGPBitmap bitmap(16, 16, PixelFormat32bppARGB);
    TMyGraphics graphics(&bitmap);
    Feld.BuildTextChars(graphics, nullptr);
}

class TextDialogFixture : public fieldsession::FieldFixture
{
protected:
    void TearDown() override
    {
        Optionen().DlgAutoUpdate = true;
        DropSecondArea();
        fieldsession::FieldFixture::TearDown();
    }

    // A finished field of kind T on the card, 300 x 150 tenths of a millimetre.
    template <class T> T *Add(float X = 100, float Y = 100)
    {
        auto owned = std::make_unique<T>(FCard ? FCard : Card(), nullptr, X, Y);
        T *f = owned.get();
        f->SetAutoWidth(false);
        f->SetAutoHeight(false);
        f->SetWidth(300);
        f->SetHeight(150);
        f->SetIstNeu(false);
        f->EndChanging();
        Layer()->AddFeld(std::move(owned), nullptr);
        return f;
    }

    // Opens the dialog on Feld with Action run once it shows; a dialog Action leaves open is
    // closed unconfirmed.
    template <class TDialog, class TFeld>
    bool Run(TFeld *Feld, int32_t PageIndex, std::function<void(TDialog *)> Action)
    {
        fieldsession::WhenModal<TDialog>([Action = std::move(Action)](TDialog *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDialog::Execute(Feld, &View, PageIndex);
    }

    // F1 on a control of each inner page of the effects frame, and on the page's tab, asks for
    // that page's topic; in a dialog opened twice.
    template <class TDialog, class TFeld> void ExpectEffectsPagesHelp(TFeld *Feld, int32_t PageIndex)
    {
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening);
            THelpRecorder help({45, 56, 46, 55, 49, 98, 88});
            Run<TDialog>(Feld, PageIndex, [](TDialog *d) {
                QTabWidget *pages = d->FraSchriftEffekte->PCSchriftEffekte;
                for (int i = 0; i < pages->count(); ++i) {
                    pages->setCurrentIndex(i);
                    auto *control = pages->widget(i)->template findChild<QAbstractButton *>();
                    ASSERT_NE(control, nullptr) << i;
                    QTest::keyClick(control, Qt::Key_F1);
                    QTest::keyClick(pages->tabBar(), Qt::Key_F1);
                }
            });
            EXPECT_EQ(help.Shown(), (std::vector<int>{45, 45, 56, 56, 46, 46, 55, 55, 49, 49}));
        }
    }

    QStringList UndoSteps() const
    {
        QStringList steps;
        FUndo.FillUndoSteps(steps);
        return steps;
    }

    // A second area on the card's page, with Family as its font.
    TLayoutBereich *SecondArea(const QString &Family)
    {
        TLayoutBereich *card = Card();
        // The page keeps its areas sorted by kind, a new one before its equals: the second
        // area of the card's kind becomes the page's first, so fields keep to the card.
        FCard = card;
        TLayoutBasisSeite *seite = card->Seite();
        auto second = std::make_unique<TCZNBereich>(seite, QStringLiteral("Zweiter Bereich"), QString(), 0,
                                                    stVisiKarteVS);
        second->SetValues(card->Breite(), card->Hoehe(), card->OffsetX(), card->OffsetY());
        const TGPFontInfo font(Family, 14.0f, 0xFF000000);
        second->SetFontInfo(&font);
        FSecond = seite->AddBereich(std::move(second));
        return FSecond;
    }

    CountingView View;

private:
    void DropSecondArea()
    {
        if (!FSecond)
            return;
        TLayoutBasisSeite *seite = FSecond->Seite();
        for (int32_t i = 0; i < seite->AnzahlBereiche(); ++i)
            if (seite->GetBereiche(i) == FSecond)
                seite->DelBereich(i);
        FSecond = nullptr;
        FCard = nullptr;
    }

    TLayoutBereich *FSecond = nullptr;
    TLayoutBereich *FCard = nullptr;
};

} // namespace textdialogs

#define ZV_TEXT_DIALOG_TEST_MAIN() \
    int main(int argc, char **argv) \
    { \
        return sessionmain::RunTests(argc, argv, textdialogs::Steps); \
    }
