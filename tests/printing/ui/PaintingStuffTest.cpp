/*
 * Drives a TCZNPainter through the PainterTest fixture and checks which keys and calls start or
 * end its modes, which cached pictures exist meanwhile, and what it draws. Window tests place a
 * card with ShowCard, point the global AktFeld at a field, switch on a mode or editing flag and
 * then paint with Grab before looking at pictures or pixels. Two others draw straight onto a
 * transparent Surface and read its alpha. Editing flags, hooks and the edit helper are shared
 * state, so the tests that change them set them back at their end.
 */
#include "PaintingStuff.h"

#include "PainterTestSupport.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PainterEnvironment);

using PaintingStuff = PainterTest;

// A transparent 500 x 500 surface, one pixel per layout unit.
struct Surface
{
    // Declared before Graphics, which draws on it: members are built in this order and destroyed
    // in reverse, so the bitmap outlives its graphics.
    TGPBitmap Bitmap{500, 500, PixelFormat32bppARGB};
    std::unique_ptr<TMyGraphics> Graphics = std::make_unique<TMyGraphics>(&Bitmap);
    // White with alpha 0: a pixel keeps alpha 0 until something is drawn there, so alpha alone
    // tells drawn from blank.
    Surface() { Graphics->Clear(0x00FFFFFF); }
    // Finishes drawing and answers the alpha at a point.
    int Alpha(int X, int Y)
    {
        // The graphics must be gone before the pixel is read. Afterwards Graphics is null, so this
        // surface takes no more drawing, though further points can still be read.
        Graphics.reset();
        ARGB c = 0;
        Bitmap.GetPixel(X, Y, c);
        // Alpha is the top byte of an ARGB value: 0x80FF0000 >> 24 gives 128.
        return static_cast<int>(c >> 24);
    }
};

TEST_F(PaintingStuff, KeysSwitchModesOnlyWithASelectionAndNoButtonHeld)
{
    // Control stands for moving and Shift for sizing. A held left or right button or an empty
    // selection blocks them, but the middle button does not: Control with it still starts moving.
    // Alt starts neither.
    const struct
    {
        int Key;
        Qt::MouseButtons Buttons;
        int32_t SelCount;
        bool Moving, Sizing;
    } cases[] = {
        {Qt::Key_Control, Qt::LeftButton, 1, false, false},
        {Qt::Key_Control, Qt::RightButton, 1, false, false},
        {Qt::Key_Control, Qt::NoButton, 0, false, false},
        {Qt::Key_Shift, Qt::LeftButton, 1, false, false},
        {Qt::Key_Control, Qt::MiddleButton, 1, true, false},
        {Qt::Key_Shift, Qt::NoButton, 1, false, true},
        {Qt::Key_Alt, Qt::NoButton, 1, false, false},
    };
    for (const auto &c : cases) {
        // A new painter for each row, so that no mode carries over from the row before.
        Painter = std::make_unique<TCZNPainter>(Window.get());
        Selection.Count = c.SelCount;
        Painter->KeyDown(c.Key, Qt::NoModifier, c.Buttons);
        EXPECT_EQ(Painter->Moving(), c.Moving) << c.Key << " " << int(c.Buttons);
        EXPECT_EQ(Painter->Sizing(), c.Sizing) << c.Key << " " << int(c.Buttons);
        // Released with a button held, the mode stays; released freely, it ends.
        Painter->KeyUp(c.Key, Qt::NoModifier, Qt::LeftButton);
        EXPECT_EQ(Painter->Moving(), c.Moving);
        Painter->KeyUp(c.Key, Qt::NoModifier, Qt::NoButton);
        EXPECT_FALSE(Painter->Moving());
        EXPECT_FALSE(Painter->Sizing());
    }
}

TEST_F(PaintingStuff, EndingAModeThatIsOffKeepsEveryPicture)
{
    ShowCard();
    Feld->SetSelected(true);
    AktFeld = Feld;
    Painter->StartSizing(false);
    Grab();
    ASSERT_NE(Painter->BmpBackground(), nullptr);
    ASSERT_NE(Painter->BmpForeground(), nullptr);
    ASSERT_NE(Feld->MoveBitmap(), nullptr);
    // Only sizing is on, so these two calls must leave the mode and its pictures alone. The
    // matching EndSizing below is what drops them.
    Painter->EndMoving();
    Painter->EndLineMoving();
    EXPECT_TRUE(Painter->Sizing());
    EXPECT_NE(Painter->BmpBackground(), nullptr);
    EXPECT_NE(Painter->BmpForeground(), nullptr);
    EXPECT_NE(Painter->BmpGitter(), nullptr);
    EXPECT_NE(Feld->MoveBitmap(), nullptr);
    Painter->EndSizing();
    EXPECT_EQ(Painter->BmpBackground(), nullptr);
    EXPECT_EQ(Feld->MoveBitmap(), nullptr);
}

