#pragma once

// A picture used as a tile: optionally recoloured, scaled, mirrored, turned and shifted. The
// picture travels with the pattern into layout files, so it shows without its file.

#include "GPBmpStuff.h"
#include "PatternTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TPatternTexture : public TPatternBasic
{
public:
    TPatternTexture();
    explicit TPatternTexture(TReader &Reader);
    // Copies both pictures; defaults when Source is another kind.
    explicit TPatternTexture(const TPatternBasic &Source);
    ~TPatternTexture() override;

    // Frees the brush and both pictures, then loads the file; a file that is no picture leaves
    // a picture without content, which draws nothing.
    void Load(const QString &Filename);

    const QString &TextureFile() const { return FTextureFile; }
    // An empty name frees the picture and keeps the old name.
    void SetTextureFile(const QString &Value);
    // Nil when there is no picture object; one that failed to load has a status other than Ok.
    TGPBitmap *BmpTextureOrg() const { return FOrg.Bitmap.get(); }
    // The stored flag of the picture: true also for a picture that failed to load.
    bool PicturePresent() const { return FOrg.Present; }
    // The prepared tile; made at the first drawing after it was cleared.
    TGPBitmap *BmpTextureOut() const { return FOut.Bitmap.get(); }
    // The brush of the last drawing; nil after a change.
    TGPTextureBrush *TextureBrush() const { return FTextureBrush.get(); }

    bool TextFaerben() const { return FTextFaerben; }
    void SetTextFaerben(bool Value);
    int32_t TextHue() const { return FTextHue; }
    void SetTextHue(int32_t Value);
    uint8_t TextSat() const { return FTextSat; }
    void SetTextSat(uint8_t Value);
    uint8_t TextBri() const { return FTextBri; }
    void SetTextBri(uint8_t Value);
    float TileSize() const { return FTileSize; }
    void SetTileSize(float Value);
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    float Angle() const { return FAngle; }
    void SetAngle(float Value);
    WrapMode GetWrapMode() const { return FWrapMode; }
    bool TileFlipX() const { return FWrapMode == WrapModeTileFlipX || FWrapMode == WrapModeTileFlipXY; }
    void SetTileFlipX(bool Value);
    bool TileFlipY() const { return FWrapMode == WrapModeTileFlipY || FWrapMode == WrapModeTileFlipXY; }
    void SetTileFlipY(bool Value);
    // The matrix the last prepared tile was drawn through.
    const TGPColorMatrix &ColorMatrix() const { return FColorMatrix; }

    // Frees the brush and the prepared tile.
    void ClearCache();
    // Prepares the tile from the picture; false when there is nothing to draw.
    bool CreateBitmapOut();

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    // A picture together with the bytes of its file, written back as they came.
    struct TPicture
    {
        // The stored flag: a picture object, with or without content.
        bool Present = false;
        std::unique_ptr<TGPBitmap> Bitmap;
        QByteArray Encoded;
    };
    static TPicture ReadPicture(TReader &Reader);
    static void WritePicture(TWriter &Writer, const TPicture &Picture);
    static TPicture CopyOf(const TPicture &Source);
    bool HasPicture() const;
    void FreeBrush() { FTextureBrush.reset(); }
    void CreateBrush();

    QString FTextureFile;
    TPicture FOrg;
    TPicture FOut;
    bool FTextFaerben = false;
    int32_t FTextHue = 180;
    uint8_t FTextSat = 50;
    uint8_t FTextBri = 100;
    float FTileSize = 1.0f;
    float FOffsetX = 0.0f;
    float FOffsetY = 0.0f;
    float FAngle = 0.0f;
    WrapMode FWrapMode = WrapModeTile;
    std::unique_ptr<TGPTextureBrush> FTextureBrush;
    TGPColorMatrix FColorMatrix;
};

void RegisterPatternTexture();
