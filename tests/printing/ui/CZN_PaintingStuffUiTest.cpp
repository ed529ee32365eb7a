#include "CZN_PaintingStuffUi.h"

#include "CZN_PaintingStuff.h"
#include "FeldMengenText.h"
#include "Fuellungen.h"
#include "PainterTestSupport.h"
#include "PrinterFigures.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PainterEnvironment);

using CZNPainter = PainterTest;

// Pixels along a row of the empty part of the card that are not white.
int MarkedPixels(const QImage &Image, QPoint From, int Length)
{
    int n = 0;
    for (int x = From.x(); x < From.x() + Length; ++x)
        n += Near(Image.pixel(x, From.y()), 255, 255, 255, 8) ? 0 : 1;
    return n;
}

TEST_F(CZNPainter, CardViewShowsWorkSpaceWhiteFaceGridAndField)
{
    ShowCard();
    Optionen().Anschnitte = false;
    Optionen().MarkInnere = false;
    AktGitter->SetSichtbar(false);
    QImage image = Grab();
    // The page is 1000 wide from 3 mm left of the card: beyond the face lies the work space.
    for (const QPointF p : {QPointF(895, 300), QPointF(930, -20), QPointF(400, 600)})
        EXPECT_TRUE(Near(At(image, p.x(), p.y()), 240, 240, 240, 6)) << p.x() << "," << p.y();
    // The face runs 3 mm beyond the card on every side.
    for (const QPointF p : {QPointF(-20, 300), QPointF(870, 300), QPointF(400, -20), QPointF(400, 560)})
        EXPECT_TRUE(Near(At(image, p.x(), p.y()), 255, 255, 255, 6)) << p.x() << "," << p.y();
    EXPECT_TRUE(Near(At(image, 250, 200), 255, 0, 0));
    const QPoint empty = Px(500, 450);
    const int length = Px(800, 450).x() - empty.x();
    EXPECT_EQ(MarkedPixels(image, empty, length), 0);

    AktGitter->SetSichtbar(true);
    image = Grab();
    EXPECT_GT(MarkedPixels(image, empty, length), 3);
}

TEST_F(CZNPainter, SheetViewPaintsEveryUsedCardAndMarksAnUnusedLastRow)
{
    ShowSheet();
    Optionen().MarkDruBereich = false;
    const auto cardPoint = [](int Col, int Row, float X, float Y) {
        return QPointF(150 + Col * 950 + X, 135 + Row * 540 + Y);
    };
    QImage image = Grab();
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 2; ++col) {
            const QPointF p = cardPoint(col, row, 350, 120);
            EXPECT_TRUE(Near(At(image, p.x(), p.y()), 255, 0, 0)) << col << "," << row;
        }
    // The sheet between the columns.
    EXPECT_TRUE(Near(At(image, 1050, 300), 255, 255, 240, 4));

    // A printer that cannot reach the fifth row: it is left out and marked.
    FakePrinter printer;
    printer.Bottom = 300;
    PrinterScope scope(&printer);
    image = Grab();
    ASSERT_FALSE(GetLayout()->UseLastRow());
    for (int col = 0; col < 2; ++col) {
        const QPointF used = cardPoint(col, 3, 350, 120);
        const QPointF left = cardPoint(col, 4, 350, 120);
        EXPECT_TRUE(Near(At(image, used.x(), used.y()), 255, 0, 0)) << col;
        EXPECT_TRUE(Near(At(image, left.x(), left.y()), 255, 255, 255, 6)) << col;
    }
}

TEST_F(CZNPainter, DraftLeavesOutTheCardBackgroundOnlyInTheCardView)
{
    Karte()->SetFuellung(std::make_unique<TFillInfo>(0xFF00C000u, true, frtReadFirst));
    Optionen().Anschnitte = false;
    Optionen().MarkInnere = false;
    Optionen().MarkDruBereich = false;
    ShowCard();
    AktGitter->SetSichtbar(false);
    EXPECT_TRUE(Near(At(Grab(), 600, 450), 0, 192, 0));
    DraftView = true;
    EXPECT_TRUE(Near(At(Grab(), 600, 450), 255, 255, 255, 6));
    ShowSheet();
    EXPECT_TRUE(Near(At(Grab(), 150 + 600, 135 + 450), 0, 192, 0));
}

