#include "EditorTestSupport.h"
#include "ScreenshotSupport.h"

#include "ColorStuff.h"
#include "FontClassChoice.h"
#include "FontInfo.h"
#include "FontStuff.h"
#include "ImageButtons.h"
#include "MyFormText.h"
#include "MyFormTextAttributes.h"
#include "MyFormTextCaret.h"
#include "MyFormTextEditControl.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "PromptEditing.h"
#include "SchriftenDlg.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFontDatabase>
#include <QPaintEngine>
#include <QScrollArea>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

int StyleBits(const TGPFontInfo &Font)
{
    return (Font.Bold() ? 1 : 0) | (Font.Italic() ? 2 : 0) | (Font.Underline() ? 4 : 0) |
           (Font.StrikeOut() ? 8 : 0);
}

void ChooseFamily(TDlgSchriften *Dialog, const QString &Name)
{
    const int index = Dialog->CBFontname->IndexOfName(Name);
    ASSERT_GE(index, 0) << Name.toStdString();
    Dialog->CBFontname->setCurrentIndex(index);
    emit Dialog->CBFontname->activated(index);
}

// The dialog is answered from inside its own modal loop.
bool RunDialog(TGPFontInfo &Font, const std::function<void(TDlgSchriften *)> &Answer,
               const QString &Text = {})
{
    WhenModal<TDlgSchriften>([Answer](TDlgSchriften *Dialog) { Answer(Dialog); });
    return TDlgSchriften::Execute(QStringLiteral("Feldschrift auswählen:"), Font, Text);
}

std::vector<QString> ExpectedNames(TFontClass Class, const QString &Current)
{
    std::vector<QString> names;
    bool current = false;
    for (const TFontClassEntry &entry : FontClassList())
        if (entry.Class == Class || entry.Name == Current) {
            names.push_back(entry.Name);
            current = current || entry.Name == Current;
        }
    EXPECT_TRUE(current) << "the test font is installed";
    return names;
}

std::vector<QString> Listed(TDlgSchriften *Dialog)
{
    std::vector<QString> names;
    for (const QString &name : Dialog->CBFontname->Names())
        names.push_back(name);
    return names;
}

// DejaVu Sans renamed "DejaVu Tall", drawn twice as large in a line only half a pixel size high,
// so that its capitals reach about 15 pixels above their row.
QByteArray TallInkFont()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    const auto put = [&bytes](int At, int V) { qToBigEndian<quint16>(quint16(V), bytes.data() + At); };
    for (int i = 0; i < qFromBigEndian<quint16>(bytes.constData() + 4); ++i) {
        const char *entry = bytes.constData() + 12 + 16 * i;
        const QByteArray tag(entry, 4);
        const int at = int(qFromBigEndian<quint32>(entry + 8));
        if (tag == "head")
            put(at + 18, 1024); // units per em, half the original
        else if (tag == "hhea")
            for (const auto &[offset, v] : {std::pair{4, 256}, {6, -256}, {8, 0}})
                put(at + offset, v);
        else if (tag == "OS/2")
            for (const auto &[offset, v] : {std::pair{68, 256}, {70, -256}, {72, 0}, {74, 256}, {76, 256}})
                put(at + offset, v);
        else if (tag == "name") {
            const int length = int(qFromBigEndian<quint32>(entry + 12));
            QByteArray names = bytes.mid(at, length);
            names.replace("DejaVu Sans", "DejaVu Tall");
            names.replace(QByteArray("\0S\0a\0n\0s", 8), QByteArray("\0T\0a\0l\0l", 8));
            bytes.replace(at, length, names);
        }
    }
    return bytes;
}

// A paint device that keeps the texts drawn on it and nothing else.
class TextsDrawn : public QPaintDevice
{
public:
    QStringList Texts;
    QPaintEngine *paintEngine() const override { return &FEngine; }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        if (Metric == PdmDevicePixelRatioScaled)
            return QPaintDevice::metric(Metric);
        return Metric == PdmWidth || Metric == PdmHeight ? 400 : Metric == PdmDepth ? 32 : 96;
    }

