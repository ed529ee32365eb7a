// Layout of a formatted text in two passes: parts are cut into sub-parts of glyph outlines while
// the break points are settled, then the sub-parts are gathered into lines and placed.

#include "MyFormText.h"

#include "GdiPStuff.h"
#include "MyFormTextCaret.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t SharpS = u'\u00DF';
constexpr char16_t CapitalSharpS = u'\u1E9E';

// The character (or pair) a part shows for one of its characters, and the font it is drawn in.
struct TShownChar
{
    char16_t C1 = 0;
    char16_t C2 = 0;
    TMyFormTextFont *Font = nullptr;
};

TShownChar ShownChar(const TMyFormTextPart &Part, QChar Ch)
{
    TShownChar shown{Ch.unicode(), 0, Part.Font()};
    auto sharpS = [&](TMyFormTextFont *Font) {
        shown.Font = Font;
        if (Font && Font->HasGlyph(CapitalSharpS)) {
            shown.C1 = CapitalSharpS;
        } else {
            shown.C1 = u'S';
            shown.C2 = u'S';
        }
    };
    if (Part.Uppercase()) {
        if (Ch.unicode() == SharpS)
            sharpS(Part.Font());
        else
            shown.C1 = Ch.toUpper().unicode();
    } else if (Part.SmallCaps()) {
        TMyFormTextFont *small = Part.SmallFont() ? Part.SmallFont() : Part.Font();
        if (Ch.unicode() == SharpS) {
            sharpS(small);
        } else if (Ch.isLower()) {
            shown.C1 = Ch.toUpper().unicode();
            shown.Font = small;
        }
    }
    return shown;
}

} // namespace

// The state of pass 1 inside one part: the sub-part being filled and the pen in it.
class TSubPartBuilder
{
public:
    TSubPartBuilder(TMyFormTextPart &Part, std::vector<std::unique_ptr<TMyFormTextSubPart>> &SubParts,
                    const TGPRectF &OutRect, bool EditMode, TMyFormTextSubPart *&PrevSubPart, float &LinePosX,
                    int32_t PartIdx, bool ByName)
        : FPart(Part), FSubParts(SubParts), FOutRect(OutRect), FEditMode(EditMode), FPrevSubPart(PrevSubPart),
          FLinePosX(LinePosX), FPartIdx(PartIdx), FByName(ByName)
    {
        Start();
    }

    TMyFormTextSubPart &S() { return *FS; }
    float &RelPosX() { return FRelPosX; }
    char16_t &LastCh() { return FLastCh; }
    float &LinePosX() { return FLinePosX; }

    void Start()
    {
        FS = std::make_unique<TMyFormTextSubPart>(&FPart, FPart.Font() ? FPart.Font()->SpaceWidth() : 0.0f);
        FRelPosX = 0;
        if (FByName)
            FS->AddCharPos(0);
    }

    // Ends the current sub-part with a terminator and starts the next.
    void Finish(TMFTTerminator Terminator)
    {
        FS->SetTerminator(Terminator);
        FS->SetWidth(FRelPosX);
        FPrevSubPart = FS.get();
        FSubParts.push_back(std::move(FS));
        Start();
    }

    void FinishLast(TMFTTerminator Terminator)
    {
        FS->SetTerminator(Terminator);
        FS->SetWidth(FRelPosX);
        FPrevSubPart = FS.get();
        FSubParts.push_back(std::move(FS));
    }

