/*
 * Builds platform fonts measured in layout units and hands them out from a sorted, program-wide
 * list. A request fills the shared key, a binary search finds an equal font, and otherwise a new
 * one is built from the key and inserted. Building it creates the GDI font and reads its metrics
 * and kerning pairs; glyph outlines are loaded when first asked for and then kept.
 * InitFormTextFonts has to run before fonts are requested, and DoneFormTextFonts destroys them, so
 * font pointers must not be used after it.
 */
#include "MyFormTextFonts.h"

#include "Basics.h"
#include "FontInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MAT2 IdentityMat2{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
// The last element of -1 turns y around: GDI outlines grow upwards, while the paths made here grow
// downwards.
constexpr MAT2 FlipYMat2{{0, 1}, {0, 0}, {0, 0}, {0, -1}};

TMyFormTextFonts *GFormTextFonts = nullptr;

// A screen context with a font selected, released on every path.
class TFontDC
{
public:
    explicit TFontDC(HFONT Font) : FDC(GetDC(nullptr))
    {
        if (FDC && Font)
            FOld = SelectObject(FDC, Font);
    }
    ~TFontDC()
    {
        if (FDC) {
            // The old font is selected back first, because GDI does not delete a font that is
            // still selected into a context.
            if (FOld)
                SelectObject(FDC, FOld);
            ReleaseDC(nullptr, FDC);
        }
    }
    // A copy would release the same context twice.
    TFontDC(const TFontDC &) = delete;
    TFontDC &operator=(const TFontDC &) = delete;
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    HFONT FOld = nullptr;
};

} // namespace

// Recursive because locked code locks again: GetFont can build a font, whose UpdateMetrics takes
// the lock and calls GetGlyphData, which takes it once more.
std::recursive_mutex &FormTextFontLock()
{
    static std::recursive_mutex lock;
    return lock;
}

TMyFormTextFonts *FormTextFonts()
{
    return GFormTextFonts;
}

void InitFormTextFonts()
{
    std::lock_guard guard(FormTextFontLock());
    if (!GFormTextFonts)
        GFormTextFonts = new TMyFormTextFonts;
}

void DoneFormTextFonts()
{
    std::lock_guard guard(FormTextFontLock());
    delete GFormTextFonts;
    GFormTextFonts = nullptr;
}

double FixedToFloat(int32_t v)
{
    // The shift rounds down and the fraction is added back, which also holds for negatives: 98304
    // gives 1 + 0.5 = 1.5, and -32768 gives -1 + 0.5 = -0.5.
    return static_cast<double>(v >> 16) + static_cast<double>(v & 0xFFFF) / 65536.0;
}

double PtToMM(double v)
{
    // 72 points are one inch, or 254 tenths of a millimetre, so 12 points give about 42.3.
    return v * 254.0 / 72.0;
}

// ---- Font ----

TMyFormTextFont::TMyFormTextFont() : FFontInfo(std::make_unique<TGPFontInfo>()) {}

// FFlipY is set before UpdateMetrics runs, because the glyphs loaded there already depend on it.
TMyFormTextFont::TMyFormTextFont(const TGPFontInfo *FontInfo)
    : FFontInfo(std::make_unique<TGPFontInfo>(FontInfo)), FFlipY(true)
{
    UpdateMetrics();
}

TMyFormTextFont::~TMyFormTextFont()
{
    if (FGDIFont)
        DeleteObject(FGDIFont);
}

const QString &TMyFormTextFont::Fontname() const
{
    return FFontInfo->Name();
}

float TMyFormTextFont::FontSize() const
{
    return FFontInfo->Size();
}

bool TMyFormTextFont::Bold() const
{
    return FFontInfo->Bold();
}

bool TMyFormTextFont::Italic() const
{
    return FFontInfo->Italic();
}

