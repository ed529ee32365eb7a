#pragma once

// The picture field: one picture of the layout's picture pool, with its own size mode, crop and
// effects, placed inside the field rectangle by a horizontal and a vertical alignment. With
// FAlignPic the alignment and anchoring of the field work on the picture's rectangle instead of
// the field's.
//
// Threads: a clone owns a picture info of its own; the pool's picture bytes it shares are only
// read, as BilderBasis.h describes, so the zoom thread may render a clone while the main thread
// edits or deletes the original.

#include "BilderBasis.h"
#include "FelderBasis.h"

#include <QImage>
#include <QString>

#include <memory>

class TFeldBild : public TFeldBasis
{
public:
    // An empty picture field.
    TFeldBild(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    // The picture loaded from a file; the field is not marked new.
    TFeldBild(const QString &Filename, TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    // The picture taken from a pasted bitmap.
    TFeldBild(const QImage &Bitmap, TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldBild() override;

    static std::unique_ptr<TFeldBild> CreateClone(const TFeldBild *Source);
    static std::unique_ptr<TFeldBild> CreateCopy(const TFeldBild *Source, float OffsetX, float OffsetY);

    // The picture's settings without the picture itself, and the three alignment settings.
    void CopyProperties(const TFeldBild *Source);
    bool LoadFromFile(const QString &Filename);
    // What the placeholder view shows: "<Bild: " + the picture's name + ">".
    QString OutlineText() const;
    void PaintBild(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle);
    void UpdatePicFrame(TMyGraphics &Graphics, const TGPRectF &OutRect);
    // Places the picture's size for OrgRect inside it by the two alignments.
    void UpdatePicRect(const TGPRectF &OrgRect);

    float GetAlignBottom() const override;
    float GetAlignCenterH() const override;
    float GetAlignCenterV() const override;
    float GetAlignHeight() const override;
    float GetAlignLeft() const override;
    float GetAlignRight() const override;
    float GetAlignTop() const override;
    float GetAlignWidth() const override;
    bool HasImage() const override;
    void PaintSchatten(TMyGraphics &Graphics) override;
    void SetAlignBottom(float Value) override;
    void SetAlignCenterH(float Value) override;
    void SetAlignCenterV(float Value) override;
    void SetAlignHeight(float Value) override;
    void SetAlignLeft(float Value) override;
    void SetAlignRight(float Value) override;
    void SetAlignTop(float Value) override;
    void SetAlignWidth(float Value) override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void ChangeWinRect(float NewX, float NewY, float NewW, float NewH) override;
    void CopyValues(const TFeldBasis *Source) override;
    void FreeMoveBitmap() override;
    QString GetText(int32_t AufnNr, bool Edit) const override;
    void ChangePos(float DeltaX, float DeltaY, bool CanFlip) override;
    void ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip) override;
    void DrawFocusRect(bool Scaling) override;
    void FreeImages(TLayoutBasisSeite *AktSeite) override;
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void RemoveImagePathInfos() override;

    TBildInfo *BildInfo() const { return FBildInfo.get(); }
    TRectAlign HAlign() const { return FHAlign; }
    void SetHAlign(TRectAlign Value);
    TRectAlign VAlign() const { return FVAlign; }
    void SetVAlign(TRectAlign Value);
    bool AlignPic() const { return FAlignPic; }
    void SetAlignPic(bool Value) { FAlignPic = Value; }
    const TGPRectF &PicRect() const { return FPicRect; }

protected:
    explicit TFeldBild(const TFeldBild *Source);

private:
    void AssignBild(const TFeldBild *Source);
    // The picture has a size of its own in the field (it may have none without a picture).
    bool HasPicSize() const;

    std::unique_ptr<TBildInfo> FBildInfo;
    TRectAlign FHAlign = raCenter;
    TRectAlign FVAlign = raCenter;
    TGPRectF FPicRect{};
    bool FAlignPic = true;
};

// Lets the field list make, clone and copy picture fields; called once at start-up.
void RegisterFeldBild();