    // Adds one shown character (or pair) with the line-full rule.
    void AddTextChar(const TShownChar &Shown)
    {
        TMyFormTextFont *font = Shown.Font;
        if (!font)
            return;
        float w = font->GlyphWidth(FLastCh, Shown.C1);
        if (Shown.C2)
            w += font->GlyphWidth(Shown.C1, Shown.C2);
        bool lineFull = false;
        if (FLinePosX + FRelPosX + w > FOutRect.Width) {
            lineFull = true;
            FLinePosX = 0;
            if (FPrevSubPart)
                SettleBreak();
            // A piece that cannot move to the new line whole is cut before this character.
            if (FRelPosX + w > FOutRect.Width && HasChars()) {
                Finish(mfttCharBreak);
            }
        }
        if (!FByName)
            PlaceGlyphs(font, Shown, w);
        else
            PlaceNameGlyphs(font, Shown);
        if (lineFull)
            FLastCh = Shown.C1 == u'-' ? u'-' : 0;
        else
            FLastCh = Shown.C2 ? Shown.C2 : Shown.C1;
    }

private:
    bool HasChars() const { return FByName ? FRelPosX > 0 : FS->CharCount() > 0; }

    void PlaceGlyphs(TMyFormTextFont *Font, const TShownChar &Shown, float W)
    {
        FRelPosX += Font->Kerning(FLastCh, Shown.C1);
        FS->AddCharPos(FRelPosX);
        FRelPosX += Font->AddGlyph(0, Shown.C1, *FS->Path(), FRelPosX);
        if (Shown.C2) {
            FRelPosX += Font->Kerning(Shown.C1, Shown.C2);
            FRelPosX += Font->AddGlyph(0, Shown.C2, *FS->Path(), FRelPosX);
        }
        FS->AddCharWidth(W);
    }

    void PlaceNameGlyphs(TMyFormTextFont *Font, const TShownChar &Shown)
    {
        FRelPosX += Font->AddGlyph(FLastCh, Shown.C1, *FS->Path(), FRelPosX);
        if (Shown.C2)
            FRelPosX += Font->AddGlyph(Shown.C1, Shown.C2, *FS->Path(), FRelPosX);
    }

    void SettleBreak()
    {
        TMyFormTextSubPart *prev = FPrevSubPart;
        const TMFTTerminator t = prev->Terminator();
        if (FByName) {
            prev->SetTerminator(t == mfttSpace ? mfttLinefeed : mfttCharBreak);
            return;
        }
        switch (t) {
        case mfttSpace:
            prev->SetTerminator(mfttLinefeed);
            break;
        case mfttHyphen:
            prev->SetTerminator(mfttHyphenBreak);
            break;
        case mfttVarBreak:
            prev->SetTerminator(mfttCharBreak);
            break;
        case mfttSoftHyphen:
            if (!FEditMode) {
                prev->AppendHyphen();
                break;
            }
            [[fallthrough]];
        default:
            if (!prev->IsLineEnd() && FPart.Parent())
                FPart.Parent()->FindPrevSpace(FPartIdx, prev, FLinePosX);
            break;
        }
    }

    TMyFormTextPart &FPart;
    std::vector<std::unique_ptr<TMyFormTextSubPart>> &FSubParts;
    const TGPRectF &FOutRect;
    bool FEditMode;
    TMyFormTextSubPart *&FPrevSubPart;
    float &FLinePosX;
    int32_t FPartIdx;
    bool FByName;
    std::unique_ptr<TMyFormTextSubPart> FS;
    float FRelPosX = 0;
    char16_t FLastCh = 0;
};

// ---- Sub-parts ----

TMyFormTextSubPart::TMyFormTextSubPart(TMyFormTextPart *Parent, float SpaceWidth)
    : FParent(Parent), FPath(std::make_unique<TGPGraphicsPath>(FillModeWinding)), FSpaceWidth(SpaceWidth)
{
}

TMyFormTextSubPart::~TMyFormTextSubPart() = default;

void TMyFormTextSubPart::SetTerminator(TMFTTerminator Value)
{
    if (FTerminator <= mfttSpace)
        FTerminator = Value;
}

void TMyFormTextSubPart::AppendHyphen()
{
    if (TMyFormTextFont *font = FParent ? FParent->Font() : nullptr) {
        float x = FWidth;
        FWidth += font->AddGlyph(0, u'-', *FPath, x);
    }
    FTerminator = mfttHyphenBreak;
}

