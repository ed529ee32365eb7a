#pragma once

// Simple fills: one kind of paint (picture, blend, texture or hatch) for a rectangle or a
// path, the line fill that switches between three kinds, and the shared empty fill.

#include "BlendFill.h"
#include "HatchFill.h"
#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>
#include <memory>

class TReader;
class TWriter;
class TMyGraphics;
class TGPTexture;
class TBildBasis;

// Stored as its ordinal.
enum TFillType : uint8_t { ftNone, ftImage, ftBlending, ftTexture, ftHatched };

class TFillBasic;

// The shared fill that stands for "no fill". Made by InitFillTypes, freed by DoneFillTypes;
// nullptr outside that time. Holders compare with it and never free it.
TFillBasic *EmptyFill();
// Makes EmptyFill unless it exists already.
void InitFillTypes();
void DoneFillTypes();

// Frees every fill but the shared empty one, so a holder may keep either in a TFillPtr.
struct TFillDeleter
{
    void operator()(TFillBasic *Fill) const;
};
using TFillPtr = std::unique_ptr<TFillBasic, TFillDeleter>;

// Old records number the kinds differently: 1 blend, 2 texture, 3 picture, 4 hatch.
TFillType ConvertOldFillType(int32_t OldType);

class TFillBasic
{
public:
    explicit TFillBasic(TFillType FillBGType);
    virtual ~TFillBasic();
    TFillBasic(const TFillBasic &) = delete;
    TFillBasic &operator=(const TFillBasic &) = delete;

    // Reads the type and the kind's data; a type outside 1..4 gives EmptyFill and nothing more
    // is read.
    static TFillPtr Load(TReader &Reader);

    TFillType FillType() const { return FFillType; }

    // The kind's own data behind the type.
    virtual void ReadFill(TReader &Reader);
    // A plain TFillBasic answers EmptyFill itself.
    virtual TFillPtr Clone() const;
    // Only a fill of the same kind hands over its paint; others change nothing.
    virtual void Copy(const TFillBasic &Source);
    virtual void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen);
    // One plain colour.
    virtual bool SolidFill() const;
    virtual void RemoveImagePathInfos();
    virtual void Write(TWriter &Writer) const;

    // Paints FillRect clipped to Path; the graphics state is restored afterwards.
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path);

protected:
    TFillType FFillType;
};

class TFillImage : public TFillBasic
{
public:
    // A picture object without a picture.
    TFillImage();
    explicit TFillImage(TReader &Reader);
    // Copies Source when it is a picture fill.
    explicit TFillImage(const TFillBasic &Source);
    TFillImage(const TFillImage &Source);
    // Picture and settings copied.
    explicit TFillImage(const TBildBasis &Bild);
    explicit TFillImage(const QString &Filename);
    ~TFillImage() override;

    TBildBasis *Bild() const { return FBild.get(); }

    using TFillBasic::Fill;
    void ReadFill(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    bool SolidFill() const override;
    void RemoveImagePathInfos() override;
    void Write(TWriter &Writer) const override;

    void LoadFromFile(const QString &Filename);

private:
    std::unique_ptr<TBildBasis> FBild;
};

class TFillBlending : public TFillBasic
{
public:
    TFillBlending();
    explicit TFillBlending(TReader &Reader);
    explicit TFillBlending(const TFillBasic &Source);
    TFillBlending(const TFillBlending &Source);
    explicit TFillBlending(const TColorInfo &ColorInfo);
    TFillBlending(TBlendFillType FillType, ARGB Color1, ARGB Color2);
    // One plain colour.
    explicit TFillBlending(ARGB Color);

    const TBlendInfo &BlendInfo() const { return FBlendInfo; }
    TBlendInfo &BlendInfo() { return FBlendInfo; }

    using TFillBasic::Fill;
    void ReadFill(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    bool SolidFill() const override;
    void Write(TWriter &Writer) const override;

    void SetSolidColor(ARGB Color);
    // Blend records of older files.
    void ReadV2(TReader &Reader);
    // The form before sub-version 10, else the later one.
    void ReadV12(TReader &Reader);

private:
    TBlendInfo FBlendInfo;
};

class TFillTexture : public TFillBasic
{
public:
    // The library's not-found texture.
    TFillTexture();
    explicit TFillTexture(TReader &Reader);
    explicit TFillTexture(const TFillBasic &Source);
    TFillTexture(const TFillTexture &Source);
    explicit TFillTexture(const QString &MusterName);

    // An entry of the texture library, never owned.
    TGPTexture *Texture() const { return FTexture; }
    void SetTexture(TGPTexture *Value);
    QString MusterName() const;
    // The library's texture of that name, or the not-found one.
    void SetMusterName(const QString &Value);

    using TFillBasic::Fill;
    void ReadFill(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    void Write(TWriter &Writer) const override;

private:
    TGPTexture *FTexture;
};

class TFillHatch : public TFillBasic
{
public:
    TFillHatch();
    explicit TFillHatch(TReader &Reader);
    explicit TFillHatch(const TFillBasic &Source);
    TFillHatch(const TFillHatch &Source);
    explicit TFillHatch(const THatchInfo &HatchInfo);
    TFillHatch(int32_t Style, ARGB ForeColor, ARGB BackColor);

    const TGPHatchInfo &HatchInfo() const { return FHatchInfo; }
    TGPHatchInfo &HatchInfo() { return FHatchInfo; }

    using TFillBasic::Fill;
    void ReadFill(TReader &Reader) override;
    TFillPtr Clone() const override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    void Write(TWriter &Writer) const override;

private:
    TGPHatchInfo FHatchInfo;
};

// The paint of a line or of its gaps. It keeps one fill of each of its three kinds, so that
// switching the kind loses no settings.
class TFillLine : public TFillBasic
{
public:
    // A vertical blend from opaque cyan to opaque blue.
    TFillLine();
    // The line fill record; raises EReadError when the three fills are not blend, texture and
    // hatch in this order.
    explicit TFillLine(TReader &Reader);
    TFillLine(const TFillLine &Source);
    TFillLine(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool DoFill);
    ~TFillLine() override;

    void SetFillType(TFillType Value) { FFillType = Value; }
    bool DoFill() const { return FDoFill; }
    void SetDoFill(bool Value) { FDoFill = Value; }
    TFillBlending *FillBlending() const { return FFillBlending.get(); }
    TFillTexture *FillTexture() const { return FFillTexture.get(); }
    TFillHatch *FillHatch() const { return FFillHatch.get(); }

    using TFillBasic::Fill;
    void ReadFill(TReader &Reader) override;
    void Copy(const TFillBasic &Source) override;
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen) override;
    bool SolidFill() const override;
    void Write(TWriter &Writer) const override;

private:
    bool FDoFill = true;
    std::unique_ptr<TFillBlending> FFillBlending;
    std::unique_ptr<TFillTexture> FFillTexture;
    std::unique_ptr<TFillHatch> FFillHatch;
};
