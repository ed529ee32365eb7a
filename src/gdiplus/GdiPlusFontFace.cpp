// Font faces: found through fontconfig, read with FreeType in design units.
//
// Family data is immutable and shared. FreeType objects are not thread-safe, so every
// thread keeps its own library, faces and glyph caches (thread_local below).

#include "GdiPlusTextImpl.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <QHash>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zvgdip {

namespace {

// Fontconfig patterns, released on every path out.
struct FcPatternHolder
{
    // Holds one pattern and is built from a raw pointer in braces. Null is allowed, as the
    // creating calls return it on failure. A holder must not be copied, since both copies would
    // destroy the same pattern.
    FcPattern *p = nullptr;
    ~FcPatternHolder()
    {
        if (p)
            FcPatternDestroy(p);
    }
};
struct FcFontSetHolder
{
    FcFontSet *s = nullptr;
    ~FcFontSetHolder()
    {
        if (s)
            FcFontSetDestroy(s);
    }
};
struct FcObjectSetHolder
{
    FcObjectSet *o = nullptr;
    ~FcObjectSetHolder()
    {
        if (o)
            FcObjectSetDestroy(o);
    }
};

// Per-thread FreeType state: the library, open faces by file and index, and the glyph
// data already looked up, so that long texts read each glyph once.
struct ThreadFaces
{
    // One font file and index as this thread sees it. A null face records a file that could not be
    // opened, so it is not tried again. Glyph data is keyed by character and outlines by glyph
    // index, because two characters may share one outline.
    struct Open
    {
        FT_Face face = nullptr;
        std::unordered_map<char32_t, GlyphInfo> glyphs;
        std::unordered_map<unsigned, QPainterPath> outlines;
        // Read on first use: the face's kerning pairs by character.
        std::optional<std::vector<KernPair>> kerning;
    };
    FT_Library library = nullptr;
    // Nodes of a std::map do not move, so the Open pointers handed out stay valid while further
    // faces are added.
    std::map<std::pair<QByteArray, int>, Open> faces;

    ThreadFaces()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    // Faces go before the library: FT_Done_FreeType destroys the faces it still owns, and
    // releasing one after that would touch freed memory.
    ~ThreadFaces()
    {
        for (auto &entry : faces)
            if (entry.second.face)
                FT_Done_Face(entry.second.face);
        if (library)
            FT_Done_FreeType(library);
    }
    ThreadFaces(const ThreadFaces &) = delete;
    ThreadFaces &operator=(const ThreadFaces &) = delete;

