// Layout and painting of formatted text: breaks and justification, soft hyphens, capitals,
// shared baselines, line spacing, vertical alignment, underline runs and the editor's outline.
// Pictures are drawn with one layout unit (0.1 mm) per pixel.

#include "MyFormText.h"

#include "GdiPStuff.h"
#include "MyFormTextTestSupport.h"

#include <QImage>

#include <cmath>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

constexpr ARGB White = 0xFFFFFFFF;

std::unique_ptr<TGPBitmap> Page(INT W, INT H)
{
    return SolidBitmap(W, H, White);
}

std::vector<const TMyFormTextSubPart *> SubParts(const TMyFormTextParagraph *Para)
{
    std::vector<const TMyFormTextSubPart *> subs;
    for (int32_t p = 0; p < Para->PartsCount(); ++p)
        for (int32_t s = 0; s < Para->GetPart(p)->SubPartsCount(); ++s)
            subs.push_back(Para->GetPart(p)->GetSubPart(s));
    return subs;
}

bool Dark(ARGB c, int Below = 128)
{
    return int((c >> 16) & 0xFF) < Below && int((c >> 8) & 0xFF) < Below && int(c & 0xFF) < Below;
}

int CountPixels(TGPBitmap &B, const std::function<bool(ARGB)> &Test, INT X0 = 0, INT Y0 = 0, INT X1 = -1,
                INT Y1 = -1)
{
    if (X1 < 0)
        X1 = INT(B.GetWidth());
    if (Y1 < 0)
        Y1 = INT(B.GetHeight());
    int n = 0;
    for (INT y = Y0; y < Y1; ++y)
        for (INT x = X0; x < X1; ++x)
            n += Test(PixelAt(B, x, y)) ? 1 : 0;
    return n;
}

TEST(MyFormTextLayout, EmptyTextDrawsThePlaceholderCentred)
{
    auto text = NewText(12.0f);
    auto page = Page(600, 200);
    {
        TMyGraphics g(page.get());
        text->DrawText(g, TGPRectF{0, 0, 600, 200}, true, 0);
    }
    const int left = CountPixels(
        *page, [](ARGB c) { return Dark(c); }, 0, 0, 150, 200);
    const int middle = CountPixels(
        *page, [](ARGB c) { return Dark(c); }, 150, 60, 450, 140);
    const int right = CountPixels(
        *page, [](ARGB c) { return Dark(c); }, 450, 0, 600, 200);
    EXPECT_GT(middle, 100);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST(MyFormTextLayout, LongWordIsCutOnEveryLine)
{
    auto text = TextOfParts({{QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), mfttParaEnd}});
    const float width = 150;
    text->FormatText(width, 1000);
    const TMyFormTextParagraph *para = text->GetPara(0);
    ASSERT_GE(para->Lines().Count(), 3);
    TMyFormTextFont *font = para->GetPart(0)->Font();
    const float w = font->GlyphWidth(0, u'W');
    int32_t chars = 0;
    for (int32_t i = 0; i < para->Lines().Count(); ++i) {
        const TMyFormTextLine *line = para->Lines().GetLine(i);
        ASSERT_EQ(line->Count(), 1);
        const TMyFormTextSubPart *s = line->SubPart(0);
        chars += s->CharCount();
        EXPECT_LE(s->Width(), width + 0.01f);
        if (i + 1 < para->Lines().Count()) {
            EXPECT_EQ(s->Terminator(), mfttCharBreak);
            EXPECT_GT(s->Width() + w, width); // one more would not fit
        }
    }
    EXPECT_EQ(chars, 20);
}

