/*
 * Keeps the settings of a decorative frame field, stores them in layout records and directs its
 * painting. FRahmenType selects the kind of frame, and with it the data ReadKindData and
 * WriteKindData handle and the routine PaintRahmen calls; settings of the other kinds stay in
 * memory but are not written. _Read sends records before sub-version 13 to ReadOld, which turns
 * their fill into the present fill object, and later ones to ReadCurrent, the mirror of _Write.
 * Clones run through AssignRahmen, which gives the new field its own fill, picture, symbol font
 * and metafiles. Paint draws the frame directly or by way of the field's show bitmap, depending on
 * view and selection.
 */
#include "FeldRahmen.h"

#include "BinaryBlock.h"
#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "FeldFlaeche.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LoadVersions.h"
#include "SymbolFonts.h"

#include <cmath>

namespace {

// These two are ARGB values for the fill, whereas the frame colours further down are TColor values
// with blue in the high byte: yellow is 0xFFFFFF00 here and 0x00FFFF there.
constexpr ARGB RahmenGelb = 0xFFFFFF00;
constexpr ARGB RahmenGruen = 0xFF008000;


// A colour stored as an Integer: the four bytes of the TColor.
TColor ReadColor(TReader &Reader)
{
    return static_cast<TColor>(Reader.ReadInteger());
}

void WriteColor(TWriter &Writer, TColor Color)
{
    Writer.WriteInteger(static_cast<int32_t>(Color));
}

uint8_t ReadByteValue(TReader &Reader)
{
    // The argument is the number of allowed values, not the highest one, so 256 covers 0 to 255.
    return Reader.ReadOrdinal<uint8_t>(256);
}

// The smallest bytes one stored line (six Integers) or pattern ring can take.
constexpr int64_t MinLineBytes = 6 * 2;
constexpr int64_t MinMusterBytes = 19 * 2 + 3 + 2;

// Takes the values in the order WriteKindData writes them. Records without a stored alpha get 255,
// fully opaque, so old lines look as before.
TRLinienInfo ReadLinie(TReader &Reader, bool WithAlpha)
{
    TRLinienInfo l;
    l.rliFarbe = ReadColor(Reader);
    l.rliDicke = Reader.ReadInteger();
    l.rliAbstand = Reader.ReadInteger();
    l.rliTyp = Reader.ReadOrdinal<TRLinienType>(RLinienTypeCount);
    l.rliDelta = Reader.ReadInteger();
    l.rliAlpha = WithAlpha ? ReadByteValue(Reader) : 255;
    return l;
}

// Must take the values in exactly the order of WriteMuster, as the record has no field names; a
// value added to one has to be added at the same place in the other.
TRMusterInfo ReadMuster(TReader &Reader)
{
    TRMusterInfo m;
    m.rmiType = Reader.ReadOrdinal<TRMusterType>(RMusterTypeCount);
    m.rmiFarbe = ReadColor(Reader);
    m.rmiDicke = Reader.ReadInteger();
    m.rmiAbstand = Reader.ReadInteger();
    m.rmiDynamisch = Reader.ReadBoolean();
    m.rmiHoeheO = Reader.ReadInteger();
    m.rmiHoeheU = Reader.ReadInteger();
    m.rmiLaenge = Reader.ReadInteger();
    for (int32_t *Abschnitt :
         {&m.rmiAbschnittA, &m.rmiAbschnittB, &m.rmiAbschnittC, &m.rmiAbschnittD, &m.rmiAbschnittE,
          &m.rmiAbschnittF, &m.rmiAbschnittG, &m.rmiAbschnittH, &m.rmiAbschnittI})
        *Abschnitt = Reader.ReadInteger();
    for (TRSteigType *Steigung : {&m.rmiSteigungB, &m.rmiSteigungD, &m.rmiSteigungF, &m.rmiSteigungH})
        *Steigung = Reader.ReadOrdinal<TRSteigType>(RSteigTypeCount);
    m.rmiColored = Reader.ReadBoolean();
    m.rmiOszilated = Reader.ReadBoolean();
    const int32_t Count = Reader.ReadInteger();
    // The count has to pass this check before the resize, since a negative one would become a huge
    // size_t. The 2 is the least number of bytes a stored colour takes.
    Reader.CheckCount(Count, 2);
    m.rmiColors.resize(static_cast<size_t>(Count));
    for (TColor &c : m.rmiColors)
        c = ReadColor(Reader);
    m.rmiColorWidth = Reader.ReadInteger();
    return m;
}

void WriteMuster(TWriter &Writer, const TRMusterInfo &m)
{
    Writer.WriteInteger(static_cast<int32_t>(m.rmiType));
    WriteColor(Writer, m.rmiFarbe);
    Writer.WriteInteger(m.rmiDicke);
    Writer.WriteInteger(m.rmiAbstand);
    Writer.WriteBoolean(m.rmiDynamisch);
    Writer.WriteInteger(m.rmiHoeheO);
    Writer.WriteInteger(m.rmiHoeheU);
    Writer.WriteInteger(m.rmiLaenge);
    for (int32_t Abschnitt :
         {m.rmiAbschnittA, m.rmiAbschnittB, m.rmiAbschnittC, m.rmiAbschnittD, m.rmiAbschnittE,
          m.rmiAbschnittF, m.rmiAbschnittG, m.rmiAbschnittH, m.rmiAbschnittI})
        Writer.WriteInteger(Abschnitt);
    for (TRSteigType Steigung : {m.rmiSteigungB, m.rmiSteigungD, m.rmiSteigungF, m.rmiSteigungH})
        Writer.WriteInteger(static_cast<int32_t>(Steigung));
    Writer.WriteBoolean(m.rmiColored);
    Writer.WriteBoolean(m.rmiOszilated);
    Writer.WriteInteger(static_cast<int32_t>(m.rmiColors.size()));
    for (TColor c : m.rmiColors)
        WriteColor(Writer, c);
    Writer.WriteInteger(m.rmiColorWidth);
}

// The leading Boolean says whether a metafile follows and is used up here, so the TRSMetaInfo
// constructor starts at the binary block. False gives nullptr, an empty slot.
std::unique_ptr<TRSMetaInfo> ReadMetaInfo(TReader &Reader)
{
    if (!Reader.ReadBoolean())
        return nullptr;
    return std::make_unique<TRSMetaInfo>(Reader);
}

// An empty slot is stored as a lone false. For a filled one, TRSMetaInfo::Write puts out the true
// itself, so it must not be written here as well.
void WriteMetaInfo(TWriter &Writer, const TRSMetaInfo *Info)
{
    if (Info)
        Info->Write(Writer);
    else
        Writer.WriteBoolean(false);
}

std::unique_ptr<TRSMetaInfo> CopyMetaInfo(const TRSMetaInfo *Source)
{
    return Source ? std::make_unique<TRSMetaInfo>(*Source) : nullptr;
}

} // namespace

