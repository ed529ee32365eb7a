/*
 * Holds what the field kinds have in common: names and images per kind, the access to the host,
 * construction, copying, and neutral answers for operations a kind does not support. CreateClone,
 * CreateCopy and CopyValues all rest on AssignBasis, so a new base value that is to survive
 * copying and undo belongs there. Layers and groups can call the virtual operations on any field
 * without asking for its kind, because the defaults do nothing or answer false, empty or zero.
 */
#include "FelderBasis.h"

#include "EditServices.h"
#include "EditState.h"
#include "LayoutSeite.h"

#include <cmath>

bool OutlineView = false;

namespace {

struct TKindInfo
{
    const char16_t *Name;
    int32_t Img16;
    int32_t Img22;
};

// The row number is the ordinal of TFeldType, so rows must stay in the order of the enum. The
// array length does not catch a forgotten row: it would be filled up with a null name at the end.
constexpr std::array<TKindInfo, FeldTypeCount> KindTable{{
    {u"???", -1, -1},
    {u"Gruppe", 23, 82},
    {u"Text", 19, 20},
    {u"Sammelfeld", 14, 15},
    {u"Bild", 1, 2},
    {u"Fläche", 3, 4},
    {u"Form", 4, 5},
    {u"Linie", 9, 10},
    {u"Grafik", 5, 6},
    {u"Objekt (OLE)", 12, 13},
    {u"Rahmen", 13, 14},
    {u"Kalenderfeld", 8, 9},
    {u"Kalenderbilder", 7, 8},
    {u"Türchenfeld", 20, 21},
    {u"Tabelle", 18, 19},
    {u"Strichcodefeld", 16, 17},
    {u"Wochenfeld", 22, 23},
    {u"Notizfeld", 11, 12},
    {u"Mengentext", 10, 11},
    {u"Shape", 15, 16},
    {u"Grafiktext", 6, 7},
    {u"CLP-GHS-Feld", 2, 3},
    {u"2D-Codefeld", 17, 18},
    {u"Variabler Text", 36, 295},
}};

const TKindInfo &KindInfo(TFeldType Kind)
{
    const auto i = static_cast<size_t>(Kind);
    // An ordinal outside the table falls back to row 0, the one for ftKeins.
    return KindTable[i < KindTable.size() ? i : 0];
}

IFieldHost DefaultHost;
// Not owned. A host that goes away has to be taken out with SetFieldHost(nullptr) first.
IFieldHost *InstalledHost = nullptr;

} // namespace

QString FeldTypName(TFeldType Kind)
{
    return QString::fromUtf16(KindInfo(Kind).Name);
}

int32_t FeldTypImg16(TFeldType Kind)
{
    return KindInfo(Kind).Img16;
}

int32_t FeldTypImg22(TFeldType Kind)
{
    return KindInfo(Kind).Img22;
}

bool CanBeFilled(TFeldType Kind)
{
    const int k = static_cast<int>(Kind);
    // The gaps leave out ftBild (4), ftLinie (7) and ftTuerchen (13), and everything from ftShape
    // (19) on. A kind inserted into the enum shifts these ranges.
    return (k >= 2 && k <= 3) || (k >= 5 && k <= 6) || (k >= 8 && k <= 12) || (k >= 14 && k <= 18);
}

const std::vector<TAnchorChoice> &HorzAnchorChoices()
{
    // The absolute choice is offered last although its ordinal is 0, so the position in the list
    // is not the anchor; go by the Anchor member. The vertical list is built the same way.
    static const std::vector<TAnchorChoice> Choices{
        {QStringLiteral("von der linken Rand-Markierung"), rxpRahmenLinks},
        {QStringLiteral("von der Mitte der Rand-Markierung"), rxpRahmenMitte},
        {QStringLiteral("von der rechten Rand-Markierung"), rxpRahmenRechts},
        {QStringLiteral("Absolute Position im Bereich"), rxpAbsolut},
    };
    return Choices;
}

const std::vector<TAnchorChoice> &VertAnchorChoices()
{
    static const std::vector<TAnchorChoice> Choices{
        {QStringLiteral("von der oberen Rand-Markierung"), rypRahmenOben},
        {QStringLiteral("von der Mitte der Rand-Markierung"), rypRahmenMitte},
        {QStringLiteral("von der unteren Rand-Markierung"), rypRahmenUnten},
        {QStringLiteral("Absolute Position im Bereich"), rypAbsolut},
    };
    return Choices;
}

IFieldHost &FieldHost()
{
    return InstalledHost ? *InstalledHost : DefaultHost;
}

void SetFieldHost(IFieldHost *Host)
{
    InstalledHost = Host;
}

TFeldBasis::TFeldBasis() : FSchatten(std::make_unique<TFeldSchatten>())
{
    // Replaces the zero rects of the default initialiser, which would be valid coordinates, with
    // the value for no handle.
    FMarks.fill(NoMarkRect);
}

