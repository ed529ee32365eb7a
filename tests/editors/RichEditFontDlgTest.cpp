// "Schrift / Zeichen" on the selection of a rich edit: what a mixed selection shows and keeps,
// the effect boxes, the font list's look-ahead, the size box and the faces of a family.

#include "EditorTestSupport.h"
#include "ScreenshotSupport.h"

#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyRichEdit.h"
#include "NumInput.h"
#include "RichEditFontDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace {

// Real families first, then enough names beginning with "A" to make the list scroll.
QStringList TestFonts()
{
    QStringList fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
                         QStringLiteral("Arial"), QStringLiteral("Arial Black")};
    // The numbers are padded to two digits, so sorting by text keeps their order: 02 comes before
    // 10. The Aachen names sort ahead of Arial, which keeps Arial from being at the top before the
    // list scrolls.
    for (int i = 1; i <= 30; ++i)
        fonts << QStringLiteral("Aachen %1").arg(i, 2, 10, QChar(u'0'))
              << QStringLiteral("Zeta %1").arg(i, 2, 10, QChar(u'0'));
    return fonts;
}

// Holds a rich edit with four characters, whose formatting the tests set and read one character at
// a time. The dialog is a single instance that outlives Execute(), so it is freed before and after
// each test to keep choices from carrying over.
class RichEditFontDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDlgRichEditFont::FreeInstance();
        Edit.resize(300, 100);
        Edit.setPlainText(QStringLiteral("abcd"));
    }
    void TearDown() override
    {
        TDlgRichEditFont::FreeInstance();
        // The preview's render editor is shared as well; freeing it gives the next test a new one
        // with no styles left in it.
        FreeRtfRenderEditor();
    }
    void Select(int Start, int Length)
    {
        Edit.SetSelStart(Start);
        Edit.SetSelLength(Length);
    }
    // Opens the dialog on the selection, answers it, and applies the styles as the frame does.
    bool Run(const std::function<void(TDlgRichEditFont *)> &Answer)
    {
        // Must come before Execute(), which returns only when the dialog has been answered.
        WhenModal<TDlgRichEditFont>(Answer);
        if (!TDlgRichEditFont::Execute(Edit.SelAttributes(), Edit.SelText(), TestFonts()))
            return false;
        // Execute() puts a chosen font name and size into the attributes itself. Styles are only
        // handed out by the dialog, which is why the instance is read after it has closed.
        const TDlgRichEditFont *dialog = TDlgRichEditFont::Instance();
        // The second argument tells which styles were decided in the dialog. A style not in it
        // keeps its value in each character, so a mixed selection survives an untouched box.
        Edit.SelAttributes().ChangeStyle(dialog->NewStyles(), dialog->ChangedStyles());
        return true;
    }
    // Selects the four characters one after the other, since attributes of a longer selection may
    // be mixed. It leaves the last character selected, so callers select again before the next
    // step, and the text must be at least four characters long.
    template <class T> std::vector<T> EachChar(const std::function<T(TTextAttributes2 &)> &Get)
    {
        std::vector<T> values;
        for (int i = 0; i < 4; ++i) {
            Select(i, 1);
            values.push_back(Get(Edit.SelAttributes()));
        }
        return values;
    }
    std::vector<TREFontStyles> Styles()
    {
        return EachChar<TREFontStyles>([](TTextAttributes2 &A) { return A.Style(); });
    }
    // The attributes with which the preview text is drawn. Reading them shows what the preview
    // uses without examining its pixels.
    static TTextAttributes2 &PreviewState() { return GetRtfRenderEditor()->DefAttributes(); }

    TMyRichEdit Edit;
};

TEST_F(RichEditFontDlgTest, MixedUnderlineGreysBothBoxesAndKeepsEachCharactersUnderline)
{
    // The box starts greyed: no click keeps the mixture, the first click underlines all four
    // characters, the second clears all four.
    const struct
    {
        int Clicks; // on "Normal Unterstrichen"
        std::vector<TREFontStyles> Expected;
    } cases[] = {
        {0, {{rfsUnderline}, {rfsUnderline}, {}, {}}},
        {1, {{rfsUnderline}, {rfsUnderline}, {rfsUnderline}, {rfsUnderline}}},
        {2, {{}, {}, {}, {}}},
    };
    for (const auto &c : cases) {
        Edit.setPlainText(QStringLiteral("abcd"));
        // Removes the styles of the previous case before underlining just the first two
        // characters.
        Select(0, 4);
        Edit.SelAttributes().SetStyle({});
        Select(0, 2);
        Edit.SelAttributes().SetStyle({rfsUnderline});
        Select(0, 4);
        EXPECT_TRUE(Run([&c](TDlgRichEditFont *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Schrift / Zeichen"));
            EXPECT_EQ(d->CBUnderline->checkState(), Qt::PartiallyChecked);
            EXPECT_EQ(d->CBDotted->checkState(), Qt::PartiallyChecked);
            EXPECT_EQ(d->CBStrikeOut->checkState(), Qt::Unchecked);
            if (c.Clicks == 0)
                Screenshot(d, QStringLiteral("richeditfont-mixed-underline.png"));
            for (int i = 0; i < c.Clicks; ++i)
                d->CBUnderline->click();
            d->BtnUebernehmen->click();
        }));
        EXPECT_EQ(Styles(), c.Expected) << c.Clicks;
    }
}

