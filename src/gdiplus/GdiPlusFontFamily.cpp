// Font families and the installed font collection of the flat interface.

#include "GdiPlusLifetime.h"
#include "GdiPlusTextImpl.h"

#include <new>

namespace {

// Implements font families as small heap handles over shared font data, plus one process-wide
// collection of installed names. Lookups by name, by generic alias and by cloning end in
// newFamily, which turns a missing lookup result into FontFamilyNotFound and a failed allocation
// into OutOfMemory. The caller owns each handle it receives and frees it with
// GdipDeleteFontFamily, while the collection itself is never freed. The metric getters share
// familyMetric, which picks the face for a style and reads one field from it.
QString fromWide(const WCHAR *text)
{
    if (!text)
        return {};
    qsizetype length = 0;
    while (text[length])
        ++length;
    return QString::fromUtf16(text, length);
}

// On failure out is left as it was, so callers that promise a null result must clear it first. The
// handle shares ownership of the data, so deleting one family leaves its clones usable.
Status newFamily(std::shared_ptr<const zvgdip::FontFamilyData> data, GpFontFamily **out)
{
    if (!data)
        return FontFamilyNotFound;
    auto *family = new (std::nothrow) GpFontFamily{std::move(data)};
    if (!family)
        return OutOfMemory;
    *out = family;
    return Ok;
}

Status genericFamily(const char *alias, GpFontFamily **out)
{
    if (!out)
        return InvalidParameter;
    *out = nullptr;
    return newFamily(zvgdip::genericFamily(alias), out);
}

using MetricField = UINT16 zvgdip::FontFace::*;

// The field is a pointer to member, so one body serves all four metric getters. A style without a
// face gives FontStyleNotFound and leaves value unwritten.
Status familyMetric(const GpFontFamily *family, INT style, UINT16 *value, MetricField field)
{
    if (!family || !family->data || !value)
        return InvalidParameter;
    const zvgdip::FontFace *face = family->data->faceFor(style);
    if (!face)
        return FontStyleNotFound;
    *value = face->*field;
    return Ok;
}

} // namespace

extern "C" {

Status GdipNewInstalledFontCollection(GpFontCollection **fontCollection)
{
    if (!fontCollection)
        return InvalidParameter;
    // As in GDI+, the installed collection is one object that callers never free. It is
    // made once and never changed afterwards, so all threads may read it.
    static GpFontCollection installed{zvgdip::installedFamilyNames()};
    *fontCollection = &installed;
    return Ok;
}

Status GdipGetFontCollectionFamilyCount(GpFontCollection *fontCollection, INT *numFound)
{
    if (!fontCollection || !numFound)
        return InvalidParameter;
    *numFound = static_cast<INT>(fontCollection->names.size());
    return Ok;
}

// Fills at most numSought slots with new families the caller must delete. Names that no longer
// resolve are skipped, so numFound can be below the family count; slots from numFound on are not
// written.
Status GdipGetFontCollectionFamilyList(GpFontCollection *fontCollection, INT numSought, GpFontFamily *gpfamilies[],
                                       INT *numFound)
{
    if (!fontCollection || !gpfamilies || !numFound || numSought <= 0)
        return InvalidParameter;
    INT found = 0;
    for (const QString &name : fontCollection->names) {
        if (found >= numSought)
            break;
        auto data = zvgdip::findFamily(name);
        if (!data)
            continue;
        auto *family = new (std::nothrow) GpFontFamily{std::move(data)};
        // The families made so far stay in the array, and numFound tells the caller how many to
        // free.
        if (!family) {
            *numFound = found;
            return OutOfMemory;
        }
        gpfamilies[found++] = family;
    }
    *numFound = found;
    return Ok;
}

// A collection acts only as a filter: the name must be listed in it, ignoring case and outer
// spaces, so " arial " matches "Arial". Without a collection the name goes straight to the lookup.
Status GdipCreateFontFamilyFromName(const WCHAR *name, GpFontCollection *fontCollection, GpFontFamily **fontFamily)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!name || !fontFamily)
        return InvalidParameter;
    *fontFamily = nullptr;
    const QString wanted = fromWide(name);
    if (fontCollection) {
        bool listed = false;
        for (const QString &entry : fontCollection->names)
            listed = listed || entry.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
        if (!listed)
            return FontFamilyNotFound;
    }
    return newFamily(zvgdip::findFamily(wanted), fontFamily);
}

Status GdipDeleteFontFamily(GpFontFamily *fontFamily)
{
    if (!fontFamily)
        return InvalidParameter;
    delete fontFamily;
    return Ok;
}

Status GdipCloneFontFamily(GpFontFamily *fontFamily, GpFontFamily **clonedFontFamily)
{
    if (!fontFamily || !clonedFontFamily)
        return InvalidParameter;
    return newFamily(fontFamily->data, clonedFontFamily);
}

Status GdipGetGenericFontFamilySansSerif(GpFontFamily **nativeFamily)
{
    return genericFamily("sans-serif", nativeFamily);
}

Status GdipGetGenericFontFamilySerif(GpFontFamily **nativeFamily)
{
    return genericFamily("serif", nativeFamily);
}

Status GdipGetGenericFontFamilyMonospace(GpFontFamily **nativeFamily)
{
    return genericFamily("monospace", nativeFamily);
}

Status GdipGetFamilyName(const GpFontFamily *family, WCHAR name[LF_FACESIZE], LANGID /*language*/)
{
    if (!family || !family->data || !name)
        return InvalidParameter;
    const QString &text = family->data->name;
    // One slot is kept for the terminator, so with LF_FACESIZE at 32 at most 31 UTF-16 units are
    // copied and longer names are cut.
    const qsizetype count = std::min<qsizetype>(text.size(), LF_FACESIZE - 1);
    for (qsizetype i = 0; i < count; ++i)
        name[i] = static_cast<WCHAR>(text.at(i).unicode());
    name[count] = 0;
    return Ok;
}

// The mask leaves the bold and italic bits as an index from 0 to 3. Bold with underline, 1 + 4 =
// 5, is therefore looked up as 1.
Status GdipIsStyleAvailable(const GpFontFamily *family, INT style, BOOL *isStyleAvailable)
{
    if (!family || !family->data || !isStyleAvailable)
        return InvalidParameter;
    *isStyleAvailable = family->data->faces[style & FontStyleBoldItalic] != nullptr;
    return Ok;
}

Status GdipGetEmHeight(const GpFontFamily *family, INT style, UINT16 *emHeight)
{
    return familyMetric(family, style, emHeight, &zvgdip::FontFace::emHeight);
}

Status GdipGetCellAscent(const GpFontFamily *family, INT style, UINT16 *cellAscent)
{
    return familyMetric(family, style, cellAscent, &zvgdip::FontFace::cellAscent);
}

Status GdipGetCellDescent(const GpFontFamily *family, INT style, UINT16 *cellDescent)
{
    return familyMetric(family, style, cellDescent, &zvgdip::FontFace::cellDescent);
}

Status GdipGetLineSpacing(const GpFontFamily *family, INT style, UINT16 *lineSpacing)
{
    return familyMetric(family, style, lineSpacing, &zvgdip::FontFace::lineSpacing);
}

} // extern "C"
