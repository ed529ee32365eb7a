/*
 * Tests the frame that shows a field's outline, its fill and whether the fill turns with it, using
 * real fields. SetFeld binds the inner frames to the field's own records, so a click changes the
 * field directly, and the fixture notes the reports as letters in Events, in the order they come.
 * Some tests compare the field's record bytes before and after; others paint the field into an
 * image and look for colours in it. The frame has to be released from its field before the fields
 * are destroyed, which TearDown does first.
 */
#include "Frame_RahmenFuellung.h"

#include "FieldSessionSupport.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "FieldProps.h"
#include "Frame_Fuellung.h"
#include "Frame_Fuellung3.h"
#include "Frame_Rahmen3.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "LineStuff.h"
#include "MultiLineStuff.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "ProgressLine.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

using fieldsession::WhenModal;

constexpr ARGB Rot = 0xFFFF0000u;
constexpr ARGB Gruen = 0xFF00FF00u;
constexpr ARGB Blau = 0xFF0000FFu;

// Compares red, green and blue separately and ignores alpha. With the default tolerance, pure red
// also accepts (215, 40, 40), which allows for pixels softened at an edge, but not (200, 0, 0).
bool NearColour(QRgb c, ARGB Want, int Tol = 40)
{
    return std::abs(qRed(c) - int((Want >> 16) & 0xFF)) <= Tol &&
           std::abs(qGreen(c) - int((Want >> 8) & 0xFF)) <= Tol &&
           std::abs(qBlue(c) - int(Want & 0xFF)) <= Tol;
}

// Takes progress calls while a field is painted and shows nothing.
class QuietLine : public IProgressLine
{
public:
    void OneStep() override {}
    void PaintLine(int32_t) override {}
};

// Fields come either from the base fixture, by Area, or from PaintField, which builds one on an
// area of its own with a known place and size for reading pixels.
class RahmenFuellungTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        SetEditHelper(&Helper);
        Frame.OnChangeRahmen = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            Events.push_back('R');
        };
        Frame.OnChangeFuellung = [this](QObject *) { Events.push_back('F'); };
        Frame.OnChangeDrehen = [this](QObject *) { Events.push_back('D'); };
    }
    void TearDown() override
    {
        // The order matters: the frame lets go of its field first, the painted field goes before
        // the area it was created on, and the selection is emptied before the helper is withdrawn.
        // The base fixture comes last.
        Frame.SetFeld(nullptr);
        Painted.reset();
        Bereich.reset();
        Helper.ClearSelBuffer();
        SetEditHelper(nullptr);
        SetColorAlphaDialog(nullptr);
        DoneDlgFuellung();
        FieldFixture::TearDown();
    }

    // A field on its own card area of 300 by 200, at (50, 50), 200 by 100, one pixel per unit.
    TFeldFlaeche *PaintField()
    {
        Bereich = std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), 7, nullptr);
        Bereich->SetValues(300, 200, 0, 0);
        Painted = std::make_unique<TFeldFlaeche>(Bereich.get(), nullptr, 50, 50);
        Painted->SetWidth(200);
        Painted->SetHeight(100);
        Painted->SetIstNeu(false);
        Painted->EndChanging();
        // With the inner fill off, the inside of the field stays as white as the image, so only
        // the outline brings in colour.
        Painted->InnerFill()->SetDoFill(false);
        Painted->SetDoOuterFill(true);
        return Painted.get();
    }
    // Paints the field on a white image. The progress line and OutputMode are global, so both are
    // put back before returning and do not carry over into other tests.
    QImage Paint(TFeldFlaeche *Feld)
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        SetProgressLine(&Quiet);
        OutputMode = true;
        {
            // The inner block ends the graphics object before the mode is switched back and the
            // image is returned.
            TMyGraphics g(&image, false, true);
            Feld->Paint(g);
        }
        OutputMode = false;
        SetProgressLine(nullptr);
        return image;
    }

    TEditHelper Helper;
    TFraRahmenFuellung Frame;
    std::string Events;
    QuietLine Quiet;
    // Declared before Painted, so that the field also goes first if the members are destroyed
    // without TearDown having reset them.
    std::unique_ptr<TLayoutBereich> Bereich;
    std::unique_ptr<TFeldFlaeche> Painted;
};