TEST_F(CZNPainter, CutGuidesOnlyInTheFrontSheetView)
{
    ShowSheet();
    Optionen().MarkDruBereich = false;
    Optionen().MarkSchnittL = true;
    DruckOptionen().DruLinienD = 40;
    DruckOptionen().DruLinienF = 0x000000FF;
    // The cut line along the first card's left edge, half way down.
    QImage image = Grab();
    EXPECT_TRUE(Near(At(image, 150, 400), 255, 0, 0, 60));

    GetLayout()->SetVerwRueckseite(true);
    GetLayout()->SetVisitenkarte(false);
    GetLayout()->Rueckseite()->Layers()->MakeCurrent();
    image = Grab();
    // On the back the first card lies mirrored at 2100 - 150 - 850; no line on either edge.
    EXPECT_FALSE(Near(At(image, 150, 400), 255, 0, 0, 60));
    EXPECT_FALSE(Near(At(image, 1100, 400), 255, 0, 0, 60));
    DruckOptionen() = TDruckOptionen{};
}

TEST_F(CZNPainter, MovingPaintsTheFieldsPictureAtTheDraggedPlace)
{
    ShowCard();
    Optionen().Anschnitte = false;
    Optionen().MarkInnere = false;
    AktGitter->SetSichtbar(false);
    Feld->SetSelected(true);
    AktFeld = Feld;
    Painter->StartMoving(false);
    QImage image = Grab();
    ASSERT_NE(Painter->BmpBackground(), nullptr);
    EXPECT_TRUE(Near(At(image, 250, 200), 255, 0, 0));

    Feld->ChangePos(400, 200, false);
    Feld->EndChanging();
    image = Grab();
    EXPECT_TRUE(Near(At(image, 650, 400), 255, 0, 0));
    // The old place shows the background picture, which leaves the dragged field out.
    EXPECT_TRUE(Near(At(image, 200, 150), 255, 255, 255, 6));
    EXPECT_TRUE(Near(At(image, 930, 300), 240, 240, 240, 6));

    Painter->EndMoving();
    EXPECT_EQ(Painter->BmpBackground(), nullptr);
    EXPECT_EQ(Feld->MoveBitmap(), nullptr);
    EXPECT_NE(Painter->BmpGitter(), nullptr);
    image = Grab();
    EXPECT_TRUE(Near(At(image, 650, 400), 255, 0, 0));
}

TEST_F(CZNPainter, ScrollingDuringADragRebuildsThePictures)
{
    ShowCard();
    Optionen().Anschnitte = false;
    AktGitter->SetSichtbar(false);
    Window->SetZoom(120);
    Feld->SetSelected(true);
    AktFeld = Feld;
    Painter->StartMoving(false);
    Grab();
    ASSERT_NE(Painter->BmpBackground(), nullptr);
    Window->Preview()->SetOffsetH(100);
    AfterScrolling(Painter.get());
    const QImage image = Grab();
    // Right of the face the work space, where the unscrolled picture had the face.
    EXPECT_TRUE(Near(At(image, 930, 300), 240, 240, 240, 6));
    EXPECT_TRUE(Near(At(image, 700, 300), 255, 255, 255, 6));
    EXPECT_TRUE(Near(At(image, 250, 200), 255, 0, 0));
}

TEST_F(CZNPainter, RichTextShowsAtItsPlaceAndSizeAtEveryZoom)
{
    ShowCard();
    Optionen().Anschnitte = false;
    Optionen().MarkInnere = false;
    AktGitter->SetSichtbar(false);
    // "HH" in 20-point Arial at the top left of a field at (50, 320), 500 x 200.
    auto feld = std::make_unique<TFeldMengenText>(Karte(), Window.get(), 50, 320);
    feld->SetText(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs40 HH\\par}"));
    feld->SetWidth(500);
    feld->SetHeight(200);
    feld->SetIstNeu(false);
    feld->EndChanging();
    GetAktLayer()->AddFeld(std::move(feld), nullptr);
    for (const int zoom : {50, 100, 200}) {
        Window->SetZoom(zoom);
        const QImage image = Grab();
        // Dark pixels inside the field's visible part.
        const QRect field = QRect(Px(50, 320), Px(550, 520)) & image.rect();
        int top = -1, bottom = -1, left = -1;
        for (int y = field.top(); y <= field.bottom(); ++y)
            for (int x = field.left(); x <= field.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    if (left < 0 || x < left)
                        left = x;
                }
        ASSERT_GE(top, 0) << zoom;
        // The capitals start within 3 mm of the field's corner and are 5 mm high (0.716 em).
        EXPECT_LE(left - Px(50, 320).x(), Px(80, 320).x() - Px(50, 320).x()) << zoom;
        EXPECT_LE(top - Px(50, 320).y(), Px(50, 350).y() - Px(50, 320).y()) << zoom;
        const double capitals = Px(50, 370.5f).y() - Px(50, 320).y();
        EXPECT_NEAR(bottom - top + 1, capitals, capitals * 0.25 + 1) << zoom;
    }
}

} // namespace