TFeldBasis::TFeldBasis(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY) : TFeldBasis()
{
    SetFeldType(ftKeins);
    FIstNeu = true;
    // Only the pointer is set; the layer is not told of the field here.
    FLayer = FieldHost().GetAktLayer();
    FBereich = Bereich;
    FPreview = Preview;
    if (Bereich) {
        // Positions are kept relative to the area: 120 in an area that starts at 100 becomes 20.
        // Without an area the given point is not used and the position stays 0.
        FPosX = PosX - Bereich->PaintRect().X;
        FPosY = PosY - Bereich->PaintRect().Y;
        // Only a TLayoutSeite can have a grid. The correction works on the relative position and
        // changes both values in place.
        if (auto *Seite = dynamic_cast<TLayoutSeite *>(Bereich->Seite()); Seite && Seite->Gitter())
            Seite->Gitter()->KorrigierePos(FPosX, FPosY);
    }
    FWidth = 0.0f;
    FHeight = 0.0f;
    FAutoWidth = false;
    FAutoHeight = false;
    FRelXPos = rxpAbsolut;
    FRelYPos = rypAbsolut;
    FGleichseitig = false;
    FInspektorNode = nullptr;
    // Has to follow position, size and anchors, from which the rect is worked out.
    UpdateWinRect();
    // Taken after the grid correction, so a move starts from where the field really lies.
    FMovePosX = FPosX;
    FMovePosY = FPosY;
    FRotFilling = true;
    // The first end of a change gives a field drawn without dragging its minimum size.
    FChanging = true;
    FSizeChanged = true;
    FSin = std::sin(FRotate);
    FCos = std::cos(FRotate);
    FSnapMove = true;
}

TFeldBasis::~TFeldBasis()
{
    // Overlay entries are known by the address of their owner; one left behind could be taken for
    // that of a later field at the same address.
    if (FInOverlay)
        EditOverlay().RemoveOwner(this);
}

std::unique_ptr<TFeldBasis> TFeldBasis::CreateClone(const TFeldBasis *Source)
{
    auto Feld = std::make_unique<TFeldBasis>();
    // Group, selection, overview node, handles and cached bitmaps are not copied, so the clone
    // starts without them. Source must not be nullptr here, although AssignBasis itself tolerates
    // it.
    Feld->AssignBasis(Source);
    Feld->SetFeldType(Source->FFeldType);
    Feld->UpdateWinRect();
    Feld->FSin = std::sin(Feld->FRotate);
    Feld->FCos = std::cos(Feld->FRotate);
    return Feld;
}