TEST_F(RahmenFuellungTest, ShowingAFieldLeavesItsRecordAndReportsNothing)
{
    const std::function<void(TFeldFlaeche &)> fixtures[] = {
        [](TFeldFlaeche &) {},
        [](TFeldFlaeche &F) {
            F.SetDoOuterFill(true);
            TLineInfo *line = F.OuterFill();
            line->SetDashStyle(edsDash33);
            line->SetDashCap(2);
            line->SetLineAlignment(laOuter);
            line->FillLine()->SetFillType(ftHatched);
            line->FillSpaces()->SetDoFill(true);
            line->FillSpaces()->SetFillType(ftTexture);
            // The list's initial line is kept here, so the outline gets three overlaid lines and
            // not two.
            TMultiLineInfos lines;
            lines.Add(std::make_unique<TMultiLineInfo>(Rot, 0.0f, 0.2f));
            lines.Add(std::make_unique<TMultiLineInfo>(Gruen, 0.6f, 0.3f));
            line->SetMultiLines(lines);
            line->SetDoMultiLines(true);
            F.InnerFill()->ChangeBGTo(TFillHatch(9, Blau, 0xFFFFFF00u));
        },
        [](TFeldFlaeche &F) {
            F.SetRotateFilling(false);
            F.InnerFill()->SetDoFill(false);
            F.OuterFill()->SetDashCap(3);
            F.OuterFill()->SetLineAlignment(laInner);
            F.OuterFill()->FillLine()->SetDoFill(false);
        },
    };
    int n = 0;
    for (const auto &fixture : fixtures) {
        SCOPED_TRACE(n++);
        TFeldFlaeche *f = Area(100, 100);
        fixture(*f);
        const QByteArray before = FieldRecordBytes(*f);
        Frame.SetFeld(f);
        EXPECT_EQ(FieldRecordBytes(*f), before);
        EXPECT_EQ(Frame.DoFill(), f->DoOuterFill());
        // The pointers are compared, not the contents: the inner frames must work on the field's
        // own records, since edits on a copy would not reach the field.
        EXPECT_EQ(Frame.FraRahmen->LineInfo(), f->OuterFill());
        EXPECT_EQ(Frame.FraFuellung->FillInfo(), f->InnerFill());
        EXPECT_EQ(Frame.CBMitDrehen->Checked(), f->RotateFilling());
    }
    EXPECT_EQ(Events, "");
}

TEST_F(RahmenFuellungTest, EachPartReportsItsOwnEvent)
{
    TFeldFlaeche *f = Area(100, 100);
    f->SetDoOuterFill(true);
    // The field has to be the only one selected, or the box for turning would not be offered
    // below.
    Helper.AddSelBuffer(f, true);
    Frame.SetFeld(f);
    Frame.show();

    Frame.FraRahmen->CPRahmen->CheckBox()->click();
    EXPECT_FALSE(f->DoOuterFill());
    Frame.FraRahmen->CPRahmen->CheckBox()->click();
    EXPECT_TRUE(f->DoOuterFill());
    Frame.FraRahmen->TSMultiLines->ToggleClickCheck();
    EXPECT_TRUE(f->OuterFill()->DoMultiLines());
    Frame.FraFuellung->CPFuellung->CheckBox()->click();
    EXPECT_FALSE(f->InnerFill()->DoFill());
    ASSERT_TRUE(Frame.CBMitDrehen->isVisibleTo(&Frame));
    Frame.CBMitDrehen->click();
    EXPECT_FALSE(f->RotateFilling());
    // Outline off, outline on and overlaid lines on give three R, the fill gives F and the turning
    // D, with nothing doubled.
    EXPECT_EQ(Events, "RRRFD");
}

TEST_F(RahmenFuellungTest, TurningWithTheFieldIsOfferedOnlyForOneFieldThatTurns)
{
    TFeldFlaeche *a = Area(100, 100);
    TFeldFlaeche *b = Area(400, 100);
    const struct
    {
        bool CanRotate;
        int Selected;
        bool Visible;
    } cases[] = {{true, 1, true}, {false, 1, false}, {true, 2, false}, {true, 1, true}};
    // The last case repeats the first, to show that the box comes back after it was hidden.
    // Selection and CanRotate are set before SetFeld, because the visibility is checked right
    // after that call.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.CanRotate << " " << c.Selected);
        Helper.ClearSelBuffer();
        Helper.AddSelBuffer(a, true);
        if (c.Selected > 1)
            Helper.AddSelBuffer(b, false);
        a->SetCanRotate(c.CanRotate);
        Frame.SetFeld(a);
        EXPECT_EQ(Frame.CBMitDrehen->isVisibleTo(&Frame), c.Visible);
    }
    EXPECT_EQ(Events, "");
}

TEST_F(RahmenFuellungTest, AFillChangedInTheDialogReportsOnceAndACancelledOneNot)
{
    TFeldFlaeche *f = Area(100, 100);
    Frame.SetFeld(f);
    const QByteArray before = FieldRecordBytes(*f);
    // The handler is registered before the click, since the click opens the modal dialog and
    // returns only when it has been closed.
    WhenModal<TDlgFuellung>([](TDlgFuellung *d) { d->BtnCancel->click(); });
    Frame.FraFuellung->BtnFuellung->Click();
    EXPECT_EQ(Events, "");
    EXPECT_EQ(FieldRecordBytes(*f), before);
    WhenModal<TDlgFuellung>([](TDlgFuellung *d) {
        d->FraBGFuellung->RBSchraffur->click();
        d->BtnOK->click();
    });
    Frame.FraFuellung->BtnFuellung->Click();
    EXPECT_EQ(Events, "F");
    EXPECT_NE(FieldRecordBytes(*f), before);
}