private:
    struct Engine : QPaintEngine
    {
        explicit Engine(QStringList &Into) : QPaintEngine(AllFeatures), Texts(Into) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &Item) override { Texts << Item.text(); }
        Type type() const override { return User; }
        QStringList &Texts;
    };
    mutable Engine FEngine{Texts};
};

class SchriftenDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { TDlgSchriften::FreeInstance(); }
    void TearDown() override { TDlgSchriften::FreeInstance(); }
};

TEST_F(SchriftenDlgTest, MonospacedFontListsTheModernClassOnly)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans Mono"), 10, 0xFF000000);
    std::vector<QString> listed;
    std::vector<bool> ticked;
    const bool confirmed = RunDialog(font, [&](TDlgSchriften *d) {
        listed = Listed(d);
        for (TFontClass c : {fcDontCare, fcRoman, fcSwiss, fcModern, fcScript, fcDecorative, fcSymbol})
            ticked.push_back(d->GBFontFamilies->Box(c)->Checked());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Feldschrift auswählen:"));
        EXPECT_EQ(d->CBFontname->currentText(), QStringLiteral("DejaVu Sans Mono"));
        Screenshot(d, QStringLiteral("SchriftenDlg.png"));
        d->BtnCancel->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(listed, ExpectedNames(fcModern, QStringLiteral("DejaVu Sans Mono")));
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, false, true, false, false, false}));
}

TEST_F(SchriftenDlgTest, NoClassLeavesTheCurrentFamilyAndTheNextOpeningStartsFromItsClass)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans Mono"), 10, 0xFF000000);
    RunDialog(font, [](TDlgSchriften *d) {
        d->GBFontFamilies->CBModern->click();
        EXPECT_TRUE(d->FontFamilies().IsEmpty());
        EXPECT_EQ(Listed(d), std::vector<QString>{QStringLiteral("DejaVu Sans Mono")});
        d->BtnCancel->click();
    });
    TGPFontInfo serif(QStringLiteral("Liberation Serif"), 10, 0xFF000000);
    const TFontClass serifClass = GetFontClassOf(QStringLiteral("Liberation Serif"));
    RunDialog(serif, [serifClass](TDlgSchriften *d) {
        EXPECT_EQ(d->FontFamilies(), TFontClasses{serifClass});
        EXPECT_TRUE(d->GBFontFamilies->Box(serifClass)->Checked());
        EXPECT_EQ(Listed(d), ExpectedNames(serifClass, QStringLiteral("Liberation Serif")));
        d->BtnCancel->click();
    });
}