TEST_F(RichEditFontDlgTest, EachEffectClearsItsPartnerAndThePreviewFollows)
{
    Select(0, 4);
    EXPECT_TRUE(Run([](TDlgRichEditFont *d) {
        d->CBSubScript->click();
        EXPECT_TRUE(PreviewState().Style().Contains(rfsSubScript));
        // Superscript has to push out subscript in the box and in the preview alike, hence both
        // are checked.
        d->CBSuperScript->click();
        EXPECT_EQ(d->CBSubScript->checkState(), Qt::Unchecked);
        EXPECT_EQ(d->CBSuperScript->checkState(), Qt::Checked);
        EXPECT_EQ(PreviewState().Style(), TREFontStyles{rfsSuperScript});
        d->CBUnderline->click();
        // Dotted replaces underline but leaves superscript alone: the two pairs are independent of
        // each other.
        d->CBDotted->click();
        EXPECT_EQ(d->CBUnderline->checkState(), Qt::Unchecked);
        EXPECT_EQ(PreviewState().Style(), (TREFontStyles{rfsSuperScript, rfsDotted}));
        d->BtnUebernehmen->click();
    }));
    EXPECT_EQ(Styles(), std::vector<TREFontStyles>(4, TREFontStyles{rfsSuperScript, rfsDotted}));
}

TEST_F(RichEditFontDlgTest, TypingTheStartOfANameScrollsTheListWithoutChoosing)
{
    Select(0, 4);
    Edit.SelAttributes().SetName(QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(Run([](TDlgRichEditFont *d) {
        const int serif = d->LBArt->row(d->LBArt->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly)[0]);
        const int arial = d->LBArt->row(d->LBArt->findItems(QStringLiteral("Arial"), Qt::MatchExactly)[0]);
        EXPECT_EQ(d->LBArt->currentRow(), serif);
        EXPECT_EQ(d->EdtArt->text(), QStringLiteral("Liberation Serif"));
        // Emptying the field must not drop the chosen font; the row is still that of Liberation
        // Serif after the next three letters.
        d->EdtArt->clear();
        QTest::keyClicks(d->EdtArt, QStringLiteral("ari"));
        QApplication::processEvents();
        // The item at the top left of the viewport shows how far the list has scrolled. Lower-case
        // "ari" finds Arial, so the look-ahead ignores case, and it stops at Arial rather than
        // Arial Black.
        EXPECT_EQ(d->LBArt->indexAt(QPoint(2, 2)).row(), arial);
        EXPECT_EQ(d->LBArt->currentRow(), serif);
        EXPECT_FALSE(d->LBArt->item(arial)->isSelected());
        EXPECT_TRUE(d->BtnUebernehmen->isEnabled());
        // The whole name chooses; a name no font has cannot be taken.
        QTest::keyClicks(d->EdtArt, QStringLiteral("al"));
        // With "al" added the field reads "arial", which is a complete name apart from its case
        // and therefore selects the row and changes the preview.
        EXPECT_EQ(d->LBArt->currentRow(), arial);
        EXPECT_EQ(PreviewState().Name(), QStringLiteral("Arial"));
        d->EdtArt->setText(QStringLiteral("Xyz"));
        EXPECT_EQ(d->LBArt->currentRow(), -1);
        EXPECT_FALSE(d->BtnUebernehmen->isEnabled());
        d->BtnVerwerfen->click();
    }));
    // The dialog was cancelled, so the font chosen in between must not have reached the text.
    Select(0, 4);
    EXPECT_EQ(Edit.SelAttributes().Name(), QStringLiteral("Liberation Serif"));
}

