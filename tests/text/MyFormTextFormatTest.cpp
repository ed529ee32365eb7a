// The stored record of a formatted text, byte for byte: version 2, the part kinds, version 1's
// Boolean kind, and records that cannot be read (whole paragraphs before the damage stay).

#include "MyFormText.h"

#include "Exceptions.h"
#include "Filer.h"
#include "MyFormTextTestSupport.h"
#include "Stream.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

// Value encoding pieces, written out by hand.
const char *const Int2 = "0202";
const char *const True = "09";
const char *const False = "08";
const char *const Zero = "0200";
const char *const One = "0201";
const char *const Nine = "0209";
const char *const FloatZero = "0500000000000000000000";
const char *const FloatOne = "050000000000000080ff3f";
const char *const FloatInf = "050000000000000080ff7f";
const char *const EmptyString = "1200000000";
const char *const Currency = "1201000000a400"; // "¤"
const char *const Name = "06044e616d65";       // "Name"

QByteArray Join(std::initializer_list<const char *> Pieces)
{
    QByteArray hex;
    for (const char *p : Pieces)
        hex += p;
    return QByteArray::fromHex(hex);
}

QByteArray ParagraphAttributes()
{
    return Join({True, Zero, FloatZero, FloatZero, FloatZero, FloatZero, FloatZero, One, FloatOne, FloatZero,
                 FloatZero, Zero});
}

// A part record without its leading true and kind.
QByteArray PartTail(const char *Text, const char *Terminator, const char *Color = Zero)
{
    return Join({Text, Terminator, EmptyString, FloatInf, "0202", "0202", Color, False, False, One, False,
                 Zero, Zero});
}

QByteArray Written(const TMyFormText &Text)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Text.Write(writer);
    return stream.Bytes();
}

bool ReadBack(TMyFormText &Text, const QByteArray &Bytes, int64_t *Position = nullptr)
{
    TMemoryStream stream;
    stream.Write(Bytes.constData(), Bytes.size());
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    const bool ok = Text.Read(reader);
    if (Position)
        *Position = stream.Position();
    return ok;
}

TEST(MyFormTextFormat, EmptyParagraphIsTheHandBuiltRecord)
{
    const QByteArray expected = Join({Int2}) + ParagraphAttributes() + Join({True, Zero}) +
                                PartTail(EmptyString, Nine) + Join({False, False});
    ASSERT_EQ(expected.size(), 140);
    auto text = NewText();
    EXPECT_EQ(Written(*text).toHex(), expected.toHex());

    auto back = NewText();
    ASSERT_TRUE(ReadBack(*back, expected));
    ASSERT_EQ(back->ParaCount(), 1);
    const TMyFormTextPart *part = back->GetPara(0)->GetPart(0);
    EXPECT_EQ(part->Terminator(), mfttParaEnd);
    EXPECT_TRUE(std::isinf(part->FontSize()));
    EXPECT_EQ(part->Bold(), bsIndefinite);
    EXPECT_EQ(Written(*back), expected);
}

TEST(MyFormTextFormat, PlaceholdersWriteKindCurrencySignAndNameLast)
{
    struct Case
    {
        const char *Name;
        int32_t Kind;
        const char *KindHex;
    };
    for (const Case &c : {Case{"variable", mftkVariable, "0201"}, Case{"function", mftkFunction, "0202"}}) {
        SCOPED_TRACE(c.Name);
        auto text = NewText();
        TMyFormTextParagraph *para = text->GetPara(0);
        std::unique_ptr<TMyFormTextPart> placeholder;
        if (c.Kind == mftkVariable)
            placeholder =
                std::make_unique<TMyFormTextVariable>(para, QStringLiteral("Name"), para->GetPart(0));
        else
            placeholder =
                std::make_unique<TMyFormTextFunction>(para, QStringLiteral("Name"), para->GetPart(0));
        para->InsertPart(0, std::move(placeholder));
        const QByteArray expected = Join({Int2}) + ParagraphAttributes() + Join({True, c.KindHex}) +
                                    PartTail(Currency, One) + Join({Name}) + Join({True, Zero}) +
                                    PartTail(EmptyString, Nine) + Join({False, False});
        EXPECT_EQ(Written(*text).toHex(), expected.toHex());
        auto back = NewText();
        ASSERT_TRUE(ReadBack(*back, expected));
        EXPECT_EQ(back->GetPara(0)->GetPart(0)->Kind(), c.Kind);
        EXPECT_EQ(back->GetPara(0)->GetPart(0)->AsString(), text->GetPara(0)->GetPart(0)->AsString());
    }
}

TEST(MyFormTextFormat, VersionOneBooleanTrueIsAVariable)
{
    const QByteArray record = Join({"0201"}) + ParagraphAttributes() + Join({True, True}) +
                              PartTail(Currency, One) + Join({Name, True, False}) +
                              PartTail(EmptyString, Nine) + Join({False, False});
    auto text = NewText();
    ASSERT_TRUE(ReadBack(*text, record));
    const auto *var = dynamic_cast<const TMyFormTextVariable *>(text->GetPara(0)->GetPart(0));
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->VarName(), QStringLiteral("Name"));
    EXPECT_EQ(text->GetPara(0)->GetPart(1)->Kind(), mftkText);
}

