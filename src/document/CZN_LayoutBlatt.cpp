#include "CZN_LayoutBlatt.h"

#include "BilderBasis.h"
#include "CZN_Daten.h"
#include "CZN_VisiBlattInfos.h"
#include "EditState.h"
#include "Filer.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "Hilfslinien.h"
#include "LayoutSeite.h"
#include "LoadVersions.h"

#include <QPainter>

namespace {

std::unique_ptr<TCZNLayout> theLayout;

const QString SVorderseite = QStringLiteral("Komplettes Blatt");
const QString SRueckseite = QStringLiteral("Rückseite");

// Lowers the flag again also when painting raises.
class TFlagRaiser
{
public:
    explicit TFlagRaiser(bool &Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagRaiser() { FFlag = false; }
    TFlagRaiser(const TFlagRaiser &) = delete;
    TFlagRaiser &operator=(const TFlagRaiser &) = delete;

private:
    bool &FFlag;
};

} // namespace

// ---- TCZNBereich ----

TCZNBereich::TCZNBereich(TLayoutBasisSeite *Seite, const QString &Name, const QString &IconName, int32_t ImageIdx,
                         TSeitenTyp SeitenTyp)
    : TLayoutBereich(0, Name, IconName, 0, Seite), FSeitenTyp(SeitenTyp)
{
    SetImageIdx(ImageIdx);
    if (Seite) {
        Seite->SetBeschnittL(30);
        Seite->SetBeschnittO(30);
        Seite->SetBeschnittR(30);
        Seite->SetBeschnittU(30);
    }
    SetAnschnSeiten(TAnschnSeiten::All());
}

std::unique_ptr<TBildBasis> TCZNBereich::CreateBild() const
{
    return std::make_unique<TBild>();
}

float TCZNBereich::GetBlattBreite() const
{
    return Breite();
}

float TCZNBereich::GetBlattHoehe() const
{
    return Hoehe();
}

void TCZNBereich::ReadHeader(TReader &Reader)
{
    TLayoutBereich::ReadHeader(Reader);
    SetKeineFuellung(Reader.ReadBoolean());
}

void TCZNBereich::WriteHeader(TWriter &Writer) const
{
    TLayoutBereich::WriteHeader(Writer);
    Writer.WriteBoolean(KeineFuellung());
}

TGPRectF TCZNBereich::GetPrintRect() const
{
    const TGPRectF &r = PaintRect();
    const float l = static_cast<float>(BeschnittL());
    const float o = static_cast<float>(BeschnittO());
    return GpRectF(r.X - l, r.Y - o, r.Width + l + static_cast<float>(BeschnittR()),
                   r.Height + o + static_cast<float>(BeschnittU()));
}

void TCZNBereich::PaintAnschnitte(TMyGraphics &Graphics)
{
    // The trim lines lie 30 inside the print rect, whatever the trim values are.
    const TGPRectF r = GetPrintRect();
    const float L = r.X;
    const float T = r.Y;
    const float R = r.X + r.Width;
    const float B = r.Y + r.Height;
    DrawGuideLine(Graphics, L, T + 30, R, T + 30);
    DrawGuideLine(Graphics, L, B - 30, R, B - 30);
    DrawGuideLine(Graphics, L + 30, T, L + 30, B);
    DrawGuideLine(Graphics, R - 30, T, R - 30, B);
}

void TCZNBereich::PaintHintergrund(TMyGraphics &Graphics)
{
    if (KeineFuellung() && OutputMode)
        return;
    Fuellung()->Fill(&Graphics, GetPrintRect(), false);
}

// ---- TCZNLayout ----

TCZNLayout::TCZNLayout(ILayoutView *Preview) : FPreview(Preview), FBlatt(AddBlattArt(0)), FVisiBlatt(DefaultBlatt())
{
    FBlatt->AddSeite(std::make_unique<TLayoutSeite>(Preview, SVorderseite, 0, FBlatt, this));
    FBlatt->AddSeite(std::make_unique<TLayoutSeite>(Preview, SRueckseite, 1, FBlatt, this));
}

TCZNLayout::~TCZNLayout() = default;

TLayoutSeite *TCZNLayout::GetVorderseite() const
{
    return static_cast<TLayoutSeite *>(GetSeite(0));
}

TLayoutSeite *TCZNLayout::GetRueckseite() const
{
    return static_cast<TLayoutSeite *>(GetSeite(1));
}

TCZNBereich *TCZNLayout::GetVisitenkarte() const
{
    return static_cast<TCZNBereich *>(GetBereich(0));
}

bool TCZNLayout::GetKlappkarte() const
{
    return FVisiBlatt && FVisiBlatt->Klappkarte();
}

void TCZNLayout::AddAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten) const
{
    if (Seiten.Contains(asLinks)) {
        Rect.X -= AnschnLinks();
        Rect.Width += AnschnLinks();
    }
    if (Seiten.Contains(asRechts))
        Rect.Width += AnschnRechts();
    if (Seiten.Contains(asOben)) {
        Rect.Y -= AnschnOben();
        Rect.Height += AnschnOben();
    }
    if (Seiten.Contains(asUnten))
        Rect.Height += AnschnUnten();
}

