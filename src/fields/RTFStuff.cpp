// Layout and painting of the card's rich text. Coordinates are twips: the graphics is set to
// points at a twentieth of the caller's scale, so one world unit is one twip at 100 %.

#include "RTFStuff.h"

#include "GdiPStuffText.h"
#include "GraphicsStateGuard.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr float DefaultTab = 720;
// In points, whatever the size of the text beside the bullet.
constexpr float BulletSize = 8;

enum TSuperSubType : uint8_t { ssNone, ssSuper, ssSub };

// The family behind each font-table position; an empty table paints in Arial.
class TRtfFamilies
{
public:
    explicit TRtfFamilies(const QStringList &Names)
    {
        for (const QString &name : Names)
            FFamilies.push_back(MakeFamily(name));
        // Guarantees that position 0 exists, which Get falls back on for an index outside the
        // table.
        if (FFamilies.empty())
            FFamilies.push_back(MakeFamily(QStringLiteral("Arial")));
    }
    const TGPFontFamily *Get(int32_t Index) const
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FFamilies.size())
            Index = 0;
        return FFamilies[static_cast<size_t>(Index)].get();
    }

private:
    static std::unique_ptr<TGPFontFamily> MakeFamily(const QString &Name)
    {
        // An unavailable family is replaced in its own place, so that the later positions still
        // match the font table.
        auto family = std::make_unique<TGPFontFamily>(Name);
        if (!family->IsAvailable() || family->GetLastStatus() != Ok)
            family = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
        return family;
    }
    std::vector<std::unique_ptr<TGPFontFamily>> FFamilies;
};

// The run font of one painting (not the platform font of the same name).
class TRtfFont
{
public:
    TRtfFont(TMyGraphics &Graphics, const TRtfFamilies &Families, float FontScale)
        : FGraphics(Graphics), FFamilies(Families), FFontScale(FontScale)
    {
    }

    // Selects the font and its measures for the calls that follow; the measures hold only until
    // the next change. Nothing is rebuilt when the request equals the last one, and it is the
    // requested style that is compared, since the style really used may differ from it.
    void ChangeFont(int32_t FontID, float FontSize, int32_t Style, TSuperSubType SuperSub)
    {
        if (FGPFont && FontID == FFontID && FontSize == FFontSize && Style == FRequestedStyle &&
            SuperSub == FSuperSub)
            return;
        // Dropped before anything else changes: should building the new font throw, the missing
        // font makes the next call build again instead of trusting half-changed fields.
        FGPFont.reset();
        FGPFamily = FFamilies.Get(FontID);
        FFontID = FontID;
        FFontSize = FontSize;
        FRequestedStyle = Style;
        // The lookup knows only bold and italic; the line styles are drawn on any face.
        FFontStyle = GetAvailableFontStyle(FGPFamily, Style & FontStyleBoldItalic) |
                     (Style & (FontStyleUnderline | FontStyleStrikeout));
        FSuperSub = SuperSub;
        // Raised and lowered text is set at 60 %: 12 points become 7.2.
        float size = FontSize;
        if (SuperSub != ssNone)
            size *= 0.6f;
        FGPFont =
            std::make_unique<TGPFont>(FGPFamily, std::max(size * FFontScale, 0.01f), FFontStyle, UnitPoint);
        FEMHeight = FGPFamily->GetEmHeight(FFontStyle);
        const float em = FEMHeight > 0 ? static_cast<float>(FEMHeight) : 1.0f;
        // Design units over the em, times points, times 20, give twips: an ascent of 0.9 em at 12
        // points is 216. FFontScale stays out because the world unit is a twip at any scale.
        FAscent = static_cast<float>(FGPFamily->GetCellAscent(FFontStyle)) * size / em * 20;
        FDescent = static_cast<float>(FGPFamily->GetCellDescent(FFontStyle)) * size / em * 20;
        // Measured against the graphics, so its page unit and scale must already be set, as
        // PaintRTF does before it makes the painter.
        FLineHeight = FGPFont->GetHeight(&FGraphics);
        // Taken before the height is scaled back up, so a line under raised or lowered text is
        // thinner in proportion.
        FUnderline = FLineHeight / 14;
        // Brings the height back to that of the full-size font, so that a line holding only small
        // text is not lower than its neighbours.
        if (SuperSub != ssNone)
            FLineHeight /= 0.6f;
        TGPRectF bounds{};
        MeasureTextBounds(FGraphics, QStringLiteral(" "), FGPFont.get(), bounds, TGPRectF{0, 0, 1440, 1440});
        FSpaceWidth = bounds.Width;
    }