TEST(MyFormTextFormat, OpaqueBlackIsAnEightByteInt64)
{
    auto text = NewText();
    text->GetPara(0)->GetPart(0)->SetFontColor(0xFF000001);
    text->GetPara(0)->GetPart(0)->SetUnderColor(0xFF000000);
    const QByteArray bytes = Written(*text);
    // Font colour 0xFF000001 and underline colour 0xFF000000, both in the 8-byte form.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("13010000ff00000000")));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("13000000ff00000000")));
    auto back = NewText();
    ASSERT_TRUE(ReadBack(*back, bytes));
    EXPECT_EQ(back->GetPara(0)->GetPart(0)->UnderColor(), 0xFF000000u);
    EXPECT_EQ(back->GetPara(0)->GetPart(0)->FontColor(), 0xFF000001u);
}

TEST(MyFormTextFormat, RecordsThatCannotBeReadKeepOnlyTheWholeParagraphsBefore)
{
    const QByteArray good = Join({Int2}) + ParagraphAttributes() + Join({True, Zero}) +
                            PartTail(EmptyString, Nine) + Join({False, False});
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        int32_t Kept;
    };
    QByteArray badKind = good;
    badKind[2 + ParagraphAttributes().size() + 2] = 3; // part kind 3
    QByteArray badTerminator = good;
    badTerminator.replace(QByteArray::fromHex("0209"), QByteArray::fromHex("020a"));
    const Case cases[] = {
        {"newer version", Join({"0203"}) + good.mid(2), 0},
        {"part kind 3", badKind, 0},
        {"terminator 10", badTerminator, 0},
        {"cut short", good.left(good.size() - 3), 0},
        {"second paragraph cut", good.left(good.size() - 1) + ParagraphAttributes(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto text = NewText();
        int64_t position = 0;
        EXPECT_FALSE(ReadBack(*text, c.Bytes, &position));
        EXPECT_EQ(text->ParaCount(), c.Kept);
        if (QByteArray(c.Name) == "newer version")
            EXPECT_EQ(position, 2);
    }
}

TEST(MyFormTextFormat, ARecordCutInItsSecondParagraphKeepsTheFirstWhole)
{
    const char *const Hi = "12020000004800"
                           "6900"; // "Hi"
    const char *const Centre = "0202";
    QByteArray secondAttributes = ParagraphAttributes();
    secondAttributes.replace(1, 2, QByteArray::fromHex(Centre));
    // The first paragraph whole ("Hi" and its end), then a centred one cut inside its only part.
    const QByteArray first = Join({Int2}) + ParagraphAttributes() + Join({True, Zero}) + PartTail(Hi, Zero) +
                             Join({True, Zero}) + PartTail(EmptyString, Nine) + Join({False});
    const QByteArray second = secondAttributes + Join({True, Zero}) + PartTail(Hi, Nine);
    for (const int cut : {1, 8, int(second.size()) - 1, int(second.size())}) {
        SCOPED_TRACE(cut);
        auto text = NewText();
        EXPECT_FALSE(ReadBack(*text, first + second.left(cut)));
        ASSERT_EQ(text->ParaCount(), 1);
        const TMyFormTextParagraph *para = text->GetPara(0);
        EXPECT_EQ(para->Justification(), TBTJustification(0));
        ASSERT_EQ(para->PartsCount(), 2);
        EXPECT_EQ(para->GetPart(0)->AsString(), QStringLiteral("Hi"));
        EXPECT_EQ(para->GetPart(1)->Terminator(), mfttParaEnd);
    }
}

// A part asking for a size no font can be laid out at is a damaged record; sizes a user can
// choose read back as they were written.
TEST(MyFormTextFormat, FontSizesBeyondAnyCardAreReadErrors)
{
    const struct
    {
        double Size;
        bool Readable;
    } cases[] = {{10.0, true}, {150.0, true}, {1000.0, true}, {1000.5, false},
                 {950000.0, false}, {6.0e13, false}, {0.0, false}, {-12.0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Size);
        auto text = NewText();
        text->GetPara(0)->GetPart(0)->SetFontSize(static_cast<float>(c.Size));
        const QByteArray bytes = Written(*text);
        auto back = NewText();
        EXPECT_EQ(ReadBack(*back, bytes), c.Readable);
        if (c.Readable) {
            EXPECT_EQ(back->GetPara(0)->GetPart(0)->FontSize(), static_cast<float>(c.Size));
            continue;
        }
        EXPECT_EQ(back->ParaCount(), 0);
        // The part's own reader names the damage.
        TMemoryStream stream;
        const QByteArray part = bytes.mid(2 + ParagraphAttributes().size() + 3);
        stream.Write(part.constData(), part.size());
        stream.Seek(0, soBeginning);
        TReader reader(stream);
        try {
            TMyFormTextPart read(text->GetPara(0), reader);
            ADD_FAILURE() << "read";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ungültiger Eigenschaftswert"));
        }
    }
}

TEST(MyFormTextFormat, ParagraphWithoutPartsGetsAnEndPart)
{
    const QByteArray record = Join({Int2}) + ParagraphAttributes() + Join({False, False});
    auto text = NewText();
    ASSERT_TRUE(ReadBack(*text, record));
    ASSERT_EQ(text->GetPara(0)->PartsCount(), 1);
    EXPECT_EQ(text->GetPara(0)->GetPart(0)->Terminator(), mfttParaEnd);
}

} // namespace
