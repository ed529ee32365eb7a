// The formatted-text model: defaults, the attribute fall-back to the text's default font,
// plain-text import and output, and the font cache behind it.

#include "MyFormText.h"

#include "MyFormTextTestSupport.h"

#include <cmath>
#include <set>

namespace {

// Checks the text model from the import of plain strings down to the shared fonts it measures
// with. Texts are built by SetText or part by part, and PartTexts turns a paragraph into one
// comparable string of part texts and terminator numbers. A part stores only what differs from the
// text's default font, and its Akt getters resolve the rest. Fonts come from one cache that
// outlives the single texts, so equal requests are compared by pointer, and changes to a cached
// font remain for later tests.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

TEST(MyFormText, NewTextHasOneEmptyParagraphEnd)
{
    auto text = NewText();
    ASSERT_EQ(text->ParaCount(), 1);
    ASSERT_EQ(text->GetPara(0)->PartsCount(), 1);
    EXPECT_EQ(text->GetPara(0)->GetPart(0)->Terminator(), mfttParaEnd);
    EXPECT_TRUE(text->IsEmpty());
    EXPECT_EQ(text->FirstLineText(), QString());
}

struct ImportCase
{
    const char *Name;
    QString Input;
    std::vector<QString> Paragraphs; // parts as PartTexts gives them
};

TEST(MyFormText, SetTextImportsPlaceholdersAndParagraphs)
{
    // A variable's text is the single character U+00A4 and its name is kept apart. A blank in
    // front of it ends the part before as terminator 4, but a blank behind it opens the next part,
    // as in " Meier". A name still open at the end of the input is dropped and leaves an empty
    // last part to carry the paragraph end.
    const ImportCase cases[] = {
        {"variable between words",
         QStringLiteral("Herr \u00BBName\u00AB Meier"),
         {QStringLiteral("Herr#4|\u00A4#1| Meier#9")}},
        {"CR LF splits once", QStringLiteral("a\r\nb"), {QStringLiteral("a#9"), QStringLiteral("b#9")}},
        {"braces stay literal", QStringLiteral("{x}"), {QStringLiteral("{x}#9")}},
        {"unclosed brace", QStringLiteral("{x"), {QStringLiteral("{x#9")}},
        {"closing mark alone is text", QStringLiteral("a\u00ABb"), {QStringLiteral("a\u00ABb#9")}},
        {"unclosed variable is dropped", QStringLiteral("a \u00BBNa"), {QStringLiteral("a#4|#9")}},
        {"line end inside a name keeps it as text",
         QStringLiteral("\u00BBNa\rb"),
         {QStringLiteral("\u00BBNa#9"), QStringLiteral("b#9")}},
    };
    for (const ImportCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto text = NewText();
        text->SetText(c.Input, btjustCenter);
        ASSERT_EQ(text->ParaCount(), static_cast<int32_t>(c.Paragraphs.size()));
        for (int32_t i = 0; i < text->ParaCount(); ++i) {
            EXPECT_EQ(PartTexts(text->GetPara(i)), c.Paragraphs[static_cast<size_t>(i)]);
            EXPECT_EQ(text->GetPara(i)->Justification(), btjustCenter);
        }
    }
}

TEST(MyFormText, ImportedVariableKeepsItsNameAndTheFollowingBlank)
{
    auto text = NewText();
    text->SetText(QStringLiteral("Herr \u00BBName\u00AB Meier"), btjustLeft);
    const auto *var = dynamic_cast<const TMyFormTextVariable *>(text->GetPara(0)->GetPart(1));
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->VarName(), QStringLiteral("Name"));
    // The import reads »Name«, but the output writes the marks the other way round, so written
    // text does not import as a variable again.
    EXPECT_EQ(var->AsString(), QStringLiteral("\u00ABName\u00BB"));
    EXPECT_EQ(text->FirstLineText(), QStringLiteral("Herr \u00ABName\u00BB Meier"));
}

TEST(MyFormText, EmptyImportLeavesNoParagraphAndIsNotEmpty)
{
    auto text = NewText();
    // Importing nothing removes even the paragraph a new text starts with. Code that reads
    // GetPara(0) after SetText has to check ParaCount first.
    text->SetText(QString(), btjustLeft);
    EXPECT_EQ(text->ParaCount(), 0);
    EXPECT_FALSE(text->IsEmpty());
    EXPECT_EQ(text->FirstLineText(), QString());
}

