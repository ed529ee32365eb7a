/*
 * Checks the picture frame in two surroundings. FraBildTest binds a bare frame to a TBildInfo of
 * its own and looks at enabling, filling, delayed reports, the range message and the drawing of
 * the shape list. FraBildPanelTest selects picture fields in the docked panel and follows a click
 * through to the stored record and the undo history. In both, values reach the info before the
 * change is reported, and quick opacity steps are gathered by Timer1 into one report and one
 * rendering.
 */
#include "Frame_Bild.h"

#include "PanelKindsSupport.h"

#include "ScreenshotSupport.h"

#include "BilderBasis.h"
#include "BlendFill.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

using panelkinds::KindsFixture;
using panelkinds::PanelFixture;

// A frame on its own, showing a picture info without a picture, counting its reports.
class FraBildTest : public KindsFixture
{
protected:
    // The counter is connected before the first SetInfos, so reports sent while filling would show
    // in Changes.
    void SetUp() override
    {
        KindsFixture::SetUp();
        Frame = std::make_unique<TFraBild>();
        Frame->OnChanged = [this](QObject *) { ++Changes; };
        Frame->SetInfos(&Info, true);
        Frame->show();
    }
    void TearDown() override
    {
        Frame.reset();
        KindsFixture::TearDown();
    }

    // Searches by kind because the rows are not in numerical order. Qt emits activated only for a
    // choice made by the user, not for setCurrentIndex, so the signal is sent by hand.
    void Choose(int32_t Kind)
    {
        int index = -1;
        for (int i = 0; i < Frame->CBVerlauf->count(); ++i)
            if (Frame->CBVerlauf->Values(i) == Kind)
                index = i;
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_GE(index, 0);
        Frame->CBVerlauf->setCurrentIndex(index);
        emit Frame->CBVerlauf->activated(index);
    }
    // Imitates a user: the old text is selected so that the keys replace it, and Tab leaves the
    // input, which ends the entry. The focus has to be there first, or there would be nothing to
    // leave.
    static void Commit(TIntInput *Input, const QString &Text)
    {
        Input->Edit()->setFocus();
        QApplication::processEvents();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Declared before Frame and therefore destroyed after it, since the frame was given its
    // address.
    TBildInfo Info;
    std::unique_ptr<TFraBild> Frame;
    int Changes = 0;
};

TEST_F(FraBildTest, EnablingFollowsVignetteShapeModeAndWidthOption)
{
    struct Case
    {
        bool Vignette;
        int32_t Kind;
        bool Farbe;
        bool Anders;
        bool Panel, ColorBox, Widths, Gleich, HorzVert;
    };
    // The first four columns are the settings made, the last five the enabling expected. Conic and
    // vertical shapes have no widths, so both width options stay disabled there. With circular and
    // square shapes, the chosen option decides whether the single width or the horizontal and
    // vertical pair can be edited.
    const Case cases[] = {
        {true, bfCircular, false, false, true, false, true, true, false},
        {true, bfCircular, true, true, true, true, true, false, true},
        {true, bfConic, false, false, true, false, false, false, false},
        {true, bfVert, true, false, true, true, false, false, false},
        {true, bfSquareM, false, true, true, false, true, false, true},
        // Vignette off disables the colour box even with "Farbe:".
        {false, bfCircular, true, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " vignette " << c.Vignette);
        // The vignette is switched on before the other choices, as a disabled Qt button ignores
        // click(). A row that wants it off turns it off last, after its shape and options are set.
        if (!Frame->CBVignette->Checked())
            Frame->CBVignette->click();
        Choose(c.Kind);
        (c.Farbe ? Frame->RBFarbe : Frame->RBWeiss)->click();
        if (c.Anders)
            Frame->RBVerlAnders->click();
        else
            Frame->RBVerlGleich->click();
        if (!c.Vignette)
            Frame->CBVignette->click();
        EXPECT_EQ(Info.Vignette(), c.Vignette);
        EXPECT_EQ(Info.Verlauf(), c.Kind);
        EXPECT_EQ(Frame->PnVignette->Enabled(), c.Panel);
        EXPECT_EQ(Frame->CBFarbe->Enabled(), c.ColorBox);
        EXPECT_EQ(Frame->GBVerlauf->Enabled(), c.Widths);
        EXPECT_EQ(Frame->IIVerlGleich->isEnabled(), c.Gleich);
        EXPECT_EQ(Frame->IIVerlHorz->isEnabled(), c.HorzVert);
        EXPECT_EQ(Frame->IIVerlVert->isEnabled(), c.HorzVert);
    }
    // On again: the colour box comes back with "Farbe:".
    Frame->CBVignette->click();
    // The last row left the vignette off with "Farbe:" chosen, and that choice has survived the
    // time the panel was disabled.
    EXPECT_TRUE(Frame->CBFarbe->Enabled());
}

TEST_F(FraBildTest, FillingShowsTheValuesAndReportsNothing)
{
    Info.SetVignette(true);
    Info.SetVerlauf(bfRounded);
    Info.SetVignetteModus(vmHintergrund);
    Info.SetTransparenz(30);
    Info.SetDeckung(70);
    Info.SetVerlAnders(false);
    // 0.375 and 0.125 are exact in binary, so the percentages are true halves, 37.5 and 12.5, and
    // the rounding rule is really put to the test.
    Info.SetVerlGleich(0.375f);
    Info.SetVerlHorz(0.125f);
    Info.SetVerlVert(1.0f);
    // The info was changed behind the frame's back, so it has to be filled again. Neither this
    // filling nor the one in SetUp may report or render.
    Frame->SetInfos(&Info, true);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Frame->RenderCount(), 0);
    EXPECT_TRUE(Frame->CBVignette->Checked());
    EXPECT_EQ(Frame->CBVerlauf->Value(), int32_t(bfRounded));
    EXPECT_TRUE(Frame->RBHintergrund->isChecked());
    EXPECT_EQ(Frame->IITransparenz->Value(), 30);
    EXPECT_EQ(Frame->IIDeckung->Value(), 70);
    EXPECT_TRUE(Frame->RBVerlGleich->isChecked());
    // Halves go to the even neighbour: 37.5 shows 38, 12.5 shows 12.
    EXPECT_EQ(Frame->IIVerlGleich->Value(), 38);
    // The horizontal and vertical widths are filled in even though the single width is the option
    // in force.
    EXPECT_EQ(Frame->IIVerlHorz->Value(), 12);
    EXPECT_EQ(Frame->IIVerlVert->Value(), 100);
    EXPECT_TRUE(Frame->GBVerlauf->Enabled());
}