// Glyphs and kerning pairs belong to the old GDI font, so they are dropped before it is replaced.
// If no font can be created, glyphs come out empty with zero advance.
void TMyFormTextFont::UpdateMetrics()
{
    std::lock_guard guard(FormTextFontLock());
    FGlyphCache.Clear();
    FKerningPairs.Clear();
    if (FGDIFont)
        DeleteObject(FGDIFont);
    const LOGFONTA lfa = FFontInfo->GetLogFont();
    LOGFONTW lf{};
    LogFontAToW(lfa, lf);
    // Names beyond the Latin-1 range do not survive the narrow record.
    const QString name = FFontInfo->Name().left(LF_FACESIZE - 1);
    // The name is written again as UTF-16, cut to LF_FACESIZE - 1 units so that a closing zero
    // remains.
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), WCHAR(0));
    std::copy_n(reinterpret_cast<const WCHAR *>(name.utf16()), name.size(), lf.lfFaceName);
    FGDIFont = CreateFontIndirectW(&lf);
    if (FGDIFont) {
        // The font's height is minus its size in 0.1 mm, so device units are layout units.
        TFontDC dc(FGDIFont);
        TEXTMETRICW tm{};
        if (dc.DC() && GetTextMetricsW(dc.DC(), &tm)) {
            FAscent = static_cast<float>(tm.tmAscent);
            FDescent = static_cast<float>(tm.tmDescent);
            FIntLeading = static_cast<float>(tm.tmInternalLeading);
            FExtLeading = static_cast<float>(tm.tmExternalLeading);
        }
        // Leading here includes the descent: ascent 38, descent 10 and external leading 2 give a
        // leading of 12 and a line height of 50.
        FLeading = FDescent + FExtLeading;
        FLineHeight = FAscent + FLeading;
        if (dc.DC()) {
            // The first call only asks for the number of pairs; the second fills the buffer.
            const DWORD count = GetKerningPairsW(dc.DC(), 0, nullptr);
            if (count > 0) {
                std::vector<KERNINGPAIR> pairs(count);
                const DWORD read = GetKerningPairsW(dc.DC(), count, pairs.data());
                FKerningPairs.Fill(pairs.data(), static_cast<int32_t>(read));
            }
        }
    }
    // The top of "x" above the baseline, in the same units, from its outline (y downwards):
    // independent of the screen.
    TGPRectF bounds{0, 0, 0, 0};
    if (GetGlyphData(u'x')->Path()->GetBounds(bounds) == Ok)
        FXHeight = std::max(0.0f, -bounds.Y);
    FSpaceWidth = GlyphWidth(0, u' ');
    FHyphenWidth = GlyphWidth(0, u'-');
    FUnderlinePos = FDescent / 2;
    FUnderlineWidth = FDescent / 4;
}

TGlyphData *TMyFormTextFont::GetGlyphData(char16_t Ch)
{
    // Lookup and loading share one lock, so two threads cannot load the same glyph twice.
    std::lock_guard guard(FormTextFontLock());
    if (TGlyphData *cached = FGlyphCache.Find(Ch))
        return cached;
    return LoadGlyph(Ch);
}

TGlyphData *TMyFormTextFont::LoadGlyph(char16_t Ch)
{
    TGPGraphicsPath path(FillModeAlternate);
    GLYPHMETRICS gm{};
    if (FGDIFont) {
        TFontDC dc(FGDIFont);
        const MAT2 &m = FFlipY ? FlipYMat2 : IdentityMat2;
        constexpr UINT format = GGO_NATIVE | GGO_UNHINTED;
        // With no buffer the call answers the outline's size and fills the metrics. Size 0, as for
        // a blank, is no error: the path stays empty but the advance counts.
        const DWORD size = dc.DC() ? GetGlyphOutlineW(dc.DC(), Ch, format, &gm, 0, nullptr, &m) : GDI_ERROR;
        if (size == GDI_ERROR) {
            gm = {};
        } else if (size > 0) {
            std::vector<uint8_t> buffer(size);
            if (GetGlyphOutlineW(dc.DC(), Ch, format, &gm, size, buffer.data(), &m) != GDI_ERROR)
                AddGlyphOutlineBuffer(path, buffer.data(), buffer.size());
        }
    }
    path.SetMarker();
    // A glyph that failed is stored too, with zero metrics, so it is not tried again.
    return FGlyphCache.AddGlyph(Ch, &path,
                                {static_cast<float>(gm.gmBlackBoxX), static_cast<float>(gm.gmBlackBoxY)},
                                {static_cast<float>(gm.gmCellIncX), static_cast<float>(gm.gmCellIncY)});
}

float TMyFormTextFont::Kerning(char16_t LastCh, char16_t Ch) const
{
    return LastCh ? static_cast<float>(FKerningPairs.GetAmount(LastCh, Ch)) : 0.0f;
}

float TMyFormTextFont::GlyphWidth(char16_t LastCh, char16_t Ch)
{
    return GetGlyphData(Ch)->CellInc().X + Kerning(LastCh, Ch);
}