    // The result belongs to the calling thread and must not be handed to another one, as neither
    // the FT_Face nor the caches are locked.
    Open *open(const QByteArray &file, int index)
    {
        auto key = std::make_pair(file, index);
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second.face ? &it->second : nullptr;
        Open entry;
        if (!library || FT_New_Face(library, file.constData(), index, &entry.face) != 0)
            entry.face = nullptr;
        auto &stored = faces.emplace(key, std::move(entry)).first->second;
        return stored.face ? &stored : nullptr;
    }
};

ThreadFaces &threadFaces()
{
    thread_local ThreadFaces state;
    return state;
}

// Fills the face once, while loadFamily still holds it alone; afterwards it is shared as const.
// All lengths are in design units. If the file cannot be opened, the fields keep their initial
// values.
void readMetrics(FontFace &face)
{
    ThreadFaces::Open *open = threadFaces().open(face.file, face.index);
    if (!open)
        return;
    FT_Face ft = open->face;
    face.emHeight = static_cast<UINT16>(ft->units_per_EM ? ft->units_per_EM : 2048);
    const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto *hhea = static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    int ascent = ft->ascender;
    int descent = -ft->descender;
    // Version 0xFFFF is how FreeType marks a missing OS/2 table. The Windows ascent and descent
    // are preferred, as GDI sizes its cells by them; if both are zero the general values stay.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    int spacing = ascent + descent;
    if (hhea) {
        // The hhea descender is normally negative, so subtracting it adds its length. With 1900,
        // -400 and a gap of 100 this gives 2400, which wins over a cell of 1900 + 400 = 2300.
        const int hheaSpacing = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
        spacing = std::max(spacing, hheaSpacing);
    }
    face.cellAscent = static_cast<UINT16>(std::clamp(ascent, 0, 65535));
    face.cellDescent = static_cast<UINT16>(std::clamp(descent, 0, 65535));
    face.lineSpacing = static_cast<UINT16>(std::clamp(spacing, 0, 65535));
    face.underlinePosition = ft->underline_position;
    face.underlineThickness = ft->underline_thickness > 0 ? ft->underline_thickness : face.emHeight / 20;
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        face.strikeoutPosition = os2->yStrikeoutPosition;
        face.strikeoutThickness = os2->yStrikeoutSize;
    } else {
        face.strikeoutPosition = face.cellAscent / 3;
        face.strikeoutThickness = face.underlineThickness;
    }
    face.maxCharWidth = static_cast<int>(ft->max_advance_width);
    face.avgCharWidth = face.maxCharWidth / 2;
    if (os2 && os2->version != 0xFFFF) {
        if (os2->xAvgCharWidth > 0)
            face.avgCharWidth = os2->xAvgCharWidth;
        face.weightClass = os2->usWeightClass;
    }
    for (int i = 0; i < ft->num_charmaps; ++i)
        if (ft->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
            face.symbolCharset = true;

    // GDI's pitch-and-family byte: the family class in the high nibble, TrueType (4) and
    // "variable pitch" (1, set for proportional fonts) in the low one.
    BYTE family = 0x00;
    if (FT_IS_FIXED_WIDTH(ft)) {
        family = 0x30; // modern
    } else if (os2 && os2->version != 0xFFFF) {
        // The class is the high byte: 0x0805 gives 8, swiss. PANOSE families 3 to 5 are tested
        // first and so override a swiss or roman class, while PANOSE 2 counts only when none of
        // the listed classes matched.
        const int cls = (os2->sFamilyClass >> 8) & 0xFF;
        const int panoseFamily = os2->panose[0];
        if (panoseFamily == 3 || cls == 10)
            family = 0x40; // script
        else if (panoseFamily == 4 || panoseFamily == 5 || cls == 9 || cls == 12)
            family = 0x50; // decorative
        else if (cls == 8)
            family = 0x20; // swiss
        else if (cls >= 1 && cls <= 7)
            family = 0x10; // roman
        else if (panoseFamily == 2)
            family = os2->panose[1] >= 11 && os2->panose[1] <= 13 ? 0x20 : 0x10; // sans serif styles
    }
    // Every SFNT font counts, including OpenType files with CFF outlines. A proportional swiss
    // face thus ends as 0x20 | 0x04 | 0x01 = 0x25.
    const bool trueType = FT_IS_SFNT(ft) != 0;
    face.pitchAndFamily = static_cast<BYTE>(family | (trueType ? 0x04 : 0x00) | (FT_IS_FIXED_WIDTH(ft) ? 0x00 : 0x01));
}

// The result, 0 to 3, is the index into FontFamilyData::faces. The defaults stand when a pattern
// lacks a property, so such a face counts as upright regular; oblique counts as italic and
// demibold as bold.
int styleOf(FcPattern *pattern)
{
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    int style = 0;
    if (weight >= FC_WEIGHT_DEMIBOLD)
        style |= FontStyleBold;
    if (slant != FC_SLANT_ROMAN)
        style |= FontStyleItalic;
    return style;
}

// How close a face's weight is to plain regular or bold; picks Book over ExtraLight.
int weightDistance(FcPattern *pattern, int style)
{
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    int width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(pattern, FC_WIDTH, 0, &width);
    const int target = (style & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    // Width weighs four times as much as weight. In fontconfig's numbers Book is 5 away from
    // Regular and ExtraLight 40, while a condensed face of regular weight is 25 * 4 = 100 away and
    // loses to both.
    return std::abs(weight - target) + std::abs(width - FC_WIDTH_NORMAL) * 4;
}

// Lists the installed fonts that carry this family name, without fontconfig's substitution, so an
// unknown name gives null instead of a similar family. Of the faces sharing a style, the one with
// the smallest weightDistance is kept.
std::shared_ptr<const FontFamilyData> loadFamily(const QString &name)
{
    FcPatternHolder pattern{FcPatternCreate()};
    if (!pattern.p)
        return nullptr;
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    FcObjectSetHolder objects{FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr)};
    FcFontSetHolder set{FcFontList(nullptr, pattern.p, objects.o)};
    if (!set.s || set.s->nfont == 0)
        return nullptr;

    auto data = std::make_shared<FontFamilyData>();
    std::array<int, 4> best{};
    best.fill(1 << 30);
    for (int i = 0; i < set.s->nfont; ++i) {
        FcPattern *font = set.s->fonts[i];
        FcChar8 *file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // The family's own spelling: the first name that matches the one asked for.
        if (data->name.isEmpty()) {
            FcChar8 *familyName = nullptr;
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &familyName) == FcResultMatch; ++n) {
                const QString candidate = QString::fromUtf8(reinterpret_cast<const char *>(familyName));
                if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
                    data->name = candidate;
                    break;
                }
            }
        }
        const int style = styleOf(font);
        const int distance = weightDistance(font, style);
        if (distance >= best[style])
            continue;
        best[style] = distance;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        auto face = std::make_shared<FontFace>();
        face->file = QByteArray(reinterpret_cast<const char *>(file));
        face->index = index;
        face->style = style;
        readMetrics(*face);
        data->faces[style] = std::move(face);
    }
    if (data->name.isEmpty())
        data->name = name;
    if (std::none_of(data->faces.begin(), data->faces.end(), [](const auto &f) { return f != nullptr; }))
        return nullptr;
    return data;
}