TEST_F(PaintingStuff, NullPainterIsSafeAndZoomingDropsTheTextEditPicture)
{
    // No result to compare: this part passes when the three calls return with a null painter.
    AfterZooming(nullptr);
    AfterScrolling(nullptr);
    ClearEditBGBitmap(nullptr);

    ShowCard();
    AktFeld = Feld;
    TextRectEditing = true;
    QImage image = Grab();
    ASSERT_NE(Painter->EditBGBitmap(), nullptr);
    // The work space shows grey and half transparent over the page.
    EXPECT_TRUE(Near(At(image, 250, 200), 160, 160, 160, 60));
    // Zooming drops the picture at once and the next paint makes a new one, which gives
    // ClearEditBGBitmap something to drop.
    AfterZooming(Painter.get());
    EXPECT_EQ(Painter->EditBGBitmap(), nullptr);
    Grab();
    ASSERT_NE(Painter->EditBGBitmap(), nullptr);
    ClearEditBGBitmap(Painter.get());
    EXPECT_EQ(Painter->EditBGBitmap(), nullptr);
    TextRectEditing = false;
}

TEST_F(PaintingStuff, TouchCrossOnlyInsideTheCardArea)
{
    AktFeld = Feld;
    const TGPRectF b = Feld->RotBounds();
    auto inside = MakeBereich(0, 0, 1000, 1000, 0, 0, 0, 0);
    // Reaches just 10 units past the field's top left corner, so that corner lies inside the area
    // and the bottom right one outside.
    auto small = MakeBereich(0, 0, b.X + 10, b.Y + 10, 0, 0, 0, 0);
    // X and Y are where the centre of the cross is expected. A null area sets no limit, and tpNone
    // draws nothing whatever the area.
    const struct
    {
        TTouchPos Pos;
        const TLayoutBereich *Bereich;
        float X, Y;
        bool Drawn;
    } cases[] = {
        {tpNone, nullptr, b.X, b.Y, false},
        {tpTopLeft, nullptr, b.X, b.Y, true},
        {tpMiddleCenter, inside.get(), b.X + b.Width / 2, b.Y + b.Height / 2, true},
        {tpBottomRight, inside.get(), b.X + b.Width, b.Y + b.Height, true},
        {tpTopLeft, small.get(), b.X, b.Y, true},
        {tpBottomRight, small.get(), b.X + b.Width, b.Y + b.Height, false},
    };
    for (const auto &c : cases) {
        Surface s;
        Painter->PaintTouchPos(*s.Graphics, 100, c.Bereich, c.Pos);
        // A point on the horizontal arm, away from the centre.
        const int alpha = s.Alpha(static_cast<int>(c.X) + 6, static_cast<int>(c.Y));
        EXPECT_EQ(alpha > 0, c.Drawn) << int(c.Pos);
    }
}

TEST_F(PaintingStuff, AlignLinesRunFromTheSetEndToTheFieldsOwnEdge)
{
    ShowCard();
    AktFeld = Feld;
    // Feld: 100..400 by 100..300. Above it a field sharing its left edge only, below it one sharing
    // its right edge only.
    const auto add = [&](float X, float Y, float W, float H) {
        auto f = std::make_unique<TTestFeld>(Karte(), Window.get(), X, Y);
        f->SetWidth(W);
        f->SetHeight(H);
        f->SetIstNeu(false);
        f->EndChanging();
        GetAktLayer()->AddFeld(std::move(f), nullptr);
    };
    // The sample points below are fixed numbers that hold only while the field starts at (100,
    // 100).
    const TGPRectF b = Feld->RotBounds();
    ASSERT_EQ(b.X, 100);
    ASSERT_EQ(b.Y, 100);
    // Spans 100..160 by 20..60: its left edge meets Feld's at 100, its other edges match none of
    // Feld's.
    add(100, 20, 60, 40);
    // Spans 340..400 by 340..370: only its right edge meets Feld's, at 400.
    add(340, 340, 60, 30);

    Surface s;
    Painter->PaintAlignLines(*s.Graphics, 100);
    s.Graphics.reset();
    const auto alpha = [&](int X, int Y) {
        ARGB c = 0;
        s.Bitmap.GetPixel(X, Y, c);
        return static_cast<int>(c >> 24);
    };
    // Left: from the upper field's top down to the field's own bottom, not beyond.
    EXPECT_GT(alpha(100, 30), 0);
    // 290 is just inside Feld's bottom at 300; 320 below is past it and must stay blank.
    EXPECT_GT(alpha(100, 290), 0);
    EXPECT_EQ(alpha(100, 320), 0);
    // Right: from the field's own top down to the lower field's bottom.
    EXPECT_EQ(alpha(400, 85), 0);
    EXPECT_GT(alpha(400, 110), 0);
    EXPECT_GT(alpha(400, 360), 0);
    // Top and bottom edges line up with nothing.
    EXPECT_EQ(alpha(250, 100), 0);
    EXPECT_EQ(alpha(250, 300), 0);
}

