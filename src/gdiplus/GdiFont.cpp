// Our small GDI font layer over the installed font data of the GDI+ text part.

#include "GdiFont.h"

#include "GdiPlusTextImpl.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The screen's own font when nothing else is selected: the sans-serif family, 16 pixels
// high, as a GDI system font of the screen.
GdiFontObject defaultScreenFont()
{
    GdiFontObject font;
    font.logFont.lfHeight = -16;
    font.logFont.lfWeight = FW_NORMAL;
    font.logFont.lfCharSet = DEFAULT_CHARSET;
    if (auto family = zvgdip::genericFamily("sans-serif")) {
        const qsizetype count = std::min<qsizetype>(family->name.size(), LF_FACESIZE - 1);
        for (qsizetype i = 0; i < count; ++i)
            font.logFont.lfFaceName[i] = static_cast<WCHAR>(family->name.at(i).unicode());
    }
    return font;
}

QString faceName(const LOGFONTW &logFont)
{
    qsizetype length = 0;
    while (length < LF_FACESIZE && logFont.lfFaceName[length])
        ++length;
    return QString::fromUtf16(logFont.lfFaceName, length);
}

void setFaceName(LOGFONTW &logFont, const QString &name)
{
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), WCHAR(0));
    const qsizetype count = std::min<qsizetype>(name.size(), LF_FACESIZE - 1);
    for (qsizetype i = 0; i < count; ++i)
        logFont.lfFaceName[i] = static_cast<WCHAR>(name.at(i).unicode());
}

// A context for the calls that accept a null HDC (the screen); lives for one call.
struct ScreenContext
{
    GdiDeviceContext own;
    GdiDeviceContext *dc;
    explicit ScreenContext(HDC hdc) : dc(hdc ? hdc : &own)
    {
        if (!hdc)
            own.defaultFont = defaultScreenFont();
    }
};

const GdiFontObject &selectedFont(const GdiDeviceContext &dc)
{
    return dc.selected ? *dc.selected : dc.defaultFont;
}

TEXTMETRICW metricsOf(const zvgdip::FontFace &face, const GdiMappedFont &mapped, const LOGFONTW &logFont)
{
    const double scale = mapped.emPixels / face.emHeight;
    TEXTMETRICW tm{};
    tm.tmAscent = static_cast<LONG>(std::nearbyint(face.cellAscent * scale));
    tm.tmDescent = static_cast<LONG>(std::nearbyint(face.cellDescent * scale));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::nearbyint(mapped.emPixels)));
    tm.tmExternalLeading =
        std::max<LONG>(0, static_cast<LONG>(std::nearbyint(face.lineSpacing * scale)) - tm.tmHeight);
    tm.tmAveCharWidth = static_cast<LONG>(std::nearbyint(face.avgCharWidth * scale));
    tm.tmMaxCharWidth = static_cast<LONG>(std::nearbyint(face.maxCharWidth * scale));
    tm.tmWeight = logFont.lfWeight ? logFont.lfWeight : face.weightClass;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = face.symbolCharset ? 0xF020 : 0x20;
    tm.tmLastChar = face.symbolCharset ? 0xF0FF : 0xFFFC;
    tm.tmDefaultChar = face.symbolCharset ? 0xF020 : 0x1F;
    tm.tmBreakChar = face.symbolCharset ? 0xF020 : 0x20;
    tm.tmItalic = (mapped.style & FontStyleItalic) ? 0xFF : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 0xFF : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 0xFF : 0;
    tm.tmPitchAndFamily = face.pitchAndFamily;
    tm.tmCharSet = face.symbolCharset ? SYMBOL_CHARSET : ANSI_CHARSET;
    return tm;
}

} // namespace

GdiMappedFont MapLogFont(HDC hdc, const LOGFONTW &logFont)
{
    ScreenContext screen(hdc);
    GdiMappedFont mapped;
    auto family = zvgdip::findFamily(faceName(logFont));
    if (!family)
        family = zvgdip::genericFamily("sans-serif");
    if (family)
        mapped.family = family->name;
    mapped.style = (logFont.lfWeight >= 600 ? FontStyleBold : 0) | (logFont.lfItalic ? FontStyleItalic : 0) |
                   (logFont.lfUnderline ? FontStyleUnderline : 0) | (logFont.lfStrikeOut ? FontStyleStrikeout : 0);
    // A negative height is the em height, a positive one the cell height (ascent plus
    // descent), 0 the default of 16 pixels; logical units are device pixels here.
    const zvgdip::FontFace *face = family ? family->faceFor(mapped.style) : nullptr;
    if (logFont.lfHeight < 0) {
        mapped.emPixels = -double(logFont.lfHeight);
    } else if (logFont.lfHeight > 0 && face && face->cellAscent + face->cellDescent > 0) {
        mapped.emPixels = double(logFont.lfHeight) * face->emHeight / (face->cellAscent + face->cellDescent);
    } else {
        mapped.emPixels = logFont.lfHeight > 0 ? double(logFont.lfHeight) : 16.0 * screen.dc->dpiY / 96.0;
    }
    return mapped;
}