// Layouts name the Windows core fonts; the Liberation families have their exact advance
// widths, so text measures and breaks as it was designed. Any other missing family stays
// missing, so callers' own fallbacks decide.
std::shared_ptr<const FontFamilyData> loadMetricSubstitute(const QString &name)
{
    static constexpr std::pair<const char *, const char *> substitutes[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    };
    for (const auto &[windowsName, substitute] : substitutes) {
        if (name.compare(QLatin1String(windowsName), Qt::CaseInsensitive) != 0)
            continue;
        auto found = loadFamily(QString::fromLatin1(substitute));
        if (!found)
            return nullptr;
        // The loaded family is const, so it is copied to take the name from the table; the faces
        // are shared between both. Fonts made from it therefore report Arial, for instance, while
        // their files are Liberation Sans.
        auto renamed = std::make_shared<FontFamilyData>(*found);
        renamed->name = QString::fromLatin1(windowsName);
        return renamed;
    }
    return nullptr;
}

// Families already looked up, by lower-case name (absent ones as null). Guarded by
// familyCacheMutex: every drawing thread creates families.
std::mutex familyCacheMutex;
QHash<QString, std::shared_ptr<const FontFamilyData>> &familyCache()
{
    static QHash<QString, std::shared_ptr<const FontFamilyData>> cache;
    return cache;
}

} // namespace

const FontFace *FontFamilyData::faceFor(int style) const
{
    const int wanted = style & FontStyleBoldItalic;
    if (faces[wanted])
        return faces[wanted].get();
    // Nearest face: the regular one, from which the missing style is made up, else the
    // closest the family has.
    static constexpr int order[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 0, 3, 1}, {3, 1, 2, 0}};
    // Each row is tried from left to right. For bold italic the row 3, 1, 2, 0 takes a bold face
    // before an italic one and the regular face last.
    for (int candidate : order[wanted])
        if (faces[candidate])
            return faces[candidate].get();
    return nullptr;
}

// Looks in the cache first, then among the installed families, then among the metric substitutes.
// Names are trimmed and put in lower case for the key, so "ARIAL" and "Arial" share one entry.
std::shared_ptr<const FontFamilyData> findFamily(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    const QString key = trimmed.toLower();
    {
        std::lock_guard lock(familyCacheMutex);
        auto it = familyCache().constFind(key);
        if (it != familyCache().constEnd())
            return it.value();
    }
    auto data = loadFamily(trimmed);
    if (!data)
        data = loadMetricSubstitute(trimmed);
    std::lock_guard lock(familyCacheMutex);
    // A null result is stored too. A font installed while the process runs is therefore not found
    // under a name that was already asked for and missing.
    familyCache().insert(key, data);
    return data;
}

namespace {

// The family each generic alias stands for, asked of fontconfig once: like the families
// themselves it stays for the process, and every font object made without a family of its own
// (every text field made or copied) asks for it. Guarded by familyCacheMutex.
std::map<std::string, std::shared_ptr<const FontFamilyData>> &genericFamilyCache()
{
    static std::map<std::string, std::shared_ptr<const FontFamilyData>> cache;
    return cache;
}

// Fontconfig picks the closest installed font for the alias, and only its family name is taken on.
// Going through findFamily lets the alias and the plain name use the same cache.
std::shared_ptr<const FontFamilyData> matchGenericFamily(const char *alias)
{
    FcPatternHolder pattern{FcNameParse(reinterpret_cast<const FcChar8 *>(alias))};
    if (!pattern.p)
        return nullptr;
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.p, FcMatchPattern);
    FcDefaultSubstitute(pattern.p);
    FcResult result = FcResultNoMatch;
    FcPatternHolder match{FcFontMatch(nullptr, pattern.p, &result)};
    if (!match.p)
        return nullptr;
    FcChar8 *familyName = nullptr;
    if (FcPatternGetString(match.p, FC_FAMILY, 0, &familyName) != FcResultMatch)
        return nullptr;
    return findFamily(QString::fromUtf8(reinterpret_cast<const char *>(familyName)));
}

} // namespace