TEST_F(SchriftenDlgTest, MissingFaceBlocksConfirmingAndShowsTheMessageInRed)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
    font.SetItalic(true);
    bool blocked = false, red = false;
    QString message;
    const bool confirmed = RunDialog(font, [&](TDlgSchriften *d) {
        EXPECT_TRUE(d->RBKursiv->isChecked());
        EXPECT_TRUE(d->BtnOK->isEnabled());
        d->GBFontFamilies->BtnAllFamilies->click();
        ChooseFamily(d, QStringLiteral("DejaVu Math TeX Gyre"));
        blocked = !d->BtnOK->isEnabled() && d->WrongStyle() && !d->RBKursiv->isEnabled();
        message = d->VorschauText();
        d->PBVorschau->repaint();
        const QImage picture = d->PBVorschau->grab().toImage();
        for (int y = 0; y < picture.height() && !red; ++y)
            for (int x = 0; x < picture.width() && !red; ++x) {
                const QColor c = picture.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 90 && c.blue() < 90;
            }
        // An offered face lifts the block.
        d->RBNormal->click();
        EXPECT_TRUE(d->BtnOK->isEnabled());
        d->BtnCancel->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(red);
    EXPECT_EQ(message,
              QStringLiteral("Der Schriftschnitt \"Kursiv\" ist bei dieser Schrift nicht verfügbar!\r\n"
                             "Wählen Sie einen anderen Schriftschnitt aus."));
    EXPECT_EQ(font.Name(), QStringLiteral("DejaVu Sans"));
}

TEST_F(SchriftenDlgTest, ConfirmingSetsFamilyFaceAndSizeAndKeepsTheUnderline)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10, 0xFF102030);
    font.SetUnderline(true);
    const bool confirmed = RunDialog(font, [](TDlgSchriften *d) {
        d->GBFontFamilies->CBRoman->click();
        ChooseFamily(d, QStringLiteral("Liberation Serif"));
        d->RBFett->click();
        d->FIFontSize->Edit()->setFocus();
        d->FIFontSize->Edit()->selectAll();
        QTest::keyClicks(d->FIFontSize->Edit(), QStringLiteral("14"));
        d->BtnOK->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(font.Name(), QStringLiteral("Liberation Serif"));
    EXPECT_FLOAT_EQ(font.Size(), 14.0f);
    EXPECT_EQ(StyleBits(font), 5);
    EXPECT_EQ(font.Color(), 0xFF102030u);
}

// The family list of this dialog writes a family without a regular face in its italic face
// before its bold one, and repeats a plain family's name in brackets only when its ink reaches
// more than 50 pixels above the row (the special characters dialog: bold first, 2 pixels).
TEST_F(SchriftenDlgTest, FamilyRowsTakeItalicBeforeBoldAndBracketOnlyFiftyPixelsUp)
{
    const TFontRowRules rules = TDlgSchriften::Instance()->CBFontname->RowRules();
    struct Faces
    {
        const char *Case;
        std::array<bool, 4> Offered; // regular, bold, italic, bold italic
        int Face, OtherDialogsFace;
    };
    const Faces faces[] = {
        {"all four", {true, true, true, true}, 0, 0},
        {"bold and italic", {false, true, true, false}, 2, 1},
        {"bold and bold italic", {false, true, false, true}, 1, 1},
        {"italic and bold italic", {false, false, true, true}, 2, 2},
        {"bold italic alone", {false, false, false, true}, 3, 3},
        {"none", {false, false, false, false}, -1, -1},
    };
    for (const Faces &f : faces) {
        EXPECT_EQ(FontRowFace(f.Offered, rules), f.Face) << f.Case;
        EXPECT_EQ(FontRowFace(f.Offered, SonderzeichenRowRules), f.OtherDialogsFace) << f.Case;
    }
    const QRect text(22, 100, 312, 24);
    struct Bracket
    {
        const char *Case;
        TFontClass Class;
        QRectF Box;
        int Left;
    };
    const Bracket brackets[] = {
        {"plain font 10 above the row", fcSwiss, QRectF(22, 90, 80, 40), -1},
        {"plain font 50 above the row", fcRoman, QRectF(22, 50, 80, 80), -1},
        {"plain font 51 above the row", fcModern, QRectF(22, 49, 80, 80), 22},
        {"script font inside the row", fcScript, QRectF(22, 104, 80, 14), 106},
    };
    for (const Bracket &b : brackets)
        EXPECT_EQ(BracketNameLeft(b.Class, text, b.Box, rules), b.Left) << b.Case;
}

// A family whose sample reaches more than 2 but at most 50 pixels above its row is written
// once, without its name in brackets, as the list draws it.
TEST_F(SchriftenDlgTest, FamilyReachingAtMostFiftyPixelsAboveItsRowGetsNoBracketedName)
{
    const int added = QFontDatabase::addApplicationFontFromData(TallInkFont());
    ASSERT_GE(added, 0);
    const QString tall = QStringLiteral("DejaVu Tall");
    TGPFontInfo font(tall, 10, 0xFF000000);
    int above = 0;
    TextsDrawn texts;
    RunDialog(font, [&](TDlgSchriften *d) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 60, d->CBFontname->width(), 24);
        option.palette = d->CBFontname->palette();
        const QModelIndex row = d->CBFontname->model()->index(d->CBFontname->IndexOfName(tall), 0);
        QAbstractItemDelegate *list = d->CBFontname->view()->itemDelegate();
        QImage picture(option.rect.width(), 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter canvas(&picture);
            list->paint(&canvas, option, row);
        }
        for (int y = 0; y < option.rect.top() && above == 0; ++y)
            for (int x = 0; x < picture.width() && above == 0; ++x)
                if (picture.pixelColor(x, y) != QColor(Qt::white))
                    above = option.rect.top() - y;
        QPainter canvas(&texts);
        list->paint(&canvas, option, row);
        d->BtnCancel->click();
    });
    QFontDatabase::removeApplicationFont(added);
    EXPECT_TRUE(above > 2 && above <= 50) << above;
    EXPECT_EQ(texts.Texts.join(QStringLiteral(" | ")).toStdString(), "DejaVu Tall");
}