TGPPointF TMyFormTextSubPart::GetCharPos(int32_t Index) const
{
    const float bottom = FTextRect.Y + FTextRect.Height;
    if (Index >= 0 && Index < static_cast<int32_t>(FCharPos.size()) && Index < CharCount())
        return {FTextRect.X + FCharPos[static_cast<size_t>(Index)], bottom};
    if (Index < 0)
        return {FTextRect.X, bottom};
    return {FTextRect.X + FTextRect.Width, bottom};
}

float TMyFormTextSubPart::GetCharWidth(int32_t Index) const
{
    if (Index < 0)
        return 0;
    if (Index < CharCount())
        return FCharWidths[static_cast<size_t>(Index)];
    return FTerminator == mfttSpace ? FSpaceWidth : 0.0f;
}

TGPPointF TMyFormTextSubPart::StartPos(int32_t Index) const
{
    return {GetCharPos(Index).X, FTextRect.Y};
}

TGPPointF TMyFormTextSubPart::EndPos(int32_t Index) const
{
    const float bottom = FTextRect.Y + FTextRect.Height;
    if (Index < 0)
        return {FTextRect.X, bottom};
    if (Index == std::numeric_limits<int32_t>::max())
        return {FTextRect.X + FTextRect.Width, bottom};
    return {GetCharPos(Index).X + GetCharWidth(Index), bottom};
}

int32_t TMyFormTextSubPart::GetCharIdx(float PosX, int32_t &CaretWidth) const
{
    for (int32_t i = 0; i < CharCount(); ++i) {
        const float pos = i < static_cast<int32_t>(FCharPos.size()) ? FCharPos[static_cast<size_t>(i)] : 0.0f;
        if (FTextRect.X + pos + FCharWidths[static_cast<size_t>(i)] > PosX) {
            CaretWidth = MMToScreen(FCharWidths[static_cast<size_t>(i)]);
            return i;
        }
    }
    CaretWidth = FTerminator == mfttSpace ? MMToScreen(FSpaceWidth) : 1;
    return CharCount();
}

int32_t TMyFormTextSubPart::GetTextLength() const
{
    return CharCount() +
           (FTerminator == mfttSpace || FTerminator == mfttLinefeed || FTerminator == mfttReturn ? 1 : 0);
}

float TMyFormTextSubPart::SubPartWidth() const
{
    return FWidth + (FTerminator == mfttSpace ? FSpaceWidth : 0.0f);
}

TGPRectF TMyFormTextSubPart::SubPartRect() const
{
    TGPRectF r = FTextRect;
    r.Width = SubPartWidth();
    return r;
}

float TMyFormTextSubPart::FullLineHeight() const
{
    if (FParent && FParent->Parent()) {
        const TMyFormTextParagraph *para = FParent->Parent();
        if (const TMyFormTextLine *line = para->Lines().FindLine(this))
            return para->CurrentLineHeight(line->Leading(), line->LineHeight());
    }
    return FTextRect.Height;
}

int32_t TMyFormTextSubPart::GetPartIdx() const
{
    return FParent ? FParent->GetPartIdx() : -1;
}

int32_t TMyFormTextSubPart::GetSubPartIdx() const
{
    if (!FParent)
        return -1;
    for (int32_t i = 0; i < FParent->SubPartsCount(); ++i)
        if (FParent->GetSubPart(i) == this)
            return i;
    return -1;
}

// ---- Lines ----

bool TMyFormTextLine::HasSubPart(const TMyFormTextSubPart *SubPart) const
{
    return std::find(FSubParts.begin(), FSubParts.end(), SubPart) != FSubParts.end();
}