// The ring a new frame starts with. Its nine sections add up to the pattern length: 12 + 0 + 25 +
// 0 + 25 + 0 + 25 + 0 + 13 = 100, so changing a section or rmiLaenge alone upsets that match.
TRMusterInfo DefaultMusterInfo()
{
    TRMusterInfo m;
    m.rmiType = rmType1;
    m.rmiFarbe = 0x008000;
    m.rmiDicke = 2;
    m.rmiAbstand = 50;
    m.rmiDynamisch = false;
    m.rmiHoeheO = 25;
    m.rmiHoeheU = 25;
    m.rmiLaenge = 100;
    m.rmiAbschnittA = 12;
    m.rmiAbschnittB = 0;
    m.rmiAbschnittC = 25;
    m.rmiAbschnittD = 0;
    m.rmiAbschnittE = 25;
    m.rmiAbschnittF = 0;
    m.rmiAbschnittG = 25;
    m.rmiAbschnittH = 0;
    m.rmiAbschnittI = 13;
    m.rmiColored = false;
    m.rmiOszilated = true;
    // TColor values, lowest byte red: these are red, yellow and green.
    m.rmiColors = {0x0000FF, 0x00FFFF, 0x008000};
    m.rmiColorWidth = 100;
    return m;
}

// ---- TRSMetaInfo ----

TRSMetaInfo::TRSMetaInfo(const QByteArray &Graphic, int32_t Width, int32_t Height)
    : FEMF(Graphic), FHeight(Height), FWidth(Width)
{
}

