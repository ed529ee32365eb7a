/*
 * Tests the font frame, which is given two fonts: Own, which it edits, and Area, which it shows or
 * copies from but leaves alone. SetInfos also takes the flag that decides which of the two is in
 * use. The tests pick entries, click and type, then compare Own's name, size and style bits with
 * the number of reports; two tests read the pixels of the sample. The expected families and styles
 * depend on the DejaVu and Liberation fonts being installed.
 */
#include "EditorTestSupport.h"
#include "ScreenshotSupport.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "FontInfo.h"
#include "Frame_Schrift.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "ZovPanel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Style bits as stored: 1 bold, 2 italic, 4 underline, 8 strike-out.
int StyleBits(const TGPFontInfo &Font)
{
    return (Font.Bold() ? 1 : 0) | (Font.Italic() ? 2 : 0) | (Font.Underline() ? 4 : 0) |
           (Font.StrikeOut() ? 8 : 0);
}

// Picks an entry by its text and emits activated by hand, since Qt sends it only for a user's
// pick. A missing entry fails the assertion, which leaves only this function: the box stays as it
// was and the calling test goes on.
void Choose(TDataComboBox *Box, const QString &Text)
{
    const int index = Box->findText(Text);
    ASSERT_GE(index, 0) << Text.toStdString();
    Box->setCurrentIndex(index);
    emit Box->activated(index);
}

QStringList Items(const TDataComboBox *Box)
{
    QStringList items;
    for (int i = 0; i < Box->count(); ++i)
        items << Box->itemText(i);
    return items;
}

// Own and Area are declared before Frame, so they outlive the frame that holds their addresses.
// They differ in name, size and style, which lets a test see which one is shown.
class SchriftTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Own.SetName(QStringLiteral("DejaVu Sans"));
        Own.SetSize(10);
        Own.SetBold(true);
        Own.SetUnderline(true);
        Area.SetName(QStringLiteral("Liberation Serif"));
        Area.SetSize(12);
        Frame.OnChange = [this](QObject *) { ++Changes; };
        Frame.show();
        // Typing into the size input needs the keyboard focus, which Qt grants only in the active
        // window.
        Frame.activateWindow();
        QApplication::processEvents();
    }

    QImage Vorschau()
    {
        Frame.PBVorschau->repaint();
        return Frame.PBVorschau->grab().toImage();
    }

    TFontInfo Own;
    TFontInfo Area;
    TFraSchrift Frame;
    int Changes = 0;
};