    const TGPFont *GPFont() const { return FGPFont.get(); }
    float LineHeight() const { return FLineHeight; }
    float Ascent() const { return FAscent; }
    float Descent() const { return FDescent; }
    float SpaceWidth() const { return FSpaceWidth; }
    float Underline() const { return FUnderline; }

private:
    TMyGraphics &FGraphics;
    const TRtfFamilies &FFamilies;
    float FFontScale;
    const TGPFontFamily *FGPFamily = nullptr;
    std::unique_ptr<TGPFont> FGPFont;
    int32_t FFontID = -1;
    float FFontSize = 0;
    int32_t FRequestedStyle = -1;
    int32_t FFontStyle = 0;
    TSuperSubType FSuperSub = ssNone;
    float FLineHeight = 0;
    int32_t FEMHeight = 0;
    float FAscent = 0;
    float FDescent = 0;
    float FUnderline = 0;
    float FSpaceWidth = 0;
};

// A piece of one line drawn in one font. X is in twips from the left of the area, before the shift
// for alignment. A part may have no text: a tab without leader, or a run moved whole to the next
// line.
struct TRTFLinePart
{
    float X = 0;
    int32_t Font = 0;
    float Size = 12;
    int32_t Color = 0;
    int32_t Highlight = 0;
    uint8_t Flags = 0;
    QString Text;
    float Width = 0;
    bool FarAligned = false;
    uint8_t UnderlineKind = 0; // 0 none, 1 solid, 2 dotted
    float UnderlineThickness = 0;
    TSuperSubType SuperSub = ssNone;
};

// The line being filled, used again after each EndLine. Baseline is measured from the top of the
// area, Height from the top of the line. HasHighlight may stay set for later lines of the
// paragraph, which costs only a look, as DrawHighlights tests each part.
struct TRTFLine
{
    float RightEnd = 0;
    float Height = 0;
    float Baseline = 0;
    std::vector<TRTFLinePart> Parts;
    bool HasTab = false;
    bool HasHighlight = false;
};

// Underline is left out on purpose: DrawUnderlines draws it, joined across parts and dotted where
// asked.
int32_t RunStyle(uint8_t Flags)
{
    int32_t style = 0;
    if (Flags & rfBold)
        style |= FontStyleBold;
    if (Flags & rfItalic)
        style |= FontStyleItalic;
    if (Flags & rfStrikeOut)
        style |= FontStyleStrikeout;
    return style;
}

// Superscript wins when both flags are set.
TSuperSubType RunSuperSub(uint8_t Flags)
{
    if (Flags & rfSuperscript)
        return ssSuper;
    if (Flags & rfSubscript)
        return ssSub;
    return ssNone;
}

// Counts plain spaces only; tabs and no-break spaces are text here.
qsizetype TrailingBlanks(const QString &S)
{
    qsizetype n = 0;
    while (n < S.size() && S.at(S.size() - 1 - n) == u' ')
        ++n;
    return n;
}

QString TrimmedRight(const QString &S)
{
    return S.left(S.size() - TrailingBlanks(S));
}

QString TrimmedLeft(const QString &S)
{
    qsizetype n = 0;
    while (n < S.size() && S.at(n) == u' ')
        ++n;
    return S.mid(n);
}

// Length of the number's integer part: signs and thousands separators, then digits and
// thousands separators.
qsizetype DecimalLead(const QString &S)
{
    // The separator comes from the current locale, with a full stop where the locale has none.
    // With a full stop, "-1.234,56" gives 6: the sign, four digits and one separator, ending at
    // the comma.
    const QString group = QLocale().groupSeparator();
    const QChar sep = group.isEmpty() ? QChar(u'.') : group.at(0);
    qsizetype i = 0;
    while (i < S.size() && (S.at(i) == u'+' || S.at(i) == u'-' || S.at(i) == sep))
        ++i;
    while (i < S.size() && (S.at(i).isDigit() || S.at(i) == sep))
        ++i;
    return i;
}

QChar LeaderChar(uint8_t Leader)
{
    static const char16_t chars[] = {u' ', u'.', u'-', u'_', u'~', u'='};
    // A leader outside the table is shown as blanks.
    return QChar(chars[Leader < 6 ? Leader : 0]);
}

// Bullets written in the symbol font: the bullet sign sits at 0xB7 there.
QString BulletShown(const QString &Text, const QString &FontName)
{
    if (FontName.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) != 0)
        return Text;
    QString shown = Text;
    shown.replace(QChar(0xB7), QChar(0x2022));
    return shown;
}