float TMyFormTextFont::AddGlyph(char16_t LastCh, char16_t Ch, TGPGraphicsPath &TextPath, float &RelPosX)
{
    // The kerning goes into RelPosX, the advance is left to the caller. From 100 with kerning -3
    // and advance 20, the outline starts at 97 and 20 is returned, so the next position is 117, in
    // line with GlyphWidth's 17.
    RelPosX += Kerning(LastCh, Ch);
    std::lock_guard guard(FormTextFontLock());
    const TGlyphData *glyph = GetGlyphData(Ch);
    if (glyph->Path()->GetPointCount() > 0)
        TextPath.AddPath(glyph->Path(), TGPPointF{RelPosX, 0}, false);
    return glyph->CellInc().X;
}

bool TMyFormTextFont::HasGlyph(char16_t Ch) const
{
    if (!FGDIFont)
        return false;
    TFontDC dc(FGDIFont);
    // Windows reports a missing glyph as 0xFFFF under this flag.
    WORD index = 0xFFFF;
    return dc.DC() &&
           GetGlyphIndicesW(dc.DC(), reinterpret_cast<const WCHAR *>(&Ch), 1, &index,
                            GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           index != 0xFFFF;
}

void TMyFormTextFont::SetColorSubscriber(const void *Subscriber,
                                         std::function<void(TGPFontInfo *Sender)> Handler)
{
    FColorSubscriber = Subscriber;
    FFontInfo->OnColorChanged = std::move(Handler);
}

void TMyFormTextFont::DropColorSubscriber(const void *Subscriber)
{
    // Only the current subscriber can clear the handler, so a late call from an earlier one does
    // not cut off its successor.
    if (FColorSubscriber != Subscriber)
        return;
    FColorSubscriber = nullptr;
    FFontInfo->OnColorChanged = nullptr;
}

// ---- Cache ----

int CompareFormTextFonts(const TMyFormTextFont *Item, const TMyFormTextFont *Key)
{
    const int byName = QString::compare(Item->Fontname(), Key->Fontname(), Qt::CaseInsensitive);
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    if (Item->FontSize() != Key->FontSize())
        return Item->FontSize() < Key->FontSize() ? -1 : 1;
    if (Item->Bold() != Key->Bold())
        return Item->Bold() ? 1 : -1;
    if (Item->Italic() != Key->Italic())
        return Item->Italic() ? 1 : -1;
    return 0;
}

TMyFormTextFonts::TMyFormTextFonts() = default;
TMyFormTextFonts::~TMyFormTextFonts() = default;

int32_t TMyFormTextFonts::Count() const
{
    std::lock_guard guard(FormTextFontLock());
    return static_cast<int32_t>(FFonts.size());
}

// Needs FKey filled and the lock held by the caller. Inserting at the found place keeps the list
// sorted, and the unique_ptr keeps font addresses stable when the vector grows.
TMyFormTextFont *TMyFormTextFonts::FindOrAdd()
{
    const auto it =
        std::lower_bound(FFonts.begin(), FFonts.end(), &FKey, [](const auto &item, const auto *key) {
            return CompareFormTextFonts(item.get(), key) < 0;
        });
    if (it != FFonts.end() && CompareFormTextFonts(it->get(), &FKey) == 0)
        return it->get();
    return FFonts.insert(it, std::make_unique<TMyFormTextFont>(FKey.FontInfo()))->get();
}

TMyFormTextFont *TMyFormTextFonts::GetFont(const TGPFontInfo *FontInfo)
{
    std::lock_guard guard(FormTextFontLock());
    FKey.FontInfo()->Assign(FontInfo);
    return FindOrAdd();
}

TMyFormTextFont *TMyFormTextFonts::GetFont(const QString &FontName, float FontSize, bool Bold, bool Italic)
{
    // FKey is shared by all requests, so the lock covers filling it as well as the search.
    std::lock_guard guard(FormTextFontLock());
    TGPFontInfo *key = FKey.FontInfo();
    key->SetName(FontName);
    key->SetSize(FontSize);
    key->SetBold(Bold);
    key->SetItalic(Italic);
    return FindOrAdd();
}

TMyFormTextFont *TMyFormTextFonts::GetSmallFont(TMyFormTextFont *TextFont)
{
    // Converts layout units back to points: x-height 20 plus leading 12 gives 32 / 254 * 72, about
    // 9.07 points.
    const double size = (TextFont->XHeight() + TextFont->Leading()) / 254.0 * 72.0;
    return GetFont(TextFont->Fontname(), static_cast<float>(size), TextFont->Bold(), TextFont->Italic());
}