TEST(MyFormTextLayout, FullJustificationStretchesWrappedLinesOnly)
{
    auto text = TextOfParts({{QStringLiteral("ein zwei drei vier fünf sechs sieben acht"), mfttParaEnd}});
    text->GetPara(0)->SetJustification(btjustFull);
    const float width = 500;
    text->FormatText(width, 1000);
    const TMyFormTextParagraph *para = text->GetPara(0);
    ASSERT_GE(para->Lines().Count(), 2);
    for (int32_t i = 0; i < para->Lines().Count(); ++i) {
        const TMyFormTextLine *line = para->Lines().GetLine(i);
        const TMyFormTextSubPart *first = line->SubPart(0);
        const TMyFormTextSubPart *last = line->SubPart(line->Count() - 1);
        EXPECT_NEAR(first->TextRect().X, 0, 0.01);
        const float right = last->TextRect().X + last->Width();
        if (i + 1 < para->Lines().Count()) {
            EXPECT_EQ(last->Terminator(), mfttLinefeed);
            EXPECT_NEAR(right, width, 0.1);
        } else {
            EXPECT_LT(right, width - 20);
            // Not stretched: words one blank apart.
            for (int32_t k = 1; k < line->Count(); ++k) {
                const TMyFormTextSubPart *prev = line->SubPart(k - 1);
                EXPECT_NEAR(line->SubPart(k)->TextRect().X, prev->TextRect().X + prev->SubPartWidth(), 0.01);
            }
        }
    }
}

TEST(MyFormTextLayout, SoftHyphenPrintsOnlyAtAWrap)
{
    const QString word = QStringLiteral("Silben\u00A6trennung");
    auto wide = TextOfParts({{word, mfttParaEnd}});
    TGPRectF r{0, 0, 2000, 500};
    wide->FormatText(r, false, true);
    const auto subsWide = SubParts(wide->GetPara(0));
    ASSERT_EQ(subsWide.size(), 2u);
    EXPECT_EQ(subsWide[0]->Terminator(), mfttSoftHyphen);
    EXPECT_EQ(subsWide[0]->CharCount(), 6);

    auto narrow = TextOfParts({{word, mfttParaEnd}});
    r = {0, 0, 220, 500};
    narrow->FormatText(r, false, true);
    const auto subs = SubParts(narrow->GetPara(0));
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0]->Terminator(), mfttHyphenBreak);
    TMyFormTextFont *font = narrow->GetPara(0)->GetPart(0)->Font();
    EXPECT_NEAR(subs[0]->Width(), subsWide[0]->Width() + font->GlyphWidth(0, u'-'), 0.01);
    EXPECT_EQ(narrow->GetPara(0)->Lines().Count(), 2);

    auto edit = TextOfParts({{word, mfttParaEnd}});
    r = {0, 0, 220, 500};
    edit->FormatText(r, true, false);
    const auto subsEdit = SubParts(edit->GetPara(0));
    EXPECT_EQ(subsEdit[0]->CharCount(), 7); // the broken bar shows
    EXPECT_NE(subsEdit[0]->Terminator(), mfttHyphenBreak);
}

// The broken bar the editor shows for a soft hyphen is no kerning partner: the letter after it
// keeps the kerning against the letter before, as the printed text has it.
TEST(MyFormTextLayout, SoftHyphenInTheEditorKeepsTheKerningPartner)
{
    for (const bool editMode : {true, false}) {
        SCOPED_TRACE(editMode);
        auto text = NewText(12.0f, QStringLiteral("Liberation Sans"));
        text->GetPara(0)->GetPart(0)->SetText(QStringLiteral("T\u00A6o"));
        TGPRectF r{0, 0, 2000, 500};
        text->FormatText(r, editMode, false);
        const TMyFormTextPart *part = text->GetPara(0)->GetPart(0);
        ASSERT_EQ(part->SubPartsCount(), 2);
        const float kerning = part->Font()->Kerning(u'T', u'o');
        ASSERT_LT(kerning, 0);
        const TMyFormTextSubPart *o = part->GetSubPart(1);
        ASSERT_EQ(o->CharCount(), 1);
        EXPECT_FLOAT_EQ(o->GetCharPos(0).X - o->TextRect().X, kerning);
        EXPECT_FLOAT_EQ(o->GetCharWidth(0), part->Font()->GlyphWidth(u'T', u'o'));
    }
}