// Both indents may stand at the reader's largest number: added in 64 bits, they cannot wrap.
float FirstLineIndent(const TRTFParagraph &P)
{
    return static_cast<float>(int64_t{P.LeftIndent} + P.FirstIndent);
}

// Lays out one document, paragraph by paragraph, with FX and FY as the pen in twips from the top
// left of the area. Measuring and drawing run through the same code and differ only in FDrawing,
// so the measured height belongs to exactly the line breaks that are drawn. The graphics and the
// document are held by reference and must outlive the painter.
class TRtfPainter
{
public:
    TRtfPainter(TMyGraphics &Graphics, const TRTFDocument &Doc, float FontScale, float AreaWidth)
        : FGraphics(Graphics), FDoc(Doc), FFamilies(Doc.FontNames), FFont(Graphics, FFamilies, FontScale),
          FAreaWidth(AreaWidth), FFormat(TGPStringFormat::GenericTypographic()),
          FFarFormat(TGPStringFormat::GenericTypographic())
    {
        // Wrapping is off because the painter breaks lines itself; MeasureString only has to tell
        // how many characters fit on one line.
        FFormat.SetFormatFlags(FFormat.GetFormatFlags() | StringFormatFlagsNoWrap);
        FFormat.SetTrimming(StringTrimmingCharacter);
        FFarFormat.SetFormatFlags(FFarFormat.GetFormatFlags() | StringFormatFlagsNoWrap);
        FFarFormat.SetTrimming(StringTrimmingCharacter);
        // Used for tab leaders, which end at the right edge of their rectangle.
        FFarFormat.SetAlignment(StringAlignmentFar);
    }