TEST_F(SchriftenDlgTest, PreviewShowsTheUsersTextOrThePangram)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
    QString withText, empty;
    RunDialog(
        font,
        [&](TDlgSchriften *d) {
            withText = d->VorschauText();
            d->PEVorschau->clear();
            empty = d->VorschauText();
            EXPECT_EQ(d->PEVorschau->Prompt(),
                      QStringLiteral("Geben Sie hier einen anderen Text für die Vorschau ein"));
            d->BtnCancel->click();
        },
        QStringLiteral("Mein Text"));
    EXPECT_EQ(withText, QStringLiteral("Mein Text"));
    EXPECT_EQ(empty, QStringLiteral("Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich."));
}

// The preview fills its box at least and writes the text in the middle, also at the dialog's
// first opening, before its box had ever been laid out, and at the second.
TEST_F(SchriftenDlgTest, PreviewFillsItsBoxAtTheFirstAndTheSecondOpening)
{
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
        QSize box, client;
        QColor middle;
        RunDialog(
            font,
            [&](TDlgSchriften *d) {
                box = d->PBVorschau->size();
                client = d->SCVorschau->viewport()->size();
                const QImage shown = d->PBVorschau->grab().toImage();
                // Inside the white area, well below the single line of text in the middle.
                middle = shown.pixelColor(shown.width() / 2, shown.height() - 8);
                d->BtnCancel->click();
            },
            QStringLiteral("Mein Text"));
        EXPECT_GE(box.width(), client.width());
        EXPECT_GE(box.height(), client.height());
        EXPECT_GT(client.height(), 150);
        EXPECT_EQ(middle, QColor(Qt::white));
    }
}

// The formatted text needs its fonts and marks for the selection cases.
class FormTextEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitMyFormText(); }
    void TearDown() override { DoneMyFormText(); }
};

const auto *const FormTextEnv = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

// An editor whose whole text is selected: parts of the given sizes, bold and italic flags.
struct MixedSelection
{
    struct Piece
    {
        const char *Text;
        float Size;
        bool Bold;
        bool Italic;
    };

    explicit MixedSelection(std::initializer_list<Piece> Pieces)
    {
        const TGPFontInfo font(QStringLiteral("DejaVu Sans"), 12.0f, 0xFF000000);
        Source = std::make_unique<TMyFormText>(&font);
        Source->SetText(QStringLiteral("x"), btjustLeft);
        TMyFormTextParagraph *para = Source->GetPara(0);
        while (para->PartsCount() > 0)
            para->DeletePart(0);
        for (const Piece &piece : Pieces) {
            auto part = std::make_unique<TMyFormTextPart>(para, mfttNone);
            part->SetText(QString::fromLatin1(piece.Text));
            part->SetFontSize(piece.Size);
            part->SetBold(piece.Bold ? bsTrue : bsFalse);
            part->SetItalic(piece.Italic ? bsTrue : bsFalse);
            para->AddPart(std::move(part));
        }
        para->GetPart(para->PartsCount() - 1)->SetTerminator(mfttParaEnd);
        Edit.SetEditSize(2000, 500);
        Edit.SetFormText(Source.get());
        Edit.CaretPos()->SeletcAll();
    }

