/*
 * Checks TFeldVarText at four levels: its stored record byte by byte, its defaults, its painting
 * into an image, and its place in a whole document. The record tests join hex fragments into a
 * record, read it and compare what the field writes back. The paint tests draw a field and look
 * for columns with dark pixels, while the global AktPerson supplies the values of variables. The
 * layout tests put fields on the active layer of a card, swap a TFeldText for a variable text and
 * send the document through writing and reading. Globals such as AktFirma and the current layout
 * are cleaned up in the fixtures' TearDown.
 */
#include "CZN_FeldVarText.h"

#include "DocumentSessionTestSupport.h"
#include "LayoutDocumentBytes.h"

#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CatalogueCardSupport.h"
#include "Exceptions.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LineStuff.h"
#include "MyFormText.h"
#include "TextInfo.h"

namespace {

// The variable exists only so that this call runs during static initialisation, before
// RUN_ALL_TESTS, as GoogleTest requires. GoogleTest takes ownership of the object, so nothing here
// deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

// These five bytes open the written record but are not given to ReadRecord, hence the mid(5) in
// the tests. If their count changes, those offsets must change too.
#define VARTEXT_ID "04 16 FF 00 00 "
#define F12 "05 00 00 00 00 00 00 00 C0 02 40 "
// "Arial", 12 points, bold, not italic, ARGB FF112233 as a 64-bit integer, no Use flags.
#define FONT_ARIAL "06 05 41 72 69 61 6C " F12 "09 08 13 33 22 11 FF 00 00 00 00 08 08 08 08 "
// Floats take eleven bytes, a leading 05 and ten for the value. The trailing space keeps the bytes
// of joined literals apart.
#define FLOAT_ZERO "05 00 00 00 00 00 00 00 00 00 00 "
#define FLOAT_ONE "05 00 00 00 00 00 00 00 80 FF 3F "
#define FLOAT_INF "05 00 00 00 00 00 00 00 80 FF 7F "
// Justified left, no margins or indents, single line distance, factor 1, no background.
#define PARA_ATTRIBUTES                                                                                      \
    "09 02 00 " FLOAT_ZERO FLOAT_ZERO FLOAT_ZERO FLOAT_ZERO FLOAT_ZERO                                       \
    "02 01 " FLOAT_ONE FLOAT_ZERO FLOAT_ZERO "02 00 "
// A part's attributes behind its text and terminator: no font name, size unset, bold and italic
// open, colour 0, no caps, single underline colour 0, no background.
#define PART_TAIL "12 00 00 00 00 " FLOAT_INF "02 02 02 02 02 00 08 08 02 01 08 02 00 02 00 "
// Version 2; one paragraph: the variable "Vorname" (the currency sign, a variable break), then
// the empty closing part; no more parts, no more paragraphs.
#define FORMTEXT_VORNAME                                                                                     \
    "02 02 " PARA_ATTRIBUTES "09 02 01 12 01 00 00 00 A4 00 02 01 " PART_TAIL "06 07 56 6F 72 6E 61 6D 65 "  \
    "09 02 00 12 00 00 00 00 02 09 " PART_TAIL "08 08 "

// The record of a variable text at 100/50, 200 by 20 with ID 7: the new area part, Arial, its
// own font, 2 mm inset, centred vertically, the text "»Vorname«".
QByteArray RecordWith(const char *Alignment)
{
    // Alignment comes as hex with its leading byte, so a test can also pass a longer form, five
    // bytes instead of two. The formatted text must stay last: the read error test finds its start
    // by counting back from the end.
    return Hex(VARTEXT_ID BASE_32 AREA_NEW FONT_ARIAL "08 " F20) + Hex(Alignment) + Hex(FORMTEXT_VORNAME);
}

TEST(FeldVarTextRecord, HandBuiltRecordReadsAndWritesBackByteExactly)
{
    const QByteArray bytes = RecordWith("02 01");
    TFeldVarText f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(ReadRecord(f, bytes.mid(5), 32), 0);
    EXPECT_EQ(f.ID(), 7);
    EXPECT_EQ(f.DefinedFontInfo()->Name(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(f.DefinedFontInfo()->Size(), 12.0f);
    EXPECT_TRUE(f.DefinedFontInfo()->Bold());
    EXPECT_EQ(f.DefinedFontInfo()->Color(), 0xFF112233u);
    EXPECT_FALSE(f.UseParentFont());
    EXPECT_FLOAT_EQ(f.Abstand(), 20.0f);
    EXPECT_EQ(f.AlignmentV(), StringAlignmentCenter);
    ASSERT_EQ(f.VarText()->ParaCount(), 1);
    // The cast gives null for a part that is not a variable, so the ASSERT stops the test before
    // the name is read through it.
    const auto *var = dynamic_cast<const TMyFormTextVariable *>(f.VarText()->GetPara(0)->GetPart(0));
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->VarName(), QStringLiteral("Vorname"));
    // The input went in without its first five bytes, but Written puts them in front again, so the
    // comparison uses the full record.
    EXPECT_EQ(Written(f).toHex(' '), bytes.toHex(' '));
}

TEST(FeldVarTextRecord, VerticalAlignmentOutsideItsRangeReadsAsNear)
{
    // 0, 1 and 2 select near, centre and far. The last three values lie outside that range and
    // must fall back to near without failing the read.
    const std::pair<const char *, StringAlignment> cases[] = {
        {"02 00", StringAlignmentNear},          {"02 02", StringAlignmentFar},
        {"02 03", StringAlignmentNear},          {"02 FF", StringAlignmentNear},
        {"04 00 00 00 80", StringAlignmentNear},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        TFeldVarText f(nullptr, nullptr, 0, 0);
        // No case expects centre, so a read that left the alignment untouched would fail all of
        // them.
        f.SetAlignmentV(StringAlignmentCenter);
        EXPECT_EQ(ReadRecord(f, RecordWith(value).mid(5), 32), 0);
        EXPECT_EQ(f.AlignmentV(), expected);
    }
}

TEST(FeldVarTextRecord, AFormattedTextThatCannotBeReadIsTheFieldsReadError)
{
    QByteArray bytes = RecordWith("02 01").mid(5);
    // Version 7 of the formatted text does not exist; a cut record ends early.
    const qsizetype versionAt = bytes.size() - Hex(FORMTEXT_VORNAME).size();
    QByteArray badVersion = bytes;
    // versionAt is the offset of the formatted text's first byte, and the version value follows
    // one byte later. Only that value changes, from 2 to 7, so the rest of the record keeps its
    // shape.
    badVersion[versionAt + 1] = 7;
    // The second record lacks its last three bytes: the two closing 08 and the final byte of the
    // last part's attributes.
    for (const QByteArray &bad : {badVersion, bytes.left(bytes.size() - 3)}) {
        TFeldVarText f(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadRecord(f, bad, 32), EReadError);
    }
}

TEST(FeldVarTextField, NewFieldHasNoFillNoInsetAndAnswersItsKind)
{
    // No parent area is needed, since nothing is painted or moved here.
    TFeldVarText f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(f.FeldType(), ftVarText);
    EXPECT_EQ(f.GetTypName(), QStringLiteral("Variabler Text"));
    EXPECT_FALSE(f.InnerFill()->DoFill());
    EXPECT_FALSE(f.DoOuterFill());
    EXPECT_FLOAT_EQ(f.Abstand(), 0.0f);
    EXPECT_TRUE(f.IsSpecial());
    EXPECT_TRUE(f.UseDatenquelle());
}

class FeldVarTextPaint : public FieldPaintTest
{
protected:
    void TearDown() override
    {
        // This runs after every test of the fixture, although only the one that steps through
        // persons creates a company, so the call must cope with AktFirma as the others leave it.
        FreeFirmenInfo(AktFirma);
        FieldPaintTest::TearDown();
    }
    // Columns that hold a dark pixel, as the first and the last.
    std::pair<int, int> InkColumns() const
    {
        // -1 stands for no dark column. A blank image gives -1 twice, which the tests rule out
        // with ASSERT_GE before they compare positions.
        int first = -1;
        int last = -1;
        for (int x = 0; x < Image.width(); ++x)
            for (int y = 0; y < Image.height(); ++y)
                if (qGray(Image.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = x;
                    // Columns are visited from left to right, so overwriting last leaves the
                    // rightmost one. The break ends only the row loop, as one dark pixel settles
                    // the column.
                    last = x;
                    break;
                }
        return {first, last};
    }
    // AktFirma must exist before this is called, because the person goes straight into its list.
    // The returned pointer is for setting AktPerson; the tests do not delete it.
    TPersonInfo *AddPerson(const QString &Vorname)
    {
        auto *p = new TPersonInfo;
        p->piVorname = Vorname;
        p->piNachname = Vorname;
        AktFirma->fiPersonen.Add(p);
        return p;
    }
};

TEST_F(FeldVarTextPaint, TextRectangleIsTheInnerRectangleOfANewField)
{
    TFeldVarText f(Bereich.get(), nullptr, 20, 20);
    Place(f, 200, 100);
    f.SetDoOuterFill(true);
    PaintOnce(f);
    TGPRectF inner = f.RelRect();
    // ShrinkToInner changes its argument, so it gets a copy of RelRect. The next check proves that
    // the outline takes up room; otherwise a TextRect covering the whole field would pass as well.
    f.ShrinkToInner(inner);
    EXPECT_LT(inner.Width, f.RelRect().Width);
    EXPECT_FLOAT_EQ(f.TextRect().X, inner.X);
    EXPECT_FLOAT_EQ(f.TextRect().Y, inner.Y);
    EXPECT_FLOAT_EQ(f.TextRect().Width, inner.Width);
    EXPECT_FLOAT_EQ(f.TextRect().Height, inner.Height);
}

TEST_F(FeldVarTextPaint, EmptyTextDrawsTheHintCentredAndNamesTheKind)
{
    TFeldVarText f(Bereich.get(), nullptr, 0, 40);
    Place(f, 300, 120);
    PaintOnce(f);
    const auto [first, last] = InkColumns();
    ASSERT_GE(first, 0);
    EXPECT_GT(last - first, 40);
    // The field starts at 0 and is 300 wide, so its centre is 150. Ink from column 110 to 188, for
    // example, gives 149 and passes.
    EXPECT_NEAR((first + last) / 2.0, 150.0, 6.0);
    EXPECT_EQ(f.GetText(0, false), QStringLiteral("Variabler Text"));
    EXPECT_EQ(f.GetText(0, true), QStringLiteral("Variabler Text"));
    // A printed card shows nothing for an empty first line.
    OutputMode = true;
    EXPECT_EQ(f.GetText(0, false), QString());
    // OutputMode outlives the test, so it is reset here. The check above is an EXPECT, which lets
    // the test reach this line even when it fails.
    OutputMode = false;
}

TEST_F(FeldVarTextPaint, SteppingToTheNextPersonChangesTheTextAtTheNextPaint)
{
    AktFirma = NewFirmenInfo();
    TPersonInfo *schmal = AddPerson(QStringLiteral("Il"));
    TPersonInfo *breit = AddPerson(QStringLiteral("WWWWWWW"));
    TFeldVarText f(Bereich.get(), nullptr, 0, 40);
    Place(f, 300, 120);
    f.SetUseParentFont(false);
    // Left justification starts both persons' texts at the same edge, so the last dark column
    // alone tells which one is wider.
    f.VarText()->SetText(QStringLiteral("\u00BBVorname\u00AB"), btjustLeft);
    EXPECT_EQ(f.GetText(0, false), f.VarText()->FirstLineText());
    EXPECT_TRUE(f.GetText(0, false).contains(QStringLiteral("Vorname")));

    AktPerson = schmal;
    PaintOnce(f);
    const int schmalEnde = InkColumns().second;
    // InkColumns looks at the whole image, so ink from the first paint would blur the second
    // result.
    Image.fill(Qt::white);
    // Nothing on the field itself changes between the two paints. The wider text can appear only
    // if the variable is resolved while painting.
    AktPerson = breit;
    PaintOnce(f);
    const int breitEnde = InkColumns().second;
    ASSERT_GE(schmalEnde, 0);
    EXPECT_GT(breitEnde, schmalEnde + 60);
}

TEST_F(FeldVarTextPaint, MovesWithShiftAlsoPlaceTheTextBlock)
{
    using Move = void (TFeldVarText::*)(bool);
    const std::pair<Move, StringAlignment> cases[] = {
        {&TFeldVarText::MoveTop, StringAlignmentNear},
        {&TFeldVarText::MoveVCenter, StringAlignmentCenter},
        {&TFeldVarText::MoveBottom, StringAlignmentFar},
    };
    for (const auto &[move, expected] : cases) {
        for (const bool shift : {false, true}) {
            TFeldVarText f(Bereich.get(), nullptr, 40, 40);
            Place(f, 100, 50);
            const StringAlignment before =
                expected == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
            // The starting alignment always differs from the expected one: far where near is
            // expected, near otherwise. A move with shift must therefore change it, and a move
            // without shift must visibly leave it alone.
            f.SetAlignmentV(before);
            (f.*move)(shift);
            EXPECT_EQ(f.AlignmentV(), shift ? expected : before) << expected << shift;
        }
    }
    TFeldVarText f(Bereich.get(), nullptr, 40, 40);
    Place(f, 100, 50);
    f.MoveTop(false);
    // Without shift the field itself still moves, here from 40 to 0.
    EXPECT_FLOAT_EQ(f.AbsPosY(), 0.0f);
}

TEST_F(FeldVarTextPaint, ConvertingATextFieldKeepsIdPlaceSizeLineFillAndFontAndTakesItsDataText)
{
    TFeldText text(Bereich.get(), nullptr, 120, 80);
    text.SetID(42);
    Place(text, 300, 90);
    text.SetDoOuterFill(true);
    // Line width 12, font size 17 and inset 15 differ from one another, so a value copied into the
    // wrong property shows up.
    text.OuterFill()->SetLineWidth(12);
    text.InnerFill()->SetDoFill(true);
    text.DefinedFontInfo()->SetName(QStringLiteral("Arial"));
    text.DefinedFontInfo()->SetSize(17);
    text.SetUseParentFont(false);
    text.SetAbstand(15);
    text.TextInfo()->SetAlignmentV(StringAlignmentFar);
    text.TextInfo()->SetJustification(btjustRight);
    text.SetFeldQuelle(fqData);
    text.SetDQText(QStringLiteral("Herr \u00BBNachname\u00AB\rTel."));

    TFeldVarText f(&text);
    EXPECT_EQ(f.FeldType(), ftVarText);
    EXPECT_EQ(f.ID(), 42);
    EXPECT_FLOAT_EQ(f.PosX(), 120);
    EXPECT_FLOAT_EQ(f.PosY(), 80);
    EXPECT_FLOAT_EQ(f.Width(), 300);
    EXPECT_FLOAT_EQ(f.Height(), 90);
    EXPECT_TRUE(f.DoOuterFill());
    EXPECT_FLOAT_EQ(f.OuterFill()->LineWidth(), 12);
    EXPECT_TRUE(f.InnerFill()->DoFill());
    EXPECT_EQ(f.DefinedFontInfo()->Name(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(f.DefinedFontInfo()->Size(), 17);
    EXPECT_FALSE(f.UseParentFont());
    EXPECT_FLOAT_EQ(f.Abstand(), 15);
    EXPECT_EQ(f.AlignmentV(), StringAlignmentFar);
    // The \r in the data text separates the paragraphs, which gives two.
    ASSERT_EQ(f.VarText()->ParaCount(), 2);
    EXPECT_EQ(f.VarText()->GetPara(0)->Justification(), btjustRight);
    const TMyFormTextParagraph *first = f.VarText()->GetPara(0);
    // Part 0 is the text "Herr ", part 1 the variable, and a closing part follows it, as in the
    // hand-built record.
    ASSERT_EQ(first->PartsCount(), 3);
    const auto *var = dynamic_cast<const TMyFormTextVariable *>(first->GetPart(1));
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->VarName(), QStringLiteral("Nachname"));
    EXPECT_EQ(f.GetText(0, false), f.VarText()->FirstLineText());
}

// A card with a text field between two other fields on the active layer.
class FeldVarTextLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        Layers = UseCatalogueCard();
        Karte = GetLayout()->Visitenkarte();
    }
    void TearDown() override
    {
        // The fields go before the layout that holds them. A new layout is started at once, so the
        // next test does not begin without one.
        GetFelder()->ClearList();
        EndCZNLayout();
        StartCZNLayout(nullptr);
        ResetEditState();
    }
    template <class F> F *Add(std::unique_ptr<F> Owned, float W, float H)
    {
        // The raw pointer is taken first, because Owned is empty once it has been moved into the
        // layer. The layer owns the field from then on, and the result is only for access.
        F *f = Owned.get();
        f->SetWidth(W);
        f->SetHeight(H);
        f->SetIstNeu(false);
        f->EndChanging();
        Layers->AktLayer()->AddFeld(std::move(Owned), nullptr);
        return f;
    }
    static std::vector<QByteArray> Records()
    {
        std::vector<QByteArray> all;
        for (const TFeldBasis *f : GetFelder()->List())
            all.push_back(Written(*f));
        return all;
    }

    TLayoutBereich *Karte = nullptr;
    TLayers *Layers = nullptr;
};

TEST_F(FeldVarTextLayout, ConvertingPutsTheNewFieldInPlaceUnderTheSameId)
{
    Add(std::make_unique<TFeldFlaeche>(Karte, nullptr, 10, 10), 50, 50);
    auto *text = Add(std::make_unique<TFeldText>(Karte, nullptr, 100, 100), 300, 60);
    text->SetFeldQuelle(fqData);
    text->SetDQText(QStringLiteral("\u00BBVorname\u00AB"));
    Add(std::make_unique<TFeldFlaeche>(Karte, nullptr, 400, 10), 50, 50);
    // The ID is saved beforehand, because the call replaces text and the old pointer is not used
    // afterwards.
    const int32_t id = text->ID();
    TLayer *layer = Layers->AktLayer();
    AktFeld = text;

    TFeldVarText *neu = ReplaceFeldTextByVarText(text);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->ID(), id);
    EXPECT_EQ(GetFelder()->Find(id), neu);
    EXPECT_EQ(GetFelder()->Count(), 3);
    ASSERT_EQ(layer->Count(), 3);
    // Index 1 lies between the two areas, so the new field must take over the old position in the
    // layer and not go to its end.
    EXPECT_EQ(layer->GetFeld(1), neu);
    EXPECT_EQ(neu->Layer(), layer);
    EXPECT_EQ(AktFeld, neu);
    EXPECT_FLOAT_EQ(neu->PosX(), 100);

    // A field the list does not hold is left alone.
    TFeldText fremd(Karte, nullptr, 0, 0);
    EXPECT_EQ(ReplaceFeldTextByVarText(&fremd), nullptr);
    EXPECT_EQ(ReplaceFeldTextByVarText(nullptr), nullptr);
}

TEST_F(FeldVarTextLayout, LayoutWithVariableTextsComesBackFieldByField)
{
    auto *text = Add(std::make_unique<TFeldText>(Karte, nullptr, 40, 300), 300, 60);
    text->SetFeldQuelle(fqData);
    text->SetDQText(QStringLiteral("\u00BBTitel + Name\u00AB\r\u00BBPosition\u00AB"));
    TFeldVarText *converted = ReplaceFeldTextByVarText(text);
    ASSERT_NE(converted, nullptr);
    converted->SetFldAngle(12);
    auto *neu = Add(std::make_unique<TFeldVarText>(Karte, nullptr, 400, 40), 250, 120);
    neu->VarText()->SetText(QStringLiteral("Tel. \u00BBTelefon\u00AB"), btjustCenter);
    neu->SetAlignmentV(StringAlignmentFar);
    neu->SetAbstand(7.5f);
    neu->InnerFill()->SetDoFill(true);
    Add(std::make_unique<TFeldText>(Karte, nullptr, 40, 40), 200, 40)->SetText(QStringLiteral("fest"));

    const std::vector<QByteArray> records = Records();
    const QByteArray first = WriteDocument();
    // Reading starts from an empty layout, so the fields that come back can stem only from the
    // bytes. The field pointers, Karte and Layers belong to the old layout and are not used below.
    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    {
        // The braces limit the version setting to this one read, so it has ended before the
        // document is written again.
        TLoadVersionScope versions(12, CurrentLayoutSubVersion);
        EXPECT_EQ(ReadDocument(first), 0);
    }
    const std::vector<QByteArray> back = Records();
    // The loop indexes back by the size of records, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(back[i].toHex(' '), records[i].toHex(' ')) << "field " << i;
    int varTexts = 0;
    for (const TFeldBasis *f : GetFelder()->List())
        varTexts += dynamic_cast<const TFeldVarText *>(f) != nullptr;
    // One variable text came from the conversion and one was created directly; the third field is
    // a plain text.
    EXPECT_EQ(varTexts, 2);
    EXPECT_EQ(WriteDocument(), first);
}

} // namespace