std::shared_ptr<const FontFamilyData> genericFamily(const char *alias)
{
    if (!alias)
        return nullptr;
    {
        std::lock_guard lock(familyCacheMutex);
        const auto found = genericFamilyCache().find(alias);
        if (found != genericFamilyCache().end())
            return found->second;
    }
    // The lock must be released before this call: it reaches findFamily, which takes the same
    // mutex, and a std::mutex cannot be locked twice by one thread.
    std::shared_ptr<const FontFamilyData> family = matchGenericFamily(alias);
    // A family that could not be found is asked for again next time.
    if (family) {
        std::lock_guard lock(familyCacheMutex);
        genericFamilyCache().emplace(alias, family);
    }
    return family;
}

std::vector<QString> installedFamilyNames()
{
    FcPatternHolder pattern{FcPatternCreate()};
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    FcObjectSetHolder objects{FcObjectSetBuild(FC_FAMILY, nullptr)};
    FcFontSetHolder set{FcFontList(nullptr, pattern.p, objects.o)};
    std::vector<QString> names;
    if (!set.s)
        return names;
    for (int i = 0; i < set.s->nfont; ++i) {
        FcChar8 *familyName = nullptr;
        if (FcPatternGetString(set.s->fonts[i], FC_FAMILY, 0, &familyName) == FcResultMatch)
            names.push_back(QString::fromUtf8(reinterpret_cast<const char *>(familyName)));
    }
    // std::unique removes only neighbours, so the sort has to use the same case-blind comparison
    // to bring names such as "Arial" and "ARIAL" together.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                names.end());
    return names;
}

// Finds the glyph index and the advance in design units and keeps them for this thread. Glyph 0
// means the face lacks the character; its advance is still read, since the missing-glyph box takes
// up room as well.
GlyphInfo glyphFor(const FontFace &face, char32_t ch)
{
    ThreadFaces::Open *open = threadFaces().open(face.file, face.index);
    if (!open)
        return {};
    auto it = open->glyphs.find(ch);
    if (it != open->glyphs.end())
        return it->second;
    GlyphInfo info;
    info.glyph = FT_Get_Char_Index(open->face, ch);
    // Symbol fonts keep their characters from U+F000 up, so "A" (0x41) is tried again as 0xF041.
    if (info.glyph == 0 && face.symbolCharset && ch < 0x100)
        info.glyph = FT_Get_Char_Index(open->face, 0xF000 + ch);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(open->face, info.glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) == 0)
        info.advance = static_cast<double>(advance);
    open->glyphs.emplace(ch, info);
    return info;
}

