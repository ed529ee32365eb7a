/*
 * Stores and restores the settings of TBildBasis in a record whose fields have no names or
 * lengths, so their order is the format. _Read takes the record's version, reads the fields that
 * version has and gives the others a fixed value or leaves them as they were. _Write emits one
 * form, the one _Read expects for versions above 25. Both hand the embedded picture to ReadPicture
 * and WritePicture, which depend on FPicOwner and ClipboardEmbedPictures. After the last field
 * _Read loads a linked file where needed and refreshes the rendering.
 */
#include "BilderBasis.h"

#include "EditState.h"
#include "Exceptions.h"
#include "Filer.h"
#include "Stream.h"

namespace {

// Keeps the low eight bits and does not check that the enum has such a value: 257 becomes 1, and
// -1 becomes 255.
template <class E> E EnumOf(int32_t Value)
{
    return static_cast<E>(static_cast<uint8_t>(Value));
}

// Goes through an unsigned type, so a stored value that is too large for TColor is cut down
// instead of raising an error.
TColor ColorOf(int64_t Value)
{
    return static_cast<TColor>(static_cast<uint64_t>(Value));
}

} // namespace

// The picture, in place of value 3 of the record. The paste raises ClipboardEmbedPictures while it
// reads, as the copy does while it writes.
void TBildBasis::ReadPicture(TReader &Reader, int32_t UnitVers)
{
    // Before version 20 the picture is a byte count followed by that many raw bytes; a count of
    // zero or less means no picture.
    if (UnitVers < 20) {
        const int32_t n = Reader.ReadInteger();
        if (n <= 0) {
            SetPicture(nullptr);
            return;
        }
        // Checked before the buffer is sized, so a damaged count cannot ask for more memory than
        // the stream has bytes left.
        if (n > Reader.BytesLeft())
            throw EReadError(
                QStringLiteral("Die Bilddaten sind beschädigt und können nicht gelesen werden."));
        TMemoryStream bytes;
        bytes.SetSize(n);
        Reader.Read(bytes.Memory(), n);
        // The bytes were put straight into the buffer; GetBild has to start reading at the first
        // of them.
        bytes.SetPosition(0);
        SetPicture(MemBilder->GetBild(bytes));
        return;
    }
    if (FPicOwner) {
        if (!Reader.ReadBoolean()) {
            SetPicture(nullptr);
            return;
        }
        auto own = std::make_unique<TMemBild>(Reader);
        // SetPicture copies what it is given and releases it: the read object goes with this scope.
        own->AddRef();
        SetPicture(own.get());
        return;
    }
    // The record holds no mark that tells an embedded picture from an ID, so the flag must have
    // the same value here as when WritePicture ran.
    SetPicture(ClipboardEmbedPictures ? MemBilder->AddBild(Reader) : MemBilder->GetBild(Reader));
}

// Writes only the picture's ID when the picture is not this object's own and no embedding is asked
// for; otherwise the picture itself, or a single false when there is none or nobody holds a
// reference to it.
void TBildBasis::WritePicture(TWriter &Writer)
{
    if (!ClipboardEmbedPictures && !FPicOwner) {
        TMemBild::WriteID(Writer, FMemBild);
        return;
    }
    if (!FMemBild || FMemBild->RefCount() == 0) {
        Writer.WriteBoolean(false);
        return;
    }
    FMemBild->Write(Writer);
}