bool TMyFormTextLine::GetClickedPos(float PosX, float PosY, int32_t &PartIdx, int32_t &SubPartIdx,
                                    int32_t &CharIdx, int32_t &CaretWidth) const
{
    if (FSubParts.empty() || PosY > FLineRect.Y + FLineRect.Height)
        return false;
    const TMyFormTextSubPart *hit = nullptr;
    if (PosX < FSubParts.front()->TextRect().X) {
        hit = FSubParts.front();
    } else {
        float start = FSubParts.front()->TextRect().X;
        for (const TMyFormTextSubPart *s : FSubParts) {
            const float end = s->TextRect().X + s->SubPartWidth();
            if (PosX >= start && PosX < end) {
                hit = s;
                break;
            }
            start = end;
        }
        if (!hit)
            hit = FSubParts.back();
    }
    PartIdx = hit->GetPartIdx();
    SubPartIdx = hit->GetSubPartIdx();
    CharIdx = hit->GetCharIdx(PosX, CaretWidth);
    return true;
}

TMyFormTextLine *TMyFormTextLines::AddLine()
{
    FLines.push_back(std::make_unique<TMyFormTextLine>());
    return FLines.back().get();
}

TMyFormTextLine *TMyFormTextLines::FindLine(const TMyFormTextSubPart *SubPart) const
{
    for (const auto &line : FLines)
        if (line->HasSubPart(SubPart))
            return line.get();
    return nullptr;
}

int32_t TMyFormTextLines::GetLineOfSubPart(const TMyFormTextSubPart *SubPart) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i]->HasSubPart(SubPart))
            return static_cast<int32_t>(i);
    return -1;
}

bool TMyFormTextLines::GetClickedPos(float PosX, float PosY, int32_t &PartIdx, int32_t &SubPartIdx,
                                     int32_t &CharIdx, int32_t &CaretWidth) const
{
    for (const auto &line : FLines)
        if (line->GetClickedPos(PosX, PosY, PartIdx, SubPartIdx, CharIdx, CaretWidth))
            return true;
    return false;
}

// ---- Parts, pass 1 ----

void TMyFormTextPart::ClearSubParts()
{
    FSubParts.clear();
}

char16_t TMyFormTextPart::GetKerningChar(const TMyFormTextPart *NextPart) const
{
    if (FSubParts.empty() || FSubParts.back()->Terminator() != mfttNone || FText.isEmpty())
        return 0;
    if (!FFont || !NextPart->FFont || FFont->Fontname() != NextPart->FFont->Fontname() ||
        FFont->FontSize() != NextPart->FFont->FontSize())
        return 0;
    if (FBackColor != NextPart->FBackColor || FUppercase != NextPart->FUppercase ||
        FSmallCaps != NextPart->FSmallCaps)
        return 0;
    return FText.back().unicode();
}

void TMyFormTextPart::PrepareText(const TGPRectF &OutRect, int32_t PartIdx, bool /*ShowVarValue*/,
                                  bool EditMode, TMyFormTextSubPart *&PrevSubPart, TMyFormTextPart *PrevPart,
                                  float &LinePosX)
{
    BuildSubParts(FText, OutRect, EditMode, PrevSubPart, PrevPart, LinePosX, PartIdx);
}

