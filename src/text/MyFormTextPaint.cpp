// Drawing of a laid-out formatted text: backgrounds, glyphs, outlines of light text in the
// editor, underline runs and the editor's marks for spaces and line ends.

#include "MyFormText.h"

#include "FontInfo.h"
#include "GdiFont.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "MyFormTextRange.h"

#include <cmath>

namespace {

constexpr ARGB Silver = 0xFFC0C0C0;

// The editor's marks. The symbol fonts of the marks are not installed here, so the marks are
// the signs they show, in a text font.
struct TFormTextMarks
{
    std::unique_ptr<TGPFont> SpaceMarkFont;
    std::unique_ptr<TGPFont> ReturnMarkFont;
    std::unique_ptr<TGPFont> ParaMarkFont;
    std::unique_ptr<TGPStringFormat> SpaceMarkFormat;
    std::unique_ptr<TGPStringFormat> LineEndMarkFormat;
};
// Null before InitFormTextMarks and after DoneFormTextMarks; the sub-parts then draw their text
// without marks.
TFormTextMarks *GMarks = nullptr;

const QString SpaceMark = QStringLiteral("\u00B7");
const QString ReturnMark = QStringLiteral("\u21B5");
const QString ParaMark = QStringLiteral("\u00B6");

// Changes a copy of the generic typographic format, so the original keeps its own alignments.
std::unique_ptr<TGPStringFormat> MarkFormat(StringAlignment Align, StringAlignment LineAlign)
{
    auto format = std::make_unique<TGPStringFormat>(TGPStringFormat::GenericTypographic());
    format->SetAlignment(Align);
    format->SetLineAlignment(LineAlign);
    return format;
}

void DrawMark(TGPGraphics &Graphics, const QString &Mark, const TGPFont *Font, const TGPStringFormat *Format,
              float X, float Y)
{
    if (!Font || !Format)
        return;
    Graphics.DrawString(reinterpret_cast<const WCHAR *>(Mark.utf16()), static_cast<INT>(Mark.size()), Font,
                        TGPPointF{X, Y}, Format, GPBlackBrush());
}

// The underline run that neighbouring underlined sub-parts share.
struct TUnderlineRun
{
    // mftuNone doubles as the sign that no run is open; the other fields then hold leftovers that
    // must not be used.
    TMyFormTextUnderline Kind = mftuNone;
    uint32_t Color = 0;
    float Width = 0;
    float Y = 0;
    float X1 = 0;
    float X2 = 0;
};

// Compares grey values against the nearest background: the part's own colour wins over the
// paragraph's, and 0 means none. Text of grey 200 on a part background of 160 differs by 40, which
// is below 48, and gets an outline; on 100 it does not. Without a background the text's own grey
// decides, from 177 upwards.
bool OutlineNeeded(const TMyFormTextPart &Part, const TMyFormTextParagraph &Para)
{
    const int32_t fore = FormTextGray(Part.AktFontColor());
    if (Part.BackColor() != 0)
        return std::abs(fore - FormTextGray(Part.BackColor())) < 48;
    if (Para.BackColor() != 0)
        return std::abs(fore - FormTextGray(Para.BackColor())) < 48;
    return fore > 176;
}

} // namespace

void InitFormTextMarks()
{
    if (GMarks)
        return;
    GMarks = new TFormTextMarks;
    GMarks->SpaceMarkFont =
        std::make_unique<TGPFont>(QStringLiteral("Arial"), 8.0f, FontStyleRegular, UnitPoint);
    GMarks->ReturnMarkFont =
        std::make_unique<TGPFont>(QStringLiteral("Arial"), 8.0f, FontStyleRegular, UnitPoint);
    GMarks->ParaMarkFont =
        std::make_unique<TGPFont>(QStringLiteral("Arial"), 10.0f, FontStyleRegular, UnitPoint);
    GMarks->SpaceMarkFormat = MarkFormat(StringAlignmentCenter, StringAlignmentFar);
    GMarks->LineEndMarkFormat = MarkFormat(StringAlignmentNear, StringAlignmentFar);
}

void DoneFormTextMarks()
{
    delete GMarks;
    // Reset so that a later InitFormTextMarks builds the marks again and drawing does not follow a
    // dangling pointer.
    GMarks = nullptr;
}