TEST_F(FraBildTest, AWidthOf37PercentIsStoredAsAFractionAndShownAgain)
{
    Frame->CBVignette->click();
    Choose(bfCircular);
    Frame->RBVerlGleich->click();
    Commit(Frame->IIVerlGleich, QStringLiteral("37"));
    EXPECT_FLOAT_EQ(Info.VerlGleich(), 0.37f);
    // Puts a wrong number into the input without storing it, so the 37 seen afterwards can only
    // have come from the info.
    Frame->IIVerlGleich->SetValue(5);
    Frame->SetInfos(&Info, true);
    EXPECT_EQ(Frame->IIVerlGleich->Value(), 37);
}

TEST_F(FraBildTest, QuickOpacityStepsStoreEachValueAndRenderOnceAfterTheLast)
{
    Info.SetDeckung(50);
    Frame->SetInfos(&Info, true);
    Frame->CBVignette->click();
    // Both counts are taken after the vignette click, so whatever that click renders or reports is
    // left out of the comparison.
    const int rendersBefore = Frame->RenderCount();
    const int changesBefore = Changes;
    // A held spin button reports each value and the end of the change only when released.
    for (int step = 1; step <= 5; ++step) {
        Frame->IIDeckung->SetValue(50 + step);
        Frame->IIDeckung->OnChangeValue();
        EXPECT_EQ(Info.Deckung(), 50 + step);
    }
    // Five values are stored by now, but nothing has been rendered or reported; that waits for the
    // timer.
    EXPECT_EQ(Frame->RenderCount(), rendersBefore);
    EXPECT_EQ(Changes, changesBefore);
    EXPECT_TRUE(Frame->Timer1->Pending());
    // What the timer does when its 500 ms are up.
    Frame->Timer1->Flush();
    EXPECT_EQ(Frame->RenderCount(), rendersBefore + 1);
    EXPECT_EQ(Changes, changesBefore + 1);
    EXPECT_EQ(Info.Deckung(), 55);
}

