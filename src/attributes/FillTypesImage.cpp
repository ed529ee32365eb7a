/*
 * Keeps one picture object per fill and sends painting, loading and storing on to it. The
 * constructors below first run the default one, so FBild exists before a reader, another fill or a
 * file name gives it content. Copies assign the picture's values, so no two fills share an object.
 */
#include "FillTypes.h"

#include "BilderBasis.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"

#include <memory>

// A picture fill holds a pooled picture object (never the picture's owner) and writes the
// picture record without the vignette values.

TFillImage::TFillImage() : TFillBasic(ftImage), FBild(std::make_unique<TBildBasis>(false)) {}

TFillImage::TFillImage(TReader &Reader) : TFillImage()
{
    ReadFill(Reader);
}

TFillImage::TFillImage(const TFillBasic &Source) : TFillImage()
{
    Copy(Source);
}

TFillImage::TFillImage(const TFillImage &Source) : TFillImage()
{
    FBild->Assign(*Source.FBild);
}

TFillImage::TFillImage(const TBildBasis &Bild) : TFillImage()
{
    FBild->Assign(Bild);
}

TFillImage::TFillImage(const QString &Filename) : TFillImage()
{
    LoadFromFile(Filename);
}

TFillImage::~TFillImage() = default;

void TFillImage::ReadFill(TReader &Reader)
{
    FBild->_Read(Reader, LoadSubVersion, false);
}

TFillPtr TFillImage::Clone() const
{
    // The copy constructor gives the clone its own picture object, and release() passes sole
    // ownership on to the TFillPtr.
    return TFillPtr(std::make_unique<TFillImage>(*this).release());
}

void TFillImage::Copy(const TFillBasic &Source)
{
    // A source of another fill type leaves the present picture as it is, and so does copying a
    // fill onto itself.
    if (Source.FillType() == ftImage)
        if (auto *image = dynamic_cast<const TFillImage *>(&Source); image && image != this)
            FBild->Assign(*image->FBild);
}

void TFillImage::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen)
{
    FBild->Paint(Graphics, FillRect, false, Streifen);
}

bool TFillImage::SolidFill() const
{
    return false;
}

void TFillImage::RemoveImagePathInfos()
{
    FBild->SetPfad(QString());
}

void TFillImage::Write(TWriter &Writer) const
{
    TFillBasic::Write(Writer);
    FBild->_Write(Writer, false);
}

void TFillImage::LoadFromFile(const QString &Filename)
{
    FBild->LoadFromFile(Filename);
}