    // (size, bold, italic) of every part of the field's text.
    std::vector<std::tuple<float, bool, bool>> Parts() const
    {
        std::vector<std::tuple<float, bool, bool>> parts;
        const TMyFormTextParagraph *para = Source->GetPara(0);
        for (int32_t i = 0; i < para->PartsCount(); ++i)
            if (!para->GetPart(i)->Text().isEmpty())
                parts.emplace_back(para->GetPart(i)->AktFontSize(), para->GetPart(i)->AktBold(),
                                   para->GetPart(i)->AktItalic());
        return parts;
    }

    std::unique_ptr<TMyFormText> Source;
    TMyFormTextEdit Edit;
};

bool RunOnSelection(MixedSelection &Selection, const std::function<void(TDlgSchriften *)> &Answer)
{
    WhenModal<TDlgSchriften>([Answer](TDlgSchriften *Dialog) { Answer(Dialog); });
    return TDlgSchriften::Execute(QStringLiteral("Schrift auswählen:"), *Selection.Edit.RangeTextAttributes(),
                                  QStringLiteral("Probe"));
}

TEST_F(SchriftenDlgTest, MixedSizesLeaveTheSizeEmptyAndConfirmingKeepsEverySize)
{
    MixedSelection sel({{"klein", 10.0f, false, false}, {"gross", 20.0f, false, false}});
    const auto before = sel.Parts();
    const bool confirmed = RunOnSelection(sel, [](TDlgSchriften *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Schrift auswählen:"));
        EXPECT_TRUE(d->FIFontSize->Edit()->text().isEmpty());
        EXPECT_EQ(d->CheckedFace(), 0);
        d->BtnOK->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(sel.Parts(), before);
}

TEST_F(SchriftenDlgTest, MixedBoldChecksNoFaceAndANameChangeKeepsEachCharactersFace)
{
    MixedSelection sel({{"fett", 12.0f, true, false}, {"kursiv", 12.0f, false, true}});
    const auto before = sel.Parts();
    // The face left checked by an earlier opening goes too.
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
    RunDialog(font, [](TDlgSchriften *d) {
        d->RBFett->click();
        d->BtnCancel->click();
    });
    const bool confirmed = RunOnSelection(sel, [](TDlgSchriften *d) {
        EXPECT_EQ(d->CheckedFace(), -1);
        ChooseFamily(d, QStringLiteral("Liberation Sans"));
        Screenshot(d, QStringLiteral("SchriftenDlg_selection.png"));
        d->BtnOK->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(sel.Parts(), before);
    const TMyFormTextParagraph *para = sel.Source->GetPara(0);
    for (int32_t i = 0; i < para->PartsCount(); ++i) {
        if (!para->GetPart(i)->Text().isEmpty()) {
            EXPECT_EQ(para->GetPart(i)->AktFontName(), QStringLiteral("Liberation Sans")) << i;
        }
    }
}

TEST_F(SchriftenDlgTest, UniformFaceOnASelectionIsCheckedAndApplied)
{
    MixedSelection sel({{"a", 12.0f, true, true}, {"b", 14.0f, true, true}});
    RunOnSelection(sel, [](TDlgSchriften *d) {
        EXPECT_EQ(d->CheckedFace(), 3);
        d->RBNormal->click();
        d->BtnOK->click();
    });
    EXPECT_EQ(sel.Parts(), (std::vector<std::tuple<float, bool, bool>>{{12.0f, false, false}, {14.0f, false, false}}));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