TEST_F(RichEditFontDlgTest, AnEmptySizePreviewsAtTenAndKeepsEachSize)
{
    // Two sizes in one selection leave the size box empty, as no single number would be true for
    // all four characters.
    Select(0, 2);
    Edit.SelAttributes().SetSize(14);
    Select(2, 2);
    Edit.SelAttributes().SetSize(20);
    Select(0, 4);
    EXPECT_TRUE(Run([](TDlgRichEditFont *d) {
        EXPECT_TRUE(d->IIGrad->Text().isEmpty());
        EXPECT_TRUE(d->LBGrad->selectedItems().isEmpty());
        // The preview needs some size to draw with and falls back to 10. That value is for display
        // only: the sizes read afterwards are still 14 and 20.
        EXPECT_EQ(PreviewState().Size(), 10);
        d->BtnUebernehmen->click();
    }));
    // Reading the sizes moves the selection to the last character, so the whole text is selected
    // again before the second run.
    const auto sizes = [this] { return EachChar<int32_t>([](TTextAttributes2 &A) { return A.Size(); }); };
    EXPECT_EQ(sizes(), (std::vector<int32_t>{14, 14, 20, 20}));

    Select(0, 4);
    EXPECT_TRUE(Run([](TDlgRichEditFont *d) {
        // A size picked from the list goes into the box and the preview, and replaces both former
        // sizes.
        d->LBGrad->setCurrentRow(d->LBGrad->row(d->LBGrad->findItems(QStringLiteral("12"), Qt::MatchExactly)[0]));
        EXPECT_EQ(d->IIGrad->Text(), QStringLiteral("12"));
        EXPECT_EQ(PreviewState().Size(), 12);
        d->BtnUebernehmen->click();
    }));
    EXPECT_EQ(sizes(), (std::vector<int32_t>{12, 12, 12, 12}));
}

TEST_F(RichEditFontDlgTest, AFamilyListsItsFacesAndTheChosenFaceIsApplied)
{
    Select(0, 4);
    EXPECT_TRUE(Run([](TDlgRichEditFont *d) {
        d->LBArt->setCurrentRow(
            d->LBArt->row(d->LBArt->findItems(QStringLiteral("Liberation Sans"), Qt::MatchExactly)[0]));
        // Each entry carries a style code beside its name: 1 stands for italic, 2 for bold, and 3
        // is both together.
        std::vector<std::pair<QString, int>> faces;
        for (int i = 0; i < d->LBSchnitt->count(); ++i)
            faces.push_back({d->LBSchnitt->item(i)->text(), d->LBSchnitt->item(i)->data(Qt::UserRole).toInt()});
        EXPECT_EQ(faces, (std::vector<std::pair<QString, int>>{{QStringLiteral("Regular"), 0},
                                                               {QStringLiteral("Italic"), 1},
                                                               {QStringLiteral("Bold"), 2},
                                                               {QStringLiteral("Bold Italic"), 3}}));
        EXPECT_EQ(d->EdtSchnitt->text(), QStringLiteral("Regular"));
        // All four faces are listed in the order of their codes, so row 3 is also code 3, bold and
        // italic.
        d->LBSchnitt->setCurrentRow(3);
        EXPECT_EQ(d->EdtSchnitt->text(), QStringLiteral("Bold Italic"));
        EXPECT_EQ(PreviewState().Style(), (TREFontStyles{rfsBold, rfsItalic}));
        Screenshot(d, QStringLiteral("richeditfont-liberation.png"));
        d->BtnUebernehmen->click();
    }));
    EXPECT_EQ(Styles(), std::vector<TREFontStyles>(4, TREFontStyles{rfsBold, rfsItalic}));
    Select(0, 4);
    EXPECT_EQ(Edit.SelAttributes().Name(), QStringLiteral("Liberation Sans"));
}

TEST_F(RichEditFontDlgTest, MixedBoldShowsNoFaceAndANameChangeKeepsEachCharactersBold)
{
    // One bold, two plain and one italic character: neither bold nor italic is uniform, so no face
    // can be named and the code is -1.
    Select(0, 1);
    Edit.SelAttributes().SetStyle({rfsBold});
    Select(3, 1);
    Edit.SelAttributes().SetStyle({rfsItalic});
    Select(0, 4);
    EXPECT_TRUE(Run([](TDlgRichEditFont *d) {
        EXPECT_TRUE(d->EdtSchnitt->text().isEmpty());
        EXPECT_EQ(d->SelectedStyleCode(), -1);
        d->LBArt->setCurrentRow(
            d->LBArt->row(d->LBArt->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly)[0]));
        // Choosing another family must not select its regular face by itself; that would wipe out
        // the bold and italic kept in the text.
        EXPECT_TRUE(d->EdtSchnitt->text().isEmpty());
        d->BtnUebernehmen->click();
    }));
    EXPECT_EQ(Styles(), (std::vector<TREFontStyles>{{rfsBold}, {}, {}, {rfsItalic}}));
    EXPECT_EQ(EachChar<QString>([](TTextAttributes2 &A) { return A.Name(); }),
              std::vector<QString>(4, QStringLiteral("Liberation Serif")));
}