TRSMetaInfo::TRSMetaInfo(TReader &Reader)
{
    TMemoryStream Data;
    // The block's size is checked against the rest of the stream before anything is allocated.
    if (!ReadBinaryBlock(Reader, Data))
        throw EReadError(SInvalidPropertyValue());
    FEMF = Data.Bytes();
    // Height comes before width in the record, the reverse of the parameter order in the other
    // constructor.
    FHeight = Reader.ReadInteger();
    FWidth = Reader.ReadInteger();
}

TRSMetaInfo::TRSMetaInfo(const TRSMetaInfo &Source)
    : FEMF(Source.FEMF), FHeight(Source.FHeight), FWidth(Source.FWidth)
{
}

void TRSMetaInfo::Write(TWriter &Writer) const
{
    // Stands for the presence flag that ReadMetaInfo takes before it calls the reading
    // constructor.
    Writer.WriteBoolean(true);
    TMemoryStream Data;
    Data.Write(FEMF.constData(), FEMF.size());
    WriteBinaryBlock(Writer, Data);
    Writer.WriteInteger(FHeight);
    Writer.WriteInteger(FWidth);
}

// Builds a new metafile from the stored bytes on every call, owned by the caller. The result is
// nullptr for empty bytes, for data that does not load, and for a picture without a positive
// extent, so callers have to test it.
std::unique_ptr<TGPMetafile> TRSMetaInfo::CreateMetafile() const
{
    if (FEMF.isEmpty())
        return nullptr;
    TMemoryStream Data;
    Data.Write(FEMF.constData(), FEMF.size());
    auto Metafile = GpMetafileFromStream(Data);
    if (!Metafile || Metafile->GetLastStatus() != Ok)
        return nullptr;
    TGPRectF Bounds{};
    Unit BoundsUnit = UnitPixel;
    // Written as negated comparisons so that a NaN extent is refused too, which a plain test for
    // <= 0 would let through.
    if (Metafile->GetBounds(Bounds, BoundsUnit) != Ok || !(Bounds.Width > 0.0f) || !(Bounds.Height > 0.0f))
        return nullptr;
    return Metafile;
}

// ---- TFeldRahmen ----

TFeldRahmen::TFeldRahmen(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, Preview, PosX, PosY)
{
    SetFeldType(ftDynRahmen);
    FCanRotate = true;
    CreateSubObjects();
    SetDefaults();
}

TFeldRahmen::TFeldRahmen(const TFeldRahmen *Source)
{
    // The sub-objects must exist before AssignRahmen, which assigns into FBild and FRSFontChar
    // without testing them. SetDefaults is not needed, as AssignRahmen overwrites the values it
    // would set.
    CreateSubObjects();
    AssignBasis(Source);
    SetFeldType(ftDynRahmen);
    UpdateWinRect();
    // Sine and cosine are worked out again from the angle that AssignBasis has just brought over,
    // so this must follow it.
    FSin = std::sin(FRotate);
    FCos = std::cos(FRotate);
    AssignRahmen(Source);
}

TFeldRahmen::~TFeldRahmen() = default;

// Makes the parts the other methods use without a null test: fill, picture and symbol font. The
// two metafile slots are not made here, as they may stay empty.
void TFeldRahmen::CreateSubObjects()
{
    FInnerFill = std::make_unique<TFillInfo>(bfVert, RahmenGelb, RahmenGruen, false, frtReadFirst);
    FBild = std::make_unique<TBild>(false);
    FRSFontChar = std::make_unique<TRSFontChar>();
    FRSFontChar->rsfName = QStringLiteral("Wingdings");
    FRSFontChar->rsfSize = 20;
    FRSFontChar->rsfColor = 0;
    FRSFontChar->rsfChar = QLatin1Char('!');
}

// Sets up starting values for lines, picture frame, symbols and pattern together, so the kind can
// be switched without finding empty lists. The three lines are blue, red and blue, with widths and
// gaps of 2 + 5, 4 + 5 and 2 + 5, 23 in all.
void TFeldRahmen::SetDefaults()
{
    FRahmenType = rtLinien;
    FFuellInnen = false;
    FZeigeBild = false;
    FRahmenAnBild = false;
    FHBildAusr = halCenter;
    FVBildAusr = valCenter;
    FRLinienInfos = {
        TRLinienInfo{0xFF0000, 255, 2, 5, rltEckig, 20},
        TRLinienInfo{0x0000FF, 255, 4, 5, rltEckig, 20},
        TRLinienInfo{0xFF0000, 255, 2, 5, rltEckig, 20},
    };
    FRahmenBreite = 50;
    FRBRahmenType = brtErhoben;
    FRFuellung = fueVerlauf;
    FRFarbe = 0xC0C0C0;
    FRSSpiegeln = true;
    FRSymbolArt = rsaTTFont;
    FRSMinAbstand = 5;
    FRSFixAbstand = false;
    FRSVarGroesse = rsvGleich;
    FRSMinGroesse = 50;
    FRMusterInfos = {DefaultMusterInfo()};
}

