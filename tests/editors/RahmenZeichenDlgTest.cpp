/*
 * Tests the dialog that picks a symbol character with its font, size and colour. The fixture
 * builds the list of symbol fonts before each test and removes it afterwards, together with a
 * replaced colour dialog. Tests load a record with ShowRecord() or go through the modal Execute(),
 * then click cells and buttons and read the choice back. Those that depend on the substitute face
 * for Wingdings are skipped where that face is not in use.
 */
#include "RahmenZeichenDlg.h"

#include "ColorStuff.h"
#include "ControlColors.h"
#include "EditorDialogs.h"
#include "FieldSessionSupport.h"
#include "NumInput.h"
#include "ScreenshotSupport.h"
#include "SymbolFonts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using fieldsession::FieldFixture;
using fieldsession::WhenModal;

const QString Wingdings = QStringLiteral("Wingdings");

class RahmenZeichenDlgTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        EnumSymbolFonts();
    }
    void TearDown() override
    {
        // A test may have installed its own colour dialog function; it is removed here so that it
        // does not answer for a later test.
        SetColorDialog(nullptr);
        ClearSymbolFonts();
        FieldFixture::TearDown();
    }
    static TRSFontChar Record(const QString &Name, QChar Char, TColor Color = 0)
    {
        TRSFontChar c;
        c.rsfName = Name;
        c.rsfSize = 20;
        c.rsfColor = Color;
        c.rsfChar = Char;
        return c;
    }
    // Wingdings drawn by the substitute face, as on a machine without it.
    static bool Substituted() { return UsedSymbolFontFace(Wingdings) != Wingdings; }
};

TEST_F(RahmenZeichenDlgTest, TheMissingSymbolFontsAreListedWhenTheSubstituteIsInstalled)
{
    if (!Substituted())
        GTEST_SKIP() << "Wingdings is installed, or the substitute is not";
    for (const char *name : {"Wingdings", "Webdings", "Wingdings 2", "Wingdings 3"})
        EXPECT_TRUE(SymbolFonts().contains(QString::fromLatin1(name))) << name;
    QStringList sorted = SymbolFonts();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(SymbolFonts(), sorted);
}

TEST_F(RahmenZeichenDlgTest, TheGridListsTheCodesTheFaceHasTenToARow)
{
    if (!Substituted())
        GTEST_SKIP() << "Wingdings is installed, or the substitute is not";
    TDlgRahmenZeichen d;
    d.ShowRecord(Record(Wingdings, QChar(0x21)));
    EXPECT_EQ(d.CBFontName->currentText(), Wingdings);
    // The face's own view of its glyphs, without borrowing from other faces.
    QFont symbola(QStringLiteral("Symbola"));
    symbola.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(symbola);
    // Builds the expected list independently of the dialog: a code belongs to it if it maps to a
    // Unicode character and the face has a glyph for that.
    std::vector<int32_t> expected;
    for (char32_t code = 0x21; code <= 0xFF; ++code) {
        const char32_t mapped = SymbolFontCodeToUnicode(Wingdings, code);
        if (mapped != 0 && metrics.inFontUcs4(mapped))
            expected.push_back(static_cast<int32_t>(code));
    }
    // Guards the comparison below: two nearly empty lists would be equal without proving anything.
    ASSERT_GT(expected.size(), 100u);
    // CellCode() returns 0 for a cell without a character, so free cells drop out and the rest is
    // collected row by row, left to right.
    std::vector<int32_t> listed;
    for (int row = 0; row < d.SGZeichen->rowCount(); ++row)
        for (int col = 0; col < 10; ++col)
            if (const int32_t code = d.CellCode(row, col))
                listed.push_back(code);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(d.SGZeichen->columnCount(), 10);
    // Rounds up to full rows: 200 codes need 20 rows, 201 need 21. Together with the list above
    // this excludes surplus rows.
    EXPECT_EQ(d.SGZeichen->rowCount(), static_cast<int>((expected.size() + 9) / 10));
    // 0x21 is the pencil, and the stored character is the current cell.
    EXPECT_EQ(d.SGZeichen->item(0, 0)->text().toUcs4(), QList<uint>{0x1F589});
    EXPECT_EQ(d.SGZeichen->currentRow(), 0);
    EXPECT_EQ(d.SGZeichen->currentColumn(), 0);
    EXPECT_EQ(d.PnFontPreview->text(), QString::fromUcs4(U"\U0001F589").repeated(8));
}