TEST_F(PaintingStuff, LineMovingShowsTheGreyPageAndEndsCleanly)
{
    ShowCard();
    // With these and the grid off, the point sampled at (250, 200) shows the field alone.
    Optionen().Anschnitte = false;
    AktGitter->SetSichtbar(false);
    Painter->StartLineMoving(true);
    QImage image = Grab();
    ASSERT_NE(Painter->BmpLineMoving(), nullptr);
    // The field shows grey while a guide line is dragged.
    const QRgb c = At(image, 250, 200);
    EXPECT_TRUE(std::abs(qRed(c) - qGreen(c)) < 10 && std::abs(qRed(c) - qBlue(c)) < 10) << std::hex << c;
    // White also has three equal channels; the upper limit of 200 tells the grey from it.
    EXPECT_LT(qRed(c), 200);
    Painter->EndLineMoving();
    EXPECT_EQ(Painter->BmpLineMoving(), nullptr);
    image = Grab();
    EXPECT_TRUE(Near(At(image, 250, 200), 255, 0, 0));
}

} // namespace

namespace {

class StatusHooks : public TMainWindowHooks
{
public:
    void SetStatusText(const QString &Text) override { Texts.push_back(Text); }
    QStringList Texts;
};

// Gives the selection a fixed name, which the expected hints below begin with.
class NamedSelection : public TSelCountHelper
{
public:
    QString AnzahlObjekte() const override { return QStringLiteral("~Ein~ Objekt"); }
};

TEST_F(PaintingStuff, StartingByMouseShowsItsHintOnceAndAPendingZoomIsHandedOn)
{
    ShowCard();
    StatusHooks hooks;
    SetMainWindowHooks(&hooks);
    NamedSelection named;
    SetEditHelper(&named);
    AktGitter->SetEinfangen(true);
    // Only this call may add a text: the second finds sizing already on, and StartMoving(false) is
    // not a start by mouse.
    Painter->StartSizing(true);
    Painter->StartSizing(true);
    Painter->StartMoving(false);
    ASSERT_EQ(hooks.Texts.size(), 1);
    EXPECT_EQ(hooks.Texts[0], QStringLiteral("~Ein~ Objekt Größe verändern. Mit ~Strg~ nur horizontal oder "
                                             "vertikal. ~Umschalt~ verhindert Einfangen."));
    // Both modes end first, so that StartMoving(true) is a fresh start and adds the second text.
    Painter->EndMoving();
    Painter->EndSizing();
    Painter->StartMoving(true);
    ASSERT_EQ(hooks.Texts.size(), 2);
    EXPECT_TRUE(hooks.Texts[1].startsWith(QStringLiteral("~Ein~ Objekt mit der Maus verschieben.")));
    Painter->EndMoving();
    // hooks and named are locals, so the global pointers to them must be replaced before the test
    // returns.
    SetMainWindowHooks(nullptr);
    SetEditHelper(&Selection);

    // A single paint during text path editing must use up the zoomed flag.
    Painter->SetZoomed(true);
    TextPathEditing = true;
    Grab();
    EXPECT_FALSE(Painter->Zoomed());
    TextPathEditing = false;
}

} // namespace

namespace {

// Records the ShowText value of each path drawing, in order, instead of drawing.
class TPathFeld : public TTestFeld
{
public:
    using TTestFeld::TTestFeld;
    void DrawEditTextPath(TMyGraphics &, float, bool ShowText) override { Shown.push_back(ShowText); }
    std::vector<bool> Shown;
};

TEST_F(PaintingStuff, TextPathHidesTheTextWhileTheMouseIsDown)
{
    ShowCard();
    TPathFeld feld(Karte(), Window.get(), 100, 100);
    AktFeld = &feld;
    TextPathEditing = true;
    bool down = true;
    // down is captured by reference, so changing it between the two grabs changes what the next
    // paint passes on.
    Window->OnPaint = [&down](QPainter &) { Painter->Paint(down); };
    Grab();
    down = false;
    Grab();
    // Exactly one path drawing for each grab: without text while the mouse is down, with text
    // after.
    EXPECT_EQ(feld.Shown, (std::vector<bool>{false, true}));
    TextPathEditing = false;
    // feld dies with this scope, so the global must not keep its address.
    AktFeld = nullptr;
}

} // namespace