TEST(MyFormText, ParagraphPlainTextHasBlankMarksAndLineEnd)
{
    auto text = TextOfParts({{QStringLiteral("a"), mfttSpace}});
    TMyFormTextParagraph *para = text->GetPara(0);
    para->AddPart(std::make_unique<TMyFormTextVariable>(para, QStringLiteral("Name"), para->GetPart(0)));
    para->AddPart(std::make_unique<TMyFormTextPart>(para, mfttParaEnd));
    EXPECT_EQ(para->AsString(), QStringLiteral("a \u00ABName\u00BB\r\n"));
    // Counted are a, the blank kept as terminator and the variable as one; the paragraph end adds
    // nothing, although AsString writes CR LF for it.
    EXPECT_EQ(para->CharCount(), 3);
}

TEST(MyFormText, SettersStoreTheDefaultMarker)
{
    TGPFontInfo info(TestFamily, 12.0f, 0xFF000000);
    // The default is bold here, so bsTrue is the value that equals it and is stored as
    // bsIndefinite, while bsFalse is a real deviation and is kept.
    info.SetBold(true);
    TMyFormText text(&info);
    TMyFormTextPart *part = text.GetPara(0)->GetPart(0);

    part->SetFontName(TestFamily);
    EXPECT_TRUE(part->FontName().isEmpty());
    EXPECT_EQ(part->AktFontName(), TestFamily);
    part->SetBold(bsTrue);
    EXPECT_EQ(part->Bold(), bsIndefinite);
    EXPECT_TRUE(part->AktBold());
    part->SetBold(bsFalse);
    EXPECT_EQ(part->Bold(), bsFalse);
    part->SetFontSize(12.0f);
    EXPECT_TRUE(std::isinf(part->FontSize()));
    part->SetFontColor(0xFF000000);
    EXPECT_EQ(part->FontColor(), 0u);
    part->SetFontColor(0xFF112233);
    EXPECT_EQ(part->AktFontColor(), 0xFF112233u);
    // No underline colour was set, so it follows the part's own font colour and not the default
    // black.
    EXPECT_EQ(part->AktUnderlineColor(), 0xFF112233u);
}

TEST(MyFormText, SizesThatAreNotPositiveCountAsTheDefault)
{
    auto text = NewText(12.0f);
    TMyFormTextPart *part = text->GetPara(0)->GetPart(0);
    // NaN is listed because every ordered comparison with it is false: a check for "size <= 0"
    // alone would let it through.
    for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        part->SetFontSize(size);
        EXPECT_EQ(part->AktFontSize(), 12.0f);
    }
}

TEST(MyFormText, NamesDifferingInCaseShareACacheFont)
{
    auto text = TextOfParts({{QStringLiteral("a"), mfttNone}, {QStringLiteral("b"), mfttParaEnd}});
    TMyFormTextParagraph *para = text->GetPara(0);
    para->GetPart(0)->SetFontName(QStringLiteral("Liberation Sans"));
    para->GetPart(1)->SetFontName(QStringLiteral("LIBERATION SANS"));
    para->GetPart(0)->UpdateFont();
    para->GetPart(1)->UpdateFont();
    // Compared by pointer: both spellings must lead to the same cache entry. The attribute
    // comparison has to ignore case as well, or such neighbours would count as different.
    EXPECT_EQ(para->GetPart(0)->Font(), para->GetPart(1)->Font());
    EXPECT_TRUE(para->GetPart(0)->HasSameAttributes(para->GetPart(1)));
}

TEST(MyFormTextFonts, CacheKeyIsNameSizeAndStyle)
{
    TMyFormTextFonts *fonts = FormTextFonts();
    ASSERT_NE(fonts, nullptr);
    // The two requests differ in colour and in the case of the name, and neither belongs to the
    // key.
    TGPFontInfo red(TestFamily, 10.0f, 0xFFFF0000);
    TGPFontInfo blue(QStringLiteral("dejavu sans"), 10.0f, 0xFF0000FF);
    EXPECT_EQ(fonts->GetFont(&red), fonts->GetFont(&blue));
    std::set<TMyFormTextFont *> distinct;
    for (float size : {10.0f, 10.5f})
        for (bool bold : {false, true})
            for (bool italic : {false, true})
                distinct.insert(fonts->GetFont(TestFamily, size, bold, italic));
    // Two sizes, two weights and two slants give 2 * 2 * 2 = 8 entries. Half a point is enough to
    // make a separate font.
    EXPECT_EQ(distinct.size(), 8u);
}

