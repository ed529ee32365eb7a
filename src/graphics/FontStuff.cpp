#include "FontStuff.h"

#include "Basics.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace {

struct TFontLists
{
    QStringList Names;
    std::vector<TFontClassEntry> Classes;
};

// Built by whichever thread asks first; read-only afterwards.
std::mutex ListsMutex;
std::unique_ptr<TFontLists> Lists;

int EnumProc(const LOGFONTW *logFont, const TEXTMETRICW *metrics, DWORD /*fontType*/, LPARAM lParam)
{
    auto &lists = *reinterpret_cast<TFontLists *>(lParam);
    if (!logFont || !metrics || (metrics->tmPitchAndFamily & TMPF_TRUETYPE) == 0)
        return 1;
    const QString name = QString::fromUtf16(logFont->lfFaceName);
    if (name.isEmpty() || name.startsWith(QChar(0x40)))
        return 1;
    if (!lists.Names.isEmpty() && lists.Names.back().compare(name, Qt::CaseInsensitive) == 0)
        return 1;
    TFontClass cls = fcSymbol;
    if (metrics->tmCharSet != SYMBOL_CHARSET) {
        const int family = metrics->tmPitchAndFamily / 16;
        cls = family <= fcDecorative ? static_cast<TFontClass>(family) : fcDontCare;
    }
    lists.Names.append(name);
    lists.Classes.push_back(TFontClassEntry{name, cls});
    return 1;
}

const TFontLists &GetLists()
{
    const std::lock_guard lock(ListsMutex);
    if (!Lists) {
        auto lists = std::make_unique<TFontLists>();
        HDC dc = GetDC(nullptr);
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(dc, &lf, EnumProc, reinterpret_cast<LPARAM>(lists.get()), 0);
        ReleaseDC(nullptr, dc);
        const auto caseless = [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        };
        std::stable_sort(lists->Names.begin(), lists->Names.end(), caseless);
        std::stable_sort(lists->Classes.begin(), lists->Classes.end(),
                         [&](const TFontClassEntry &a, const TFontClassEntry &b) { return caseless(a.Name, b.Name); });
        Lists = std::move(lists);
    }
    return *Lists;
}

double PointSizeOf(const TFont &Font)
{
    if (Font.pointSizeF() > 0)
        return Font.pointSizeF();
    return Font.pixelSize() * 72.0 / ScreenPixelsPerInch();
}

} // namespace

const QStringList &TrueTypeFontNames()
{
    return GetLists().Names;
}

const std::vector<TFontClassEntry> &FontClassList()
{
    return GetLists().Classes;
}

void DoneFontStuff()
{
    const std::lock_guard lock(ListsMutex);
    Lists.reset();
}

void FillFontNamesByClass(std::vector<TFontClassEntry> &Strings, TFontClasses Classes, const QString &ExtraName)
{
    Strings.clear();
    for (const TFontClassEntry &entry : FontClassList())
        if (Classes.Contains(entry.Class) || entry.Name == ExtraName)
            Strings.push_back(entry);
}

TFontClass GetFontClassOf(const QString &Name)
{
    for (const TFontClassEntry &entry : FontClassList())
        if (entry.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return entry.Class;
    return fcDontCare;
}

int32_t FontHeight(const TFont &Font)
{
    if (Font.pixelSize() > 0)
        return -Font.pixelSize();
    return -RoundHalfEven(Font.pointSizeF() * ScreenPixelsPerInch() / 72.0);
}

void FontToLogFont(const TFont *Font, LOGFONTW &LogFont)
{
    if (!Font)
        return;
    LogFont = LOGFONTW{};
    LogFont.lfHeight = FontHeight(*Font);
    LogFont.lfWeight = Font->bold() ? FW_BOLD : FW_NORMAL;
    LogFont.lfItalic = Font->italic() ? 1 : 0;
    LogFont.lfUnderline = Font->underline() ? 1 : 0;
    LogFont.lfStrikeOut = Font->strikeOut() ? 1 : 0;
    LogFont.lfCharSet = DEFAULT_CHARSET;
    LogFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    LogFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    LogFont.lfQuality = PROOF_QUALITY;
    LogFont.lfPitchAndFamily = Font->fixedPitch() ? FIXED_PITCH : DEFAULT_PITCH;
    QString face = Font->family();
    if (face == QLatin1String("Default"))
        face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    face.truncate(LF_FACESIZE - 1);
    std::copy_n(reinterpret_cast<const WCHAR *>(face.utf16()), face.size(), LogFont.lfFaceName);
}

HFONT CreateRotatedFont(const TFont *Font, int32_t Angle)
{
    if (!Font)
        return nullptr;
    LOGFONTW lf{};
    FontToLogFont(Font, lf);
    lf.lfEscapement = Angle;
    lf.lfOrientation = Angle;
    return CreateFontIndirectW(&lf);
}

void SetFontHeightForScaling(TFont &Font, TCanvasScaling Scaling)
{
    const double size = PointSizeOf(Font);
    if (Scaling == cscMM10)
        Font.setPixelSize(std::abs(RoundHalfEven(size * 254.0 / 72.0)));
    else if (Scaling == cscMM100)
        Font.setPixelSize(std::abs(RoundHalfEven(size * 2540.0 / 72.0)));
}

void SetCanvasFont(QPainter &Canvas, const TFont &Font, TCanvasScaling Scaling)
{
    TFont font = Font;
    SetFontHeightForScaling(font, Scaling);
    Canvas.setFont(font);
}

void SetCanvasFontHiMetric(QPainter &Canvas, const TFont &Font)
{
    SetCanvasFont(Canvas, Font, cscMM100);
}