std::unique_ptr<TFeldRahmen> TFeldRahmen::CreateClone(const TFeldRahmen *Source)
{
    return std::unique_ptr<TFeldRahmen>(new TFeldRahmen(Source));
}

std::unique_ptr<TFeldRahmen> TFeldRahmen::CreateCopy(const TFeldRahmen *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    Feld->UpdateWinRect();
    return Feld;
}

void TFeldRahmen::AssignRahmen(const TFeldRahmen *Source)
{
    // A null source or the field itself changes nothing.
    if (!Source || Source == this)
        return;
    FRahmenType = Source->FRahmenType;
    FFuellInnen = Source->FFuellInnen;
    // The fill is cloned rather than assigned, so a pointer to the old fill object taken earlier
    // is no longer valid after this.
    FInnerFill = Source->FInnerFill->Clone();
    FBild->Assign(*Source->FBild);
    // Assign leaves out whether the picture is embedded; the copy is stored as its source.
    FBild->SetInLayout(Source->FBild->InLayout());
    FZeigeBild = Source->FZeigeBild;
    FRahmenAnBild = Source->FRahmenAnBild;
    FHBildAusr = Source->FHBildAusr;
    FVBildAusr = Source->FVBildAusr;
    FRLinienInfos = Source->FRLinienInfos;
    FRMusterInfos = Source->FRMusterInfos;
    FRahmenBreite = Source->FRahmenBreite;
    FRBRahmenType = Source->FRBRahmenType;
    FRFuellung = Source->FRFuellung;
    FRFarbe = Source->FRFarbe;
    FRMusterName = Source->FRMusterName;
    // A copy of its own, so a reloaded library or a snapshot on another thread never shares it.
    FRMusterImage = Source->FRMusterImage ? Source->FRMusterImage->Clone() : nullptr;
    FRSymbolArt = Source->FRSymbolArt;
    *FRSFontChar = *Source->FRSFontChar;
    FRSMetaInfoH = CopyMetaInfo(Source->FRSMetaInfoH.get());
    FRSMetaInfoV = CopyMetaInfo(Source->FRSMetaInfoV.get());
    FRSSpiegeln = Source->FRSSpiegeln;
    FRSMinAbstand = Source->FRSMinAbstand;
    FRSFixAbstand = Source->FRSFixAbstand;
    FRSVarGroesse = Source->FRSVarGroesse;
    FRSMinGroesse = Source->FRSMinGroesse;
}

void TFeldRahmen::CopyValues(const TFeldBasis *Source)
{
    TFeldBasis::CopyValues(Source);
    // A source of another field type passes on only the values of the base class.
    if (const auto *Rahmen = dynamic_cast<const TFeldRahmen *>(Source))
        AssignRahmen(Rahmen);
}

void TFeldRahmen::ChangeLinienInfosSize(int32_t Delta)
{
    // Added up in 64 bits so that the sum cannot overflow, then held at zero: three lines and a
    // Delta of -5 give an empty list, not a huge one. Lines are removed from and added at the end.
    const int64_t n = static_cast<int64_t>(FRLinienInfos.size()) + Delta;
    FRLinienInfos.resize(static_cast<size_t>(std::max<int64_t>(0, n)));
}

void TFeldRahmen::ChangeMusterInfosSize(int32_t Delta)
{
    const int64_t n = static_cast<int64_t>(FRMusterInfos.size()) + Delta;
    FRMusterInfos.resize(static_cast<size_t>(std::max<int64_t>(0, n)));
}

// A picture already in the slot is replaced, never left behind.
void TFeldRahmen::CreateMetaInfoH(const QByteArray &Graphic, int32_t Width, int32_t Height)
{
    FRSMetaInfoH = std::make_unique<TRSMetaInfo>(Graphic, Width, Height);
}

