#include "FontStuff.h"

#include "Basics.h"

#include <QFontDatabase>
#include <QPainter>

#include <fontconfig/fontconfig.h>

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

namespace {

// The style name in German when the font has one, else its first.
QString FaceStyleName(FcPattern *Font)
{
    FcChar8 *style = nullptr;
    QString first;
    for (int i = 0; FcPatternGetString(Font, FC_STYLE, i, &style) == FcResultMatch; ++i) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(style));
        if (i == 0)
            first = name;
        FcChar8 *lang = nullptr;
        if (FcPatternGetString(Font, FC_STYLELANG, i, &lang) == FcResultMatch &&
            QString::fromUtf8(reinterpret_cast<const char *>(lang)).startsWith(QLatin1String("de")))
            return name;
    }
    return first;
}

int FaceCode(FcPattern *Font)
{
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(Font, FC_SLANT, 0, &slant);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(Font, FC_WEIGHT, 0, &weight);
    return (slant != FC_SLANT_ROMAN ? 1 : 0) + (FcWeightToOpenType(weight) > 400 ? 2 : 0);
}

} // namespace

namespace {

std::vector<TFontFaceEntry> ListedFaces(const QByteArray &Family)
{
    std::vector<TFontFaceEntry> faces;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_STYLE, FC_STYLELANG, FC_SLANT, FC_WEIGHT, nullptr);
    FcFontSet *fonts = nullptr;
    if (pattern && objects) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(Family.constData()));
        fonts = FcFontList(FcConfigGetCurrent(), pattern, objects);
    }
    if (pattern)
        FcPatternDestroy(pattern);
    if (objects)
        FcObjectSetDestroy(objects);
    if (!fonts)
        return faces;
    for (int i = 0; i < fonts->nfont; ++i) {
        const QString name = FaceStyleName(fonts->fonts[i]);
        if (name.isEmpty() ||
            std::any_of(faces.begin(), faces.end(), [&](const TFontFaceEntry &f) { return f.Name == name; }))
            continue;
        faces.push_back({name, FaceCode(fonts->fonts[i])});
    }
    FcFontSetDestroy(fonts);
    return faces;
}

// The family the font configuration draws for a pattern of Family (empty: none named).
QByteArray MatchedFamily(const QByteArray &Family)
{
    QByteArray result;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return result;
    if (!Family.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(Family.constData()));
    FcConfigSubstitute(FcConfigGetCurrent(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(FcConfigGetCurrent(), pattern, &res)) {
        FcChar8 *family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            result = reinterpret_cast<const char *>(family);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// The family drawn for a name the configuration has no font of ("Arial" is drawn in a
// metric-compatible face); empty when it only falls back to its general default.
QByteArray SubstituteFamily(const QByteArray &Family)
{
    const QByteArray substitute = MatchedFamily(Family);
    if (substitute.compare(Family, Qt::CaseInsensitive) == 0 || substitute == MatchedFamily({}))
        return {};
    return substitute;
}

} // namespace

std::vector<TFontFaceEntry> FontFaceList(const QString &Family)
{
    const QByteArray family = Family.trimmed().toUtf8();
    if (family.isEmpty())
        return {};
    std::vector<TFontFaceEntry> faces = ListedFaces(family);
    if (faces.empty())
        if (const QByteArray substitute = SubstituteFamily(family); !substitute.isEmpty())
            faces = ListedFaces(substitute);
    std::stable_sort(faces.begin(), faces.end(),
                     [](const TFontFaceEntry &a, const TFontFaceEntry &b) { return a.Code < b.Code; });
    return faces;
}

QString DrawnFontFamily(const QString &Name)
{
    const QString name = Name.trimmed();
    const auto listed = [](const QString &Family) {
        for (const QString &entry : TrueTypeFontNames())
            if (entry.compare(Family, Qt::CaseInsensitive) == 0)
                return entry;
        return QString();
    };
    if (name.isEmpty())
        return {};
    if (QString own = listed(name); !own.isEmpty())
        return own;
    const QByteArray substitute = SubstituteFamily(name.toUtf8());
    return substitute.isEmpty() ? QString() : listed(QString::fromUtf8(substitute));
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
