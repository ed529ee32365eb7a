/*
 * Drives the frame pattern dialog through its own controls and compares what it shows, draws and
 * returns. Most tests load a record with ShowMusterInfo(), change a control, call its handler
 * where needed, and read the result from the controls or from Muster(). The slope items and the
 * preview are checked by looking at single pixels. The last test goes through the modal Execute()
 * and compares whole records, once discarded and once accepted.
 */
#include "RahmenMusterDlg.h"

#include "DataComboBox.h"
#include "FieldSessionSupport.h"
#include "Frame_ObjRahmen.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "ScreenshotSupport.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

using fieldsession::FieldFixture;
using fieldsession::WhenModal;

// Sets the text and then calls the change handler directly, so the dialog has reacted before the
// function returns. An input without a handler just keeps the text.
void TypeInto(TCustomInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    if (Input->OnChangeValue)
        Input->OnChangeValue();
}

TRMusterInfo WithSections(std::initializer_list<int32_t> Sections)
{
    TRMusterInfo m = NewMusterInfo();
    int32_t *fields[8] = {&m.rmiAbschnittA, &m.rmiAbschnittB, &m.rmiAbschnittC, &m.rmiAbschnittD,
                          &m.rmiAbschnittE, &m.rmiAbschnittF, &m.rmiAbschnittG, &m.rmiAbschnittH};
    int i = 0;
    for (int32_t v : Sections)
        *fields[i++] = v;
    return m;
}

// Looks at the 3 x 3 pixels around the point, so a line that passes one pixel beside it still
// counts. Neighbours outside the image are skipped.
bool Inked(const QImage &Image, int X, int Y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = X + dx, y = Y + dy;
            if (x >= 0 && y >= 0 && x < Image.width() && y < Image.height() && qGray(Image.pixel(x, y)) < 100)
                return true;
        }
    return false;
}

using RahmenMusterDlgTest = FieldFixture;

TEST_F(RahmenMusterDlgTest, TheDefaultLineLeavesThirteenForSectionI)
{
    TDlgRahmenMuster d;
    d.ShowMusterInfo(NewMusterInfo());
    EXPECT_EQ(d.Txt1I->text(), QStringLiteral("13"));
    EXPECT_EQ(d.IntInputs[0]->Value(), 12);
    EXPECT_DOUBLE_EQ(d.FILaenge->Value(), 10.0);
    EXPECT_DOUBLE_EQ(d.FIHoeheO->Value(), 2.5);
}