void TFeldRahmen::CreateMetaInfoV(const QByteArray &Graphic, int32_t Width, int32_t Height)
{
    FRSMetaInfoV = std::make_unique<TRSMetaInfo>(Graphic, Width, Height);
}

void TFeldRahmen::FreeMetaInfoV()
{
    FRSMetaInfoV.reset();
}

// Keeps name and image in step. A new name drops the old image first, an empty name ends without
// one, and a name for which no texture is found is cleared again, so a name that remains after a
// change has an image. Setting the present name again does not reload the image.
void TFeldRahmen::SetBilderRahmenName(const QString &Value)
{
    if (Value == FRMusterName)
        return;
    FRMusterName = Value;
    FRMusterImage.reset();
    if (Value.isEmpty())
        return;
    FRMusterImage = GetTextureImage(Value);
    if (!FRMusterImage)
        FRMusterName.clear();
}

QString TFeldRahmen::GetTypName() const
{
    switch (FRahmenType) {
    case rtLinien:
        return QStringLiteral("Linien-Rahmen");
    case rtBild:
        return QStringLiteral("Bilder-Rahmen");
    case rtSymbol:
        return QStringLiteral("Symbol-Rahmen");
    case rtMuster:
        return QStringLiteral("Muster-Rahmen");
    case rtSchmuck:
        return QStringLiteral("Schmuck-Rahmen");
    }
    // Reached when FRahmenType matches none of the cases; the name is then empty.
    return QString();
}

void TFeldRahmen::GetUsedFonts(GdiDC *Canvas)
{
    // The face really drawn: a substitute when the symbol font is not installed.
    TFontInfo Font;
    Font.SetName(UsedSymbolFontFace(FRSFontChar->rsfName));
    MainWindowHooks().AddOutlineFaceName(Canvas, Font);
}

bool TFeldRahmen::HasFilling() const
{
    return FInnerFill->DoFill();
}

void TFeldRahmen::NewFilling(const QString &Filename)
{
    // The fill is first changed to the image and then switched on, as HasFilling and the record go
    // by the fill object. Dropping the show bitmap makes the new background visible.
    FInnerFill->ChangeBGToImage(Filename);
    FInnerFill->SetDoFill(true);
    FreeShowBitmap();
}

void TFeldRahmen::UpdateUsedResources()
{
    FInnerFill->UpdateUsedStruktur();
}

// ---- Record ----

void TFeldRahmen::_Write(TWriter &Writer) const
{
    // The type number leads the record, but _Read does not take it: it has to be read beforehand
    // to know which kind of field to create.
    Writer.WriteInteger(FeldTypeID(ftDynRahmen));
    TFeldBasis::_Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FRahmenType));
    FInnerFill->Write(Writer);
    FBild->_Write(Writer, false);
    Writer.WriteBoolean(FZeigeBild);
    Writer.WriteBoolean(FRahmenAnBild);
    Writer.WriteInteger(static_cast<int32_t>(FHBildAusr));
    Writer.WriteInteger(static_cast<int32_t>(FVBildAusr));
    Writer.WriteBoolean(FFuellInnen);
    WriteKindData(Writer);
}