// The message is modal and opens while Commit is still sending its keys, so the test cannot close
// it in sequence. A chain of timers is started beforehand, which reads the message and closes it
// from within its own event loop.
TEST_F(FraBildTest, AValueOutsideTheRangeBringsTheRangeMessage)
{
    QString title, text;
    // A std::function, because the lambda has to call itself by name. Tries is copied into the
    // timer's callback, as the parameter is gone by the time it fires. With 2000 retries at 5 ms,
    // the watch lasts at least ten seconds.
    std::function<void(int)> answer = [&](int Tries) {
        QTimer::singleShot(5, [&, Tries] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w->isVisible()) {
                title = w->windowTitle();
                // The message's lines are taken from the accessible names of the child widgets
                // called "Info".
                for (const QWidget *info : w->findChildren<QWidget *>(QStringLiteral("Info")))
                    text += info->accessibleName() + u'\n';
                w->close();
                return;
            }
            if (Tries > 0)
                answer(Tries - 1);
        });
    };
    answer(2000);
    Frame->CBVignette->click();
    Commit(Frame->IITransparenz, QStringLiteral("150"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }, 10000));
    EXPECT_EQ(title, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("Der eingegebene Wert muss"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 0 und 100 liegen!"))) << text.toStdString();
    // Only shows that the rejected number was not stored; which value stays in the info is left
    // open.
    EXPECT_NE(Info.Transparenz(), 150);
}

TEST_F(FraBildTest, TheVignetteListHolds29ShapesOf70PixelsInItsOrder)
{
    // Kinds 2 to 24 run upwards, with 25 slotted in after 2, 26 after 4 and 27 to 30 after 5. That
    // makes 23 + 6 = 29 rows.
    const int32_t expected[] = {2,  25, 3,  4,  26, 5,  27, 28, 29, 30, 6,  7,  8,  9, 10,
                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    ASSERT_EQ(Frame->CBVerlauf->count(), 29);
    for (int i = 0; i < 29; ++i) {
        EXPECT_EQ(Frame->CBVerlauf->Values(i), expected[i]) << i;
        EXPECT_EQ(Frame->CBVerlauf->itemText(i), BlendFillTypeText(static_cast<TBlendFillType>(expected[i])));
    }
    // Row 9 is kind 30. The loop only compares the list with BlendFillTypeText, so one caption is
    // also checked against fixed text.
    EXPECT_EQ(Frame->CBVerlauf->itemText(9), QStringLiteral(" diag. \\ nach innen"));
    EXPECT_EQ(Frame->CBVerlauf->ItemHeight(), 70);
    // A frame that has not been given an info yet has no shape selected.
    TFraBild fresh;
    EXPECT_EQ(fresh.CBVerlauf->currentIndex(), -1);
}

TEST_F(FraBildTest, AnItemShowsTheWhiteToGreyPreviewAndItsCaptionRedWhenFocused)
{
    // The image starts out blue, a colour the item does not use, so a spot left unpainted stands
    // out. The painter is ended before the image is returned, because it must not be active on it
    // any longer.
    auto draw = [&](int Index, bool Focused) {
        QImage image(200, 70, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QPainter p(&image);
        Frame->CBVerlauf->OnDrawItem(Frame->CBVerlauf, p, Index, QRect(0, 0, 200, 70), Focused);
        p.end();
        return image;
    };
    auto near = [](QRgb c, int r, int g, int b) {
        return std::abs(qRed(c) - r) <= 24 && std::abs(qGreen(c) - g) <= 24 && std::abs(qBlue(c) - b) <= 24;
    };
    // The limits are wide so that the softened edges of the letters do not have to match one exact
    // red.
    auto countRed = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
            }
        return n;
    };
    // Item 0 is "vertikal": white at one edge, grey at the other, nothing left blue.
    const QImage focused = draw(0, true);
    // Both points lie two rows in from the edge, row 2 and row 67 of 0 to 69. Either direction of
    // the shading is accepted.
    const QRgb top = focused.pixel(4, 2), bottom = focused.pixel(4, 67);
    EXPECT_TRUE((near(top, 255, 255, 255) && near(bottom, 128, 128, 128)) ||
                (near(top, 128, 128, 128) && near(bottom, 255, 255, 255)))
        << std::hex << top << " " << bottom;
    EXPECT_NE(focused.pixel(100, 2), QColor(Qt::blue).rgb());
    EXPECT_GT(countRed(focused), 10);
    const QImage plain = draw(0, false);
    EXPECT_EQ(countRed(plain), 0);
    // "Kreis" shades from the middle: the centre and a corner differ.
    const QImage kreis = draw(20, false);
    // Dividing by 16 ignores small differences: 255 and 250 both give 15, while 128 gives 8.
    EXPECT_NE(qRed(kreis.pixel(2, 2)) / 16, qRed(kreis.pixel(100, 20)) / 16);
}

class FraBildPanelTest : public PanelFixture
{
protected:
    // Takes the frame as a parameter, since here it belongs to the panel's model. A kind that is
    // not in the list leaves the choice as it is.
    static void Choose(TFraBild *Frame, int32_t Kind)
    {
        for (int i = 0; i < Frame->CBVerlauf->count(); ++i)
            if (Frame->CBVerlauf->Values(i) == Kind) {
                Frame->CBVerlauf->setCurrentIndex(i);
                emit Frame->CBVerlauf->activated(i);
            }
    }
};

TEST_F(FraBildPanelTest, APictureFieldShowsFiveSectionsTheFirstTwoOpen)
{
    Select(Picture());
    const std::vector<TFraEigenschaft *> sections = Sections();
    // Asserted, not just expected, because the loop below indexes five sections.
    ASSERT_EQ(sections.size(), 5u);
    const QString captions[] = {QStringLiteral("Bild / Bild-Vignette"), QStringLiteral("Bildausrichtung"),
                                QStringLiteral("Bildschatten"), QStringLiteral("Lage + Größe"),
                                QStringLiteral("Einrastpunkt")};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sections[i]->Caption(), captions[i]);
        EXPECT_EQ(sections[i]->IsOpen(), i < 2) << i;
    }
    EXPECT_EQ(sections[0], Model->Section(QStringLiteral("FraBild")));
    FrameOf<TFraBild>("FraBild")->CBVignette->click();
    Choose(FrameOf<TFraBild>("FraBild"), bfCircular);
    QApplication::processEvents();
    Screenshot(sections[0], QStringLiteral("panel-picture.png"));
    EXPECT_NE(FrameOf<TFraBild>("FraBild"), nullptr);
}