void TMyFormTextPart::BuildSubParts(const QString &Text, const TGPRectF &OutRect, bool EditMode,
                                    TMyFormTextSubPart *&PrevSubPart, TMyFormTextPart *PrevPart,
                                    float &LinePosX, int32_t PartIdx)
{
    UpdateFont();
    ClearSubParts();
    TSubPartBuilder b(*this, FSubParts, OutRect, EditMode, PrevSubPart, LinePosX, PartIdx, false);
    const float spaceWidth = FFont ? FFont->SpaceWidth() : 0.0f;
    char16_t lastCh = PrevPart ? PrevPart->GetKerningChar(this) : 0;
    if (lastCh && !Text.isEmpty() && FFont) {
        const float k = FFont->Kerning(lastCh, Text.front().unicode());
        b.S().SetKerning(k);
        LinePosX += k;
    }
    b.LastCh() = 0;
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case u'\r':
            b.Finish(mfttReturn);
            LinePosX = 0;
            b.LastCh() = 0;
            break;
        case u' ': {
            const float w = b.RelPosX();
            b.Finish(mfttSpace);
            LinePosX += w + spaceWidth;
            b.LastCh() = 0;
            break;
        }
        case u'-': {
            b.AddTextChar({u'-', 0, FFont});
            const float w = b.RelPosX();
            b.Finish(mfttHyphen);
            LinePosX += w;
            b.LastCh() = u'-';
            break;
        }
        case MFTSoftHyphen: {
            if (EditMode) {
                // The bar shown in the editor is no kerning partner: the next letter kerns
                // against the one before it, unless the bar began a new line.
                const char16_t before = b.LastCh();
                b.AddTextChar({MFTSoftHyphen, 0, FFont});
                if (b.LastCh() == MFTSoftHyphen)
                    b.LastCh() = before;
            }
            const float w = b.RelPosX();
            b.Finish(mfttSoftHyphen);
            LinePosX += w;
            break;
        }
        default:
            b.AddTextChar(ShownChar(*this, c));
            break;
        }
    }
    const float w = b.RelPosX();
    b.FinishLast(FTerminator);
    if (FTerminator == mfttReturn)
        LinePosX = 0;
    else
        LinePosX += w + (FTerminator == mfttSpace ? spaceWidth : 0.0f);
}

void TMyFormTextPart::PrepareName(const QString &Shown, const TGPRectF &OutRect,
                                  TMyFormTextSubPart *&PrevSubPart, float &LinePosX)
{
    UpdateFont();
    ClearSubParts();
    TSubPartBuilder b(*this, FSubParts, OutRect, true, PrevSubPart, LinePosX, GetPartIdx(), true);
    for (const QChar c : Shown)
        b.AddTextChar(ShownChar(*this, c));
    const float w = b.RelPosX();
    b.S().AddCharWidth(w);
    b.FinishLast(mfttVarBreak);
    LinePosX += w;
}

void TMyFormTextVariable::PrepareText(const TGPRectF &OutRect, int32_t PartIdx, bool ShowVarValue,
                                      bool EditMode, TMyFormTextSubPart *&PrevSubPart,
                                      TMyFormTextPart *PrevPart, float &LinePosX)
{
    if (ShowVarValue) {
        TMyFormText *text = FormText();
        FVarText = text ? text->VarRequest(FVarName) : QString();
        BuildSubParts(FVarText, OutRect, EditMode, PrevSubPart, PrevPart, LinePosX, PartIdx);
    } else {
        PrepareName(u'\u00AB' + FVarName + u'\u00BB', OutRect, PrevSubPart, LinePosX);
    }
}

void TMyFormTextFunction::PrepareText(const TGPRectF &OutRect, int32_t PartIdx, bool /*ShowVarValue*/,
                                      bool EditMode, TMyFormTextSubPart *&PrevSubPart,
                                      TMyFormTextPart *PrevPart, float &LinePosX)
{
    if (!EditMode) {
        TMyFormText *text = FormText();
        FFuncValue = text ? text->FuncRequest(FFuncText) : QString();
        BuildSubParts(FFuncValue, OutRect, EditMode, PrevSubPart, PrevPart, LinePosX, PartIdx);
    } else {
        PrepareName(FFuncText, OutRect, PrevSubPart, LinePosX);
    }
}

// ---- Parts, pass 2 ----

bool TMyFormTextPart::GetLineParts(int32_t &Idx, std::vector<TMyFormTextSubPart *> &SubParts,
                                   float &LineLeading, float &LineHeight, float &LineWidth)
{
    if (FFont) {
        LineHeight = std::max(LineHeight, FFont->LineHeight());
        LineLeading = std::max(LineLeading, FFont->Leading());
    }
    while (Idx < SubPartsCount()) {
        TMyFormTextSubPart *s = GetSubPart(Idx++);
        SubParts.push_back(s);
        LineWidth += s->Width();
        if (s->Terminator() == mfttSpace && LineWidth > 0)
            LineWidth += s->SpaceWidth();
        if (s->IsLineEnd())
            return true;
    }
    return false;
}