// Writes the data of the current kind alone. Whatever the user had set for another kind is not in
// the record, and a field read from it keeps its own starting values there. The order must match
// ReadKindData.
void TFeldRahmen::WriteKindData(TWriter &Writer) const
{
    switch (FRahmenType) {
    case rtLinien:
        Writer.WriteInteger(static_cast<int32_t>(FRLinienInfos.size()));
        for (const TRLinienInfo &l : FRLinienInfos) {
            WriteColor(Writer, l.rliFarbe);
            Writer.WriteInteger(l.rliDicke);
            Writer.WriteInteger(l.rliAbstand);
            Writer.WriteInteger(static_cast<int32_t>(l.rliTyp));
            Writer.WriteInteger(l.rliDelta);
            Writer.WriteInteger(static_cast<int32_t>(l.rliAlpha));
        }
        break;
    case rtBild:
        Writer.WriteInteger(static_cast<int32_t>(FRBRahmenType));
        Writer.WriteInteger(FRahmenBreite);
        Writer.WriteInteger(static_cast<int32_t>(FRFuellung));
        WriteColor(Writer, FRFarbe);
        Writer.WriteString(FRMusterName);
        break;
    case rtSymbol:
        Writer.WriteInteger(static_cast<int32_t>(FRSymbolArt));
        // Says that a symbol font follows. The font object exists from construction on, so it is
        // written even when the frame uses metafiles.
        Writer.WriteBoolean(true);
        Writer.WriteString(FRSFontChar->rsfName);
        Writer.WriteInteger(FRSFontChar->rsfSize);
        WriteColor(Writer, FRSFontChar->rsfColor);
        Writer.WriteChar(FRSFontChar->rsfChar);
        WriteMetaInfo(Writer, FRSMetaInfoH.get());
        WriteMetaInfo(Writer, FRSMetaInfoV.get());
        Writer.WriteBoolean(FRSSpiegeln);
        Writer.WriteInteger(FRSMinAbstand);
        Writer.WriteBoolean(FRSFixAbstand);
        Writer.WriteInteger(static_cast<int32_t>(FRSVarGroesse));
        Writer.WriteInteger(FRSMinGroesse);
        break;
    case rtMuster:
        Writer.WriteInteger(static_cast<int32_t>(FRMusterInfos.size()));
        for (const TRMusterInfo &m : FRMusterInfos)
            WriteMuster(Writer, m);
        break;
    case rtSchmuck:
        break;
    }
}

// Reads what WriteKindData wrote. The two flags describe older records: without LineAlpha the
// lines carry no alpha value, and without HasMuster a pattern frame has no ring data, so the rings
// the field already holds stay.
void TFeldRahmen::ReadKindData(TReader &Reader, bool LineAlpha, bool HasMuster)
{
    switch (FRahmenType) {
    case rtLinien: {
        const int32_t Count = Reader.ReadInteger();
        // Checked before the resize, as in ReadMuster, so that a negative count never reaches the
        // cast to size_t.
        Reader.CheckCount(Count, MinLineBytes);
        FRLinienInfos.resize(static_cast<size_t>(Count));
        for (TRLinienInfo &l : FRLinienInfos)
            l = ReadLinie(Reader, LineAlpha);
        break;
    }
    case rtBild:
        FRBRahmenType = Reader.ReadOrdinal<TRBRahmenType>(3);
        FRahmenBreite = Reader.ReadInteger();
        FRFuellung = Reader.ReadOrdinal<TFuellung>(5);
        FRFarbe = ReadColor(Reader);
        // Goes through the setter, so the texture image is fetched along with the name.
        SetBilderRahmenName(Reader.ReadString());
        break;
    case rtSymbol:
        FRSymbolArt = Reader.ReadOrdinal<TRSymbolArt>(2);
        // A record may come without a font; the one from CreateSubObjects then stays.
        if (Reader.ReadBoolean()) {
            FRSFontChar->rsfName = Reader.ReadString();
            FRSFontChar->rsfSize = Reader.ReadInteger();
            FRSFontChar->rsfColor = ReadColor(Reader);
            FRSFontChar->rsfChar = Reader.ReadChar();
        }
        FRSMetaInfoH = ReadMetaInfo(Reader);
        FRSMetaInfoV = ReadMetaInfo(Reader);
        FRSSpiegeln = Reader.ReadBoolean();
        FRSMinAbstand = Reader.ReadInteger();
        FRSFixAbstand = Reader.ReadBoolean();
        FRSVarGroesse = Reader.ReadOrdinal<TRSVarGroesse>(RSVarGroesseCount);
        FRSMinGroesse = Reader.ReadInteger();
        break;
    case rtMuster:
        if (HasMuster) {
            const int32_t Count = Reader.ReadInteger();
            Reader.CheckCount(Count, MinMusterBytes);
            FRMusterInfos.resize(static_cast<size_t>(Count));
            for (TRMusterInfo &m : FRMusterInfos)
                m = ReadMuster(Reader);
        }
        break;
    case rtSchmuck:
        break;
    }
}

