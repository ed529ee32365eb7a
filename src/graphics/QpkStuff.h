#pragma once

// The program's own picture files (".qpk"): a small header, then the picture as a BMP file,
// zlib-compressed, both scrambled with a keystream seeded from the file's sizes.
//
// File layout (raw little-endian values): Version (1 byte), L (int32: header block size plus
// data size at writing), a reserved word, n (uint16) and n skipped bytes, m (uint16), the header
// block of m bytes, then the data. The header block, descrambled: k (uint16), k bytes of the
// copyright text's UTF-16 form, s (uint16) and s skipped bytes, C (int32: the data's size).

#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>
#include <memory>

class TStream;

// The keystream generators. Each state is a fraction in 32-bit fixed point; every step is integer
// arithmetic, so a file scrambled on one machine descrambles the same on any other.
uint64_t SeedKeystreamV1(int32_t L);
uint64_t SeedKeystreamV2(int32_t L);
uint8_t NextKeyByteV1(uint64_t &State);
uint8_t NextKeyByteV2(uint64_t &State);
// XORs every byte with the next key byte of the generator of Version (1 or 2).
void XorKeystream(uint8_t Version, uint64_t &State, char *Buffer, int64_t Count);

// The newest file version this program reads; files are always written in it.
constexpr uint8_t QpkCurrentVersion = 2;

class TQPKImage
{
public:
    TQPKImage();
    TQPKImage(const TQPKImage &) = delete;
    TQPKImage &operator=(const TQPKImage &) = delete;

    const QString &Copyright() const { return FCopyright; }
    void SetCopyright(const QString &Value) { FCopyright = Value; }
    uint8_t Version() const { return FVersion; }

    TGPBitmap *Bitmap() const { return FBitmap.get(); }
    // A copy of the source's pixels.
    void Assign(TGPBitmap *Source);
    std::unique_ptr<TGPBitmap> TakeBitmap() { return std::move(FBitmap); }

    // From the stream's position. A version above the newest raises EStreamError "Eine QPK-Datei der
    // Version %d kann nicht gelesen werden!"; a damaged file raises EReadError or the zlib error.
    // Either way the picture stays as it was.
    void LoadFromStream(TStream &Stream);
    void SaveToStream(TStream &Stream);
    void LoadFromFile(const QString &FileName);
    // Written beside the target and renamed over it.
    void SaveToFile(const QString &FileName);

private:
    QString FCopyright;
    uint8_t FVersion = QpkCurrentVersion;
    std::unique_ptr<TGPBitmap> FBitmap;
};

// Start-up and shut-down of the unit: the class is registered with the picture file classes
// under "QPK" ("Zovan's Grafik Format") and unregistered again.
void InitQpkStuff();
void DoneQpkStuff();