void TMyFormTextPart::UpdateRegion()
{
    FRegion->MakeEmpty();
    for (const auto &s : FSubParts)
        FRegion->Union(s->SubPartRect());
}

// ---- Paragraphs ----

TGPRectF TMyFormTextParagraph::IndentedRect(const TGPRectF &OutRect) const
{
    TGPRectF r = OutRect;
    if (FIndentRight > 0)
        r.Width -= FIndentRight;
    if (FIndentLeft > 0) {
        r.X += FIndentLeft;
        r.Width -= FIndentLeft;
    }
    return r;
}

void TMyFormTextParagraph::PrepareText(const TGPRectF &OutRect, bool EditMode, bool ShowVarValues)
{
    FLines.Clear();
    const TGPRectF r = IndentedRect(OutRect);
    TMyFormTextSubPart *prevSubPart = nullptr;
    TMyFormTextPart *prevPart = nullptr;
    float linePosX = 0;
    for (int32_t i = 0; i < PartsCount(); ++i) {
        TMyFormTextPart *part = GetPart(i);
        part->PrepareText(r, i, ShowVarValues, EditMode, prevSubPart, prevPart, linePosX);
        prevPart = part;
    }
}

void TMyFormTextParagraph::FindPrevSpace(int32_t PartIdx, TMyFormTextSubPart *PrevSubPart, float &LinePosX)
{
    float sum = 0;
    for (int32_t p = std::min(PartIdx, PartsCount() - 1); p >= 0; --p) {
        const TMyFormTextPart *part = GetPart(p);
        for (int32_t s = part->SubPartsCount() - 1; s >= 0; --s) {
            TMyFormTextSubPart *x = part->GetSubPart(s);
            switch (x->Terminator()) {
            case mfttSpace:
                x->SetTerminator(mfttLinefeed);
                LinePosX = sum;
                return;
            case mfttVarBreak:
                x->SetTerminator(mfttCharBreak);
                LinePosX = sum;
                return;
            default:
                break;
            }
            // The word already began at a line start: it cannot move, so it is cut here.
            if (x->IsLineEnd()) {
                PrevSubPart->SetTerminator(mfttCharBreak);
                LinePosX = 0;
                return;
            }
            sum += x->SubPartWidth();
        }
    }
    PrevSubPart->SetTerminator(mfttCharBreak);
    LinePosX = 0;
}

float TMyFormTextParagraph::CurrentLineHeight(float LineLeading, float LineHeight) const
{
    switch (FLineDistance) {
    case mftldAnderthalb:
        return LineHeight * 1.5f;
    case mftldZweizeilig:
        return LineHeight * 2;
    case mftldProportional:
        return LineHeight * FProportional;
    case mftldMindestens:
        return LineHeight > FMinLineHeight ? LineHeight : FMinLineHeight;
    case mftldDurchschuss:
        return LineHeight - LineLeading + FLeading;
    default:
        return LineHeight;
    }
}