// Mirrors _Write after the type number and the base values. Both flags for the kind data are true,
// as records of this form hold alpha values and rings.
void TFeldRahmen::ReadCurrent(TReader &Reader)
{
    FRahmenType = static_cast<TRahmenType>(Reader.ReadInteger());
    FInnerFill->Read(Reader);
    FBild->_Read(Reader, LoadSubVersion, false);
    FZeigeBild = Reader.ReadBoolean();
    FRahmenAnBild = Reader.ReadBoolean();
    FHBildAusr = Reader.ReadOrdinal<THAlignment>(3);
    FVBildAusr = Reader.ReadOrdinal<TVAlignment>(3);
    FFuellInnen = Reader.ReadBoolean();
    ReadKindData(Reader, true, true);
}

// Reads the form before sub-version 13, where the fill was a number followed by the data for
// several fill types. A record of sub-version 9, for example, has the V3 colours, no hatch and
// lines without alpha, but does have pattern rings; one of sub-version 8 lacks the rings too.
void TFeldRahmen::ReadOld(TReader &Reader)
{
    FRahmenType = static_cast<TRahmenType>(Reader.ReadInteger());
    const int32_t OldFill = Reader.ReadInteger();
    TColorInfo Colors{};
    if (LoadSubVersion < 10)
        ReadColorInfoV3(Reader, Colors);
    else
        ReadColorInfoV10(Reader, Colors);
    // Colours, texture name and hatch are read whatever OldFill says, because the record holds
    // them regardless; skipping one would shift everything behind it.
    const QString MusterName = Reader.ReadString();
    THatchInfo Hatch{};
    if (LoadSubVersion > 9)
        ReadHatchInfo(Reader, Hatch);
    TFillPtr Background;
    switch (ConvertOldFillType(OldFill)) {
    case ftBlending:
        Background = TFillPtr(new TFillBlending(Colors));
        break;
    case ftTexture:
        Background = TFillPtr(new TFillTexture(MusterName));
        break;
    case ftHatched:
        Background = TFillPtr(new TFillHatch(Hatch));
        break;
    // Any other old fill leaves Background null, which below means a frame without filling.
    default:
        break;
    }
    FInnerFill->Reset(false);
    // Has to come before the next statement: the move empties Background, and the test would then
    // find no fill.
    FInnerFill->SetDoFill(Background != nullptr);
    FInnerFill->SetFillBG(std::move(Background));
    FBild->_Read(Reader, LoadSubVersion, false);
    if (LoadVersion > 7) {
        FZeigeBild = Reader.ReadBoolean();
        FRahmenAnBild = Reader.ReadBoolean();
        FHBildAusr = Reader.ReadOrdinal<THAlignment>(3);
        FVBildAusr = Reader.ReadOrdinal<TVAlignment>(3);
    } else {
        // In these versions showing the picture was one of the fill types, so the flag is derived
        // from the fill number. The alignments and FRahmenAnBild are not in the record and keep
        // their values.
        FZeigeBild = OldFill == fueBild;
    }
    FFuellInnen = Reader.ReadBoolean();
    ReadKindData(Reader, LoadSubVersion >= 10, LoadSubVersion >= 9);
}

void TFeldRahmen::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    if (LoadSubVersion < 13)
        ReadOld(Reader);
    else
        ReadCurrent(Reader);
    // A bitmap drawn from the former settings would otherwise still be shown.
    FreeShowBitmap();
}

void TFeldRahmen::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Painting ----

void TFeldRahmen::PaintInnen(TMyGraphics &Graphics, const TGPRectF &Rect)
{
    // The fill is painted first so that the picture lies on top of it and the fill shows around
    // it.
    FInnerFill->Fill(&Graphics, Rect, false);
    if (FZeigeBild)
        FBild->Paint(&Graphics, Rect, false, false);
}

