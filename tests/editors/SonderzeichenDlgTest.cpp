#include "EditorTestSupport.h"
#include "ScreenshotSupport.h"

#include "ExtDlgForm.h"
#include "FontClassChoice.h"
#include "FontStuff.h"
#include "FontInfo.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyFormText.h"
#include "MyFormTextCaret.h"
#include "MyFormTextEditControl.h"
#include "MyRichEdit.h"
#include "SonderzeichenDlg.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers the question of the dialog with the button captioned Caption.
void AnswerQuestion(const QString &Caption, int Tries = 6000)
{
    QTimer::singleShot(5, [Caption, Tries] {
        if (auto *form = qobject_cast<TExtDlgForm *>(QApplication::activeModalWidget())) {
            for (QPushButton *button : form->Buttons())
                if (button->text().remove(u'&') == Caption) {
                    button->click();
                    return;
                }
        }
        if (Tries > 0)
            AnswerQuestion(Caption, Tries - 1);
    });
}

void ChooseFont(TDlgSonderzeichen *Dialog, const QString &Name)
{
    const int index = Dialog->CBFontname->IndexOfName(Name);
    ASSERT_GE(index, 0) << Name.toStdString();
    Dialog->CBFontname->setCurrentIndex(index);
    emit Dialog->CBFontname->activated(index);
}

int32_t RunDialog(QString &Font, QChar &Ch, bool Symbole, bool CanFontChange,
                  const std::function<void(TDlgSonderzeichen *)> &Answer)
{
    WhenModal<TDlgSonderzeichen>([Answer](TDlgSonderzeichen *Dialog) { Answer(Dialog); });
    return TDlgSonderzeichen::Execute(Font, Ch, Symbole, CanFontChange);
}

TEST(FontListRows, TheNameIsWrittenInTheFontsFirstStyleOrInArial)
{
    struct Row
    {
        const char *Name;
        TFontClass Class;
        bool OwnFace, Bold, Italic;
    };
    const Row rows[] = {
        {"Liberation Sans", fcSwiss, true, false, false},
        {"Z003", fcScript, true, false, true}, // only an italic face
        {"Symbola", fcSymbol, false, false, false},
        {"Keine Schrift dieses Namens", fcRoman, false, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Name);
        const TFontRowLook look = FontRowLook(QString::fromLatin1(r.Name), r.Class);
        EXPECT_EQ(look.OwnFace, r.OwnFace);
        EXPECT_EQ(look.Sample.family(), r.OwnFace ? QString::fromLatin1(r.Name) : QStringLiteral("Arial"));
        EXPECT_EQ(look.Sample.bold(), r.Bold);
        EXPECT_EQ(look.Sample.italic(), r.Italic);
    }
}