TEST(MyFormTextLayout, UppercaseSharpS)
{
    struct Case
    {
        QString Family;
        char16_t C1, C2;
    };
    for (const Case &c : {Case{QStringLiteral("DejaVu Sans"), u'\u1E9E', 0},
                          Case{QStringLiteral("DejaVu Math TeX Gyre"), u'S', u'S'}}) {
        SCOPED_TRACE(c.Family.toStdString());
        auto text = NewText(12.0f, c.Family);
        text->GetPara(0)->GetPart(0)->SetText(QStringLiteral("\u00DF"));
        text->GetPara(0)->GetPart(0)->SetUppercase(true);
        text->FormatText(2000, 500);
        const TMyFormTextPart *part = text->GetPara(0)->GetPart(0);
        const TMyFormTextSubPart *s = part->GetSubPart(0);
        ASSERT_EQ(s->CharCount(), 1);
        float expected = part->Font()->GlyphWidth(0, c.C1);
        if (c.C2)
            expected += part->Font()->GlyphWidth(c.C1, c.C2);
        EXPECT_NEAR(s->Width(), expected, 0.01);
        EXPECT_NEAR(s->GetCharWidth(0), expected, 0.01);
    }
}

TEST(MyFormTextLayout, DifferentSizesShareTheBaseline)
{
    auto text = TextOfParts({{QStringLiteral("klein"), mfttSpace}, {QStringLiteral("groß"), mfttParaEnd}});
    text->GetPara(0)->GetPart(0)->SetFontSize(10.0f);
    text->GetPara(0)->GetPart(1)->SetFontSize(20.0f);
    text->FormatText(2000, 500);
    const TMyFormTextParagraph *para = text->GetPara(0);
    ASSERT_EQ(para->Lines().Count(), 1);
    const TMyFormTextSubPart *small = para->GetPart(0)->GetSubPart(0);
    const TMyFormTextSubPart *big = para->GetPart(1)->GetSubPart(0);
    EXPECT_FLOAT_EQ(small->OutPos().Y, big->OutPos().Y);
    EXPECT_FLOAT_EQ(para->Lines().GetLine(0)->LineHeight(), para->GetPart(1)->Font()->LineHeight());
    EXPECT_FLOAT_EQ(small->OutPos().Y, big->Parent()->Font()->Ascent());
}

TEST(MyFormTextLayout, LineSteps)
{
    auto text = TextOfParts({{QStringLiteral("a\rb"), mfttParaEnd}});
    TMyFormTextParagraph *para = text->GetPara(0);
    text->FormatText(2000, 500);
    const float natural = para->GetPart(0)->Font()->LineHeight();
    const float leading = para->GetPart(0)->Font()->Leading();
    struct Case
    {
        TMyFormTextLineDistance Rule;
        float Value;
        float Step;
    };
    const Case cases[] = {
        {mftldEinzeilig, 0, natural},
        {mftldAnderthalb, 0, natural * 1.5f},
        {mftldZweizeilig, 0, natural * 2},
        {mftldProportional, 1.25f, natural * 1.25f},
        {mftldMindestens, natural / 2, natural},
        {mftldMindestens, natural * 3, natural * 3},
        {mftldDurchschuss, 5, natural - leading + 5},
    };
    for (const Case &c : cases) {
        para->SetLineDistance(c.Rule);
        para->SetProportional(c.Rule == mftldProportional ? c.Value : 1.0f);
        para->SetMinLineHeight(c.Rule == mftldMindestens ? c.Value : 0.0f);
        para->SetLeading(c.Rule == mftldDurchschuss ? c.Value : 0.0f);
        text->FormatText(2000, 500);
        ASSERT_EQ(para->Lines().Count(), 2);
        EXPECT_NEAR(para->Lines().GetLine(1)->LineRect().Y - para->Lines().GetLine(0)->LineRect().Y, c.Step,
                    0.01)
            << int(c.Rule);
    }
}

// The top row of a part's background shows where the layout begins.
int TopOfColor(TGPBitmap &B, INT X, ARGB Color)
{
    for (INT y = 0; y < INT(B.GetHeight()); ++y)
        if (SameColor(PixelAt(B, X, y), Color, 20))
            return y;
    return -1;
}