TEST_F(RahmenMusterDlgTest, TheSectionsMaySumToMoreThanFiveAndAtMostAHundred)
{
    struct Case
    {
        const char *Name;
        std::initializer_list<int32_t> Start;
        int Input;
        QString Typed;
        bool Accepted;
        QString Rest;
    };
    // In the first two cases A to H already add up to 100. Raising C from 20 to 21 would give 101
    // and is refused, so the rest stays 0; 19 gives 99 and a rest of 1. In the last two only A
    // counts: 5 is refused and leaves 10 with a rest of 90, while 6 is taken and leaves 94.
    const Case cases[] = {
        {"raising at a hundred",
         {20, 10, 20, 10, 20, 10, 10, 0},
         2,
         QStringLiteral("21"),
         false,
         QStringLiteral("0")},
        {"lowering at a hundred",
         {20, 10, 20, 10, 20, 10, 10, 0},
         2,
         QStringLiteral("19"),
         true,
         QStringLiteral("1")},
        {"a sum of five", {10, 0, 0, 0, 0, 0, 0, 0}, 0, QStringLiteral("5"), false, QStringLiteral("90")},
        {"a sum of six", {10, 0, 0, 0, 0, 0, 0, 0}, 0, QStringLiteral("6"), true, QStringLiteral("94")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TDlgRahmenMuster d;
        const TRMusterInfo start = WithSections(c.Start);
        d.ShowMusterInfo(start);
        const int32_t before = d.IntInputs[c.Input]->Value();
        TypeInto(d.IntInputs[c.Input], c.Typed);
        // A refused entry must also put the old value back into the input, not merely keep it out
        // of the record.
        EXPECT_EQ(d.IntInputs[c.Input]->Value(), c.Accepted ? c.Typed.toInt() : before);
        EXPECT_EQ(d.Txt1I->text(), c.Rest);
        EXPECT_EQ(d.Muster().rmiAbschnittI, start.rmiAbschnittI);
    }
    // A step of the spin buttons is refused the same way.
    TDlgRahmenMuster d;
    d.ShowMusterInfo(WithSections({20, 10, 20, 10, 20, 10, 10, 0}));
    // Input 4 is section E, at 20; one step up would make the sum 101.
    d.IntInputs[4]->ValueInc();
    EXPECT_EQ(d.IntInputs[4]->Value(), 20);
    EXPECT_EQ(d.Txt1I->text(), QStringLiteral("0"));
}

TEST_F(RahmenMusterDlgTest, TheSlopeListUnderBFollowsTheType)
{
    // Slope kind A is a straight line: from bottom left to top right when leaving upwards.
    struct Case
    {
        TRMusterType Type;
        bool Up;
    };
    for (const Case &c :
         {Case{rmType1, true}, Case{rmType2, false}, Case{rmType3, true}, Case{rmType4, false}}) {
        SCOPED_TRACE(int(c.Type));
        TDlgRahmenMuster d;
        d.ShowMusterInfo(NewMusterInfo());
        // The list index doubles as the enum value, so the entries have to stay in the order of
        // TRMusterType.
        d.DBType->setCurrentIndex(c.Type);
        d.DBType->OnChange();
        EXPECT_EQ(d.Muster().rmiType, c.Type);
        // The item is painted straight into an image through the draw handler, so the drop-down
        // list need not be opened. Index 0 is slope kind A.
        QImage item(44, 21, QImage::Format_RGB32);
        item.fill(Qt::white);
        {
            QPainter p(&item);
            d.CBSteig[0]->OnDrawItem(d.CBSteig[0], p, 0, item.rect(), false);
        }
        // The square is 17 wide from x = 13: its lower left and upper right corners.
        const bool rising = Inked(item, 14, 17) && Inked(item, 28, 3);
        const bool falling = Inked(item, 14, 3) && Inked(item, 28, 17);
        // Both directions are checked, so an item with ink in all four corners fails as well as an
        // empty one.
        EXPECT_EQ(rising, c.Up);
        EXPECT_EQ(falling, !c.Up);
    }
}

TEST_F(RahmenMusterDlgTest, ALightColourIsPreviewedOnGrey)
{
    struct Case
    {
        TColor Farbe;
        QRgb Background;
    };
    // The first two colours lie on either side of the switch: E0 in each channel gives the grey
    // background, DF still the white one. Black confirms white for a dark colour.
    for (const Case &c : {Case{0x00E0E0E0, qRgb(128, 128, 128)}, Case{0x00DFDFDF, qRgb(255, 255, 255)},
                          Case{0x00000000, qRgb(255, 255, 255)}}) {
        SCOPED_TRACE(c.Farbe);
        TDlgRahmenMuster d;
        TRMusterInfo m = NewMusterInfo();
        m.rmiFarbe = c.Farbe;
        d.ShowMusterInfo(m);
        d.show();
        const QImage image = d.PaintBox1->grab().toImage();
        // Inside the sunken edge, above the strip's band.
        EXPECT_EQ(image.pixel(200, 5) & 0xFFFFFF, c.Background & 0xFFFFFF);
    }
}

TEST_F(RahmenMusterDlgTest, VerwerfenLeavesTheRecordAndUebernehmenReplacesItWhole)
{
    const auto edit = [](TDlgRahmenMuster *d) {
        d->DBType->setCurrentIndex(2);
        d->DBType->OnChange();
        TypeInto(d->FILaenge, QStringLiteral("20,0"));
        TypeInto(d->IntInputs[1], QStringLiteral("10"));
        d->CBSteig[1]->setCurrentIndex(3);
        d->CBSteig[1]->OnChange();
        d->CBDynamisch->click();
    };
    TRMusterInfo record = NewMusterInfo();
    // The edits below never touch the colours. Values other than plain defaults show that the
    // dialog carries them through unchanged.
    record.rmiColors = {0x112233, 0x445566};
    record.rmiColored = true;
    const TRMusterInfo original = record;
    // The answer is set up before Execute(), which does not return until the dialog is closed. The
    // callback must therefore end with a click on one of the two closing buttons.
    WhenModal<TDlgRahmenMuster>([&edit](TDlgRahmenMuster *d) {
        edit(d);
        Screenshot(d, QStringLiteral("rahmenmuster.png"));
        d->BtnVerwerfen->click();
    });
    EXPECT_FALSE(TDlgRahmenMuster::Execute(record));
    EXPECT_EQ(record, original);

    WhenModal<TDlgRahmenMuster>([&edit](TDlgRahmenMuster *d) {
        edit(d);
        d->BtnUebernehmen->click();
    });
    EXPECT_TRUE(TDlgRahmenMuster::Execute(record));
    // Starts from the original and changes just the edited fields, so a side effect on another
    // field fails the comparison. The length typed as 20,0 is stored in tenths, as 200; list index
    // 2 is rmType3, and index 3 of the second slope list is rstTypeD for section D.
    TRMusterInfo expected = original;
    expected.rmiType = rmType3;
    expected.rmiLaenge = 200;
    expected.rmiAbschnittB = 10;
    expected.rmiSteigungD = rstTypeD;
    expected.rmiDynamisch = true;
    EXPECT_EQ(record, expected);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
