#pragma once

// Metafile images of our flat interface: Windows metafiles (plain and placeable) and
// enhanced metafiles are loaded as images and played onto a graphics by DrawImage. Record
// layouts, header records and values are those of the published metafile formats and the
// GDI+ flat interface. Enumeration hands the records to a callback that may play them one by
// one; recording is not offered.

#include "GdiPlusFlatImage.h"
#include "GdiPlusFlatText.h"

enum MetafileType : int32_t {
    MetafileTypeInvalid = 0,
    MetafileTypeWmf = 1,
    MetafileTypeWmfPlaceable = 2,
    MetafileTypeEmf = 3,
    MetafileTypeEmfPlusOnly = 4,
    MetafileTypeEmfPlusDual = 5,
};

#pragma pack(push, 2)
struct METAHEADER
{
    WORD mtType;
    WORD mtHeaderSize; // in 16-bit words
    WORD mtVersion;
    uint32_t mtSize; // whole file in 16-bit words
    WORD mtNoObjects;
    uint32_t mtMaxRecord;
    WORD mtNoParameters;
};
#pragma pack(pop)
static_assert(sizeof(METAHEADER) == 18);

struct RECTL
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct SIZEL
{
    LONG cx;
    LONG cy;
};

struct ENHMETAHEADER3
{
    uint32_t iType;
    uint32_t nSize;
    RECTL rclBounds; // device units, inclusive
    RECTL rclFrame;  // 0.01 mm, inclusive
    uint32_t dSignature;
    uint32_t nVersion;
    uint32_t nBytes;
    uint32_t nRecords;
    WORD nHandles;
    WORD sReserved;
    uint32_t nDescription;
    uint32_t offDescription;
    uint32_t nPalEntries;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
};
static_assert(sizeof(ENHMETAHEADER3) == 88);

struct MetafileHeader
{
    MetafileType Type;
    UINT Size; // bytes of the metafile
    UINT Version;
    UINT EmfPlusFlags;
    REAL DpiX;
    REAL DpiY;
    INT X; // bounds in device units of the metafile
    INT Y;
    INT Width;
    INT Height;
    union {
        METAHEADER WmfHeader;
        ENHMETAHEADER3 EmfHeader;
    };
    INT EmfPlusHeaderSize;
    INT LogicalDpiX;
    INT LogicalDpiY;
};

// Record types as enumeration hands them out: an enhanced metafile record keeps its own type
// number, a Windows metafile record is its function number above GDIP_WMF_RECORD_BASE, and
// EMF+ records (never handed out: they are not played) start at EmfPlusRecordTypeInvalid.
enum EmfPlusRecordType : int32_t {
    EmfRecordTypeHeader = 1,
    EmfRecordTypeEOF = 14,
    EmfPlusRecordTypeInvalid = 0x4000,
};
constexpr int32_t GDIP_WMF_RECORD_BASE = 0x10000;

constexpr EmfPlusRecordType GDIP_WMF_RECORD_TO_EMFPLUS(uint16_t function)
{
    return EmfPlusRecordType(function | GDIP_WMF_RECORD_BASE);
}

constexpr bool GDIP_IS_WMF_RECORDTYPE(int32_t type)
{
    return (type & GDIP_WMF_RECORD_BASE) != 0;
}

// Answers false to end the enumeration.
using EnumerateMetafileProc = BOOL (*)(EmfPlusRecordType recordType, UINT flags, UINT dataSize,
                                       const BYTE *data, void *callbackData);

constexpr uint32_t PlaceableWmfKey = 0x9AC6CDD7u;
constexpr uint32_t EmfSignature = 0x464D4520u; // " EMF"

extern "C" {

Status GdipCreateMetafileFromStream(IStream *stream, GpMetafile **metafile);
Status GdipGetMetafileHeaderFromStream(IStream *stream, MetafileHeader *header);
Status GdipGetMetafileHeaderFromMetafile(GpMetafile *metafile, MetafileHeader *header);

// The metafile is placed as DrawImage places it (points: three corners of a parallelogram);
// image attributes do not change how its records draw.
Status GdipEnumerateMetafileDestPoint(GpGraphics *graphics, const GpMetafile *metafile,
                                      const GpPointF &destPoint, EnumerateMetafileProc callback,
                                      void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileDestPointI(GpGraphics *graphics, const GpMetafile *metafile,
                                       const GpPoint &destPoint, EnumerateMetafileProc callback,
                                       void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileDestRect(GpGraphics *graphics, const GpMetafile *metafile,
                                     const GpRectF &destRect, EnumerateMetafileProc callback,
                                     void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileDestRectI(GpGraphics *graphics, const GpMetafile *metafile,
                                      const GpRect &destRect, EnumerateMetafileProc callback,
                                      void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileDestPoints(GpGraphics *graphics, const GpMetafile *metafile,
                                       const GpPointF *destPoints, INT count, EnumerateMetafileProc callback,
                                       void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileDestPointsI(GpGraphics *graphics, const GpMetafile *metafile,
                                        const GpPoint *destPoints, INT count, EnumerateMetafileProc callback,
                                        void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileSrcRectDestPoint(GpGraphics *graphics, const GpMetafile *metafile,
                                             const GpPointF &destPoint, const GpRectF &srcRect, Unit srcUnit,
                                             EnumerateMetafileProc callback, void *callbackData,
                                             const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileSrcRectDestPointI(GpGraphics *graphics, const GpMetafile *metafile,
                                              const GpPoint &destPoint, const GpRect &srcRect, Unit srcUnit,
                                              EnumerateMetafileProc callback, void *callbackData,
                                              const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileSrcRectDestRect(GpGraphics *graphics, const GpMetafile *metafile,
                                            const GpRectF &destRect, const GpRectF &srcRect, Unit srcUnit,
                                            EnumerateMetafileProc callback, void *callbackData,
                                            const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileSrcRectDestRectI(GpGraphics *graphics, const GpMetafile *metafile,
                                             const GpRect &destRect, const GpRect &srcRect, Unit srcUnit,
                                             EnumerateMetafileProc callback, void *callbackData,
                                             const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileSrcRectDestPoints(GpGraphics *graphics, const GpMetafile *metafile,
                                              const GpPointF *destPoints, INT count, const GpRectF &srcRect,
                                              Unit srcUnit, EnumerateMetafileProc callback,
                                              void *callbackData, const GpImageAttributes *imageAttributes);
Status GdipEnumerateMetafileSrcRectDestPointsI(GpGraphics *graphics, const GpMetafile *metafile,
                                               const GpPoint *destPoints, INT count, const GpRect &srcRect,
                                               Unit srcUnit, EnumerateMetafileProc callback,
                                               void *callbackData, const GpImageAttributes *imageAttributes);
// Plays one record handed out by an enumeration of this metafile that is running on this
// thread, onto that enumeration's graphics; WrongState outside such an enumeration.
Status GdipPlayMetafileRecord(const GpMetafile *metafile, EmfPlusRecordType recordType, UINT flags,
                              UINT dataSize, const BYTE *data);
}

// Bytes of the metafile that starts at the stream's position (an enhanced metafile's
// nBytes, or a Windows metafile's size in words with the placeable header before it);
// 0 when no metafile starts there. The stream is left where it was. Older files store
// metafiles without a length of their own.
uint64_t MetafileByteLength(IStream *stream);