std::unique_ptr<TLayoutBereich> TCZNLayout::CreateBereich()
{
    return std::make_unique<TCZNBereich>(nullptr, QString(), QString(), 0, stVisiKarteVS);
}

std::unique_ptr<TLayoutBereich> TCZNLayout::CreateStoredBereich(TLayoutBasisSeite *Seite, int32_t Index)
{
    if (!Seite || Seite != GetRueckseite() || Index != 0)
        return nullptr;
    return std::make_unique<TCZNBereich>(Seite, QStringLiteral("Visitenkarte (Rückseite)"),
                                         QStringLiteral("ICO_KARTE_RS"), 35, stVisiKarteRS);
}

std::unique_ptr<TLayoutBasis> TCZNLayout::Clone() const
{
    auto result = std::make_unique<TCZNLayout>(FPreview);
    result->Assign(this);
    return result;
}

TLayoutBereich *TCZNLayout::GetBereichAlt(int32_t Bereich) const
{
    const TLayoutSeite *seite = GetVorderseite();
    const int32_t index = Bereich - 1;
    if (!seite || index < 0 || index >= seite->AnzahlBereiche())
        RaiseListIndexError(index);
    return seite->GetBereiche(index);
}

void TCZNLayout::FillBereiche(TStringItems<TLayoutBereich> &Strings)
{
    Strings.clear();
    if (TLayoutBereich *vorne = GetBereich(0, 0))
        Strings.push_back({vorne->Name(), vorne});
    if (!HatRueckseite())
        return;
    if (TLayoutBereich *hinten = GetBereich(1, 0))
        Strings.push_back({hinten->Name(), hinten});
}

void TCZNLayout::GetPreviewTabs(TPreviewTabs &Strings) const
{
    Strings.clear();
    const TLayoutBereich *vorne = GetBereich(0, 0);
    if (!vorne)
        return;
    const TLayoutBereich *hinten = HatRueckseite() ? GetBereich(1, 0) : nullptr;
    Strings.push_back({vorne->Name(), stVisiKarteVS});
    if (hinten)
        Strings.push_back({hinten->Name(), stVisiKarteRS});
    Strings.push_back({GetVorderseite()->Name(), stBlattVS});
    if (HatRueckseite())
        Strings.push_back({GetRueckseite()->Name(), stBlattRS});
}

void TCZNLayout::Clear()
{
    for (TLayoutSeite *seite : {GetVorderseite(), GetRueckseite()})
        if (seite)
            seite->Clear();
}

void TCZNLayout::SetupCard(TLayoutSeite *Seite, bool Default, bool Back)
{
    auto *bereich = static_cast<TCZNBereich *>(Seite->GetBereiche(0));
    if (Default)
        bereich->SetDefault(FVisiBlatt->VKBreite(), FVisiBlatt->VKHoehe(), 30, 30, FBlattKippen);
    else
        bereich->ChangeSize(FVisiBlatt->VKBreite(), FVisiBlatt->VKHoehe(), FBlattKippen);
    while (Seite->AnzahlBereiche() > 1)
        Seite->DelBereich(1);
    bereich->MoveBack();
    QString name;
    QString icon;
    if (Back) {
        name = GetKlappkarte() ? QStringLiteral("Visitenkarte (Innenseite)") : QStringLiteral("Visitenkarte (Rückseite)");
        icon = GetKlappkarte() ? QStringLiteral("ICO_KARTE_IS") : QStringLiteral("ICO_KARTE_RS");
    } else if (GetKlappkarte()) {
        name = QStringLiteral("Visitenkarte (Außenseite)");
        icon = QStringLiteral("ICO_KARTE_AS");
    } else if (HatRueckseite()) {
        name = QStringLiteral("Visitenkarte (Vorderseite)");
        icon = QStringLiteral("ICO_KARTE_VS");
    } else {
        name = QStringLiteral("Visitenkarte");
        icon = QStringLiteral("ICO_KARTE");
    }
    bereich->SetName(name);
    bereich->LoadIcon(icon);
    if (TFuehrungslinien *linien = Seite->FLinien())
        linien->UpdatePosition(bereich->GetPrintRect());
}