// Each version test must consume exactly the fields that version stored, since one field too many
// or too few shifts all that follow. VignettenInfos must have the value used in writing.
void TBildBasis::_Read(TReader &Reader, int32_t UnitVers, bool VignettenInfos)
{
    // For records up to version 25 FQuelle keeps the value it had before the call, and the link
    // test below uses that value.
    if (UnitVers > 25)
        FQuelle = EnumOf<TBildQuelle>(Reader.ReadInteger());
    if (UnitVers >= 8) {
        FInLayout = Reader.ReadBoolean();
        if (FInLayout)
            ReadPicture(Reader, UnitVers);
        else
            SetPicture(nullptr);
    } else {
        FInLayout = false;
        SetPicture(nullptr);
    }
    FPfad = Reader.ReadString();
    FDatei = Reader.ReadString();
    // Has to come before LoadBitmap at the end, which is to see the reduced name:
    // "C:\Karten\a.png" leaves an empty FPfad and "a.png" in FDatei.
    if (LinkedFilesByName && FQuelle == bqDatei) {
        FPfad.clear();
        FDatei = LinkedFileName(FDatei);
    }
    FPicSize = EnumOf<TPicSize>(Reader.ReadInteger());
    FStreifen = Reader.ReadBoolean();
    FStreifenNr = Reader.ReadInteger();
    FRahmen = Reader.ReadBoolean();
    // Before version 13 the thickness was a whole number and the colours were 32-bit integers;
    // later records hold a float and 64-bit values.
    if (UnitVers < 13) {
        FRahmenDicke = static_cast<float>(Reader.ReadInteger());
        FRahmenFarbe = static_cast<TColor>(Reader.ReadInteger());
        FFuellung = Reader.ReadBoolean();
        FFuellFarbe = static_cast<TColor>(Reader.ReadInteger());
    } else {
        FRahmenDicke = Reader.ReadSingle(MaxStoredExtent);
        FRahmenFarbe = ColorOf(Reader.ReadInt64());
        FFuellung = Reader.ReadBoolean();
        FFuellFarbe = ColorOf(Reader.ReadInt64());
    }

    if (UnitVers >= 3) {
        FPicFull = Reader.ReadBoolean();
        FPicPart.Left = Reader.ReadInteger();
        FPicPart.Top = Reader.ReadInteger();
        FPicPart.Right = Reader.ReadInteger();
        FPicPart.Bottom = Reader.ReadInteger();
        FTransparent = Reader.ReadBoolean();
        FTransAuto = Reader.ReadBoolean();
        // Up to version 16 the colour is a TColor and has to be converted to ARGB, and no
        // threshold is stored, so it gets 4, the same value as for records before version 3.
        if (UnitVers <= 16) {
            FTransColor = GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()));
            FTransSchwelle = 4;
        } else {
            FTransColor = static_cast<ARGB>(Reader.ReadInt64());
            FTransSchwelle = Reader.ReadInteger();
        }
    } else {
        FPicFull = true;
        FTransparent = false;
        FTransAuto = true;
        FTransColor = 0xFF000000;
        FTransSchwelle = 4;
    }

    if (UnitVers >= 13) {
        FGraustufen = Reader.ReadBoolean();
        FAnteilRot = Reader.ReadInteger();
        FAnteilGruen = Reader.ReadInteger();
        FAnteilBlau = Reader.ReadInteger();
        FKontrast = Reader.ReadInteger();
        FHelligkeit = Reader.ReadInteger();
        FSaettigung = Reader.ReadInteger();
    } else {
        FGraustufen = false;
        FAnteilRot = FAnteilGruen = FAnteilBlau = 0;
        FKontrast = FHelligkeit = 0;
        FSaettigung = 256;
    }
    // Versions 13 to 16 have the six values above but not this one, although _Write emits all
    // seven in one loop.
    FDeckungsgrad = UnitVers > 16 ? Reader.ReadInteger() : 255;
    if (UnitVers >= 8) {
        FBildEffekt = EnumOf<TBildEffekt>(Reader.ReadInteger());
        FEffektStaerke = Reader.ReadInteger();
    } else {
        FBildEffekt = beKein;
        FEffektStaerke = 50;
    }

    if (VignettenInfos && UnitVers > 2) {
        FVignette = Reader.ReadBoolean();
        FVignetteModus = EnumOf<TVignetteModus>(Reader.ReadInteger());
        FVignetteFarbe = UnitVers < 13 ? GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()))
                                       : static_cast<ARGB>(Reader.ReadInt64());
        FVignetteFaktor = Reader.ReadInteger();
        if (UnitVers > 8) {
            FVerlauf = EnumOf<TBlendFillType>(Reader.ReadInteger());
            // Version 9 alone stored two colours, and the percentages come from their low bytes. A
            // low byte of 128 gives 128 * 100 / 255 = 50, hence 50 for both; 255 gives
            // FProzDeckung 0 and FProzTransparenz 100.
            if (UnitVers == 9) {
                FColDeckung = static_cast<TColor>(Reader.ReadInteger());
                FProzDeckung = static_cast<uint8_t>(100 - (FColDeckung & 0xFF) * 100 / 255);
                FColTransparenz = static_cast<TColor>(Reader.ReadInteger());
                FProzTransparenz = static_cast<uint8_t>((FColTransparenz & 0xFF) * 100 / 255);
            } else {
                SetDeckung(static_cast<uint8_t>(Reader.ReadInteger()));
                SetTransparenz(static_cast<uint8_t>(Reader.ReadInteger()));
            }
        }
    }
    // The defaults in the else branch also apply when the caller asks for no vignette data,
    // whatever the version.
    if (VignettenInfos && UnitVers >= 19) {
        FVerlGleich = Reader.ReadSingle();
        FVerlHorz = Reader.ReadSingle();
        FVerlVert = Reader.ReadSingle();
        FVerlAnders = Reader.ReadBoolean();
    } else {
        FVerlGleich = FVerlHorz = FVerlVert = 0.25f;
        FVerlAnders = true;
    }

    // A picture kept in the layout has already been set by ReadPicture; only a linked one is
    // fetched from its file, and without a file name there is nothing to load.
    if (!FInLayout && !FDatei.isEmpty())
        LoadBitmap(false);
    // The settings just read choose the rendering.
    UpdateImage();
    DropOwnRenderings();
}