TEST_F(RahmenZeichenDlgTest, AnotherFontAndAClickOnAnEmptyCellKeepTheCharacter)
{
    if (!Substituted())
        GTEST_SKIP() << "Wingdings is installed, or the substitute is not";
    TDlgRahmenZeichen d;
    d.ShowRecord(Record(Wingdings, QChar(0x4A)));
    d.show();
    const int webdings = d.CBFontName->findText(QStringLiteral("Webdings"));
    ASSERT_GE(webdings, 0);
    d.CBFontName->setCurrentIndex(webdings);
    // QComboBox emits activated() for a choice by the user, not for setCurrentIndex(), so the
    // signal is sent by hand.
    emit d.CBFontName->activated(webdings);
    EXPECT_EQ(d.FontName(), QStringLiteral("Webdings"));
    EXPECT_EQ(d.Zeichen(), QChar(0x4A));
    // The last row's free cells hold nothing.
    const int last = d.SGZeichen->rowCount() - 1;
    // Walks back from the last column and ends on the leftmost free cell. With three characters in
    // the row this is column 3; in a full row it stays -1 and the click is left out.
    int empty = -1;
    for (int col = 9; col >= 0 && d.CellCode(last, col) == 0; --col)
        empty = col;
    if (empty >= 0) {
        emit d.SGZeichen->cellClicked(last, empty);
        EXPECT_EQ(d.Zeichen(), QChar(0x4A));
    }
    // A filled cell must still change the character; otherwise a handler that ignores each click
    // would pass the check above.
    emit d.SGZeichen->cellClicked(0, 1);
    EXPECT_EQ(d.Zeichen(), QChar(d.CellCode(0, 1)));
}

TEST_F(RahmenZeichenDlgTest, ALightFontColourTurnsThePreviewGrey)
{
    for (const auto &[colour, background] :
         {std::pair{clWhite, QColor(Qt::gray)}, std::pair{TColor(0), QColor(Qt::white)}}) {
        TDlgRahmenZeichen d;
        d.ShowRecord(Record(Wingdings, QChar(0x21), colour));
        EXPECT_EQ(d.PnFontPreview->palette().color(QPalette::Window), background);
    }
    // The same switch again, this time by a colour picked while the dialog is up, so the preview
    // has to be refreshed after the choice.
    TDlgRahmenZeichen d;
    d.ShowRecord(Record(Wingdings, QChar(0x21)));
    // Stands in for the modal colour dialog: the reference receives the colour, and true means it
    // was accepted.
    SetColorDialog([](TColor &Color) {
        Color = 0x00F0F0F0;
        return true;
    });
    d.CBFontColor->BtnClick();
    EXPECT_EQ(d.FontColor(), 0x00F0F0F0u);
    EXPECT_EQ(d.PnFontPreview->palette().color(QPalette::Window), QColor(Qt::gray));
}

TEST_F(RahmenZeichenDlgTest, VerwerfenLeavesTheRecordAndUebernehmenWritesIt)
{
    SetColorDialog([](TColor &Color) {
        Color = 0x000080;
        return true;
    });
    // Changes character, size and colour, but not the font, whose name must come back unchanged.
    // The size handler is called directly after SetValue().
    const auto edit = [](TDlgRahmenZeichen *d) {
        emit d->SGZeichen->cellClicked(0, 2);
        d->IIFontSize->SetValue(30);
        d->IIFontSize->OnChangeValue();
        d->CBFontColor->BtnClick();
    };
    TRSFontChar record = Record(Wingdings, QChar(0x21));
    const TRSFontChar original = record;
    WhenModal<TDlgRahmenZeichen>([&edit](TDlgRahmenZeichen *d) {
        edit(d);
        Screenshot(d, QStringLiteral("rahmenzeichen.png"));
        d->BtnVerwerfen->click();
    });
    EXPECT_FALSE(TDlgRahmenZeichen::Execute(&record));
    EXPECT_EQ(record, original);
    // Which code lies in the third cell depends on the glyphs of the face, so it is read from the
    // dialog while that is open and compared after Execute() has returned.
    int32_t picked = 0;
    WhenModal<TDlgRahmenZeichen>([&edit, &picked](TDlgRahmenZeichen *d) {
        edit(d);
        picked = d->CellCode(0, 2);
        d->BtnUebernehmen->click();
    });
    EXPECT_TRUE(TDlgRahmenZeichen::Execute(&record));
    EXPECT_EQ(record.rsfName, Wingdings);
    EXPECT_EQ(record.rsfSize, 30);
    EXPECT_EQ(record.rsfColor, 0x000080u);
    EXPECT_EQ(record.rsfChar, QChar(picked));
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