TEST(FontListRows, TheBracketedNameFollowsTheSampleOrStartsTheRow)
{
    const QRect text(22, 100, 250, 24);
    struct Row
    {
        const char *Case;
        TFontClass Class;
        QRectF Box;
        int Left;
    };
    const Row rows[] = {
        {"plain font, box inside", fcSwiss, QRectF(22, 104, 80, 14), -1},
        {"script font behind the sample", fcScript, QRectF(22, 104, 80, 14), 106},
        {"decorative font behind the sample", fcDecorative, QRectF(22, 103.5, 80.2, 14), 107},
        {"script box at the row's top", fcScript, QRectF(22, 100, 80, 20), 22},
        {"tall plain font from the start", fcModern, QRectF(22, 97, 80, 30), 22},
        {"two pixels above is still inside", fcRoman, QRectF(22, 98, 80, 30), -1},
        {"too little room behind", fcScript, QRectF(22, 104, 230, 14), -1},
        {"exactly thirty left", fcScript, QRectF(22, 104, 215, 14), 241},
        {"twenty-nine left", fcScript, QRectF(22, 104, 216, 14), -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(BracketNameLeft(r.Class, text, r.Box), r.Left) << r.Case;
}

class CharListBoxTest : public ::testing::Test
{
protected:
    TCharListBox Box;
};

TEST_F(CharListBoxTest, ArrowKeysWrapAroundTheGrid)
{
    const struct
    {
        uint16_t From;
        Qt::Key Key;
        uint16_t To;
    } cases[] = {
        {32, Qt::Key_Left, 255}, {100, Qt::Key_Left, 99}, {255, Qt::Key_Right, 32}, {100, Qt::Key_Right, 101},
        {40, Qt::Key_Up, 232},   {100, Qt::Key_Up, 68},   {230, Qt::Key_Down, 38},  {40, Qt::Key_Down, 72},
        {10, Qt::Key_Right, 32}, {10, Qt::Key_Up, 32},    {10, Qt::Key_Down, 32},   {10, Qt::Key_Left, 255},
    };
    for (const auto &c : cases) {
        Box.SetSelChar(c.From);
        QTest::keyClick(&Box, c.Key);
        EXPECT_EQ(Box.SelChar(), c.To) << c.From << " " << c.Key;
    }
}

TEST_F(CharListBoxTest, ClickOnACellSelectsItsCodeAndTheMarginNothing)
{
    Box.show();
    const struct
    {
        QPoint At;
        uint16_t Code;
    } cases[] = {
        {TCharListBox::CellRect(33).center(), 33},
        {TCharListBox::CellRect(255).center(), 255},
        {TCharListBox::CellRect(224).topLeft(), 224},
        {TCharListBox::CellRect(63).bottomRight(), 63},
        {{5, 5}, 0},
        {{11, 100}, 0},
        {{TCharListBox::BoxWidth - 3, 50}, 0},
        {{100, TCharListBox::BoxHeight - 3}, 0},
        {{TCharListBox::GridLeft + 32 * 20, 40}, 0},
        {{40, TCharListBox::GridTop + 7 * 25}, 0},
    };
    for (const auto &c : cases) {
        Box.SetSelChar(100);
        QTest::mouseClick(&Box, Qt::LeftButton, {}, c.At);
        EXPECT_EQ(Box.SelChar(), c.Code ? c.Code : 100) << c.At.x() << "," << c.At.y();
    }
    int doubles = 0;
    Box.OnDblClick = [&] { ++doubles; };
    QTest::mouseDClick(&Box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles, 0);
    QTest::mouseDClick(&Box, Qt::LeftButton, {}, TCharListBox::CellRect(65).center());
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(Box.SelChar(), 65);
}

TEST_F(CharListBoxTest, SelectedBoxIsTintedByTheFocus)
{
    // The blank has no ink, so the probe in its cell sees the tint alone.
    Box.SetSelChar(32);
    Box.show();
    Box.activateWindow();
    const QPoint probe = TCharListBox::CellRect(32).center();
    Box.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Box.hasFocus());
    const QColor highlight = Box.palette().color(QPalette::Highlight);
    QColor c = Box.grab().toImage().pixelColor(probe);
    EXPECT_NEAR(c.red(), (highlight.red() * 128 + 255 * 127) / 255, 3);
    EXPECT_NEAR(c.green(), (highlight.green() * 128 + 255 * 127) / 255, 3);
    EXPECT_NEAR(c.blue(), (highlight.blue() * 128 + 255 * 127) / 255, 3);
    Box.clearFocus();
    QApplication::processEvents();
    c = Box.grab().toImage().pixelColor(probe);
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 255);
    EXPECT_NEAR(c.blue(), 191, 3);
    // The box reaches into the margin above the first row.
    const QColor margin = Box.grab().toImage().pixelColor(TCharListBox::GridLeft + 2, 4);
    EXPECT_LT(margin.blue() + 40, margin.red());
}

// The codes 128 to 159 of a text font show the characters of the program's one-byte character
// set: each cell looks as the character drawn alone in the font, centred in a cell of its size.
TEST_F(CharListBoxTest, HighCodesShowTheCharactersOfTheOneByteCharacterSet)
{
    Box.SetFontname(QStringLiteral("DejaVu Sans"));
    Box.SetSelChar(0x41);
    const QImage grid = Box.grab().toImage();
    const struct
    {
        uint16_t Code;
        char16_t Shown;
    } cases[] = {{0x80, u'\u20AC'}, {0x84, u'\u201E'}, {0x93, u'\u201C'}, {0x96, u'\u2013'}, {0x85, u'\u2026'}};
    for (const auto &c : cases) {
        const QRect cell = TCharListBox::CellRect(c.Code);
        QImage expected(cell.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(16);
            p.setFont(font);
            p.drawText(QRect(QPoint(0, 0), cell.size()), Qt::AlignCenter, QString(QChar(c.Shown)));
        }
        int ink = 0, differing = 0;
        // The first row and column of a cell carry the grid lines.
        for (int y = 1; y < cell.height(); ++y)
            for (int x = 1; x < cell.width(); ++x) {
                const int want = qGray(expected.pixel(x, y));
                ink += want < 128;
                differing += std::abs(qGray(grid.pixel(cell.left() + x, cell.top() + y)) - want) > 64;
            }
        EXPECT_GE(ink, 2) << c.Code;
        EXPECT_LE(differing, 2) << c.Code;
    }
}

class SonderzeichenDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { TDlgSonderzeichen::FreeInstance(); }
    void TearDown() override { TDlgSonderzeichen::FreeInstance(); }
};