// No version number is written here, so the caller has to see that _Read later gets a matching
// one. A new field needs a higher version and a test for it in _Read.
void TBildBasis::_Write(TWriter &Writer, bool VignettenInfos)
{
    Writer.WriteInteger(static_cast<int32_t>(FQuelle));
    Writer.WriteBoolean(FInLayout);
    // _Read tests the same flag just before, so a record without an embedded picture goes straight
    // on to the path.
    if (FInLayout)
        WritePicture(Writer);
    Writer.WriteString(FPfad);
    Writer.WriteString(FDatei);
    Writer.WriteInteger(static_cast<int32_t>(FPicSize));
    Writer.WriteBoolean(FStreifen);
    Writer.WriteInteger(FStreifenNr);
    Writer.WriteBoolean(FRahmen);
    Writer.WriteFloat(FRahmenDicke);
    Writer.WriteInteger(static_cast<int64_t>(FRahmenFarbe));
    Writer.WriteBoolean(FFuellung);
    Writer.WriteInteger(static_cast<int64_t>(FFuellFarbe));
    Writer.WriteBoolean(FPicFull);
    Writer.WriteInteger(FPicPart.Left);
    Writer.WriteInteger(FPicPart.Top);
    Writer.WriteInteger(FPicPart.Right);
    Writer.WriteInteger(FPicPart.Bottom);
    Writer.WriteBoolean(FTransparent);
    Writer.WriteBoolean(FTransAuto);
    Writer.WriteInteger(static_cast<int64_t>(FTransColor));
    Writer.WriteInteger(FTransSchwelle);
    Writer.WriteBoolean(FGraustufen);
    // The order in this list is the order in which _Read takes the values.
    for (int32_t v :
         {FAnteilRot, FAnteilGruen, FAnteilBlau, FKontrast, FHelligkeit, FSaettigung, FDeckungsgrad})
        Writer.WriteInteger(v);
    Writer.WriteInteger(static_cast<int32_t>(FBildEffekt));
    Writer.WriteInteger(FEffektStaerke);
    if (!VignettenInfos)
        return;
    Writer.WriteBoolean(FVignette);
    Writer.WriteInteger(static_cast<int32_t>(FVignetteModus));
    Writer.WriteInteger(static_cast<int64_t>(FVignetteFarbe));
    Writer.WriteInteger(FVignetteFaktor);
    Writer.WriteInteger(static_cast<int32_t>(FVerlauf));
    // Percentages are stored, as _Read expects from version 10 on; the colours of version 9 are
    // not written any more.
    Writer.WriteInteger(static_cast<int32_t>(FProzDeckung));
    Writer.WriteInteger(static_cast<int32_t>(FProzTransparenz));
    Writer.WriteFloat(FVerlGleich);
    Writer.WriteFloat(FVerlHorz);
    Writer.WriteFloat(FVerlVert);
    Writer.WriteBoolean(FVerlAnders);
}