TEST_F(RichEditFontDlgTest, VerwerfenChangesNothing)
{
    Select(0, 4);
    // The whole formatted text is compared, so a change to the name, style or size of any
    // character would show.
    const QByteArray before = Edit.FormatedText();
    EXPECT_FALSE(Run([](TDlgRichEditFont *d) {
        d->LBArt->setCurrentRow(0);
        d->CBStrikeOut->click();
        d->IIGrad->SetText(QStringLiteral("30"));
        d->BtnVerwerfen->click();
    }));
    EXPECT_EQ(Edit.FormatedText(), before);
}

// At a large size the preview shows the whole lines that fit, centred, and no line cut at the
// box's top or bottom: two lines that do not both fit look like the first one alone.
TEST_F(RichEditFontDlgTest, ALargeSizePreviewsOnlyWholeLines)
{
    Edit.setPlainText(QStringLiteral("Zeile eins\nZeile zwei"));
    // Finds the first and last row with a pixel darker than 200. Two pixels at each edge are left
    // out so that a border does not count, and an image without ink gives -1 for both.
    const auto inkRows = [](const QImage &I) {
        int first = -1, last = -1;
        for (int y = 2; y < I.height() - 2; ++y)
            for (int x = 2; x < I.width() - 2; ++x)
                if (qGray(I.pixel(x, y)) < 200) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return std::pair{first, last};
    };
    // Returns a picture of the preview at size 26 for the first Length characters. The dialog is
    // cancelled each time, so the second call finds the text with its formatting unchanged.
    const auto preview = [&](int Length) {
        Select(0, Length);
        QImage shown;
        Run([&](TDlgRichEditFont *d) {
            d->LBGrad->setCurrentRow(d->LBGrad->row(d->LBGrad->findItems(QStringLiteral("26"), Qt::MatchExactly)[0]));
            shown = d->PBVorschau->grab().toImage();
            d->BtnVerwerfen->click();
        });
        return shown;
    };
    // Each line has 10 characters and the break between them counts as one, so 21 selects both
    // lines and 10 the first alone.
    const QImage both = preview(21);
    const QImage first = preview(10);
    ASSERT_FALSE(both.isNull());
    const auto [top, bottom] = inkRows(both);
    ASSERT_GE(top, 0);
    // Equal first and last rows mean that no part of the second line was drawn and that the
    // remaining line is placed as if it were alone.
    EXPECT_EQ(std::pair(top, bottom), inkRows(first));
    // At least 9 rows stay free of ink at each end: with a height of 100, top may be 9 at the
    // least and bottom 90 at the most.
    EXPECT_GT(top, 8);
    EXPECT_LT(bottom, both.height() - 9);
}

// The font list writes each name at 5 points of the drawing layer (about 17.6 pixels): the
// letters of "Arial" stand at least 12 pixels high in their 22-pixel row.
TEST_F(RichEditFontDlgTest, FontNamesAreWrittenAtFivePoints)
{
    Select(0, 4);
    QImage shown;
    QRect row;
    Run([&](TDlgRichEditFont *d) {
        const QList<QListWidgetItem *> items = d->LBArt->findItems(QStringLiteral("Arial"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // The row has to be in view before it is measured and grabbed, since only the visible part
        // of the list is painted.
        d->LBArt->scrollToItem(items[0]);
        // The rectangle is in viewport coordinates, the same as those of the image grabbed from
        // the viewport, so it can index the pixels directly.
        row = d->LBArt->visualItemRect(items[0]);
        shown = d->LBArt->viewport()->grab().toImage();
        d->BtnVerwerfen->click();
    });
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(row.height(), 22);
    // Sampled near the right end of the row, away from the short name at the left. Comparing with
    // it instead of with white also works for light text on a dark row.
    const QColor background = shown.pixelColor(row.right() - 2, row.center().y());
    int top = -1;
    int bottom = -1;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x < row.left() + 60; ++x)
            if (std::abs(qGray(shown.pixel(x, y)) - qGray(background.rgb())) > 100) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    ASSERT_GE(top, 0);
    // Both end rows belong to the letters, hence the + 1: ink from row 4 to row 15 is 12 pixels
    // high.
    EXPECT_GE(bottom - top + 1, 12);
}

} // namespace

ZV_EDITOR_TEST_MAIN()