TEST_F(SonderzeichenDlgTest, DoubleClickInsertsTheCharacterAtOnce)
{
    QString font = QStringLiteral("DejaVu Sans");
    QChar ch;
    const int32_t result = RunDialog(font, ch, false, true, [](TDlgSonderzeichen *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sonderzeichen einfügen:"));
        Screenshot(d, QStringLiteral("SonderzeichenDlg.png"));
        QTest::mouseDClick(d->CharListBox1, Qt::LeftButton, {}, TCharListBox::CellRect(0xE9).center());
    });
    EXPECT_EQ(result, SonderzeichenOK);
    EXPECT_EQ(ch, QChar(0xE9));
    EXPECT_EQ(font, QStringLiteral("DejaVu Sans"));
}

// A German user's euro sign, quotation marks and dashes, chosen one after another: a text font
// takes them from the one-byte character set, a symbol font keeps its own sign at the code.
TEST_F(SonderzeichenDlgTest, HighCodesInsertTheCharactersOfTheOneByteCharacterSet)
{
    const struct
    {
        bool Symbole;
        uint16_t Code;
        char16_t Inserted;
    } cases[] = {
        {false, 0x80, u'\u20AC'}, {false, 0x84, u'\u201E'}, {false, 0x93, u'\u201C'}, {false, 0x82, u'\u201A'},
        {false, 0x91, u'\u2018'}, {false, 0x92, u'\u2019'}, {false, 0x96, u'\u2013'}, {false, 0x97, u'\u2014'},
        {false, 0x85, u'\u2026'}, {false, 0xE4, u'\u00E4'}, {false, 0x80, u'\u20AC'}, {true, 0x80, 0x80},
    };
    for (const auto &c : cases) {
        QString font = QStringLiteral("DejaVu Sans");
        QChar ch;
        RunDialog(font, ch, c.Symbole, true, [&c](TDlgSonderzeichen *d) {
            d->CharListBox1->SetSelChar(c.Code);
            if (c.Symbole)
                AnswerQuestion(QStringLiteral("Nein"));
            d->BtnInsert->click();
        });
        EXPECT_EQ(ch, QChar(c.Inserted)) << c.Code;
    }
}

TEST_F(SonderzeichenDlgTest, SymbolModeOffersOnlySymbolFonts)
{
    const struct
    {
        QString Given;
        QString Shown;
    } cases[] = {{QStringLiteral("DejaVu Sans"), QStringLiteral("Wingdings")}};
    for (const auto &c : cases) {
        QString font = c.Given;
        QChar ch;
        std::vector<QString> listed;
        bool groupEnabled = true, allEnabled = true;
        QString title, shown;
        RunDialog(font, ch, true, true, [&](TDlgSonderzeichen *d) {
            for (const QString &name : d->CBFontname->Names())
                listed.push_back(name);
            groupEnabled = d->GBFontFamilies->isEnabled();
            allEnabled = d->GBFontFamilies->BtnAllFamilies->isEnabled();
            title = d->windowTitle();
            shown = d->Fontname();
            d->BtnClose->click();
        });
        std::vector<QString> expected;
        for (const TFontClassEntry &entry : FontClassList())
            if (entry.Class == fcSymbol)
                expected.push_back(entry.Name);
        // A name the system does not list takes its sorted place.
        auto at = expected.begin();
        while (at != expected.end() && at->compare(c.Shown, Qt::CaseInsensitive) < 0)
            ++at;
        if (std::find(expected.begin(), expected.end(), c.Shown) == expected.end())
            expected.insert(at, c.Shown);
        EXPECT_EQ(listed, expected);
        EXPECT_FALSE(groupEnabled);
        EXPECT_FALSE(allEnabled);
        EXPECT_EQ(title, QStringLiteral("Symbol einfügen:"));
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(font, c.Given);
    }
}

// Another installed family of the class of DejaVu Sans, so that the list offers it.
QString SameClassFont()
{
    const TFontClass cls = GetFontClassOf(QStringLiteral("DejaVu Sans"));
    for (const TFontClassEntry &entry : FontClassList())
        if (entry.Class == cls && entry.Name != QStringLiteral("DejaVu Sans"))
            return entry.Name;
    return {};
}

