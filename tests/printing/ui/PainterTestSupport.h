/*
 * Sets up the drawing layer and layout singletons once per test program, then gives each test a
 * fresh window, sheet, field and painter. A test calls ShowCard or ShowSheet to choose what is
 * edited and the page size, takes a picture with Grab and reads colours from it with At, which
 * finds its pixel through Px. The edit state is global, so SetUp and TearDown both reset it.
 */
#pragma once

// What the painter tests share: the widgets application with the drawing layer and the layout
// singletons, and a card layout on a 2 x 5 sheet (cards 85 x 54 mm) shown in a real layout
// window, with one red field on the front card at (100, 100), 300 x 200.

#include "../../document/FelderBasisTestSupport.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuffUi.h"
#include "EditState.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "Optionen.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class PainterEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so both must live as long as it does;
        // locals would be gone when SetUp returns.
        static int argc = 1;
        static char name[] = "painter-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        StartGdiplus();
        InitGdiPStuff();
        InitFillTypes();
        InitGPTextureStuff();
        InitStrukturMuster();
        InitPatternTypes();
        InitFuellungen();
        StartLayoutSeite();
        StartVisiBlattInfos();
        StartLayoutBasis();
        StartFelderBasis();
    }
    void TearDown() override
    {
        // Exactly the reverse of SetUp, so each part ends while those started before it still
        // exist. The application goes last, since Qt's drawing classes rely on it.
        EndFelderBasis();
        EndLayoutBasis();
        EndVisiBlattInfos();
        EndLayoutSeite();
        DoneFuellungen();
        DonePatternTypes();
        DoneStrukturMuster();
        DoneGPTextureStuff();
        DoneFillTypes();
        DoneGdiPStuff();
        StopGdiplus();
        FApp.reset();
    }

private:
    std::unique_ptr<QApplication> FApp;
};

// Compares each channel on its own, limit included, and ignores alpha: (220, 30, 30) passes for
// pure red, being off by 35, 30 and 30.
inline bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

class PainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        Optionen() = TOptionen{};
        SetEditHelper(&Selection);
        Window = std::make_unique<TLayoutWindow>();
        Window->SetPrinterPage(false);
        Window->SetPrintScale(10);
        Window->resize(453, 453);
        StartCZNLayout(Window.get());
        StartCZNFelder(Window.get());
        Blatt.SetSpalten(2);
        Blatt.SetReihen(5);
        // In tenths of a millimetre these fill an A4 sheet: 150 + 850 + 100 + 850 + 150 = 2100
        // across and 135 + 5 x 540 + 135 = 2970 down.
        Blatt.SetVKBreite(850);
        Blatt.SetVKHoehe(540);
        Blatt.SetRandLinks(150);
        Blatt.SetRandOben(135);
        Blatt.SetHorzAbst(100);
        Blatt.SetVertAbst(0);
        Blatt.UpdateRaender();
        GetLayout()->SetVisiBlatt(&Blatt);
        GetLayout()->SetVisitenkarte(true);
        auto feld = std::make_unique<TTestFeld>(Karte(), Window.get(), 100, 100);
        feld->SetWidth(300);
        feld->SetHeight(200);
        feld->SetIstNeu(false);
        feld->EndChanging();
        // The layer takes over ownership below, so the plain pointer is taken before the move
        // empties feld.
        Feld = feld.get();
        // GetAktLayer depends on this call: it makes the front's layers current, so that the field
        // lands there.
        Front()->Layers()->MakeCurrent();
        GetAktLayer()->AddFeld(std::move(feld), nullptr);
        Painter = std::make_unique<TCZNPainter>(Window.get());
        // Paint uses Painter without a check, so Painter must exist before the window is shown.
        Window->OnPaint = [](QPainter &) { Painter->Paint(false); };
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    void TearDown() override
    {
        Painter.reset();
        // Cleared along with the painter, so that a late paint event does not reach the one just
        // destroyed.
        Window->OnPaint = nullptr;
        ResetEditState();
        AktGitter = nullptr;
        // Both were started with the window's pointer and therefore end before the window is
        // destroyed.
        EndCZNFelder();
        EndCZNLayout();
        Window.reset();
        SetEditHelper(nullptr);
    }

    TLayoutSeite *Front() const { return GetLayout()->Vorderseite(); }
    TLayoutBereich *Karte() const { return GetLayout()->GetBereich(0, 0); }

    // The front card at 100 x 70 mm of page, 3 mm of it around the card.
    void ShowCard()
    {
        AktEditBereich = Karte();
        AktEditSeite = Front();
        AktGitter = Front()->Gitter();
        WholeSheetShown = false;
        Front()->Layers()->MakeCurrent();
        // Card points start 3 mm into the page, so the card of 85 x 54 mm ends at 88 x 57 mm, well
        // inside 100 x 70.
        Window->SetOriginX(3);
        Window->SetOriginY(3);
        Window->SetUserSize(70, 100, 0, 0);
    }
    // The front sheet, A4 upright.
    void ShowSheet()
    {
        AktEditBereich = nullptr;
        AktEditSeite = Front();
        AktGitter = Front()->Gitter();
        WholeSheetShown = true;
        Front()->Layers()->MakeCurrent();
        Window->SetOriginX(0);
        Window->SetOriginY(0);
        Window->SetUserSize(297, 210, 0, 0);
    }
    QImage Grab() { return Window->Preview()->grab().toImage(); }
    // The pixel of a layout point (tenths of a millimetre from the origin).
    QPoint Px(float X, float Y) const
    {
        // Adds the origin back first: X = 100 at origin 3 is 130 tenths from the page's corner.
        // The page's place in the preview less the scroll offset then gives the pixel. Fractions
        // of a tenth are cut off.
        const TPreview *p = Window->Preview();
        const TPoint q = p->SheetPosToWinPos({static_cast<int32_t>(X + 10 * Window->OriginX()),
                                              static_cast<int32_t>(Y + 10 * Window->OriginY())});
        return {p->SheetRect().Left - p->OffsetH() + q.X, p->SheetRect().Top - p->OffsetV() + q.Y};
    }
    QRgb At(const QImage &Image, float X, float Y) const
    {
        // The picture must come from the same zoom and scroll position as now, and the point must
        // lie inside it, as QImage::pixel gives no usable colour beyond the edge.
        const QPoint p = Px(X, Y);
        return Image.pixel(p.x(), p.y());
    }

    TSelCountHelper Selection;
    std::unique_ptr<TLayoutWindow> Window;
    // The layout holds this object's address, so it has to outlive EndCZNLayout; as a member it
    // does.
    TVisiBlatt Blatt;
    TTestFeld *Feld = nullptr;
};