void TMyFormTextParagraph::FormatText(const TGPRectF &OutRect, TGPPointF &Pos)
{
    const TGPRectF r = IndentedRect(OutRect);
    const float startY = Pos.Y;
    Pos.Y += FMarginTop;
    FParaRect = {r.X, Pos.Y, r.Width, 0};
    FLines.Clear();

    std::vector<TMyFormTextSubPart *> line;
    float lineLeading = 0;
    float lineHeight = 0;
    float lineWidth = 0;
    auto complete = [&] {
        const TMyFormTextSubPart *last = line.back();
        const auto count = static_cast<float>(line.size());
        float extra = 0;
        float x = r.X;
        if ((last->Terminator() == mfttLinefeed || last->Terminator() == mfttHyphenBreak) &&
            FJustification == btjustFull && line.size() > 1) {
            extra = (r.Width - lineWidth) / (count - 1);
        } else if (FJustification == btjustCenter) {
            x = r.X + (r.Width - lineWidth) / 2;
        } else if (FJustification == btjustRight) {
            x = r.X + r.Width - lineWidth;
        }
        TMyFormTextLine *ln = FLines.AddLine();
        float width = 0;
        for (TMyFormTextSubPart *s : line) {
            const float sx = x + s->Kerning();
            s->SetOutPos({sx, Pos.Y + lineHeight - lineLeading});
            s->SetTextRect({sx, Pos.Y, s->Width(), lineHeight});
            x = sx + s->SubPartWidth() + extra;
            width += s->SubPartWidth();
            ln->AddSubPart(s);
        }
        ln->SetLineRect({line.front()->TextRect().X, Pos.Y, width, lineHeight});
        ln->SetLineHeight(lineHeight);
        ln->SetLeading(lineLeading);
        Pos.Y += CurrentLineHeight(lineLeading, lineHeight);
        lineLeading = lineHeight = lineWidth = 0;
        line.clear();
    };
    for (int32_t i = 0; i < PartsCount(); ++i) {
        TMyFormTextPart *part = GetPart(i);
        int32_t idx = 0;
        while (part->GetLineParts(idx, line, lineLeading, lineHeight, lineWidth))
            complete();
    }
    // A stored paragraph whose last part does not end it still gets its last line.
    if (!line.empty())
        complete();
    for (const auto &part : FParts)
        part->UpdateRegion();
    FParaRect.Height = Pos.Y - FParaRect.Y;
    Pos.Y += FMarginBottom;
    FParaHeight = Pos.Y - startY;
}

// ---- Text ----

void TMyFormText::FormatText(TGPRectF &OutRect, bool EditMode, bool ShowVarValues)
{
    FOutRect = {0, 0, OutRect.Width, OutRect.Height};
    for (const auto &para : FParagraphs)
        para->PrepareText(FOutRect, EditMode, ShowVarValues);
    TGPPointF pos{0, 0};
    for (const auto &para : FParagraphs)
        para->FormatText(FOutRect, pos);
    OutRect.Height = pos.Y;
}

void TMyFormText::FormatText()
{
    TGPRectF r = FOutRect;
    FormatText(r, true, false);
}

void TMyFormText::FormatText(float OutWidth, float OutHeight)
{
    TGPRectF r{0, 0, OutWidth, OutHeight};
    FormatText(r, true, false);
    FOutRect.Height = OutHeight;
}

float TMyFormText::TextHeight() const
{
    if (FParagraphs.empty())
        return 0;
    float h = 0;
    for (const auto &para : FParagraphs)
        h += para->ParaHeight();
    return h - FParagraphs.front()->MarginTop() - FParagraphs.back()->MarginBottom();
}

// ---- Unit conversions ----

namespace {

// Pixels per inch of the GDI layer's screen.
double ScreenPpi()
{
    HDC dc = GetDC(nullptr);
    const int ppi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc)
        ReleaseDC(nullptr, dc);
    return ppi > 0 ? ppi : 96;
}

} // namespace

int32_t MMToScreen(double x)
{
    return RoundHalfEven(x / 254.0 * ScreenPpi() * 1.5);
}

double ScreenToMM(double x)
{
    return x * 254.0 / ScreenPpi() / 1.5;
}

// ---- Geometry for the caret and the selection ----

TGPPointF TMyFormTextPart::GetCaretPos(int32_t SubPartIdx, int32_t CharIndex, TMyFormCaretPos *CaretPos) const
{
    if (SubPartIdx < 0 || SubPartIdx >= SubPartsCount())
        return {0, 0};
    TGPPointF point = GetSubPart(SubPartIdx)->GetCharPos(CharIndex);
    const bool insert = !CaretPos || CaretPos->InsertMode();
    const float lineHeight = FFont ? FFont->LineHeight() : 0.0f;
    if (!(IsPlaceholder() && insert) && FFont)
        point.Y -= FFont->LineHeight() - FFont->ExtLeading();
    if (CaretPos) {
        if (IsPlaceholder()) {
            CaretPos->SetCaretWidth(MMToScreen(GetSubPart(0)->Width()));
            CaretPos->SetCaretHeight(insert ? 1 : MMToScreen(lineHeight));
        } else {
            CaretPos->SetCaretHeight(MMToScreen(lineHeight));
        }
    }
    return point;
}