TEST_F(SchriftTest, FamilyWithoutTheStyleFallsBackAndKeepsTheUnderline)
{
    Frame.SetInfos(&Own, &Area, false, QStringLiteral("Text"), QStringLiteral("Objektschrift auswählen:"));
    // Bold 1 and underline 4 from SetUp.
    EXPECT_EQ(StyleBits(Own), 5);
    Choose(Frame.CBFontStyle, QStringLiteral("Fett Kursiv"));
    EXPECT_EQ(StyleBits(Own), 7);
    Choose(Frame.CBFontName, QStringLiteral("DejaVu Math TeX Gyre"));
    EXPECT_EQ(Own.Name(), QStringLiteral("DejaVu Math TeX Gyre"));
    // The new family offers only "Standard", so bold and italic are dropped and 7 becomes 4.
    // Underline does not depend on the family and stays.
    EXPECT_EQ(StyleBits(Own), 4);
    EXPECT_EQ(Items(Frame.CBFontStyle), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(Frame.CBFontStyle->currentText(), QStringLiteral("Standard"));
    // One report for each of the two picks; the fallback of the style adds none of its own.
    EXPECT_EQ(Changes, 2);
}

TEST_F(SchriftTest, StyleAndEffectsAreCombinedInTheStoredBits)
{
    Own.SetName(QStringLiteral("Liberation Serif"));
    // Clears the bold and underline of SetUp, so that the steps start from 0.
    Own.SetStyle({});
    Frame.SetInfos(&Own, &Area, false, QString(), QString());
    // Bits is the total after the step: 0, 4, 5, 13, 14, 10. Picking "Kursiv" replaces bold by
    // italic, 13 - 1 + 2 = 14, and keeps underline and strike-out.
    const struct
    {
        const char *Step;
        std::function<void()> Gesture;
        int Bits;
    } steps[] = {
        {"underline", [this] { Frame.CBUnderline->click(); }, 4},
        {"bold", [this] { Choose(Frame.CBFontStyle, QStringLiteral("Fett")); }, 5},
        {"strike-out", [this] { Frame.CBStrikeOut->click(); }, 13},
        {"italic", [this] { Choose(Frame.CBFontStyle, QStringLiteral("Kursiv")); }, 14},
        {"no underline", [this] { Frame.CBUnderline->click(); }, 10},
    };
    int changes = 0;
    for (const auto &s : steps) {
        s.Gesture();
        EXPECT_EQ(StyleBits(Own), s.Bits) << s.Step;
        EXPECT_EQ(Changes, ++changes) << s.Step;
    }
}

TEST_F(SchriftTest, SizeBelowTheRangeBecomesTheSmallestSize)
{
    Frame.SetInfos(&Own, &Area, false, QString(), QString());
    Frame.FIFontSize->Edit()->setFocus();
    QApplication::processEvents();
    Frame.FIFontSize->Edit()->selectAll();
    QTest::keyClicks(Frame.FIFontSize->Edit(), QStringLiteral("0"));
    QTest::keyClick(Frame.FIFontSize->Edit(), Qt::Key_Tab);
    QApplication::processEvents();
    // The 0 is raised to the lower limit of 4, in the font as well as in the input, which shows
    // one decimal after a comma.
    EXPECT_FLOAT_EQ(Own.Size(), 4.0f);
    EXPECT_EQ(Frame.FIFontSize->Text(), QStringLiteral("4,0"));
}

TEST_F(SchriftTest, AreaFontShowsWithOwnInputsDisabledAndLeavesTheOwnFont)
{
    Frame.SetInfos(&Own, &Area, true, QString(), QStringLiteral("Objektschrift auswählen:"));
    EXPECT_TRUE(Frame.RBFontParent->isChecked());
    EXPECT_EQ(Frame.CBFontName->currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(Frame.FIFontSize->Value(), 12.0);
    EXPECT_FALSE(Frame.PnFontInfos->isEnabled());
    EXPECT_FALSE(Frame.BtnBereich->isEnabled());
    EXPECT_FALSE(Frame.CBFontName->isEnabled());

    // Changing to the own font brings back its values and enables the inputs; the change counts as
    // one report.
    Frame.RBFontDefined->click();
    EXPECT_FALSE(Frame.AktUseParentFont());
    EXPECT_EQ(Frame.CBFontName->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Frame.CBFontStyle->currentText(), QStringLiteral("Fett"));
    EXPECT_TRUE(Frame.CBUnderline->Checked());
    EXPECT_TRUE(Frame.PnFontInfos->isEnabled());
    EXPECT_EQ(Changes, 1);

    // Going back to the area font only changes what is shown and the flag. Own keeps its name,
    // size and style for the next change.
    Frame.RBFontParent->click();
    EXPECT_TRUE(Frame.AktUseParentFont());
    EXPECT_EQ(Own.Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_FLOAT_EQ(Own.Size(), 10.0f);
    EXPECT_EQ(StyleBits(Own), 5);
    EXPECT_EQ(Changes, 2);
    // The own font's size was never touched by the sample's fixed size.
    EXPECT_FLOAT_EQ(Frame.AktFontInfo().Size(), 20.0f);
    Screenshot(&Frame, QStringLiteral("Frame_Schrift.png"));
}

TEST_F(SchriftTest, AreaButtonCopiesTheAreaFontIntoTheOwnFont)
{
    Frame.SetInfos(&Own, &Area, false, QString(), QString());
    Frame.BtnBereich->click();
    EXPECT_EQ(Own.Name(), QStringLiteral("Liberation Serif"));
    EXPECT_FLOAT_EQ(Own.Size(), 12.0f);
    // The copy includes the style: Area has none, so bold and underline are gone from Own.
    EXPECT_EQ(StyleBits(Own), 0);
    EXPECT_EQ(Frame.CBFontName->currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(SchriftTest, UnknownFamilyShowsAnEmptyBoxAndTheSingleStyle)
{
    Own.SetName(QStringLiteral("Keine Solche Schrift"));
    Frame.SetInfos(&Own, &Area, false, QString(), QString());
    // No entry matches, so the box has no selection. The style box still offers "Standard", and
    // filling reports nothing.
    EXPECT_EQ(Frame.CBFontName->currentIndex(), -1);
    EXPECT_EQ(Items(Frame.CBFontStyle), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(Changes, 0);
}

// Arial is not installed here; the frame shows the family drawn in its place and its styles, and
// the stored name stays until another family is picked.
TEST_F(SchriftTest, UninstalledFamilyShowsTheFamilyThatDrawsItAndKeepsItsName)
{
    const QStringList allStyles = {QStringLiteral("Standard"), QStringLiteral("Fett"), QStringLiteral("Kursiv"),
                                   QStringLiteral("Fett Kursiv")};
    Own.SetName(QStringLiteral("Arial"));
    Area.SetName(QStringLiteral("Arial"));
    // Both fonts have the same name here; italic on Area and bold on Own tell which of them is
    // shown.
    Area.SetItalic(true);
    Frame.SetInfos(&Own, &Area, true, QString(), QString());
    EXPECT_EQ(Frame.CBFontName->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Frame.CBFontStyle->currentText(), QStringLiteral("Kursiv"));
    Frame.RBFontDefined->click();
    // The second pass starts from what the first one stored, after SetInfos at the end of the
    // pass. It shows that neither an edit nor filling the frame again replaces the stored name by
    // the one displayed.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Frame.CBFontName->currentText(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(Items(Frame.CBFontStyle), allStyles);
        EXPECT_EQ(Frame.CBFontStyle->currentText(), pass == 0 ? QStringLiteral("Fett") : QStringLiteral("Fett Kursiv"));
        Choose(Frame.CBFontStyle, QStringLiteral("Fett Kursiv"));
        Frame.FIFontSize->Edit()->setFocus();
        Frame.FIFontSize->Edit()->selectAll();
        QTest::keyClicks(Frame.FIFontSize->Edit(), QStringLiteral("14"));
        QTest::keyClick(Frame.FIFontSize->Edit(), Qt::Key_Tab);
        EXPECT_FLOAT_EQ(Own.Size(), 14.0f);
        EXPECT_EQ(Own.Name(), QStringLiteral("Arial"));
        EXPECT_EQ(StyleBits(Own), 7);
        Frame.SetInfos(&Own, &Area, false, QString(), QString());
    }
    EXPECT_EQ(Area.Name(), QStringLiteral("Arial"));
    // Only picking another family overwrites the stored name.
    Choose(Frame.CBFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Own.Name(), QStringLiteral("DejaVu Sans"));
}

TEST_F(SchriftTest, LightColoursAreShownOnGrey)
{
    // The last two rows enclose the point where the background changes: grey 0xC0 still counts as
    // light and gets the grey background, 0xBE gets white.
    const struct
    {
        ARGB Color;
        QRgb Background;
    } cases[] = {{0xFFFFFF80, qRgb(128, 128, 128)},
                 {0xFF000080, qRgb(255, 255, 255)},
                 {0xFFC0C0C0, qRgb(128, 128, 128)},
                 {0xFFBEBEBE, qRgb(255, 255, 255)}};
    for (const auto &c : cases) {
        Own.SetColor(c.Color);
        // The frame is filled again in each round so that it takes over the new colour.
        Frame.SetInfos(&Own, &Area, false, QString(), QString());
        const QImage picture = Vorschau();
        // Inside the grey border, far from the centred sample.
        EXPECT_EQ(picture.pixel(3, 3) & 0xFFFFFF, c.Background & 0xFFFFFF) << std::hex << c.Color;
        // The opposite corner, also three pixels in from the edges, shows that the background
        // covers the whole area.
        EXPECT_EQ(picture.pixel(picture.width() - 4, picture.height() - 4) & 0xFFFFFF,
                  c.Background & 0xFFFFFF);
        // The frame line is grey.
        EXPECT_EQ(picture.pixel(0, picture.height() / 2) & 0xFFFFFF, 0x808080u);
    }
}

TEST_F(SchriftTest, SampleDrawsAtOneSizeWhateverTheSizeInput)
{
    // Returns the first and last row with a dark pixel, leaving out the outermost ring where the
    // frame line runs. Black text gives a white background, so a grey value below 100 can only
    // come from the sample. If nothing is drawn both stay -1.
    const auto inkRows = [this](float Size) {
        Own.SetSize(Size);
        Own.SetColor(0xFF000000);
        Frame.SetInfos(&Own, &Area, false, QString(), QString());
        const QImage picture = Vorschau();
        int first = -1, last = -1;
        for (int y = 1; y < picture.height() - 1; ++y)
            for (int x = 1; x < picture.width() - 1; ++x)
                if (qGray(picture.pixel(x, y)) < 100) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return std::make_pair(first, last);
    };
    const auto small = inkRows(8);
    const auto large = inkRows(72);
    // Two empty pictures would compare as equal, so there must be some ink first.
    ASSERT_GE(small.first, 0);
    EXPECT_EQ(small, large);
    // Only the sample ignores the size; the input still shows 72.
    EXPECT_DOUBLE_EQ(Frame.FIFontSize->Value(), 72.0);
}

TEST_F(SchriftTest, EmptyTitleKeepsTheTitleBefore)
{
    Frame.SetInfos(&Own, &Area, false, QString(), QStringLiteral("Objektschrift auswählen:"));
    Frame.SetInfos(&Own, &Area, false, QString(), QString());
    EXPECT_EQ(Frame.DlgTitle(), QStringLiteral("Objektschrift auswählen:"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