HDC CreateCompatibleDC(HDC hdc)
{
    auto *dc = new (std::nothrow) GdiDeviceContext;
    if (!dc)
        return nullptr;
    if (hdc) {
        dc->dpiX = hdc->dpiX;
        dc->dpiY = hdc->dpiY;
    }
    dc->defaultFont = defaultScreenFont();
    return dc;
}

HDC GetDC(void * /*window*/)
{
    return CreateCompatibleDC(nullptr);
}

int ReleaseDC(void * /*window*/, HDC hdc)
{
    return DeleteDC(hdc);
}

BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return 0;
    delete hdc;
    return 1;
}

int GetDeviceCaps(HDC hdc, int index)
{
    const int dpiX = hdc ? hdc->dpiX : 96;
    const int dpiY = hdc ? hdc->dpiY : 96;
    return index == LOGPIXELSX ? dpiX : index == LOGPIXELSY ? dpiY : 0;
}

HFONT CreateFontIndirectW(const LOGFONTW *logFont)
{
    if (!logFont)
        return nullptr;
    auto *font = new (std::nothrow) GdiFontObject;
    if (font)
        font->logFont = *logFont;
    return font;
}

HFONT CreateFontIndirectA(const LOGFONTA *logFont)
{
    if (!logFont)
        return nullptr;
    LOGFONTW wide{};
    LogFontAToW(*logFont, wide);
    return CreateFontIndirectW(&wide);
}

BOOL DeleteObject(HFONT font)
{
    if (!font)
        return 0;
    delete font;
    return 1;
}

HFONT SelectObject(HDC hdc, HFONT font)
{
    if (!hdc || !font)
        return nullptr;
    HFONT previous = hdc->selected ? hdc->selected : &hdc->defaultFont;
    hdc->selected = font == &hdc->defaultFont ? nullptr : font;
    return previous;
}

HFONT GetCurrentFont(HDC hdc)
{
    if (!hdc)
        return nullptr;
    return hdc->selected ? hdc->selected : &hdc->defaultFont;
}

int GetObjectW(HFONT font, int size, LOGFONTW *logFont)
{
    if (!font)
        return 0;
    if (!logFont)
        return static_cast<int>(sizeof(LOGFONTW));
    if (size < static_cast<int>(sizeof(LOGFONTW)))
        return 0;
    *logFont = font->logFont;
    return static_cast<int>(sizeof(LOGFONTW));
}

int GetObjectA(HFONT font, int size, LOGFONTA *logFont)
{
    if (!font)
        return 0;
    if (!logFont)
        return static_cast<int>(sizeof(LOGFONTA));
    if (size < static_cast<int>(sizeof(LOGFONTA)))
        return 0;
    LogFontWToA(font->logFont, *logFont);
    return static_cast<int>(sizeof(LOGFONTA));
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW *metrics)
{
    if (!metrics)
        return 0;
    ScreenContext screen(hdc);
    const LOGFONTW &logFont = selectedFont(*screen.dc).logFont;
    const GdiMappedFont mapped = MapLogFont(screen.dc, logFont);
    auto family = zvgdip::findFamily(mapped.family);
    const zvgdip::FontFace *face = family ? family->faceFor(mapped.style) : nullptr;
    if (!face)
        return 0;
    *metrics = metricsOf(*face, mapped, logFont);
    return 1;
}

int GetTextFaceW(HDC hdc, int count, WCHAR *faceNameOut)
{
    ScreenContext screen(hdc);
    const GdiMappedFont mapped = MapLogFont(screen.dc, selectedFont(*screen.dc).logFont);
    if (!faceNameOut)
        return static_cast<int>(mapped.family.size()) + 1;
    if (count <= 0)
        return 0;
    const qsizetype n = std::min<qsizetype>(mapped.family.size(), count - 1);
    for (qsizetype i = 0; i < n; ++i)
        faceNameOut[i] = static_cast<WCHAR>(mapped.family.at(i).unicode());
    faceNameOut[n] = 0;
    return static_cast<int>(n);
}

