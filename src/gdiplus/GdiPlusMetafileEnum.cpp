/*
 * Lets a caller's callback see a metafile's records one at a time and choose which of them to
 * play. The exported enumerate functions turn their points and rectangles into Qt or float ones
 * and start the same placement code as DrawImage, giving it a records function from HandingOut
 * instead of the normal player. That function makes one player, puts itself on the thread's
 * Running list and walks the records through the callback. GdipPlayMetafileRecord, called from
 * inside the callback, finds the entry by image pointer, rebuilds the record's bytes and plays
 * them through that player. It therefore works only during the enumeration and on the same thread.
 */
#include "GdiPlusImageImpl.h"
#include "GdiPlusMetafilePlayer.h"

#include <new>
#include <vector>

namespace {

// An enumeration running on this thread: the records its callback plays go through its player.
struct MetafileEnumeration
{
    // The key that RunningFor looks up: compared by address, so a play call must name the very
    // object being enumerated.
    const GpImage *Image = nullptr;
    // Not owned: it points to a local of the function HandingOut returns, which outlives this
    // entry's place on the list.
    gdip::mf::Player *Player = nullptr;
    // A played record ended playing (the end record, a record too short for its type): later
    // ones draw nothing, as DrawImage draws nothing after it.
    bool Ended = false;
};

// Innermost last: a callback may enumerate another metafile, or the same one again.
thread_local std::vector<MetafileEnumeration *> Running;

// Ties the list entry to a C++ scope, so it is removed on an exception too. The destructor pops
// the last entry without looking at it, so scopes must end in reverse order of their creation; a
// copy would pop twice and is forbidden.
class RunningScope
{
public:
    // Stores the address, so the enumeration must outlive the scope. If push_back throws, the
    // destructor does not run and nothing is popped.
    explicit RunningScope(MetafileEnumeration &enumeration) { Running.push_back(&enumeration); }
    ~RunningScope() { Running.pop_back(); }
    RunningScope(const RunningScope &) = delete;
    RunningScope &operator=(const RunningScope &) = delete;
};

// Searches from the back: when a callback enumerates the same image again, the inner enumeration's
// player gets the records until that one ends, then the outer one is found again.
MetafileEnumeration *RunningFor(const GpImage *image)
{
    for (auto it = Running.rbegin(); it != Running.rend(); ++it)
        if ((*it)->Image == image)
            return *it;
    return nullptr;
}

// Hands one record to the callback: its type and the data after its type and size fields.
bool HandOut(const gdip::mf::Record &r, bool emf, EnumerateMetafileProc callback, void *callbackData)
{
    // An enhanced record starts with a 4-byte type and a 4-byte size, a Windows one with a 4-byte
    // size and a 2-byte type. An enhanced record of 20 bytes thus hands out 12. The record must be
    // at least this long, or the unsigned subtraction below wraps.
    const size_t head = emf ? 8 : 6;
    // The Windows type is marked as such, so that one enum carries both kinds and Rebuilt can tell
    // them apart later.
    const EmfPlusRecordType type = emf ? EmfPlusRecordType(r.U32(0)) : GDIP_WMF_RECORD_TO_EMFPLUS(r.U16(4));
    const UINT size = UINT(r.Size - head);
    // The flags are 0 for both kinds, and a record without data gives a null pointer. A zero
    // return from the callback becomes false, the visitor's answer to the walk.
    return callback(type, 0, size, size ? r.Data + head : nullptr, callbackData) != 0;
}

// The whole record again from what a callback was handed.
QByteArray Rebuilt(EmfPlusRecordType type, UINT dataSize, const BYTE *data)
{
    // The inverse of HandOut: it puts back the header that was cut off, in the layout of the
    // record's kind.
    QByteArray bytes;
    // Writes the lowest byte first whatever the host's byte order: 14 in 4 bytes becomes 0E 00 00
    // 00.
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    if (GDIP_IS_WMF_RECORDTYPE(type)) {
        // Rounded up to whole words, matching the padding byte below. 5 data bytes give (6 + 5 +
        // 1) / 2 = 6 words, that is 6 of header, 5 of data and 1 of padding; 4 give 5 words and no
        // padding.
        put((6u + dataSize + 1u) / 2u, 4); // size in words
        // The mask takes off the mark that HandOut's conversion added.
        put(uint32_t(type) & 0xFFFF, 2);
    } else {
        put(uint32_t(type), 4);
        // Here the size is in bytes and counts the 8 bytes of type and size: 12 data bytes give
        // 20.
        put(8u + dataSize, 4);
    }
    // The data may be null only with a size of 0; GdipPlayMetafileRecord turns other cases away
    // first.
    bytes.append(reinterpret_cast<const char *>(data), qsizetype(dataSize));
    if (GDIP_IS_WMF_RECORDTYPE(type) && dataSize % 2)
        bytes.append('\0');
    return bytes;
}

// The returned function captures its pointers by value and runs later, inside the drawing call, so
// the image and the callback's data must live until that call returns.
gdip::MetafileRecordsTo HandingOut(const GpImage *image, EnumerateMetafileProc callback, void *callbackData)
{
    return [=](GpGraphics &graphics, const GpMetafileData &metafile, const QTransform &frameToWorld) {
        try {
            // Relies on the order of the enum: both Windows types come before MetafileTypeEmf, the
            // EMF+ types after it.
            const bool emf = metafile.Header.Type >= MetafileTypeEmf;
            const size_t objects =
                emf ? metafile.Header.EmfHeader.nHandles : metafile.Header.WmfHeader.mtNoObjects;
            // One player for the whole walk, so that selected objects, mapping and clipping carry
            // over from one played record to the next. Its destructor puts back the graphics state
            // it found, which also lets an enumeration nest on the same graphics. Declared before
            // the list entry, it is destroyed after it.
            gdip::mf::Player player(graphics, metafile, frameToWorld, objects);
            MetafileEnumeration enumeration{image, &player};
            RunningScope running(enumeration);
            const auto visit = [&](const gdip::mf::Record &r) {
                return HandOut(r, emf, callback, callbackData);
            };
            if (emf)
                gdip::mf::ForEachEmfRecord(metafile, visit);
            else
                gdip::mf::ForEachWmfRecord(metafile, visit);
        } catch (const std::bad_alloc &) {
            // By now unwinding has taken the entry off the list and restored the graphics state.
            return OutOfMemory;
        }
        // Also the result when the callback asked to stop early.
        return Ok;
    };
}

bool CanEnumerate(GpGraphics *graphics, const GpMetafile *metafile, EnumerateMetafileProc callback)
{
    // The pointers are tested before metafile->Metafile is read. The callback is required because
    // HandOut calls it without a check.
    return graphics && metafile && metafile->Metafile && callback;
}

QRectF ToQRect(const GpRectF &r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

QRectF ToQRect(const GpRect &r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

// An empty src means the whole picture; otherwise srcUnit is the unit of src.
Status EnumerateAt(GpGraphics *graphics, const GpMetafile *metafile, QPointF at,
                   const std::optional<QRectF> &src, Unit srcUnit, EnumerateMetafileProc callback,
                   void *callbackData)
{
    if (!CanEnumerate(graphics, metafile, callback))
        return InvalidParameter;
    // The cast is needed because the drawing functions take a non-const image.
    return gdip::DrawMetafileAt(graphics, const_cast<GpMetafile *>(metafile), at, src, srcUnit,
                                HandingOut(metafile, callback, callbackData));
}

Status EnumerateIn(GpGraphics *graphics, const GpMetafile *metafile, const QRectF &dst,
                   const std::optional<QRectF> &src, Unit srcUnit, EnumerateMetafileProc callback,
                   void *callbackData)
{
    if (!CanEnumerate(graphics, metafile, callback))
        return InvalidParameter;
    return gdip::DrawMetafileIn(graphics, const_cast<GpMetafile *>(metafile), dst, src, srcUnit,
                                HandingOut(metafile, callback, callbackData));
}

Status EnumerateOnto(GpGraphics *graphics, const GpMetafile *metafile, const GpPointF *points, INT count,
                     const std::optional<QRectF> &src, Unit srcUnit, EnumerateMetafileProc callback,
                     void *callbackData)
{
    if (!CanEnumerate(graphics, metafile, callback) || !points)
        return InvalidParameter;
    return gdip::DrawMetafileOnto(graphics, const_cast<GpMetafile *>(metafile), points, count, src, srcUnit,
                                  HandingOut(metafile, callback, callbackData));
}

Status EnumerateOntoI(GpGraphics *graphics, const GpMetafile *metafile, const GpPoint *points, INT count,
                      const std::optional<QRectF> &src, Unit srcUnit, EnumerateMetafileProc callback,
                      void *callbackData)
{
    // Tested here as well as in EnumerateOnto, since the conversion comes before that check.
    if (!points)
        return InvalidParameter;
    // A count outside 1 to 4 gives an empty vector, which is passed on as null: 5 points end as
    // InvalidParameter in EnumerateOnto.
    const std::vector<GpPointF> converted = gdip::CornersToFloat(points, count);
    return EnumerateOnto(graphics, metafile, converted.empty() ? nullptr : converted.data(), count, src,
                         srcUnit, callback, callbackData);
}

QPointF ToQPoint(const GpPointF &p)
{
    return QPointF(p.X, p.Y);
}

QPointF ToQPoint(const GpPoint &p)
{
    return QPointF(p.X, p.Y);
}

} // namespace

extern "C" {

// Image attributes are accepted and not used: metafile records draw as DrawImage draws them.

Status GdipEnumerateMetafileDestPoint(GpGraphics *graphics, const GpMetafile *metafile,
                                      const GpPointF &destPoint, EnumerateMetafileProc callback,
                                      void *callbackData, const GpImageAttributes *)
{
    return EnumerateAt(graphics, metafile, ToQPoint(destPoint), std::nullopt, UnitPixel, callback,
                       callbackData);
}

Status GdipEnumerateMetafileDestPointI(GpGraphics *graphics, const GpMetafile *metafile,
                                       const GpPoint &destPoint, EnumerateMetafileProc callback,
                                       void *callbackData, const GpImageAttributes *)
{
    return EnumerateAt(graphics, metafile, ToQPoint(destPoint), std::nullopt, UnitPixel, callback,
                       callbackData);
}

Status GdipEnumerateMetafileDestRect(GpGraphics *graphics, const GpMetafile *metafile,
                                     const GpRectF &destRect, EnumerateMetafileProc callback,
                                     void *callbackData, const GpImageAttributes *)
{
    return EnumerateIn(graphics, metafile, ToQRect(destRect), std::nullopt, UnitPixel, callback,
                       callbackData);
}

Status GdipEnumerateMetafileDestRectI(GpGraphics *graphics, const GpMetafile *metafile,
                                      const GpRect &destRect, EnumerateMetafileProc callback,
                                      void *callbackData, const GpImageAttributes *)
{
    return EnumerateIn(graphics, metafile, ToQRect(destRect), std::nullopt, UnitPixel, callback,
                       callbackData);
}

Status GdipEnumerateMetafileDestPoints(GpGraphics *graphics, const GpMetafile *metafile,
                                       const GpPointF *destPoints, INT count, EnumerateMetafileProc callback,
                                       void *callbackData, const GpImageAttributes *)
{
    return EnumerateOnto(graphics, metafile, destPoints, count, std::nullopt, UnitPixel, callback,
                         callbackData);
}

Status GdipEnumerateMetafileDestPointsI(GpGraphics *graphics, const GpMetafile *metafile,
                                        const GpPoint *destPoints, INT count, EnumerateMetafileProc callback,
                                        void *callbackData, const GpImageAttributes *)
{
    return EnumerateOntoI(graphics, metafile, destPoints, count, std::nullopt, UnitPixel, callback,
                          callbackData);
}

Status GdipEnumerateMetafileSrcRectDestPoint(GpGraphics *graphics, const GpMetafile *metafile,
                                             const GpPointF &destPoint, const GpRectF &srcRect, Unit srcUnit,
                                             EnumerateMetafileProc callback, void *callbackData,
                                             const GpImageAttributes *)
{
    return EnumerateAt(graphics, metafile, ToQPoint(destPoint), ToQRect(srcRect), srcUnit, callback,
                       callbackData);
}

Status GdipEnumerateMetafileSrcRectDestPointI(GpGraphics *graphics, const GpMetafile *metafile,
                                              const GpPoint &destPoint, const GpRect &srcRect, Unit srcUnit,
                                              EnumerateMetafileProc callback, void *callbackData,
                                              const GpImageAttributes *)
{
    return EnumerateAt(graphics, metafile, ToQPoint(destPoint), ToQRect(srcRect), srcUnit, callback,
                       callbackData);
}

Status GdipEnumerateMetafileSrcRectDestRect(GpGraphics *graphics, const GpMetafile *metafile,
                                            const GpRectF &destRect, const GpRectF &srcRect, Unit srcUnit,
                                            EnumerateMetafileProc callback, void *callbackData,
                                            const GpImageAttributes *)
{
    return EnumerateIn(graphics, metafile, ToQRect(destRect), ToQRect(srcRect), srcUnit, callback,
                       callbackData);
}

Status GdipEnumerateMetafileSrcRectDestRectI(GpGraphics *graphics, const GpMetafile *metafile,
                                             const GpRect &destRect, const GpRect &srcRect, Unit srcUnit,
                                             EnumerateMetafileProc callback, void *callbackData,
                                             const GpImageAttributes *)
{
    return EnumerateIn(graphics, metafile, ToQRect(destRect), ToQRect(srcRect), srcUnit, callback,
                       callbackData);
}

Status GdipEnumerateMetafileSrcRectDestPoints(GpGraphics *graphics, const GpMetafile *metafile,
                                              const GpPointF *destPoints, INT count, const GpRectF &srcRect,
                                              Unit srcUnit, EnumerateMetafileProc callback,
                                              void *callbackData, const GpImageAttributes *)
{
    return EnumerateOnto(graphics, metafile, destPoints, count, ToQRect(srcRect), srcUnit, callback,
                         callbackData);
}

Status GdipEnumerateMetafileSrcRectDestPointsI(GpGraphics *graphics, const GpMetafile *metafile,
                                               const GpPoint *destPoints, INT count, const GpRect &srcRect,
                                               Unit srcUnit, EnumerateMetafileProc callback,
                                               void *callbackData, const GpImageAttributes *)
{
    return EnumerateOntoI(graphics, metafile, destPoints, count, ToQRect(srcRect), srcUnit, callback,
                          callbackData);
}

// The unnamed parameter is the record's flags, which have no effect here.
Status GdipPlayMetafileRecord(const GpMetafile *metafile, EmfPlusRecordType recordType, UINT, UINT dataSize,
                              const BYTE *data)
{
    if (!metafile || (dataSize && !data))
        return InvalidParameter;
    // Comes before the tests of the record itself, so even a record that would be skipped gives
    // WrongState outside an enumeration.
    MetafileEnumeration *running = RunningFor(metafile);
    if (!running)
        return WrongState;
    // EMF+ records are not played.
    if (!GDIP_IS_WMF_RECORDTYPE(recordType) && recordType >= EmfPlusRecordTypeInvalid)
        return Ok;
    // Reported as success, so that a callback which checks the status can go on through the
    // remaining records.
    if (running->Ended)
        return Ok;
    try {
        const QByteArray bytes = Rebuilt(recordType, dataSize, data);
        // The record only points into bytes, which must stay alive and unchanged until the play
        // call returns.
        const gdip::mf::Record r{reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())};
        // The kind is chosen by the type passed in, not by the metafile's own type, and must agree
        // with the layout Rebuilt chose.
        const bool more = GDIP_IS_WMF_RECORDTYPE(recordType) ? gdip::mf::PlayWmfRecord(*running->Player, r)
                                                             : gdip::mf::PlayEmfRecord(*running->Player, r);
        // Once set it stays set, because of the early return above.
        running->Ended = !more;
    } catch (const std::bad_alloc &) {
        // Ended keeps its value here, so later records can still play.
        return OutOfMemory;
    }
    return Ok;
}

} // extern "C"