double glyphAdvance(const FontFace &face, unsigned glyph)
{
    ThreadFaces::Open *open = threadFaces().open(face.file, face.index);
    FT_Fixed advance = 0;
    if (!open || FT_Get_Advance(open->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0)
        return 0;
    return static_cast<double>(advance);
}

// Asks fontconfig for a sans serif font that covers the character and then takes that family's
// face nearest to the style. Null means no face was found that shows it.
const FontFace *fallbackFace(char32_t ch, int style)
{
    // Answers per thread, by character and style; the faces live in the family cache,
    // which never lets go of a family.
    thread_local std::unordered_map<uint64_t, const FontFace *> known;
    // The style sits above the 32 bits of the character: bold italic (3) and U+0041 give
    // 0x300000041.
    const uint64_t key = (uint64_t(style & FontStyleBoldItalic) << 32) | ch;
    auto it = known.find(key);
    if (it != known.end())
        return it->second;
    const FontFace *found = nullptr;
    FcPatternHolder pattern{FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"))};
    FcCharSet *chars = FcCharSetCreate();
    if (pattern.p && chars) {
        FcCharSetAddChar(chars, ch);
        FcPatternAddCharSet(pattern.p, FC_CHARSET, chars);
        FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern.p, FcMatchPattern);
        FcDefaultSubstitute(pattern.p);
        FcResult result = FcResultNoMatch;
        FcPatternHolder match{FcFontMatch(nullptr, pattern.p, &result)};
        FcChar8 *familyName = nullptr;
        if (match.p && FcPatternGetString(match.p, FC_FAMILY, 0, &familyName) == FcResultMatch) {
            auto family = findFamily(QString::fromUtf8(reinterpret_cast<const char *>(familyName)));
            const FontFace *face = family ? family->faceFor(style) : nullptr;
            // FcFontMatch returns its best font even if none has the character, and faceFor may
            // pick another file of the family, so the glyph is checked in the face itself.
            if (face && glyphFor(*face, ch).glyph != 0)
                found = face;
        }
    }
    if (chars)
        FcCharSetDestroy(chars);
    known.emplace(key, found);
    return found;
}

namespace {

struct OutlineSink
{
    QPainterPath path;
    bool open = false;
};

// FreeType reports where a contour begins but not where it ends, so each start closes the one
// before and glyphOutline closes the last. Returning 0 lets the walk go on; any other value would
// stop it.
int moveTo(const FT_Vector *to, void *user)
{
    auto *sink = static_cast<OutlineSink *>(user);
    if (sink->open)
        sink->path.closeSubpath();
    // FreeType's y grows upwards and Qt's downwards, so y is negated in all four callbacks: (100,
    // 700) becomes (100, -700).
    sink->path.moveTo(to->x, -to->y);
    sink->open = true;
    return 0;
}

int lineTo(const FT_Vector *to, void *user)
{
    static_cast<OutlineSink *>(user)->path.lineTo(to->x, -to->y);
    return 0;
}

int conicTo(const FT_Vector *control, const FT_Vector *to, void *user)
{
    static_cast<OutlineSink *>(user)->path.quadTo(control->x, -control->y, to->x, -to->y);
    return 0;
}

int cubicTo(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user)
{
    static_cast<OutlineSink *>(user)->path.cubicTo(c1->x, -c1->y, c2->x, -c2->y, to->x, -to->y);
    return 0;
}

} // namespace

QPainterPath glyphOutline(const FontFace &face, unsigned glyph)
{
    ThreadFaces::Open *open = threadFaces().open(face.file, face.index);
    if (!open)
        return {};
    auto it = open->outlines.find(glyph);
    if (it != open->outlines.end())
        return it->second;
    OutlineSink sink;
    if (FT_Load_Glyph(open->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        open->face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Funcs funcs{};
        funcs.move_to = moveTo;
        funcs.line_to = lineTo;
        funcs.conic_to = conicTo;
        funcs.cubic_to = cubicTo;
        FT_Outline_Decompose(&open->face->glyph->outline, &funcs, &sink);
        if (sink.open)
            sink.path.closeSubpath();
    }
    // Nonzero winding is the rule TrueType outlines are drawn for; with Qt's default odd-even rule
    // overlapping contours would leave holes.
    sink.path.setFillRule(Qt::WindingFill);
    open->outlines.emplace(glyph, sink.path);
    return sink.path;
}

// Hands out the points as the font stores them, y upwards, with curve control points marked rather
// than joined into curves. True with no points covers glyphs that draw nothing, such as a space,
// and those not stored as outlines; false means the face or glyph could not be loaded.
bool glyphNativeOutline(const FontFace &face, unsigned glyph, NativeOutline &outline)
{
    outline = {};
    ThreadFaces::Open *open = threadFaces().open(face.file, face.index);
    if (!open ||
        FT_Load_Glyph(open->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    if (open->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return true;
    // This refers to FreeType's glyph slot, which the next FT_Load_Glyph on the face overwrites,
    // so everything needed is copied out here.
    const FT_Outline &ft = open->face->glyph->outline;
    outline.points.reserve(static_cast<size_t>(std::max<short>(ft.n_points, 0)));
    for (int i = 0; i < ft.n_points; ++i) {
        outline.points.emplace_back(ft.points[i].x, ft.points[i].y);
        const int tag = FT_CURVE_TAG(ft.tags[i]);
        outline.kinds.push_back(tag == FT_CURVE_TAG_ON      ? NativeOutline::OnCurve
                                : tag == FT_CURVE_TAG_CUBIC ? NativeOutline::Cubic
                                                            : NativeOutline::Quadratic);
    }
    int previous = -1;
    for (int c = 0; c < ft.n_contours; ++c) {
        const int end = ft.contours[c];
        // A damaged font may list contour ends out of order or past the points.
        if (end <= previous || end >= ft.n_points)
            break;
        // Each end is the index of the contour's last point: 3 and 7 mean points 0 to 3 and 4 to
        // 7.
        outline.contourEnds.push_back(end);
        previous = end;
    }
    return true;
}

namespace {

// Font tables are big-endian: bytes 0x01 and 0x2C give 300, whatever the byte order of the
// machine.
uint16_t be16(const unsigned char *p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

} // namespace

namespace {

std::vector<KernPair> readKerningPairs(ThreadFaces::Open *open)
{
    std::vector<KernPair> pairs;
    constexpr FT_ULong kernTag = FT_MAKE_TAG('k', 'e', 'r', 'n');
    FT_ULong length = 0;
    // With a null buffer and length 0 FreeType only reports the table's size. The version and the
    // sub-table count take 4 bytes, so anything shorter is skipped.
    if (FT_Load_Sfnt_Table(open->face, kernTag, 0, nullptr, &length) != 0 || length < 4)
        return pairs;
    std::vector<unsigned char> table(length);
    if (FT_Load_Sfnt_Table(open->face, kernTag, 0, table.data(), &length) != 0)
        return pairs;
    // Only the Windows form (version 0 with 16-bit sub-table headers) is read.
    if (be16(table.data()) != 0)
        return pairs;

    // Glyphs back to the characters that show them.
    std::unordered_multimap<unsigned, char16_t> chars;
    // A glyph index of 0 ends FreeType's walk. Characters beyond U+FFFF are left out, as the map
    // holds 16-bit characters.
    FT_UInt gindex = 0;
    for (FT_ULong ch = FT_Get_First_Char(open->face, &gindex); gindex != 0;
         ch = FT_Get_Next_Char(open->face, ch, &gindex))
        if (ch <= 0xFFFF)
            chars.emplace(gindex, static_cast<char16_t>(ch));

    const size_t count = be16(table.data() + 2);
    size_t offset = 4;
    for (size_t t = 0; t < count && offset + 6 <= length; ++t) {
        const unsigned char *sub = table.data() + offset;
        const size_t subLength = be16(sub + 2);
        const uint16_t coverage = be16(sub + 4);
        // A lone sub-table may hold more pairs than its 16-bit length can count; it ends
        // with the table then.
        const size_t subEnd =
            count == 1 ? size_t(length) : std::min<size_t>(length, offset + std::max<size_t>(subLength, 6));
        // Format 0, horizontal, kerning values (not minimums), along the line.
        const bool usable = (coverage >> 8) == 0 && (coverage & 0x07) == 0x01;
        if (usable && offset + 14 <= subEnd) {
            // Pairs begin after 14 bytes: the 6-byte header and four 16-bit fields, of which the
            // first is the pair count. Each pair takes 6 bytes, and one that would run past subEnd
            // ends the loop, whatever count the table claims.
            const size_t n = be16(sub + 6);
            for (size_t i = 0; i < n && offset + 14 + (i + 1) * 6 <= subEnd; ++i) {
                const unsigned char *pair = sub + 14 + i * 6;
                const unsigned left = be16(pair);
                const unsigned right = be16(pair + 2);
                // The value is signed: 0xFFCE is -50 and moves the right glyph closer.
                const int amount = static_cast<int16_t>(be16(pair + 4));
                const auto lefts = chars.equal_range(left);
                for (auto l = lefts.first; l != lefts.second; ++l) {
                    // Several characters can show the same glyph, so one glyph pair becomes a pair
                    // for every combination; two left and three right characters give six entries.
                    const auto rights = chars.equal_range(right);
                    for (auto r = rights.first; r != rights.second; ++r)
                        pairs.push_back({l->second, r->second, amount});
                }
            }
        }
        // A zero length would read the same sub-table again on the next round.
        if (subLength == 0)
            break;
        offset += subLength;
    }
    return pairs;
}

} // namespace

std::vector<KernPair> kerningPairs(const FontFace &face)
{
    ThreadFaces::Open *open = threadFaces().open(face.file, face.index);
    if (!open)
        return {};
    // The optional tells a table not read yet from one that holds no pairs, so a face without
    // kerning is read once per thread.
    if (!open->kerning)
        open->kerning = readKerningPairs(open);
    return *open->kerning;
}

// Pixels in one unit: a point at 96 dpi is 96 / 72, about 1.33. Display units count as one pixel
// here, so callers that serve printers work out that case themselves.
double unitToPixels(Unit unit, double dpi)
{
    switch (unit) {
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return dpi / 25.4;
    case UnitWorld:
    case UnitDisplay:
    case UnitPixel:
    default:
        return 1.0;
    }
}

} // namespace zvgdip
