#pragma once

// The picture an embedded object keeps of itself: the content-aspect presentation stream
// ("\x02OlePres000" and on) of the object's compound file, read with libgsf. Every size in the
// file is checked against the bytes there are; nothing here trusts the file.

#include <QByteArray>

#include <cstdint>
#include <memory>

class TGPImage;

enum TOlePictureKind : uint8_t { opkNone, opkWmf, opkEmf, opkDib };

struct TOlePicture
{
    TOlePictureKind Kind = opkNone;
    // A plain Windows metafile, an enhanced metafile or a packed bitmap (header, colours, rows).
    QByteArray Data;
    // The object's extent in 0.01 mm; 0 when the presentation gives none.
    int32_t Width = 0;
    int32_t Height = 0;
};

// The first content picture of a compound file that can be drawn; false when the file cannot be
// opened or holds none.
bool ReadOlePresentation(const QByteArray &CompoundFile, TOlePicture &Picture);

// The bytes of the stream Name at the root storage of a compound file; false when the file
// cannot be opened or has no such stream.
bool ReadOleStream(const QByteArray &CompoundFile, const char *Name, QByteArray &Stream);

// The picture as an image of the drawing layer; nil when its data does not hold what it says.
std::unique_ptr<TGPImage> OlePictureImage(const TOlePicture &Picture);

// The container's stream form of an object: "BDOC" (0x434F4442), draw aspect, data size, then the
// compound file. False when the signature is wrong or the size runs past the bytes given.
bool SplitOleObject(const QByteArray &Object, QByteArray &CompoundFile);
constexpr uint32_t OleObjectSignature = 0x434F4442u;
constexpr int64_t OleObjectHeaderBytes = 12;