// Shrinks the frame's rectangle so that it fits closely around the picture. When the inside is
// filled, s is the thickness of the frame on one side, and the picture gets the space within it;
// otherwise s stays 0 and the picture is measured against the full rectangle.
TGPRectF TFeldRahmen::FitToBild(const TGPRectF &Outer)
{
    TGPRectF R = Outer;
    float s = 0.0f;
    if (FFuellInnen) {
        switch (FRahmenType) {
        case rtLinien:
            for (const TRLinienInfo &l : FRLinienInfos)
                s += static_cast<float>(l.rliDicke) + static_cast<float>(l.rliAbstand);
            break;
        case rtBild:
            s = static_cast<float>(FRahmenBreite);
            break;
        case rtMuster:
            // The first ring's width counts once in advance, then gap plus width for every ring.
            // The default ring gives 2 + 50 + 2 = 54.
            if (!FRMusterInfos.empty())
                s = static_cast<float>(FRMusterInfos.front().rmiDicke);
            for (const TRMusterInfo &m : FRMusterInfos)
                s += static_cast<float>(m.rmiAbstand) + static_cast<float>(m.rmiDicke);
            break;
        default:
            break;
        }
    }
    const TGPRectF P{R.X + s, R.Y + s, R.Width - 2 * s, R.Height - 2 * s};
    const TGPRectF Pic = FBild->CalcPicRect(P);
    // No width means there is no picture to fit to, so the frame keeps its full size.
    if (Pic.Width == 0.0f)
        return R;
    // Width and height are handled separately, so a picture that fills one direction shrinks the
    // other alone. With s = 23 and a centred picture at X 100, 200 wide, the frame starts at 77
    // and is 246 wide. Left alignment leaves R.X as it is.
    if (R.Width > Pic.Width) {
        const float w = Pic.Width + 2 * s;
        // An alignment set in code outside the enumeration counts as the first one.
        switch (FHBildAusr) {
        case halCenter:
            R.X = Pic.X - s;
            break;
        case halRight:
            // Uses the old R.Width to find the right edge, so R.Width may be changed only after
            // the switch.
            R.X = R.X + R.Width - w;
            break;
        default:
            break;
        }
        R.Width = w;
    }
    if (R.Height > Pic.Height) {
        const float h = Pic.Height + 2 * s;
        switch (FVBildAusr) {
        case valCenter:
            R.Y = Pic.Y - s;
            break;
        case valBottom:
            R.Y = R.Y + R.Height - h;
            break;
        default:
            break;
        }
        R.Height = h;
    }
    return R;
}

// Insets the rectangle by the margin FAbstand on all four sides, fits it to the picture if wanted,
// and hands it to the routine for the kind. Symbol frames are left out of the fitting and keep the
// full rectangle.
void TFeldRahmen::PaintRahmen(TMyGraphics &Graphics, const TGPRectF &OutRect)
{
    TGPRectF R{OutRect.X + FAbstand, OutRect.Y + FAbstand, OutRect.Width - 2 * FAbstand,
               OutRect.Height - 2 * FAbstand};
    if (FZeigeBild && FRahmenAnBild && FRahmenType != rtSymbol)
        R = FitToBild(R);
    TGraphicsStateGuard State(Graphics);
    // GDI+ turns clockwise for positive angles, hence the minus sign. The rectangle was worked out
    // unturned, so the painting routines need not know the angle, and the guard takes the rotation
    // back at the end.
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
    switch (FRahmenType) {
    case rtLinien:
        PaintLinien(Graphics, R);
        break;
    case rtBild:
        PaintBilderRahmen(Graphics, R);
        break;
    case rtSymbol:
        PaintSymbole(Graphics, R);
        break;
    case rtMuster:
        PaintMuster(Graphics, R);
        break;
    case rtSchmuck:
        // This kind draws nothing here; the whole rectangle counts as its inside.
        FInnerRect = R;
        break;
    }
}

// Chooses between three ways to show the field. Outline view shows the name of the frame kind,
// unless this is output. Output and a selected field without FShowBitmap draw the frame itself, so
// changes show at once. Otherwise the show bitmap is used.
void TFeldRahmen::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (OutlineView && !OutputMode)
        PaintFeldName(Graphics, FRelRect, GetTypName());
    else if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode)
        PaintRahmen(Graphics, FRelRect);
    else
        PaintShowBitmap(Graphics);
}

void TFeldRahmen::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    PaintRahmen(Graphics, FRelRect);
}

// The casts in Clone and Copy give nullptr for a null source or a field of another type, and the
// caller gets an empty pointer. No readers for raw data are registered, as everything a frame
// needs is in its record.
void RegisterFeldRahmen()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldRahmen>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Rahmen = dynamic_cast<const TFeldRahmen *>(Source);
        return Rahmen ? TFeldRahmen::CreateClone(Rahmen) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Rahmen = dynamic_cast<const TFeldRahmen *>(Source);
        return Rahmen ? TFeldRahmen::CreateCopy(Rahmen, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftDynRahmen, std::move(Kind));
}