TEST_F(SonderzeichenDlgTest, AnotherFontIsTakenOnlyWhenTheUserAgrees)
{
    const QString other = SameClassFont();
    ASSERT_FALSE(other.isEmpty());
    const struct
    {
        const char *Answer;
        int32_t Result;
        bool Changed;
    } cases[] = {{"Ja", SonderzeichenFontChanged, true}, {"Nein", SonderzeichenOK, false}};
    for (const auto &c : cases) {
        QString font = QStringLiteral("DejaVu Sans");
        QChar ch;
        const int32_t result = RunDialog(font, ch, false, true, [&](TDlgSonderzeichen *d) {
            ChooseFont(d, other);
            d->CharListBox1->SetSelChar(0x41);
            AnswerQuestion(QString::fromLatin1(c.Answer));
            d->BtnInsert->click();
        });
        EXPECT_EQ(result, c.Result) << c.Answer;
        EXPECT_EQ(ch, QChar(0x41));
        EXPECT_EQ(font, c.Changed ? other : QStringLiteral("DejaVu Sans"));
    }
    QString font = QStringLiteral("DejaVu Sans");
    QChar ch(u'x');
    const int32_t result = RunDialog(font, ch, false, true, [&](TDlgSonderzeichen *d) {
        ChooseFont(d, other);
        d->BtnClose->click();
    });
    EXPECT_EQ(result, SonderzeichenCancel);
    EXPECT_EQ(ch, QChar(u'x'));
    EXPECT_EQ(font, QStringLiteral("DejaVu Sans"));
}

// A symbol chosen for a text in a text font: the user is asked, and on "Ja" the caller takes
// Wingdings; on "Nein" the caller keeps its font.
TEST_F(SonderzeichenDlgTest, ASymbolForATextFontAsksBeforeTheFontChanges)
{
    const struct
    {
        const char *Answer;
        int32_t Result;
        const char *Font;
    } cases[] = {{"Ja", SonderzeichenFontChanged, "Wingdings"}, {"Nein", SonderzeichenOK, "DejaVu Sans"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        QString font = QStringLiteral("DejaVu Sans");
        QChar ch;
        const int32_t result = RunDialog(font, ch, true, true, [&](TDlgSonderzeichen *d) {
            EXPECT_EQ(d->Fontname(), QStringLiteral("Wingdings"));
            d->CharListBox1->SetSelChar(0x4A);
            AnswerQuestion(QString::fromLatin1(c.Answer));
            d->BtnInsert->click();
        });
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(ch, QChar(0x4A));
        EXPECT_EQ(font, QString::fromLatin1(c.Font));
    }
}

TEST_F(SonderzeichenDlgTest, WithoutFontChangeTheListAndClassesAreLocked)
{
    QString font = QStringLiteral("DejaVu Sans");
    QChar ch;
    RunDialog(font, ch, false, false, [](TDlgSonderzeichen *d) {
        EXPECT_FALSE(d->CBFontname->isEnabled());
        EXPECT_FALSE(d->GBFontFamilies->isEnabled());
        EXPECT_EQ(d->FontFamilies(), TFontClasses{GetFontClassOf(QStringLiteral("DejaVu Sans"))});
        // The last choice stays selected for the next call.
        d->CharListBox1->SetSelChar(0xB5);
        d->BtnInsert->click();
    });
    EXPECT_EQ(ch, QChar(0xB5));
    RunDialog(font, ch, false, false, [](TDlgSonderzeichen *d) {
        EXPECT_EQ(d->CharListBox1->SelChar(), 0xB5);
        d->BtnClose->click();
    });
}

TEST_F(SonderzeichenDlgTest, RichEditEntryReplacesTheSelectionInTheChosenFont)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("abcd"));
    edit.SetSelStart(1);
    edit.SetSelLength(2);
    edit.SelAttributes().SetName(QStringLiteral("DejaVu Sans"));
    WhenModal<TDlgSonderzeichen>([](TDlgSonderzeichen *d) { d->BtnClose->click(); });
    EXPECT_EQ(TDlgSonderzeichen::Execute(&edit, false), SonderzeichenCancel);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("abcd"));

    const QString other = SameClassFont();
    ASSERT_FALSE(other.isEmpty());
    WhenModal<TDlgSonderzeichen>([&other](TDlgSonderzeichen *d) {
        EXPECT_EQ(d->Fontname(), QStringLiteral("DejaVu Sans"));
        EXPECT_TRUE(d->CBFontname->isEnabled());
        ChooseFont(d, other);
        d->CharListBox1->SetSelChar(0xE9);
        d->BtnInsert->click();
    });
    EXPECT_EQ(TDlgSonderzeichen::Execute(&edit, false), SonderzeichenOK);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a\u00E9d"));
    edit.SetSelStart(1);
    edit.SetSelLength(1);
    EXPECT_EQ(edit.SelAttributes().Name(), other);
    edit.SetSelStart(0);
    edit.SetSelLength(1);
    EXPECT_EQ(edit.SelAttributes().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(TDlgSonderzeichen::Execute(static_cast<TMyRichEdit *>(nullptr), false), SonderzeichenCancel);
}