    // Lays out every paragraph but the last (the empty one after the final "\par"); answers
    // the height used.
    float Layout(bool Drawing)
    {
        // Everything a pass changes is set back here, so that the same painter can measure first
        // and draw afterwards.
        FDrawing = Drawing;
        FX = FY = 0;
        FPendingKind = FPendingLeader = 0;
        // Adding to i instead of subtracting from the size keeps an empty document from wrapping
        // round.
        for (size_t i = 0; i + 1 < FDoc.Paragraphs.size(); ++i)
            LayoutParagraph(FDoc.Paragraphs[i]);
        return FY;
    }

private:
    ARGB TextColor(int32_t Index) const
    {
        // A colour outside the table paints black; a highlight outside it paints white.
        if (Index < 0 || static_cast<size_t>(Index) >= FDoc.Colors.size())
            return 0xFF000000;
        return FDoc.Colors[static_cast<size_t>(Index)];
    }
    ARGB HighlightColor(int32_t Index) const
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FDoc.Colors.size())
            return 0xFFFFFFFF;
        return FDoc.Colors[static_cast<size_t>(Index)];
    }
    QString FontName(int32_t Index) const
    {
        // The same fallback to position 0 as in TRtfFamilies::Get, so that the name and the family
        // come from one entry.
        if (Index < 0 || Index >= FDoc.FontNames.size())
            Index = 0;
        return FDoc.FontNames.isEmpty() ? QString() : FDoc.FontNames.at(Index);
    }

    void SelectPartFont(const TRTFLinePart &Part)
    {
        FFont.ChangeFont(Part.Font, Part.Size, RunStyle(Part.Flags), Part.SuperSub);
    }

    // Width and fitting characters of Text from X without wrapping, up to Right.
    float Measure(const QString &Text, float X, float Right, INT *Fitted)
    {
        TGPRectF bounds{};
        // Past the right edge the room is zero, never negative. The height of two lines below
        // keeps the fit from being limited by height.
        const float width = std::max(Right - X, 0.0f);
        const float height = std::max(FFont.LineHeight(), 1.0f) * 2;
        FGraphics.MeasureString(Text, FFont.GPFont(), TGPRectF{X, FY, width, height}, &FFormat, bounds,
                                Fitted);
        return bounds.Width;
    }

    // Measures at the origin, so the result does not depend on the pen or the right edge. The
    // default width is ten inches.
    float TextWidth(const QString &Text, float W = 14400)
    {
        TGPRectF bounds{};
        FGraphics.MeasureString(Text, FFont.GPFont(), TGPRectF{0, 0, W, 1440}, &FFormat, bounds);
        return bounds.Width;
    }

    // Fills lines greedily. A run that fits becomes one part; otherwise a head of it is placed or
    // the run is put off, the line is ended, and the rest goes round the loop again from the left
    // indent.
    void LayoutParagraph(const TRTFParagraph &P)
    {
        FPara = &P;
        FRightEdge = FAreaWidth - static_cast<float>(P.RightIndent);
        FX = FirstLineIndent(P);
        if (!P.BulletText.isEmpty()) {
            FFont.ChangeFont(P.BulletFont, BulletSize, 0, ssNone);
            const float w = TextWidth(BulletShown(P.BulletText, FontName(P.BulletFont)));
            // A bullet that ends before the left indent lets the text start at the indent: with
            // LeftIndent 360 and FirstIndent -360, a bullet 80 wide runs from 0 to 80 and the text
            // starts at 360. With FirstIndent 0 it would end at 440, so the text follows after one
            // space.
            if (FX + w > static_cast<float>(P.LeftIndent))
                FX = FX + w + FFont.SpaceWidth();
            else
                FX = static_cast<float>(P.LeftIndent);
        }
        TRTFLine line;
        bool first = true;
        // Underline thickness of the part before. An underline running over several font sizes
        // thus never gets thinner on the way; a part without underline sets it back to 0.
        float carried = 0;
        for (size_t i = 0; i < P.Runs.size(); ++i) {
            const TRTFRun &run = P.Runs[i];
            if (run.Highlight > 0)
                line.HasHighlight = true;
            QString pending = run.Text;
            while (!pending.isEmpty()) {
                TRTFLinePart part;
                part.Font = run.Font;
                part.Size = run.Size;
                part.Color = run.Color;
                part.Highlight = run.Highlight;
                part.Flags = run.Flags;
                part.UnderlineKind =
                    (run.Flags & rfUnderline) ? 1 : ((run.Flags & rfDottedUnderline) ? 2 : 0);
                part.SuperSub = RunSuperSub(run.Flags);
                SelectPartFont(part);
                part.UnderlineThickness = part.UnderlineKind == 0 ? 0 : std::max(FFont.Underline(), carried);
                // A tab or line break is recognised only when it is the whole text of a run. Both
                // branches leave the inner loop with pending still filled, which moves on to the
                // next run.
                if (pending == QStringLiteral("\t")) {
                    part.X = FX;
                    line.Baseline = std::max(line.Baseline, FY + FFont.Ascent());
                    QString following;
                    // Only the next run is looked at, so text after a tab that is split over
                    // several runs is aligned by its first run alone.
                    if (i + 1 < P.Runs.size()) {
                        following = P.Runs[i + 1].Text;
                        if (following == QStringLiteral("\t") || following == QStringLiteral("\n"))
                            following.clear();
                    }
                    HandleTab(part, following, first);
                    line.RightEnd += part.Width;
                    line.HasTab = true;
                    carried = part.UnderlineThickness;
                    line.Parts.push_back(std::move(part));
                    break;
                }
                if (pending == QStringLiteral("\n")) {
                    EndLine(line, first, false);
                    first = false;
                    carried = part.UnderlineThickness;
                    break;
                }
                part.X = FX;
                line.Height = std::max(line.Height, FFont.LineHeight());
                line.Baseline = std::max(line.Baseline, FY + FFont.Ascent());
                INT fitted = 0;
                const float width = Measure(pending, FX, FRightEdge, &fitted);
                if (fitted >= pending.size()) {
                    part.Text = pending;
                    part.Width = width;
                    // The measured width leaves out trailing blanks. They move the pen but not
                    // RightEnd, so blanks at the end of a line do not disturb right alignment or
                    // centring.
                    line.RightEnd = FX + width;
                    FX = FX + width + static_cast<float>(TrailingBlanks(pending)) * FFont.SpaceWidth();
                    pending.clear();
                    carried = part.UnderlineThickness;
                    line.Parts.push_back(std::move(part));
                    // Ends the line as soon as the pen reaches the edge, so that the next run
                    // starts on a fresh line.
                    if (FX >= FRightEdge) {
                        EndLine(line, first, false);
                        first = false;
                    }
                    continue;
                }
                const bool lineHasText = std::any_of(line.Parts.begin(), line.Parts.end(),
                                                     [](const auto &p) { return !p.Text.isEmpty(); });
                QString head = TrimmedRight(pending.left(fitted));
                bool takeHead = FindLastBreakPos(head) > 0;
                if (!takeHead) {
                    // With no break position in what fits here, the run is measured again from the
                    // left indent. If it would fit there whole, nothing is taken now: an empty
                    // part closes this line and the run is placed on the next turn. If it would
                    // not, moving it gains nothing and it is split here.
                    INT fittedFresh = 0;
                    Measure(pending, static_cast<float>(P.LeftIndent), FRightEdge, &fittedFresh);
                    // A line that starts at the left indent already has all the room there is.
                    takeHead = fittedFresh < pending.size() ||
                               (!lineHasText && FX <= static_cast<float>(P.LeftIndent));
                }
                if (takeHead) {
                    // A line takes at least one character, so that narrow areas still advance.
                    qsizetype taken = fitted;
                    if (head.isEmpty() && !lineHasText) {
                        taken = std::max<qsizetype>(fitted, 1);
                        head = pending.left(taken);
                    }
                    part.Text = head;
                    // Blanks at the break are dropped on both sides, so the next line begins with
                    // text.
                    pending = TrimmedLeft(pending.mid(taken));
                }
                part.Width = part.Text.isEmpty() ? 0 : TextWidth(part.Text);
                line.RightEnd += part.Width;
                carried = part.UnderlineThickness;
                line.Parts.push_back(std::move(part));
                EndLine(line, first, false);
                first = false;
            }
        }
        // A paragraph without text still takes a line, as high as the font selected last, even one
        // from an earlier paragraph; before any font is selected that height is 0.
        if (line.Height == 0)
            line.Height = FFont.LineHeight();
        EndLine(line, first, true);
    }

    // Answers where the tab leads, in twips, and leaves the kind and leader of the stop in
    // FPendingKind and FPendingLeader for HandleTab. Both stay 0 when no stop of the paragraph is
    // taken, which makes a plain left tab.
    float NextTabStop(bool First)
    {
        FPendingKind = FPendingLeader = 0;
        const TRTFParagraph &p = *FPara;
        const float left = static_cast<float>(p.LeftIndent);
        const TRTFTabStop *taken = nullptr;
        float stop = -1;
        // On a hanging first line the left indent acts as a stop of its own. With the pen at 0 and
        // the indent at 720, a first stop at 360 is taken, while a first stop at 1440 gives way to
        // the indent.
        if (First && p.FirstIndent < 0) {
            if (p.TabStops.empty()) {
                if (left > FX)
                    stop = left;
            } else {
                for (const TRTFTabStop &t : p.TabStops) {
                    const auto pos = static_cast<float>(t.Position);
                    if (pos > FX && (FX > left || (FX < left && pos < left))) {
                        taken = &t;
                        break;
                    }
                    if (FX < left) {
                        stop = left;
                        break;
                    }
                }
            }
        } else {
            // The first stop past the pen in list order is taken, so the stops must be in rising
            // order for it to be the nearest.
            for (const TRTFTabStop &t : p.TabStops)
                if (static_cast<float>(t.Position) > FX) {
                    taken = &t;
                    break;
                }
        }
        if (taken) {
            FPendingKind = taken->Kind;
            FPendingLeader = taken->Leader;
            return static_cast<float>(taken->Position);
        }
        if (stop >= 0)
            return stop;
        // Without a stop the tab goes to the next multiple of 720 twips, strictly past the rounded
        // pen: 700 leads to 720, and 720 leads to 1440.
        return static_cast<float>((static_cast<int64_t>(std::lround(FX)) / 720 + 1) * 720);
    }

    // Turns the tab into a gap. The text after it is measured in advance, because a centred, right
    // or decimal stop says where that text has to lie, not where it starts.
    void HandleTab(TRTFLinePart &Part, const QString &Following, bool First)
    {
        float p = NextTabStop(First);
        if (!Following.isEmpty() && FPendingKind != 0) {
            const auto w = static_cast<int64_t>(std::lround(TextWidth(Following)));
            uint8_t kind = FPendingKind;
            // Decimal stop: the integer part ends at the stop. Text that does not begin like a
            // number is set as at a right stop.
            if (kind == 3) {
                const qsizetype lead = DecimalLead(Following);
                if (lead == 0)
                    kind = 2;
                else
                    p -= static_cast<float>(std::lround(TextWidth(Following.left(lead))));
            }
            // With a stop at 2000 and text 301 wide, a centred stop starts the text at 1850 (301 /
            // 2 is cut to 150) and a right stop at 1699.
            if (kind == 1)
                p -= static_cast<float>(w / 2);
            else if (kind == 2)
                p -= static_cast<float>(w);
        }
        // When the text is too wide for the room before the stop, the gap is 0, the pen stays and
        // the text follows at once.
        Part.Width = std::max(0.0f, p - Part.X);
        if (p > FX && Part.Width > 0) {
            if (FPendingLeader != 0) {
                // More characters than a gap is expected to need; the rectangle of Part.Width
                // bounds them when they are drawn.
                Part.Text = QString(255, LeaderChar(FPendingLeader));
                Part.FarAligned = true;
            }
            FX = p;
        }
    }

    // Draws the line if this is the drawing pass, then moves the pen down and back to the left
    // indent. Drawing must come first, since DrawLine takes FY as the top of the line.
    void EndLine(TRTFLine &Line, bool First, bool Last)
    {
        if (!Line.Parts.empty() && FDrawing)
            DrawLine(Line, First, Last);
        if (Line.Height == 0)
            Line.Height = FFont.LineHeight();
        // Whole twips for each line: a height of 275.6 advances by 276.
        FY += static_cast<float>(std::lround(Line.Height));
        FX = static_cast<float>(FPara->LeftIndent);
        Line.Parts.clear();
        Line.RightEnd = Line.Height = Line.Baseline = 0;
    }

    void DrawLine(TRTFLine &Line, bool First, bool Last)
    {
        const TRTFParagraph &p = *FPara;
        if (First && !p.BulletText.isEmpty()) {
            // This changes the shared font, so every part below selects its own again before its
            // ascent is asked for.
            FFont.ChangeFont(p.BulletFont, BulletSize, 0, ssNone);
            TGPSolidBrush black(0xFF000000);
            FGraphics.DrawString(
                BulletShown(p.BulletText, FontName(p.BulletFont)), FFont.GPFont(),
                TGPPointF{FirstLineIndent(p), Line.Baseline - FFont.Ascent()},
                &FFormat, &black);
        }
        auto &parts = Line.Parts;
        const float s = parts.front().X;
        // Justified text. The last line of a paragraph and lines with tabs keep their natural
        // spacing, as stretching would pull text off its stops.
        if (p.Alignment == 3 && !Last && !Line.HasTab) {
            const float extra = FRightEdge - s - Line.RightEnd;
            const auto withText =
                std::count_if(parts.begin(), parts.end(), [](const auto &q) { return !q.Text.isEmpty(); });
            if (extra > 0 && withText >= 2) {
                // The free room goes between parts with text, not between words: 300 twips over
                // four such parts give gaps of 100 and shifts of 0, 100, 200 and 300. With fewer
                // than two there is no gap to widen, and the divisor would be 0.
                const float gap = extra / static_cast<float>(withText - 1);
                int before = 0;
                for (auto &part : parts) {
                    part.X += gap * static_cast<float>(before);
                    if (!part.Text.isEmpty())
                        ++before;
                }
            }
        }
        // One shift for the whole line, 0 when left aligned or justified. For a line from 0 to
        // 3000 with the right edge at 5000 it is 2000 for right alignment (1) and 1000 for
        // centring (2).
        float d = 0;
        if (p.Alignment == 1)
            d = FRightEdge - Line.RightEnd;
        else if (p.Alignment == 2)
            d = (FRightEdge + s - Line.RightEnd) / 2;
        // Before the text, which would otherwise be covered.
        if (Line.HasHighlight)
            DrawHighlights(Line, d);
        for (const auto &part : parts) {
            if (part.Text.isEmpty())
                continue;
            SelectPartFont(part);
            TGPSolidBrush brush(TextColor(part.Color));
            float y = Line.Baseline - FFont.Ascent();
            // Raised text hangs from the top of the line; lowered text goes below the baseline by
            // the descent of its own small font.
            if (part.SuperSub == ssSuper)
                y = FY;
            else if (part.SuperSub == ssSub)
                y = Line.Baseline - FFont.Ascent() + FFont.Descent();
            if (part.FarAligned)
                FGraphics.DrawString(part.Text, FFont.GPFont(), TGPRectF{d + part.X, y, part.Width, 1440},
                                     &FFarFormat, &brush);
            else
                FGraphics.DrawString(part.Text, FFont.GPFont(), TGPPointF{d + part.X, y}, &FFormat, &brush);
        }
        DrawUnderlines(Line, d);
    }

    // Neighbouring parts with the same highlight share one rectangle. It reaches to the start of
    // the next part, so the blanks and justification gaps between them are filled too. Index 0
    // means no highlight.
    void DrawHighlights(const TRTFLine &Line, float D)
    {
        const auto &parts = Line.Parts;
        size_t i = 0;
        while (i < parts.size()) {
            const int32_t index = parts[i].Highlight;
            size_t j = i + 1;
            while (j < parts.size() && parts[j].Highlight == index)
                ++j;
            if (index > 0) {
                const float x0 = D + parts[i].X;
                const float x1 = j < parts.size() ? D + parts[j].X : D + parts[j - 1].X + parts[j - 1].Width;
                TGPSolidBrush brush(HighlightColor(index));
                FGraphics.FillRectangle(&brush, x0, FY, x1 - x0, Line.Height);
            }
            i = j;
        }
    }

    void DrawUnderlines(const TRTFLine &Line, float D)
    {
        const auto &parts = Line.Parts;
        size_t start = 0;
        // Runs one step past the last part so that the final group is drawn as well. A group ends
        // where the kind, the colour or the change to or from subscript differs.
        for (size_t i = 1; i <= parts.size(); ++i) {
            const bool end = i == parts.size();
            const auto &first = parts[start];
            if (!end && parts[i].UnderlineKind == first.UnderlineKind && parts[i].Color == first.Color &&
                (parts[i].SuperSub == ssSub) == (first.SuperSub == ssSub))
                continue;
            if (first.UnderlineKind != 0) {
                const TRTFLinePart &atHand = end ? parts.back() : parts[i];
                const TRTFLinePart &last = parts[i - 1];
                float thickness = atHand.UnderlineThickness;
                float y = Line.Baseline + 1.5f * thickness;
                // Subscript lies lower, so its line is placed and sized from its own font, below
                // that font's descent.
                if (first.SuperSub == ssSub) {
                    SelectPartFont(first);
                    thickness = FFont.Underline();
                    y = Line.Baseline + FFont.Descent() + 1.5f * thickness;
                }
                // A part at hand without underline gives no thickness: the pen's thinnest line.
                TGPPen pen(TextColor(first.Color), thickness);
                if (first.UnderlineKind == 2)
                    pen.SetDashStyle(DashStyleDot);
                // One stroke from the first part to the end of the last, across the gaps between
                // them.
                FGraphics.DrawLine(&pen, D + first.X, y, D + last.X + last.Width, y);
            }
            start = i;
        }
    }

    TMyGraphics &FGraphics;
    const TRTFDocument &FDoc;
    TRtfFamilies FFamilies;
    TRtfFont FFont;
    float FAreaWidth;
    TGPStringFormat FFormat;
    TGPStringFormat FFarFormat;
    const TRTFParagraph *FPara = nullptr;
    float FRightEdge = 0;
    float FX = 0;
    float FY = 0;
    uint8_t FPendingKind = 0;
    uint8_t FPendingLeader = 0;
    bool FDrawing = false;
};

