/*
 * Paints an area with a texture from the shared library. The fill keeps a plain pointer and frees
 * nothing, so copies and clones point at the same entry. Where there is no library, NoTexture()
 * stands in.
 */
#include "FillTypes.h"

#include "Filer.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"

#include <memory>

// The texture is an entry of the library; a fill only points at it.

TFillTexture::TFillTexture() : TFillBasic(ftTexture), FTexture(NoTexture()) {}

TFillTexture::TFillTexture(TReader &Reader) : TFillTexture()
{
    ReadFill(Reader);
}

TFillTexture::TFillTexture(const TFillBasic &Source) : TFillTexture()
{
    Copy(Source);
}

TFillTexture::TFillTexture(const TFillTexture &Source) : TFillBasic(ftTexture), FTexture(Source.FTexture) {}

TFillTexture::TFillTexture(const QString &MusterName) : TFillTexture()
{
    if (TGPTextures *library = TextureLibrary())
        FTexture = library->FindTexture(MusterName);
}

void TFillTexture::SetTexture(TGPTexture *Value)
{
    // Null is turned into NoTexture() here, so clearing a texture leaves the same state as a new
    // fill.
    FTexture = Value ? Value : NoTexture();
}

QString TFillTexture::MusterName() const
{
    return FTexture ? FTexture->Name() : QString();
}

void TFillTexture::SetMusterName(const QString &Value)
{
    if (Value == MusterName())
        return;
    if (TGPTextures *library = TextureLibrary())
        FTexture = library->FindTexture(Value);
    else
        FTexture = NoTexture();
}

void TFillTexture::ReadFill(TReader &Reader)
{
    if (TGPTextures *library = TextureLibrary()) {
        FTexture = library->GetItem(Reader);
        return;
    }
    // Without a library the two 64-bit values of the identity are still consumed, or the next
    // record would be read from the wrong position.
    Reader.ReadInt64();
    Reader.ReadInt64();
    FTexture = NoTexture();
}

TFillPtr TFillTexture::Clone() const
{
    return TFillPtr(std::make_unique<TFillTexture>(*this).release());
}

void TFillTexture::Copy(const TFillBasic &Source)
{
    if (Source.FillType() == ftTexture)
        if (auto *texture = dynamic_cast<const TFillTexture *>(&Source))
            FTexture = texture->FTexture;
}

void TFillTexture::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool)
{
    if (FTexture)
        FTexture->Fill(Graphics, FillRect, false);
}

void TFillTexture::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    if (FTexture) {
        FTexture->WriteIdent(Writer);
    } else {
        // Two 64-bit zeros take the place of the identity, the same two values that ReadFill skips
        // when it has no library.
        Writer.WriteInteger(int64_t(0));
        Writer.WriteInteger(int64_t(0));
    }
}