void TCZNLayout::SetVisitenkarte(bool Default)
{
    TLayoutSeite *vorne = GetVorderseite();
    if (vorne->AnzahlBereiche() == 0) {
        vorne->AddBereich(std::make_unique<TCZNBereich>(vorne, QString(), QString(), 34, stVisiKarteVS));
        Default = true;
    }
    SetupCard(vorne, Default, false);
    if (!HatRueckseite())
        return;
    TLayoutSeite *hinten = GetRueckseite();
    if (hinten->AnzahlBereiche() == 0) {
        hinten->AddBereich(std::make_unique<TCZNBereich>(hinten, QStringLiteral("Visitenkarte (Rückseite)"),
                                                         QStringLiteral("ICO_KARTE_RS"), 35, stVisiKarteRS));
        Default = true;
    }
    SetupCard(hinten, Default, true);
}

void TCZNLayout::CheckLastRow()
{
    FUseLastRow = true;
    if (!FLetzteReihe || !FVisiBlatt)
        return;
    // The values follow from the sheet alone; a sheet taken from the catalogue has not computed
    // them yet.
    FVisiBlatt->GetLastRowInfos();
    FUseLastRow = LastRowUsable(*FVisiBlatt, FBlattKippen, FUnbedruckbar, ThePrinterFigures());
}

void TCZNLayout::PaintFalzlinie(QPainter &Canvas) const
{
    const auto *bereich = dynamic_cast<const TCZNBereich *>(AktEditBereich);
    if (!GetKlappkarte() || !bereich)
        return;
    TGPRectF r = bereich->GetPrintRect();
    r.X += 30;
    r.Y += 30;
    const int32_t left = GpRound(r.X);
    const int32_t top = GpRound(r.Y);
    const int32_t right = GpRound(r.X + r.Width);
    const int32_t bottom = GpRound(r.Y + r.Height);
    Canvas.save();
    Canvas.setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    QPen pen(QColor(0x00, 0x00, 0x80), 1, Qt::DashLine);
    // One screen pixel wide at every zoom, as the canvas pen of the card view is meant.
    pen.setCosmetic(true);
    Canvas.setPen(pen);
    const int32_t x = (left + right) / 2;
    Canvas.drawLine(x, top, x, bottom);
    Canvas.restore();
}

void TCZNLayout::PaintLastRowMarked(TMyGraphics &Graphics) const
{
    if (!FVisiBlatt)
        return;
    const TVisiBlatt &b = *FVisiBlatt;
    const int32_t r = b.Reihen() - 1;
    TGPPen pen(GpColorFromTColor(0x000000FF), 5.0f);
    for (int32_t c = 0; c < b.Spalten(); ++c) {
        TGPRectF card{};
        if (FBlattKippen)
            card = GpRectF(static_cast<float>(b.BlattHoehe()) - b.RandOben() - b.VKHoehe() -
                               static_cast<float>(r) * (b.VKHoehe() + b.VertAbst()),
                           static_cast<float>(c) * (b.VKBreite() + b.HorzAbst()) + b.RandLinks(), b.VKHoehe(),
                           b.VKBreite());
        else
            card = GpRectF(static_cast<float>(c) * (b.VKBreite() + b.HorzAbst()) + b.RandLinks(),
                           static_cast<float>(r) * (b.VKHoehe() + b.VertAbst()) + b.RandOben(), b.VKBreite(),
                           b.VKHoehe());
        const TGPRectF inner = GpRectF(card.X + 10, card.Y + 10, card.Width - 20, card.Height - 20);
        Graphics.FillRectangle(GPWhiteBrush(), inner);
        Graphics.DrawLine(&pen, inner.X, inner.Y, inner.X + inner.Width, inner.Y + inner.Height);
        Graphics.DrawLine(&pen, inner.X + inner.Width, inner.Y, inner.X, inner.Y + inner.Height);
    }
}