TEST_F(FraBildPanelTest, TickingVignetteIsOneStepChangingOnlyTheVignette)
{
    TFeldBild *f = Picture();
    // The expected record is a clone taken before the click with only the vignette set. Equal
    // bytes then show that the click changed that and nothing else.
    std::unique_ptr<TFeldBild> expected = TFeldBild::CreateClone(f);
    expected->BildInfo()->SetVignette(true);
    Select(f);
    TFraBild *frame = FrameOf<TFraBild>("FraBild");
    ASSERT_NE(frame, nullptr);
    frame->CBVignette->click();
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Bild (Bild / Bild-Vignette geändert)")});
    EXPECT_EQ(FieldRecordBytes(*f), FieldRecordBytes(*expected));
    EXPECT_TRUE(LayoutModified);

    // Another picture without vignette shown after it: nothing changes, nothing is recorded.
    TFeldBild *g = Picture(500, 100);
    const QByteArray before = FieldRecordBytes(*g);
    Select(g);
    // The frame is the same object as before, now refilled for the second picture. Its tick
    // changes from on to off in the process, which must not be taken for a click.
    EXPECT_FALSE(frame->CBVignette->Checked());
    EXPECT_EQ(FieldRecordBytes(*g), before);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

TEST_F(FraBildPanelTest, ThePictureDialogRecordsAStepOnlyWhenConfirmed)
{
    TFeldBild *f = Picture();
    Select(f);
    TFraBild *frame = FrameOf<TFraBild>("FraBild");
    ASSERT_NE(frame, nullptr);
    bool answer = false;
    int calls = 0;
    // Stands in for the picture dialog. It reads answer by reference, so the same handler first
    // cancels and later confirms with a changed opacity.
    SetPictureDialog([&](TBildBasis &Bild, bool Feld, bool Ruecken) {
        ++calls;
        EXPECT_TRUE(Feld);
        EXPECT_FALSE(Ruecken);
        if (answer)
            Bild.SetTransparenz(40);
        return answer;
    });
    const QByteArray before = FieldRecordBytes(*f);
    const int renders = frame->RenderCount();
    // Cleared here because the flag may already be set from placing the picture; only the
    // cancelled dialog is to be judged.
    LayoutModified = false;
    frame->BtnBild->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_FALSE(LayoutModified);
    // The picture is shown again all the same.
    EXPECT_EQ(frame->RenderCount(), renders + 1);

    answer = true;
    frame->BtnBild->click();
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Bild (Bild / Bild-Vignette geändert)")});
    EXPECT_EQ(f->BildInfo()->Transparenz(), 40);
}

TEST_F(FraBildPanelTest, AConfirmedColourIsStoredWithItsOpacity)
{
    TFeldBild *f = Picture();
    Select(f);
    TFraBild *frame = FrameOf<TFraBild>("FraBild");
    // The colour box can be used only with the vignette on and "Farbe:" chosen, so both clicks
    // come before it.
    frame->CBVignette->click();
    frame->RBFarbe->click();
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        Color = 0x00336699;
        Alpha = 0x80;
        return true;
    });
    frame->CBFarbe->BtnClick();
    // TColor holds the bytes as blue, green, red, while the info stores alpha, red, green, blue.
    // 0x00336699 is blue 33, green 66, red 99, and with the opacity 80 in front it becomes
    // 0x80996633.
    EXPECT_EQ(f->BildInfo()->VignetteFarbe(), 0x80996633u);
    EXPECT_EQ(f->BildInfo()->VignetteModus(), vmFarbe);
    // One step each for the vignette, for "Farbe:" and for the colour.
    EXPECT_EQ(FUndo.UndoCount(), 3);
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