// Converts a world coordinate of the caller into twips. Under millimetres the world unit is a
// tenth, so 254 make an inch, or 1440 twips. For pixels the resolution decides: 96 dpi gives 15
// twips each, which is also the factor when it is unknown.
float ToTwips(Unit PageUnit, float DpiX, float Value)
{
    switch (PageUnit) {
    case UnitMillimeter:
        return Value * 1440 / 254;
    case UnitInch:
        return Value * 1440;
    case UnitDocument:
        return Value * 1440 / 300;
    case UnitPoint:
        return Value;
    default:
        return DpiX > 0 ? Value * 1440 / DpiX : Value * 15;
    }
}

// The page the painting starts from: its unit and scale, and where the world origin lies in
// it (in world units). A device context's mapping under GDI+ keeps the zoom below the
// graphics, out of the world transform; the layout window and the zoom pictures carry their
// zoom in the world transform instead, over a pixel page whose world unit is the layout's
// tenth of a millimetre. Folding that scale into the page scale gives the painter the
// millimetre page it lays out on; a world transform without scale is read unchanged.
struct TRtfPage
{
    Unit PageUnit = UnitMillimeter;
    float PageScale = 0.1f;
    float OffsetX = 0;
    float OffsetY = 0;
    bool HalfTurn = false;
};