TGPPointF TMyFormTextParagraph::GetCaretPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIndex,
                                            TMyFormCaretPos *CaretPos) const
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return {0, 0};
    const TMyFormTextPart *part = GetPart(PartIdx);
    if (SubPartIdx >= 0 && SubPartIdx < part->SubPartsCount() &&
        CharIndex >= part->GetSubPart(SubPartIdx)->GetTextLength()) {
        if (SubPartIdx + 1 < part->SubPartsCount()) {
            ++SubPartIdx;
            CharIndex = 0;
        } else if (PartIdx + 1 < PartsCount()) {
            ++PartIdx;
            SubPartIdx = 0;
            CharIndex = 0;
            part = GetPart(PartIdx);
        }
    }
    const TGPPointF point = part->GetCaretPos(SubPartIdx, CharIndex, CaretPos);
    if (CaretPos)
        CaretPos->TextPartSelected(const_cast<TMyFormTextPart *>(part));
    return point;
}

TGPPointF TMyFormTextParagraph::StartPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return {0, 0};
    const TMyFormTextPart *part = GetPart(PartIdx);
    if (SubPartIdx < 0 || SubPartIdx >= part->SubPartsCount())
        return {0, 0};
    if (CharIdx > part->GetSubPart(SubPartIdx)->CharCount()) {
        if (SubPartIdx + 1 < part->SubPartsCount()) {
            ++SubPartIdx;
            CharIdx = 0;
        } else if (PartIdx + 1 < PartsCount() && GetPart(PartIdx + 1)->SubPartsCount() > 0) {
            part = GetPart(PartIdx + 1);
            SubPartIdx = 0;
            CharIdx = 0;
        }
    }
    return part->GetSubPart(SubPartIdx)->StartPos(CharIdx);
}

float TMyFormTextParagraph::NextCharWidth(int32_t PartIdx, int32_t SubPartIdx) const
{
    while (PartIdx >= 0 && PartIdx < PartsCount()) {
        const TMyFormTextPart *part = GetPart(PartIdx);
        if (SubPartIdx >= part->SubPartsCount()) {
            ++PartIdx;
            SubPartIdx = 0;
            continue;
        }
        const TMyFormTextSubPart *sub = part->GetSubPart(SubPartIdx);
        if (sub->CharCount() > 0)
            return sub->GetCharWidth(0);
        if (sub->Terminator() == mfttSpace)
            return sub->SpaceWidth();
        ++SubPartIdx;
    }
    return 0;
}

void TMyFormTextParagraph::GetClickedPos(float PosX, float PosY, int32_t &PartIdx, int32_t &SubPartIdx,
                                         int32_t &CharIdx, int32_t &CaretWidth) const
{
    if (FLines.GetClickedPos(PosX, PosY, PartIdx, SubPartIdx, CharIdx, CaretWidth))
        return;
    PartIdx = std::max(0, PartsCount() - 1);
    SubPartIdx = 0;
    CharIdx = 0;
    CaretWidth = 1;
    if (PartsCount() == 0)
        return;
    const TMyFormTextPart *part = GetPart(PartIdx);
    if (part->SubPartsCount() == 0)
        return;
    SubPartIdx = part->SubPartsCount() - 1;
    CharIdx = part->GetSubPart(SubPartIdx)->GetTextLength();
}

bool TMyFormTextParagraph::IsClicked(float PosY) const
{
    return PosY <= FParaRect.Y + FParaRect.Height;
}