std::unique_ptr<TFeldBasis> TFeldBasis::CreateCopy(const TFeldBasis *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldBasis::MakeCopy(float OffsetX, float OffsetY)
{
    // With 0 the list gives the copy a number of its own in Add; otherwise it would carry the ID
    // of its source.
    FID = 0;
    FPosX += OffsetX;
    FPosY += OffsetY;
}

void TFeldBasis::Delete(std::unique_ptr<TFeldBasis> Feld)
{
    if (!Feld)
        return;
    if (Feld->FInspektorNode) {
        if (TFrmFeldInspektor *Inspektor = FrmFeldInspektor())
            Inspektor->TVFelder().Delete(Feld->FInspektorNode);
        // The node is gone before BeforeDelete runs, so nothing called from there can meet it
        // through this field. The field itself is freed when the parameter goes out of scope.
        Feld->FInspektorNode = nullptr;
    }
    Feld->BeforeDelete();
}

void TFeldBasis::AssignBasis(const TFeldBasis *Source)
{
    if (!Source || Source == this)
        return;
    FFeldType = Source->FFeldType;
    FID = Source->FID;
    FTypImg16Idx = Source->FTypImg16Idx;
    FTypImg22Idx = Source->FTypImg22Idx;
    FIstNeu = Source->FIstNeu;
    // Layer and area are copied as plain references; the layer does not learn of a second field
    // pointing to it.
    FLayer = Source->FLayer;
    FBereich = Source->FBereich;
    FPosX = Source->FPosX;
    FPosY = Source->FPosY;
    FWidth = Source->FWidth;
    FHeight = Source->FHeight;
    FFixiert = Source->FFixiert;
    FSnapHPos = Source->FSnapHPos;
    FSnapVPos = Source->FSnapVPos;
    FSnapMove = Source->FSnapMove;
    FAutoWidth = Source->FAutoWidth;
    FAutoHeight = Source->FAutoHeight;
    FRelXPos = Source->FRelXPos;
    FRelYPos = Source->FRelYPos;
    FOrgRect = Source->FOrgRect;
    FWinRect = Source->FWinRect;
    FPreview = Source->FPreview;
    FRotFilling = Source->FRotFilling;
    FCanRotate = Source->FCanRotate;
    SetFldAngle(Source->FldAngle());
    // The angle in degrees is a single; the turn itself is kept whole, so that a copy kept for
    // undo puts the field back exactly as it was.
    SetRotate(Source->FRotate);
    // Copies the values into the field's own shadow object, so the two fields share none.
    FSchatten->Assign(Source->FSchatten.get());
    UpdateWinRect();
    // Raises the generation, so a bitmap still being rendered from the former values is refused
    // when it arrives.
    InvalidateDrawing();
}

void TFeldBasis::SetFeldType(TFeldType Kind)
{
    // Kind and image indexes are set together here; writing FFeldType alone would leave the old
    // images.
    FFeldType = Kind;
    FTypImg16Idx = FeldTypImg16(Kind);
    FTypImg22Idx = FeldTypImg22(Kind);
}

QString TFeldBasis::GetTypName() const
{
    return FeldTypName(FFeldType);
}

bool TFeldBasis::HasImage() const
{
    return false;
}

void TFeldBasis::PaintSchatten(TMyGraphics &)
{
}

void TFeldBasis::SetBereich(TLayoutBereich *Value)
{
    // Spares the overview an update when the area stays the same.
    if (Value == FBereich)
        return;
    FBereich = Value;
    UpdateInspektorNode();
}

void TFeldBasis::SetLayer(TLayer *Value)
{
    FLayer = Value;
}

void TFeldBasis::_ReadPrint(TReader &Reader)
{
    // Printing uses the ordinary record unless a kind overrides this.
    _Read(Reader);
}

int32_t TFeldBasis::AnzFelder(bool) const
{
    return 1;
}

void TFeldBasis::BeforeDelete()
{
}

bool TFeldBasis::CanEditTextPath() const
{
    return false;
}

bool TFeldBasis::CanEditTextRect() const
{
    return false;
}

void TFeldBasis::CopyValues(const TFeldBasis *Source)
{
    AssignBasis(Source);
    // The cached bitmap still shows the values from before the copy.
    FreeShowBitmap();
}

QString TFeldBasis::GetText(int32_t, bool) const
{
    return QString();
}

float TFeldBasis::TextPathHandleSize(double Scale)
{
    // The size shrinks as the scale grows, so handles keep their size on screen: 25 at scale 2,
    // 100 at 0.5. A scale of 0 or below gives 50 instead of a division by zero.
    return Scale > 0 ? static_cast<float>(50.0 / Scale) : 50.0f;
}

float TFeldBasis::TextPathHandleSize() const
{
    return TextPathHandleSize(FPreview ? FPreview->Scale() : 1.0);
}

void TFeldBasis::DrawEditTextPath(TMyGraphics &, float, bool)
{
}

void TFeldBasis::DrawEditTextRect(TMyGraphics &, float, bool)
{
}

bool TFeldBasis::EditTextPathMouseDown(const TGPPointF &, bool, bool)
{
    return false;
}

TCursor TFeldBasis::EditTextPathMouseMove(TGPPointF, bool, bool)
{
    return 0;
}

void TFeldBasis::EditTextPathPointMove(const TGPPointF &)
{
}

bool TFeldBasis::EditTextRectMouseDown(const TGPPointF &)
{
    return false;
}

TCursor TFeldBasis::EditTextRectMouseMove(const TGPPointF &)
{
    return 0;
}

void TFeldBasis::EditTextRectLineMove(const TGPPointF &)
{
}

void TFeldBasis::FreeImages(TLayoutBasisSeite *)
{
}

void TFeldBasis::GetUsedFonts(GdiDC *)
{
}

bool TFeldBasis::HasFilling() const
{
    return false;
}

void TFeldBasis::NewFilling(const QString &)
{
}

bool TFeldBasis::IsSpecial() const
{
    return false;
}

void TFeldBasis::Paint(TMyGraphics &)
{
}

void TFeldBasis::PaintOnBitmap(TMyGraphics &)
{
}

void TFeldBasis::RemoveImagePathInfos()
{
}

void TFeldBasis::ResetPaths()
{
}

void TFeldBasis::ResetTextChars()
{
}

// TFelder::UpdateGruppen calls this on every field, so kinds without members can leave it empty.
void TFeldBasis::UpdateGruppenFelder()
{
}

void TFeldBasis::UpdateUsedResources()
{
}

bool TFeldBasis::UseDatenquelle() const
{
    return false;
}

bool TFeldBasis::UseOLEObjects() const
{
    return false;
}

bool TFeldBasis::CanRotate() const
{
    // The answer depends on the editor's selection as well as on the field, so it can change
    // without the field changing. FCanRotate alone is the property of the kind that AssignBasis
    // copies.
    return FCanRotate && EditHelper().SelCount() == 1;
}
