// Text poured into a form field's outline: lines too short for the next letter stay empty.

#include "FeldForm.h"

#include "../document/FelderBasisTestSupport.h"
#include "EditState.h"
#include "FontInfo.h"
#include "GPEnvelopeText.h"
#include "ProgressLine.h"
#include "TextInfo.h"

#include <QImage>

#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

std::vector<TGPPointF> FlatPoints(const TGPGraphicsPath *Path)
{
    TGPGraphicsPath copy(Path);
    copy.Flatten(nullptr, 0.25f);
    std::vector<TGPPointF> pts(static_cast<size_t>(copy.GetPointCount()));
    if (!pts.empty())
        copy.GetPathPoints(pts.data(), static_cast<INT>(pts.size()));
    return pts;
}

class FormEnvelopeTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
        SetProgressLine(&Steps);
        Bereich = MakeBereich(0, 0, 400, 400, 0, 0, 0, 0);
    }
    void TearDown() override
    {
        ResetEditState();
        SetProgressLine(nullptr);
    }

    QuietProgressLine Steps;
    std::unique_ptr<TLayoutBereich> Bereich;
};

} // namespace

// "Probe Text" at 10 pt poured into the forms whose top or bottom narrows to a point or whose
// strips are all short: a strip shorter than the letter that would come next holds no glyph.
TEST_F(FormEnvelopeTextTest, StripsShorterThanTheFirstCharacterStayEmpty)
{
    struct Case
    {
        TFormType Type;
        float Width, Height;
    };
    const Case cases[] = {
        {ftPolygon, 200, 140},     {ftSternPoly, 200, 140},   {ftParallel, 60, 200},
        {ftSternAbger, 200, 140}, {ftSternKonkav, 200, 140}, {ftSternWeihn, 200, 140},
        {ftRaute, 200, 140},
    };
    const QString Text = QStringLiteral("Probe Text");
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Type));
        TFeldForm f(Bereich.get(), nullptr, 20, 20);
        f.SetWidth(c.Width);
        f.SetHeight(c.Height);
        f.SetIstNeu(false);
        f.EndChanging();
        f.SetFormType(c.Type);
        f.SetUseParentFont(false);
        f.DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        f.DefinedFontInfo()->SetSize(10);
        f.TextInfo()->SetTextRichtung(trFormFuellung);
        f.SetText(Text);
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        OutputMode = true;
        f.Paint(g);
        OutputMode = false;
        ASSERT_NE(f.TextPath(), nullptr);

        // The strips of the same outline and font, as the layout saw them.
        TGPEnvelopeText envelope(f.InnerPath(), 2.5f);
        envelope.SetFont(f.TextFont()->GetLogFont(), true);
        float step = f.TextInfo()->Zeilenhoehe();
        const TBTStrips strips = envelope.GetStrips(step);
        const float first = envelope.CharAdvance(0, Text.at(0).unicode());
        const TEXTMETRICW tm = envelope.TextMetrics();
        const float cap = 0.6f * float(tm.tmAscent - tm.tmInternalLeading);
        int shortStrips = 0;
        for (const TBTStrip &s : strips) {
            if (s.m_len >= first)
                continue;
            ++shortStrips;
            int inside = 0;
            for (const TGPPointF &p : FlatPoints(f.TextPath()))
                inside += p.X > s.m_x + 0.5f && p.X < s.m_x + s.m_len - 0.5f && p.Y > s.m_y - cap && p.Y < s.m_y - 1;
            EXPECT_EQ(inside, 0) << "strip at " << s.m_x << "," << s.m_y << " of length " << s.m_len;
        }
        EXPECT_GT(shortStrips, 0) << "the form must have a strip too short for \"P\"";
    }
}