// Y is the upper edge of the line, not its middle: both branches move the pen's centre down by
// half the pen width.
void DrawUnderline(TGPGraphics &Graphics, TMyFormTextUnderline Kind, uint32_t Color, float Width, float Y,
                   float X1, float X2)
{
    if (Kind < mftuSingle)
        return;
    const bool bold = Kind == mftuBoldLine || Kind == mftuBoldDotted || Kind == mftuBoldDashed;
    if (Kind == mftuDouble) {
        // One pen of double thickness draws both lines: the compound array inks the outer thirds
        // and leaves the middle open. For a Width of 3 the pen is 6 wide and gives two lines of
        // about 2 with a gap of about 2.
        TGPPen pen(Color, 2 * Width);
        const REAL compound[] = {0.0f, 0.33f, 0.67f, 1.0f};
        pen.SetCompoundArray(compound, 4);
        pen.SetDashCap(DashCapFlat);
        Graphics.DrawLine(&pen, X1, Y + Width, X2, Y + Width);
        return;
    }
    DashStyle style = DashStyleSolid;
    if (Kind == mftuDotted || Kind == mftuBoldDotted)
        style = DashStyleDot;
    else if (Kind == mftuDashed || Kind == mftuBoldDashed)
        style = DashStyleDash;
    const float w = bold ? 2 * Width : Width;
    // The pen is shared with the glyph outlines and the editor's edge line, so colour, style and
    // width are set anew before it is used.
    SetupSharedPen(static_cast<ARGB>(Color), style, w);
    GPPen()->SetDashCap(DashCapFlat);
    Graphics.DrawLine(GPPen(), X1, Y + w / 2, X2, Y + w / 2);
}

void DrawWordUnderline(const TMyFormTextPart &Part, TGPGraphics &Graphics, const TGPPointF &Pos, float Width)
{
    const TMyFormTextFont *font = Part.Font();
    if (!font)
        return;
    DrawUnderline(Graphics, Part.Underline(), Part.AktUnderlineColor(), font->UnderlineWidth(),
                  Pos.Y + font->UnderlinePos(), Pos.X, Pos.X + Width);
}

// Fills with whatever colour the shared brush holds, so the caller must set it first. The
// translation to FOutPos is taken back by hand because the marks are placed at coordinates that
// already contain the position.
void TMyFormTextSubPart::DrawText(TGPGraphics &Graphics, bool EditMode, bool Outline) const
{
    Graphics.TranslateTransform(FOutPos.X, FOutPos.Y);
    Graphics.FillPath(GPBrush(), FPath.get());
    if (Outline) {
        SetupSharedPen(Silver, DashStyleSolid, 0.1f);
        Graphics.DrawPath(GPPen(), FPath.get());
    }
    Graphics.TranslateTransform(-FOutPos.X, -FOutPos.Y);
    if (!EditMode || !GMarks)
        return;
    switch (FTerminator) {
    case mfttSpace:
    case mfttLinefeed:
        // Half the space width together with the centred format puts the dot in the middle of the
        // gap: text ending at 50 with a space of 4 gives 52.
        DrawMark(Graphics, SpaceMark, GMarks->SpaceMarkFont.get(), GMarks->SpaceMarkFormat.get(),
                 FTextRect.X + FTextRect.Width + FSpaceWidth / 2, FOutPos.Y);
        break;
    case mfttReturn:
        DrawMark(Graphics, ReturnMark, GMarks->ReturnMarkFont.get(), GMarks->LineEndMarkFormat.get(),
                 FTextRect.X + FTextRect.Width, FOutPos.Y);
        break;
    case mfttParaEnd:
        DrawMark(Graphics, ParaMark, GMarks->ParaMarkFont.get(), GMarks->LineEndMarkFormat.get(),
                 FTextRect.X + FTextRect.Width, FOutPos.Y);
        break;
    default:
        break;
    }
}