// The rich text holds what the grid showed: a symbol font keeps its own code, a text font the
// sign of the one-byte character set; both survive the field being stored and opened again.
TEST_F(SonderzeichenDlgTest, RichEditEntryInsertsTheCharacterTheGridShows)
{
    const struct
    {
        bool Symbole;
        uint16_t Code;
        char16_t Held;
    } cases[] = {
        {true, 0x80, 0x80},        {true, 0x84, 0x84},        {true, 0x9F, 0x9F},        {true, 0xE9, 0xE9},
        {false, 0x80, u'\u20AC'}, {false, 0x84, u'\u201E'}, {false, 0x9F, u'\u0178'}, {false, 0xE9, 0xE9},
    };
    for (const auto &c : cases) {
        TMyRichEdit edit;
        edit.setPlainText(QStringLiteral("ab"));
        edit.SetSelStart(1);
        edit.SelAttributes().SetName(QStringLiteral("DejaVu Sans"));
        WhenModal<TDlgSonderzeichen>([&c](TDlgSonderzeichen *d) {
            d->CharListBox1->SetSelChar(c.Code);
            d->BtnInsert->click();
        });
        ASSERT_EQ(TDlgSonderzeichen::Execute(&edit, c.Symbole), SonderzeichenOK);
        const QString held = QStringLiteral("a") + QChar(c.Held) + QStringLiteral("b");
        EXPECT_EQ(edit.toPlainText(), held) << c.Symbole << ' ' << c.Code;

        TMyRichEdit reopened;
        reopened.SetFormatedText(edit.FormatedText());
        EXPECT_EQ(reopened.toPlainText(), held) << c.Symbole << ' ' << c.Code;
    }
}

class FormTextEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitMyFormText(); }
    void TearDown() override { DoneMyFormText(); }
};

const auto *const FormTextEnv = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

TEST_F(SonderzeichenDlgTest, EditorEntryInsertsTheCharacterAsAPartInTheChosenFont)
{
    const TGPFontInfo font(QStringLiteral("DejaVu Sans"), 12.0f, 0xFF000000);
    TMyFormText source(&font);
    source.SetText(QStringLiteral("ab"), btjustLeft);
    TMyFormTextEdit edit;
    edit.SetEditSize(2000, 500);
    edit.SetFormText(&source);
    edit.CaretPos()->MoveRight();
    int changes = 0;
    edit.OnChange = [&changes](QObject *) { ++changes; };
    QString offered;
    WhenModal<TDlgSonderzeichen>([&offered](TDlgSonderzeichen *d) {
        offered = d->Fontname();
        const int index = d->CBFontname->IndexOfName(QStringLiteral("Liberation Sans"));
        ASSERT_GE(index, 0);
        d->CBFontname->setCurrentIndex(index);
        emit d->CBFontname->activated(index);
        d->CharListBox1->SetSelChar(0xA9);
        d->BtnInsert->click();
    });
    EXPECT_EQ(TDlgSonderzeichen::Execute(&edit, false), SonderzeichenOK);
    EXPECT_EQ(offered, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(source.AsString(), QStringLiteral("a\u00A9b\r\n"));
    const TMyFormTextParagraph *para = source.GetPara(0);
    bool found = false;
    for (int32_t i = 0; i < para->PartsCount(); ++i)
        if (para->GetPart(i)->Text() == QStringLiteral("\u00A9")) {
            found = true;
            EXPECT_EQ(para->GetPart(i)->AktFontName(), QStringLiteral("Liberation Sans"));
        }
    EXPECT_TRUE(found);
    EXPECT_GE(changes, 1);

    WhenModal<TDlgSonderzeichen>([](TDlgSonderzeichen *d) { d->BtnClose->click(); });
    EXPECT_EQ(TDlgSonderzeichen::Execute(&edit, false), SonderzeichenCancel);
    EXPECT_EQ(source.AsString(), QStringLiteral("a\u00A9b\r\n"));

    // The German opening and closing quotation marks, codes 132 and 147.
    for (const uint16_t code : {0x84, 0x93}) {
        WhenModal<TDlgSonderzeichen>([code](TDlgSonderzeichen *d) {
            d->CharListBox1->SetSelChar(code);
            d->BtnInsert->click();
        });
        EXPECT_EQ(TDlgSonderzeichen::Execute(&edit, false), SonderzeichenOK);
    }
    EXPECT_EQ(source.AsString(), QStringLiteral("a\u00A9\u201E\u201Cb\r\n"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