int EnumFontFamiliesExW(HDC hdc, const LOGFONTW *logFont, FONTENUMPROCW proc, LPARAM lParam, DWORD /*flags*/)
{
    if (!proc)
        return 0;
    const BYTE charset = logFont ? logFont->lfCharSet : DEFAULT_CHARSET;
    const QString only = logFont ? faceName(*logFont) : QString();
    int answer = 1;
    for (const QString &name : zvgdip::installedFamilyNames()) {
        if (!only.isEmpty() && name.compare(only, Qt::CaseInsensitive) != 0)
            continue;
        auto family = zvgdip::findFamily(name);
        const zvgdip::FontFace *face = family ? family->faceFor(FontStyleRegular) : nullptr;
        if (!face)
            continue;
        const BYTE faceCharset = face->symbolCharset ? SYMBOL_CHARSET : ANSI_CHARSET;
        if (charset != DEFAULT_CHARSET && charset != faceCharset)
            continue;
        LOGFONTW reported{};
        reported.lfHeight = -static_cast<LONG>(face->emHeight);
        reported.lfWeight = face->weightClass;
        reported.lfItalic = (face->style & FontStyleItalic) ? 1 : 0;
        reported.lfCharSet = faceCharset;
        reported.lfOutPrecision = OUT_TT_PRECIS;
        reported.lfQuality = PROOF_QUALITY;
        reported.lfPitchAndFamily = static_cast<BYTE>((face->pitchAndFamily & 0xF0) |
                                                      ((face->pitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH
                                                                                                 : FIXED_PITCH));
        setFaceName(reported, family->name);
        GdiMappedFont mapped;
        mapped.family = family->name;
        mapped.emPixels = face->emHeight;
        mapped.style = face->style;
        const TEXTMETRICW metrics = metricsOf(*face, mapped, reported);
        const bool trueType = (face->pitchAndFamily & TMPF_TRUETYPE) != 0;
        answer = proc(&reported, &metrics, trueType ? TRUETYPE_FONTTYPE : 0, lParam);
        if (answer == 0)
            break;
    }
    (void)hdc;
    return answer;
}

namespace {

// The selected font laid out as one typographic line at (x, y) in device pixels.
zvgdip::TextLayout layoutSelected(HDC hdc, double x, double y, const WCHAR *text, int length, LOGFONTW *used)
{
    ScreenContext screen(hdc);
    const LOGFONTW &logFont = selectedFont(*screen.dc).logFont;
    if (used)
        *used = logFont;
    const GdiMappedFont mapped = MapLogFont(screen.dc, logFont);
    auto family = zvgdip::findFamily(mapped.family);
    if (!family || !text || length < 0)
        return {};
    GpStringFormat format;
    format.flags = StringFormatFlagsNoWrap | StringFormatFlagsNoClip;
    format.trimming = StringTrimmingNone;
    format.typographic = true;
    return zvgdip::layoutText(QString::fromUtf16(text, length), *family, mapped.style, mapped.emPixels,
                              QRectF(x, y, 0, 0), &format);
}

} // namespace

BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR *text, int length, SIZE *size)
{
    if (!size || !text || length < 0)
        return 0;
    const zvgdip::TextLayout layout = layoutSelected(hdc, 0, 0, text, length, nullptr);
    if (!layout.face)
        return 0;
    double width = 0;
    for (const zvgdip::LaidChar &ch : layout.chars)
        width = std::max(width, ch.cell.right());
    const double scale = layout.emSize / layout.face->emHeight;
    size->cx = static_cast<LONG>(std::nearbyint(width));
    size->cy = static_cast<LONG>(std::nearbyint(layout.face->cellAscent * scale) +
                                 std::nearbyint(layout.face->cellDescent * scale));
    return 1;
}

QPainterPath TextOutPath(HDC hdc, double x, double y, const WCHAR *text, int length)
{
    LOGFONTW logFont{};
    const zvgdip::TextLayout layout = layoutSelected(hdc, x, y, text, length, &logFont);
    QPainterPath path = zvgdip::layoutOutline(layout);
    if (logFont.lfEscapement != 0) {
        // Escapement turns counter-clockwise on the screen, whose y axis points down.
        QTransform turn;
        turn.translate(x, y);
        turn.rotate(-logFont.lfEscapement / 10.0);
        turn.translate(-x, -y);
        path = turn.map(path);
    }
    return path;
}

void LogFontAToW(const LOGFONTA &from, LOGFONTW &to)
{
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    // The ANSI face name is read as Latin-1, the code page of the stored names.
    qsizetype length = 0;
    while (length < LF_FACESIZE && from.lfFaceName[length])
        ++length;
    setFaceName(to, QString::fromLatin1(from.lfFaceName, length));
}

void LogFontWToA(const LOGFONTW &from, LOGFONTA &to)
{
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    const QByteArray latin = faceName(from).toLatin1();
    std::fill(std::begin(to.lfFaceName), std::end(to.lfFaceName), CHAR(0));
    const qsizetype count = std::min<qsizetype>(latin.size(), LF_FACESIZE - 1);
    std::copy_n(latin.constData(), count, to.lfFaceName);
}