TEST(MyFormTextFonts, MetricsFollowTheFontFile)
{
    TMyFormTextFont *font = FormTextFonts()->GetFont(TestFamily, 12.0f, false, false);
    const QRawFont raw = texttest::designFont(texttest::DejaVuSans);
    const texttest::TableMetrics m = texttest::tableMetrics(raw);
    const double em = 12.0 * 254.0 / 72.0; // 0.1 mm
    // 12 pt are 12 * 254 / 72 = 42.33 tenths of a millimetre, rounded to a whole em of 42 before
    // the design units are scaled. The tolerances below are in the same unit, so 1.5 means 0.15
    // mm.
    const double scale = std::round(em) / m.unitsPerEm;
    EXPECT_NEAR(font->Ascent(), m.winAscent * scale, 1.5);
    EXPECT_NEAR(font->Descent(), m.winDescent * scale, 1.5);
    // Leading includes the descent, so the line height is ascent plus leading; adding the descent
    // again would count it twice.
    EXPECT_FLOAT_EQ(font->Leading(), font->Descent() + font->ExtLeading());
    EXPECT_FLOAT_EQ(font->LineHeight(), font->Ascent() + font->Leading());
    EXPECT_FLOAT_EQ(font->UnderlinePos(), font->Descent() / 2);
    EXPECT_FLOAT_EQ(font->UnderlineWidth(), font->Descent() / 4);
    EXPECT_NEAR(font->SpaceWidth(), texttest::designAdvance(raw, QStringLiteral(" ")) * scale, 1.0);
    // The x-height: the top of "x" above the baseline.
    EXPECT_NEAR(font->XHeight(),
                raw.boundingRect(raw.glyphIndexesForString(QStringLiteral("x")).front()).height() * scale,
                2.0);
}

TEST(MyFormTextFonts, SmallCapsSizeDoesNotDependOnTheScreen)
{
    TMyFormTextFont *font = FormTextFonts()->GetFont(QStringLiteral("Liberation Sans"), 12.0f, false, false);
    TMyFormTextFont *small = FormTextFonts()->GetSmallFont(font);
    EXPECT_NEAR(small->FontSize(), 9.0, 0.6);
    // The small size is x-height plus leading, turned from tenths of a millimetre back into
    // points: 31.75 / 254 * 72 gives 9 pt. No screen resolution enters the sum.
    EXPECT_FLOAT_EQ(small->FontSize(), (font->XHeight() + font->Leading()) / 254.0f * 72.0f);
}

TEST(MyFormTextFonts, WithoutKerningPairsWidthIsTheAdvance)
{
    TMyFormTextFont *font = FormTextFonts()->GetFont(QStringLiteral("DejaVu Sans Mono"), 12.0f, false, false);
    if (font->KerningCount() != 0)
        GTEST_SKIP() << "the monospaced face kerns";
    // The first argument is the neighbour that could form a kerning pair, and 0 asks for the width
    // without one. A face without pairs has to give the same width both ways.
    for (char16_t c : {u'A', u'V', u'x'})
        EXPECT_EQ(font->GlyphWidth(u'A', c), font->GlyphWidth(0, c));
}

TEST(MyFormText, FreedTextDropsItsColourSubscription)
{
    TGPFontInfo info(QStringLiteral("Liberation Serif"), 13.0f, 0xFF000000);
    // The cached font lives on after the text below, and the colours set here stay in it. No other
    // test in this group asks for this family and size.
    TMyFormTextFont *font = FormTextFonts()->GetFont(&info);
    {
        // The inner block ends the text's life while the font remains, so its destructor has to
        // take the handler out of the shared font info.
        TMyFormText text(&info);
        font->FontInfo()->SetColor(0xFF00FF00);
        EXPECT_EQ(text.DefaultColor(), 0xFF00FF00u);
    }
    // The subscriber is gone: a colour change must not reach freed memory.
    font->FontInfo()->SetColor(0xFF0000FF);
    EXPECT_FALSE(static_cast<bool>(font->FontInfo()->OnColorChanged));
}

TEST(MyFormText, AssignCopiesParagraphsDeeply)
{
    auto source = NewText();
    source->SetText(QStringLiteral("a \u00BBX\u00AB b\rc"), btjustRight);
    TMyFormText copy;
    copy.Assign(source.get());
    ASSERT_EQ(copy.ParaCount(), 2);
    EXPECT_EQ(PartTexts(copy.GetPara(0)), PartTexts(source->GetPara(0)));
    // The parts must be new objects whose parent is the copy; otherwise both texts would own the
    // same parts. The default font is the exception: it comes from the cache, so both texts hold
    // the same pointer.
    EXPECT_NE(copy.GetPara(0)->GetPart(1), source->GetPara(0)->GetPart(1));
    EXPECT_EQ(copy.GetPara(0)->GetPart(1)->Parent(), copy.GetPara(0));
    EXPECT_EQ(copy.DefaultFont(), source->DefaultFont());
}

} // namespace