TRtfPage ReadPage(TMyGraphics &Graphics)
{
    TGPMatrix matrix;
    Graphics.GetTransform(&matrix);
    REAL m[6] = {1, 0, 0, 1, 0, 0};
    matrix.GetElements(m);
    // The root of the determinant is the zoom whatever the rotation: a matrix that doubles both
    // axes has determinant 4 and zoom 2. A degenerate matrix is read as zoom 1, which also avoids
    // dividing by zero below.
    double zoom = std::sqrt(std::abs(static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2]));
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1;
    TRtfPage page;
    page.PageUnit = Graphics.GetPageUnit();
    page.PageScale = Graphics.GetPageScale();
    // A zoom whose two axes were rounded apart still reads as a half turn.
    const auto minusOne = [zoom](REAL v) { return std::abs(v / zoom + 1) < 1e-3; };
    // Only a half turn is recognised. PaintRTF resets the transform, so any other rotation has to
    // come through its Angle.
    page.HalfTurn = zoom == 1 ? m[0] == -1 && m[3] == -1 : minusOne(m[0]) && minusOne(m[3]);
    // The offsets are in page units; dividing by the zoom puts them into the units of the caller's
    // rectangle, so that the two can be added.
    page.OffsetX = static_cast<float>(m[4] / zoom);
    page.OffsetY = static_cast<float>(m[5] / zoom);
    if (zoom != 1)
        page.PageScale = static_cast<float>(page.PageScale * zoom);
    const float dpi = Graphics.GetDpiX();
    // A pixel page becomes a millimetre page: at 96 dpi a scale of 0.378 pixels per world unit is
    // 0.378 * 25.4 / 96, or about 0.1 mm.
    if (page.PageUnit == UnitPixel && dpi > 0) {
        page.PageUnit = UnitMillimeter;
        page.PageScale = page.PageScale * 25.4f / dpi;
    }
    return page;
}

} // namespace