TEST(MyFormTextLayout, VerticalCentring)
{
    constexpr ARGB Yellow = 0xFFFFFF00;
    for (float margin : {0.0f, 20.0f}) {
        SCOPED_TRACE(margin);
        auto text = TextOfParts({{QStringLiteral("Mitte"), mfttParaEnd}});
        text->GetPara(0)->GetPart(0)->SetBackColor(Yellow);
        text->GetPara(0)->SetMarginTop(margin);
        auto page = Page(300, 300);
        {
            TMyGraphics g(page.get());
            text->DrawText(g, TGPRectF{0, 0, 300, 300}, true, 1);
        }
        const float h = text->TextHeight();
        EXPECT_NEAR(TopOfColor(*page, 2, Yellow), (300 - h) / 2 + margin, 1.5);
    }
}

TEST(MyFormTextLayout, UnderlineRunSpansBlanksAndChangesColour)
{
    constexpr ARGB Red = 0xFFFF0000;
    constexpr ARGB Blue = 0xFF0000FF;
    auto text = TextOfParts({{QStringLiteral("aa bb"), mfttSpace},
                             {QStringLiteral("cc"), mfttSpace},
                             {QStringLiteral("dd"), mfttParaEnd}},
                            20.0f);
    TMyFormTextParagraph *para = text->GetPara(0);
    for (int i : {0, 1}) {
        para->GetPart(i)->SetUnderline(mftuBoldLine);
        para->GetPart(i)->SetUnderColor(i == 0 ? Red : Blue);
    }
    auto page = Page(600, 200);
    {
        TMyGraphics g(page.get());
        text->DrawText(g, TGPRectF{0, 0, 600, 200}, true, 0);
    }
    const TMyFormTextFont *font = para->GetPart(0)->Font();
    const TMyFormTextSubPart *aa = para->GetPart(0)->GetSubPart(0);
    const TMyFormTextSubPart *bb = para->GetPart(0)->GetSubPart(1);
    const TMyFormTextSubPart *cc = para->GetPart(1)->GetSubPart(0);
    const TMyFormTextSubPart *dd = para->GetPart(2)->GetSubPart(0);
    const INT y = INT(aa->OutPos().Y + font->UnderlinePos() + font->UnderlineWidth());
    auto at = [&](float x) { return PixelAt(*page, INT(x), y); };
    EXPECT_TRUE(SameColor(at(aa->TextRect().X + aa->Width() / 2), Red, 40));
    EXPECT_TRUE(SameColor(at(aa->TextRect().X + aa->Width() + aa->SpaceWidth() / 2), Red, 40)); // the blank
    EXPECT_TRUE(SameColor(at(bb->TextRect().X + bb->SubPartWidth() - 1), Red, 40)); // blank before cc
    EXPECT_TRUE(SameColor(at(cc->TextRect().X + cc->Width() / 2), Blue, 40));
    EXPECT_TRUE(SameColor(at(cc->TextRect().X + cc->Width() + cc->SpaceWidth() / 2), White, 40)); // no line
    EXPECT_TRUE(SameColor(at(dd->TextRect().X + dd->Width() / 2), White, 40));
}

TEST(MyFormTextLayout, SilverOutlineOnlyInTheEditor)
{
    constexpr ARGB Light = 0xFFF4F4F4;
    auto text = TextOfParts({{QStringLiteral("HELL"), mfttParaEnd}}, 30.0f);
    text->GetPara(0)->GetPart(0)->SetFontColor(Light);
    auto silverish = [](ARGB c) {
        const int r = (c >> 16) & 0xFF;
        return r < 225 && r > 120;
    };
    auto card = Page(600, 200);
    {
        TMyGraphics g(card.get());
        text->DrawText(g, TGPRectF{0, 0, 600, 200}, true, 0);
    }
    EXPECT_EQ(CountPixels(*card, silverish, 0, 0, 500, 200), 0);
    auto editor = Page(600, 200);
    {
        TMyGraphics g(editor.get());
        text->FormatText(600, 200);
        text->DrawEditText(g);
    }
    EXPECT_GT(CountPixels(*editor, silverish, 0, 0, 500, 200), 50);
}