void TCZNLayout::ReadLayout(TReader &Reader)
{
    VisiLayoutsGeaendert = false;
    const int32_t blattVersion = LoadVersion < 12 ? 1 : Reader.ReadInteger();
    auto blatt = std::make_unique<TVisiBlatt>();
    blatt->_Read(Reader, blattVersion, true);
    TVisiBlatt *bekannt = KartenPool().GetVisiBlatt(blatt->IntNummer(), blatt->Bezeichnung());
    if (bekannt == DefaultBlatt()) {
        FVisiBlatt = KartenPool().AddVisiBlatt(std::move(blatt));
        VisiLayoutsGeaendert = true;
    } else {
        FVisiBlatt = bekannt;
    }
    FBlattKippen = Reader.ReadBoolean();
    FLetzteReihe = Reader.ReadBoolean();
    FUnbedruckbar = Reader.ReadInteger();
    if (LoadVersion > 10) {
        if (LoadVersion < 12)
            Reader.ReadFloat();
        FVerwRueckseite = Reader.ReadBoolean();
    }
    const QString datenquelle = Reader.ReadString();
    // Only a regular file of sensible size is loaded; a failed load keeps the current data.
    if (!datenquelle.isEmpty())
        LoadLayoutDatenquelle(datenquelle);
    CheckLastRow();
    SetVisitenkarte(true);
    TLayoutBasis::ReadLayout(Reader);
    // The card layout never uses the layout-level bleed.
    SetAnschnitte(false);
    // A whole file being read saves the catalogue once it is complete.
    if (VisiLayoutsGeaendert && !VisiLayoutsDatei.isEmpty() && !CatalogueSaveDeferred()) {
        // The layout has been read whatever becomes of the catalogue; the flag stays set, so a
        // later save can bring the new sheet in.
        try {
            SaveVisiLayouts(VisiLayoutsDatei);
            VisiLayoutsGeaendert = false;
        } catch (const EStreamError &) {
        }
    }
}

void TCZNLayout::WriteLayout(TWriter &Writer) const
{
    Writer.WriteInteger(VisiLayoutsDateiVersion);
    FVisiBlatt->_Write(Writer, true);
    Writer.WriteBoolean(FBlattKippen);
    Writer.WriteBoolean(FLetzteReihe);
    Writer.WriteInteger(FUnbedruckbar);
    Writer.WriteBoolean(FVerwRueckseite);
    Writer.WriteString(DatenquelleDatei);
    TLayoutBasis::WriteLayout(Writer);
}

// ---- Global layout and preview ----

TCZNLayout *GetLayout()
{
    return theLayout.get();
}

void StartCZNLayout(ILayoutView *Preview)
{
    if (!theLayout)
        theLayout = std::make_unique<TCZNLayout>(Preview);
}

std::unique_ptr<TCZNLayout> ExchangeCZNLayout(std::unique_ptr<TCZNLayout> Layout)
{
    std::swap(theLayout, Layout);
    return Layout;
}

void EndCZNLayout()
{
    theLayout.reset();
}

void WriteLayoutPreview(TWriter &Writer, const TPaintProc &PaintProc)
{
    const TCZNLayout *layout = GetLayout();
    const TLayoutBereich *karte = layout ? layout->GetBereich(0) : nullptr;
    const int32_t width = karte ? GpRound(karte->Breite() / 2) : 0;
    const int32_t height = karte ? GpRound(karte->Hoehe() / 2) : 0;
    if (width <= 0 || height <= 0) {
        Writer.WriteBoolean(false);
        return;
    }
    // Full colour: older files carry 16-bit pictures, which the open dialog reads just as well.
    TGPBitmap bitmap(width, height, PixelFormat24bppRGB);
    const float dpi = static_cast<float>(ScreenPixelsPerInch());
    bitmap.SetResolution(dpi, dpi);
    {
        TMyGraphics graphics(&bitmap);
        // One layout unit (0.1 mm) becomes half a pixel.
        const float faktor = 25.4f / dpi / 2;
        graphics.SetFaktor(faktor);
        graphics.SetPageUnit(UnitMillimeter);
        graphics.SetPageScale(faktor);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.Clear(0xFFFFFFFF);
        const TFlagRaiser raiser(PreviewRendering);
        if (PaintProc)
            PaintProc(graphics);
    }
    Writer.WriteBoolean(true);
    WriteBinaryImage(Writer, &bitmap, pcPNG, 100);
}