TEST_F(RahmenFuellungTest, ADashedOutlineWithAGapFillPaintsTheGaps)
{
    TFeldFlaeche *f = PaintField();
    // A red outline 10 wide. The field begins at y 50, so the top edge covers 50 to 60 and its
    // middle runs at y 55, the row sampled below.
    f->OuterFill()->Copy(TLineInfo(bfColor1, Rot, Rot, 10));
    f->OuterFill()->SetDashStyle(edsDash21);
    TFillLine *gaps = f->OuterFill()->FillSpaces();
    gaps->SetFillType(ftBlending);
    gaps->FillBlending()->SetSolidColor(Blau);
    // The gap fill is prepared in solid blue but left off, so the first picture must show white
    // gaps and no blue.
    gaps->SetDoFill(false);
    Frame.SetFeld(f);

    // Along the top edge's middle line: red dashes, white gaps.
    auto count = [](const QImage &Image, ARGB Colour) {
        int n = 0;
        // Covers 160 pixels of the 200 wide edge and stays 20 away from both ends, clear of the
        // corners. Mixed pixels where dash and gap meet may count for neither colour.
        for (int x = 70; x < 230; ++x)
            n += NearColour(Image.pixel(x, 55), Colour) ? 1 : 0;
        return n;
    };
    QImage image = Paint(f);
    EXPECT_GT(count(image, Rot), 40);
    EXPECT_GT(count(image, 0xFFFFFFFFu), 20);
    EXPECT_EQ(count(image, Blau), 0);

    // Only the tick is changed, through the frame. The gaps then turn from white to blue while the
    // red dashes stay.
    Frame.FraRahmen->TSInverse->ToggleClickCheck();
    EXPECT_TRUE(gaps->DoFill());
    EXPECT_EQ(Events, "R");
    image = Paint(f);
    EXPECT_GT(count(image, Rot), 40);
    EXPECT_GT(count(image, Blau), 20);
    EXPECT_EQ(count(image, 0xFFFFFFFFu), 0);
}

TEST_F(RahmenFuellungTest, ThreeOverlaidLinesShowTheirColoursAcrossTheOutline)
{
    TFeldFlaeche *f = PaintField();
    f->OuterFill()->Copy(TLineInfo(bfColor1, 0xFF000000u, 0xFF000000u, 30));
    // With the line fill off, the black of the outline does not show between the overlaid lines.
    f->OuterFill()->FillLine()->SetDoFill(false);
    TMultiLineInfos lines;
    // Removes the list's initial line, which would otherwise be painted as a fourth one.
    lines.Delete(0);
    lines.Add(std::make_unique<TMultiLineInfo>(Rot, 0.0f, 0.3f));
    lines.Add(std::make_unique<TMultiLineInfo>(Gruen, 0.35f, 0.3f));
    lines.Add(std::make_unique<TMultiLineInfo>(Blau, 0.7f, 0.3f));
    f->OuterFill()->SetMultiLines(lines);
    Frame.SetFeld(f);
    Frame.FraRahmen->TSMultiLines->ToggleClickCheck();
    ASSERT_TRUE(f->OuterFill()->DoMultiLines());

    const QImage image = Paint(f);
    // Across the left edge at mid height (the outline lies in x 50 to 80) and across the top edge.
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        std::vector<ARGB> seen;
        // Walks through the 30 pixels of the outline's width and notes a colour only when it
        // differs from the one noted last. Pixels near none of the three are skipped, so a run of
        // red, green and blue gives three entries, while a colour coming back after another would
        // give a fourth.
        for (int i = 50; i < 80; ++i) {
            const QRgb c = horizontal ? image.pixel(i, 100) : image.pixel(150, i);
            for (const ARGB colour : {Rot, Gruen, Blau})
                if (NearColour(c, colour, 30) && (seen.empty() || seen.back() != colour))
                    seen.push_back(colour);
        }
        ASSERT_EQ(seen.size(), 3u);
        // Green lies in the middle whichever side the list starts from. Which of red and blue is
        // outermost is left open; they only have to differ.
        EXPECT_EQ(seen[1], Gruen);
        EXPECT_NE(seen[0], seen[2]);
        // The centre of the field has to be white: the outline stays at the edge and the inner
        // fill is off.
        EXPECT_TRUE(NearColour(image.pixel(150, 100), 0xFFFFFFFFu));
    }
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