TEST(MyFormTextLayout, MarksOnlyInTheEditor)
{
    auto text = TextOfParts({{QStringLiteral("ab"), mfttSpace}, {QStringLiteral("c"), mfttParaEnd}}, 20.0f);
    auto markPixels = [&](bool Edit) {
        auto page = Page(400, 150);
        TMyGraphics g(page.get());
        if (Edit) {
            text->FormatText(400, 150);
            text->DrawEditText(g);
        } else {
            text->DrawText(g, TGPRectF{0, 0, 400, 150}, true, 0);
        }
        const TMyFormTextSubPart *ab = text->GetPara(0)->GetPart(0)->GetSubPart(0);
        const TMyFormTextSubPart *c = text->GetPara(0)->GetPart(1)->GetSubPart(0);
        const INT base = INT(c->OutPos().Y);
        // The blank's dot between the words, and the paragraph mark after the last one.
        const INT blankX = INT(ab->TextRect().X + ab->Width());
        const INT endX = INT(c->TextRect().X + c->Width());
        const int blank = CountPixels(
            *page, [](ARGB p) { return Dark(p, 200); }, blankX + 1, base - 40,
            INT(blankX + ab->SpaceWidth()) - 1, base + 2);
        const int end = CountPixels(
            *page, [](ARGB p) { return Dark(p, 200); }, endX + 1, base - 40, endX + 30, base + 2);
        return std::make_pair(blank, end);
    };
    const auto card = markPixels(false);
    EXPECT_EQ(card.first, 0);
    EXPECT_EQ(card.second, 0);
    const auto editor = markPixels(true);
    EXPECT_GT(editor.first, 0);
    EXPECT_GT(editor.second, 3);
}

TEST(MyFormTextLayout, PlaceholderInTheEditorIsOneCharacterShownByName)
{
    auto text = NewText();
    text->SetText(QStringLiteral("Herr \u00BBName\u00AB Meier"), btjustLeft);
    text->OnVarRequest = [](TMyFormText *, const QString &, QString &Value) {
        Value = QStringLiteral("Otto Lang");
    };
    text->FormatText(2000, 500);
    const TMyFormTextPart *var = text->GetPara(0)->GetPart(1);
    ASSERT_EQ(var->SubPartsCount(), 1);
    EXPECT_EQ(var->GetSubPart(0)->CharCount(), 1);
    EXPECT_EQ(var->GetSubPart(0)->Terminator(), mfttVarBreak);
    EXPECT_NEAR(var->GetSubPart(0)->GetCharWidth(0), var->GetSubPart(0)->Width(), 0.01);

    TGPRectF r{0, 0, 2000, 500};
    text->FormatText(r, false, true);
    ASSERT_EQ(var->SubPartsCount(), 2); // the value's two words
    EXPECT_EQ(var->GetSubPart(1)->Terminator(), mfttVarBreak);
}

// Looked at once by eye; the file is not compared with anything.
TEST(MyFormTextLayout, EditViewPicture)
{
    auto text = NewText(14.0f);
    text->SetText(
        QStringLiteral("Firma: \u00BBFirma\u00AB\rHerr \u00BBName\u00AB Meier\rSilben\u00A6trennung ist "
                       "ein langes Wort im Satz"),
        btjustLeft);
    text->GetPara(2)->GetPart(0)->SetUnderline(mftuSingle);
    text->GetPara(0)->SetBackColor(0xFFE0F0FF);
    auto page = Page(700, 400);
    {
        TMyGraphics g(page.get());
        text->FormatText(650, 380);
        text->DrawEditText(g);
    }
    QImage image(700, 400, QImage::Format_ARGB32);
    for (INT y = 0; y < 400; ++y)
        for (INT x = 0; x < 700; ++x)
            image.setPixel(x, y, PixelAt(*page, x, y));
    if (const char *dir = std::getenv("ZV_PICTURE_DIR"))
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/formtext-edit.png"));
    EXPECT_GT(CountPixels(*page, [](ARGB c) { return Dark(c); }), 500);
}

} // namespace