void TMyFormTextParagraph::DrawText(TGPGraphics &Graphics, bool EditMode) const
{
    if (FBackColor != 0) {
        GPBrush()->SetColor(static_cast<ARGB>(FBackColor));
        Graphics.FillRectangle(GPBrush(), FParaRect);
    }
    // Lives outside the part loop, so one line can run on across parts with different fonts.
    TUnderlineRun run;
    auto drawRun = [&](float X2) {
        DrawUnderline(Graphics, run.Kind, run.Color, run.Width, run.Y, run.X1, X2);
    };
    for (const auto &partPtr : FParts) {
        const TMyFormTextPart &part = *partPtr;
        if (part.BackColor() != 0) {
            GPBrush()->SetColor(static_cast<ARGB>(part.BackColor()));
            Graphics.FillRegion(GPBrush(), part.Region());
        }
        const bool outline = EditMode && OutlineNeeded(part, *this);
        const TMyFormTextFont *font = part.Font();
        for (int32_t i = 0; i < part.SubPartsCount(); ++i) {
            const TMyFormTextSubPart &s = *part.GetSubPart(i);
            // A run ends where the kind, colour or word mode changes.
            if (run.Kind != mftuNone &&
                (part.Underline() != run.Kind || part.AktUnderlineColor() != run.Color || part.UnderWord())) {
                // A following underlined part pulls the old run up to its own start, which closes
                // the gap left by the space between the two.
                if (part.Underline() >= mftuSingle)
                    run.X2 = s.TextRect().X;
                drawRun(run.X2);
                if (!part.UnderWord() && part.Underline() == run.Kind) {
                    // Just the colour changed here: the new stretch starts where the old one ended
                    // and keeps Kind, Width and Y, so the line does not jump up.
                    run.X1 = run.X2;
                    run.Color = part.AktUnderlineColor();
                } else {
                    run.Kind = mftuNone;
                }
            }
            GPBrush()->SetColor(static_cast<ARGB>(part.AktFontColor()));
            s.DrawText(Graphics, EditMode, outline);
            if (part.Underline() < mftuSingle || !font)
                continue;
            if (part.UnderWord()) {
                DrawWordUnderline(part, Graphics, s.OutPos(), s.Width());
                continue;
            }
            if (run.Kind == mftuNone) {
                run.Kind = part.Underline();
                run.Color = part.AktUnderlineColor();
                run.Width = font->UnderlineWidth();
                run.X1 = s.TextRect().X;
                run.X2 = run.X1 + s.Width();
                run.Y = s.OutPos().Y + font->UnderlinePos();
            } else {
                run.X2 = s.TextRect().X + s.Width();
                // The thickest and lowest values win for the whole stretch, as it is drawn in one
                // go when it ends: positions of 101 and 103 give one line at 103.
                run.Width = std::max(run.Width, font->UnderlineWidth());
                run.Y = std::max(run.Y, s.OutPos().Y + font->UnderlinePos());
            }
            if (s.IsLineEnd()) {
                // The next line of text lies at another height, so a run cannot continue past a
                // line end.
                drawRun(s.TextRect().X + s.SubPartWidth());
                run.Kind = mftuNone;
            }
        }
    }
    if (run.Kind != mftuNone)
        drawRun(run.X2);
}

void TMyFormText::DrawParagraphs(TGPGraphics &Graphics, bool EditMode) const
{
    for (const auto &para : FParagraphs)
        para->DrawText(Graphics, EditMode);
}

void TMyFormText::DrawText(TMyGraphics &Graphics, const TGPRectF &OutRect, bool ShowVarValues,
                           int32_t VertAlignment)
{
    if (IsEmpty()) {
        if (FDefaultFont) {
            const auto font = FDefaultFont->FontInfo()->CreateFont(Graphics);
            Graphics.DrawStringCentered(QStringLiteral("<<?VarText?>>"), font.get(),
                                        static_cast<ARGB>(FDefaultColor), OutRect, ARGB(0));
        }
        return;
    }
    TGPRectF r = OutRect;
    FormatText(r, false, ShowVarValues);
    TGraphicsStateGuard guard(Graphics);
    float dy = OutRect.Y;
    // 1 centres, 2 aligns to the bottom, other values stay at the top. With a height of 100 and a
    // text of 40 the shift is 30 or 60; a taller text gives a negative shift and starts above the
    // area.
    if (VertAlignment == 1)
        dy += (FOutRect.Height - TextHeight()) / 2;
    else if (VertAlignment == 2)
        dy += FOutRect.Height - TextHeight();
    Graphics.TranslateTransform(OutRect.X, dy);
    DrawParagraphs(Graphics, false);
}

// Draws at the coordinates of the current layout without formatting or translating, so the text
// must have been formatted before. The selection comes last and tints the glyphs.
void TMyFormText::DrawEditText(TGPGraphics &Graphics)
{
    SetupSharedPen(Silver, DashStyleSolid, 1.0f);
    const float x = FOutRect.X + FOutRect.Width;
    Graphics.DrawLine(GPPen(), x, FOutRect.Y, x, FOutRect.Y + FOutRect.Height);
    DrawParagraphs(Graphics, true);
    FSelRange->DrawRange(Graphics);
}
