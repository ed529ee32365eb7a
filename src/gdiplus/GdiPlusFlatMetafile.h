#pragma once

// Metafile images of our flat interface: Windows metafiles (plain and placeable) and
// enhanced metafiles are loaded as images and played onto a graphics by DrawImage. Record
// layouts, header records and values are those of the published metafile formats and the
// GDI+ flat interface. Recording and enumeration are not offered.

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

constexpr uint32_t PlaceableWmfKey = 0x9AC6CDD7u;
constexpr uint32_t EmfSignature = 0x464D4520u; // " EMF"

extern "C" {

Status GdipCreateMetafileFromStream(IStream *stream, GpMetafile **metafile);
Status GdipGetMetafileHeaderFromStream(IStream *stream, MetafileHeader *header);
Status GdipGetMetafileHeaderFromMetafile(GpMetafile *metafile, MetafileHeader *header);
}

// Bytes of the metafile that starts at the stream's position (an enhanced metafile's
// nBytes, or a Windows metafile's size in words with the placeable header before it);
// 0 when no metafile starts there. The stream is left where it was. Older files store
// metafiles without a length of their own.
uint64_t MetafileByteLength(IStream *stream);