Status PaintRTF(TMyGraphics &Graphics, const QByteArray &RTF, const TGPRectF &Rect,
                StringAlignment AlignmentV, float Angle)
{
    // Unit, scale and transform are all replaced below; both ways out, the normal one and the
    // exception, put the caller's state back.
    const GraphicsState state = Graphics.Save();
    try {
        // Must come before ResetTransform and SetPageUnit, which wipe out what it reads.
        const TRtfPage page = ReadPage(Graphics);
        const float dpi = Graphics.GetDpiX();
        // 1 on the usual page of a tenth of a millimetre; a zoomed page makes it grow in step, and
        // text and layout with it.
        const float fontScale = page.PageScale * 10;
        const float x0 = ToTwips(page.PageUnit, dpi, page.OffsetX + Rect.X);
        const float y0 = ToTwips(page.PageUnit, dpi, page.OffsetY + Rect.Y);
        const float areaWidth = ToTwips(page.PageUnit, dpi, Rect.Width);
        const float areaHeight = ToTwips(page.PageUnit, dpi, Rect.Height);
        Graphics.ResetTransform();
        Graphics.SetPageUnit(UnitPoint);
        Graphics.SetPageScale(fontScale * 0.05f);
        Graphics.TranslateTransform(x0, y0);
        if (page.HalfTurn)
            Angle += 180;
        // Turns about the middle of the area: the origin is moved there, rotated and moved back,
        // so that layout still starts at the area's own top left corner.
        if (Angle != 0) {
            Graphics.TranslateTransform(areaWidth / 2, areaHeight / 2);
            Graphics.RotateTransform(Angle);
            Graphics.TranslateTransform(-areaWidth / 2, -areaHeight / 2);
        }
        const std::unique_ptr<TRTFDocument> doc = ReadRTFDocument(RTF);
        if (doc && std::isfinite(fontScale) && fontScale > 0) {
            TRtfPainter painter(Graphics, *doc, fontScale, areaWidth);
            // Only centred and bottom alignment need the height beforehand; top alignment is drawn
            // in a single pass.
            if (AlignmentV == StringAlignmentCenter || AlignmentV == StringAlignmentFar) {
                const float y = painter.Layout(false);
                // Text as high as the area or higher stays at the top. Otherwise, with an area of
                // 2000 and text of 1400, the shift is 300 when centred and 600 at the bottom. It
                // comes after the rotation and so follows the turned area.
                if (y < areaHeight)
                    Graphics.TranslateTransform(0, AlignmentV == StringAlignmentCenter ? (areaHeight - y) / 2
                                                                                       : areaHeight - y);
            }
            painter.Layout(true);
        }
    } catch (...) {
        Graphics.Restore(state);
        throw;
    }
    return Graphics.Restore(state);
}

// The same painting with the angle counted the other way: GDI+ turns clockwise for positive
// angles, so a positive angle here turns the text counterclockwise.
Status DrawRTF(TMyGraphics &Graphics, const QByteArray &RTF, const TGPRectF &Rect, float Angle,
               StringAlignment AlignmentV)
{
    const TGPRectF rect = Rect;
    return PaintRTF(Graphics, RTF, rect, AlignmentV, -Angle);
}
