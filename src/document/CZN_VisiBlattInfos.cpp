/*
 * Keeps the catalogue of card sheets and their makers in two global pools and moves it to and from
 * its file. Sheets hold plain pointers to makers, so makers are created and read before sheets and
 * freed after them. Layout files bring their own sheet and maker data, which is matched against
 * the catalogue by number and name and added where it is unknown. TCatalogueReadScope takes such
 * additions back unless the read is committed, while ReloadVisiLayouts swaps in fresh pools and
 * keeps the replaced ones alive. The geometry helpers work out margins, bleed rectangles and
 * whether the last row can be printed.
 */
#include "CZN_VisiBlattInfos.h"

#include "Exceptions.h"
#include "StandAloneFile.h"
#include "Stream.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

// The file that TCatalogueReadScope::Commit saves to; while it is empty, Commit saves nothing.
QString VisiLayoutsDatei;
// Set when a catalogue file is opened. TVisiKartenPool::_Read picks the record form by it, and the
// text for code 3 shows it.
int32_t VisiLayoutsVersion = 0;
// True while the catalogue in memory holds additions that its file lacks. SaveVisiLayouts does not
// clear it; its callers do so after a successful save.
bool VisiLayoutsGeaendert = false;

// Lengths are in tenths of a millimetre. Each folding row has twice the 850 or 856 of the flat row
// before it, and one card across instead of two.
const TStdVisiBlatt StdVisiBlaetter[StdVisiBlattCount] = {
    {u"Standard", ssDIN_A4, false, 850, 550, 150, 60, 2, 5, 100, 25},
    {u"Standard-Klapp", ssDIN_A4, true, 1700, 550, 200, 60, 1, 5, 0, 25},
    {u"ISO7810", ssDIN_A4, false, 856, 540, 144, 75, 2, 5, 100, 30},
    {u"ISO7810-Klapp", ssDIN_A4, true, 1712, 540, 194, 75, 1, 5, 0, 30},
};

namespace {

const QString VisiLayoutsMagic = QStringLiteral("@@QPX@@");
// Stored next numbers above this are damaged: counting on from them would overflow.
constexpr int32_t MaxStoredNummer = 0x3FFFFFFF;
// The smallest sheet record: seven integers, a string, a Boolean and no floats (version 1 has
// ten integers).
constexpr int64_t MinSheetBytes = 16;
// The smallest maker entry: an integer and a string.
constexpr int64_t MinMakerBytes = 4;

std::unique_ptr<THerstellerPool> TheHerstellerListe;
std::unique_ptr<TVisiKartenPool> TheKartenPool;
// Lists a reload replaced: layouts and undo steps may still point at their sheets and makers.
std::vector<std::unique_ptr<THerstellerPool>> RetiredHerstellerListen;
std::vector<std::unique_ptr<TVisiKartenPool>> RetiredKartenPools;

bool SameText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void DamagedRecord()
{
    // LoadVisiLayoutsFile turns this into code 4.
    throw EReadError(SInvalidPropertyValue());
}

// The lower bound is 1 because number 0 belongs to the built-in entry, which is never stored.
int32_t ReadStoredNummer(TReader &Reader)
{
    const int32_t nr = Reader.ReadInteger();
    if (nr < 1 || nr > MaxStoredNummer)
        DamagedRecord();
    return nr;
}

int32_t ReadCount(TReader &Reader)
{
    const int32_t n = Reader.ReadInteger();
    if (n < 0)
        DamagedRecord();
    return n;
}

// Texts of the page size: halves round away from zero, as the program always showed them.
QString Millimetres(double tenths)
{
    // The input is in tenths: 856 gives 85.6 and shows as 86, and 25 gives 2.5 and shows as 3.
    return QString::number(static_cast<int64_t>(std::round(tenths / 10.0)));
}

} // namespace

THerstellerPool::THerstellerPool()
    : FList(
          [](const THerstellerInfo *item, const THerstellerInfo *key, uint32_t) {
              // Orders makers by number, not by name.
              return item->hiIntNummer < key->hiIntNummer ? -1 : item->hiIntNummer > key->hiIntNummer;
          },
          [](const THerstellerInfo *item) { return item->hiName; }, TSortListClearString<THerstellerInfo>{},
          true)
{
    // The built-in maker is made first and kept in FEigener. GetHersteller falls back on it, and
    // _Write and TakeBack pass over it.
    FEigener = AddHersteller(QStringLiteral("Eigene"));
}

THerstellerInfo *THerstellerPool::AddHersteller(const QString &Name)
{
    auto info = std::make_unique<THerstellerInfo>();
    // FMaxHerstNr is the next free number, not the highest one given: at 7 the new maker gets 7
    // and the mark moves to 8.
    info->hiIntNummer = FMaxHerstNr++;
    info->hiName = Name;
    FList.Add(info.get());
    // Ownership goes over only after Add has succeeded; if Add raises, the unique_ptr still frees
    // the maker.
    return info.release();
}

// Upper and lower case do not matter. Answers nullptr when no maker has the name, unlike
// GetHersteller, which falls back on "Eigene".
THerstellerInfo *THerstellerPool::FindHersteller(const QString &Name) const
{
    for (THerstellerInfo *info : FList.List())
        if (SameText(info->hiName, Name))
            return info;
    return nullptr;
}

THerstellerInfo *THerstellerPool::FindOrAddHersteller(const QString &Name)
{
    THerstellerInfo *found = FindHersteller(Name);
    return found ? found : AddHersteller(Name);
}

THerstellerInfo *THerstellerPool::GetHersteller(int32_t Nr) const
{
    for (THerstellerInfo *info : FList.List())
        if (info->hiIntNummer == Nr)
            return info;
    // An unknown number looks the same as the number of "Eigene" to the caller. TVisiBlatt::_Read
    // therefore treats this answer as not found and goes on to search by name.
    return FEigener;
}

void THerstellerPool::FillStrings(TStringItems<THerstellerInfo> &Strings) const
{
    FList.FillStrings(Strings, nullptr, true);
}

// Adds the stored makers to those already in the list, so it is meant for a fresh pool that holds
// only "Eigene".
void THerstellerPool::_Read(TReader &Reader)
{
    FMaxHerstNr = ReadStoredNummer(Reader);
    const int32_t n = ReadCount(Reader);
    // The count is held against the smallest entry size before the loop creates anything.
    Reader.CheckCount(n, MinMakerBytes);
    for (int32_t i = 0; i < n; ++i) {
        auto info = std::make_unique<THerstellerInfo>();
        info->hiIntNummer = Reader.ReadInteger();
        info->hiName = Reader.ReadString();
        // Number 0 is "Eigene", which the file never holds.
        if (info->hiIntNummer < 1 || info->hiIntNummer > MaxStoredNummer)
            DamagedRecord();
        // Makers added later must not take a number that is already given.
        FMaxHerstNr = std::max(FMaxHerstNr, info->hiIntNummer + 1);
        FList.Add(info.release());
    }
}

// Undoes additions made since MaxHerstNr was noted. This works because AddHersteller gives out
// rising numbers: with a mark of 7, makers 7 and 8 go and the next new one is 7 again. Sheets that
// point at these makers must be gone before.
void THerstellerPool::TakeBack(int32_t MaxHerstNr)
{
    // "Eigene" (number 0) stays whatever the mark.
    FList.DeleteItems([this, MaxHerstNr](const THerstellerInfo *info) {
        return info != FEigener && info->hiIntNummer >= MaxHerstNr;
    });
    FMaxHerstNr = MaxHerstNr;
}

void THerstellerPool::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FMaxHerstNr);
    // One less than the list holds, because the loop leaves out "Eigene"; _Read relies on this
    // count to find the start of the sheets.
    Writer.WriteInteger(FList.Count() - 1);
    for (const THerstellerInfo *info : FList.List()) {
        if (info == FEigener)
            continue;
        Writer.WriteInteger(info->hiIntNummer);
        Writer.WriteString(info->hiName);
    }
}

// The maker is nullptr when no maker list exists yet, which is why StartVisiBlattInfos creates
// that list first.
TVisiBlatt::TVisiBlatt() : FHersteller(EigenerHersteller())
{
    UpdateRaender();
}

// Copies the maker and the geometry but neither the number nor the name, which the caller has to
// set. A null source gives the same sheet as the default constructor.
TVisiBlatt::TVisiBlatt(const TVisiBlatt *VisiBlatt) : TVisiBlatt()
{
    if (!VisiBlatt)
        return;
    const TVisiBlatt &s = *VisiBlatt;
    FHersteller = s.FHersteller;
    FBlattFormat = s.FBlattFormat;
    FBlattBreite = s.FBlattBreite;
    FBlattHoehe = s.FBlattHoehe;
    FKlappkarte = s.FKlappkarte;
    FVKHoehe = s.FVKHoehe;
    FVKBreite = s.FVKBreite;
    FRandOben = s.FRandOben;
    FRandLinks = s.FRandLinks;
    FSpalten = s.FSpalten;
    FHorzAbst = s.FHorzAbst;
    FReihen = s.FReihen;
    FVertAbst = s.FVertAbst;
    FRandRechts = s.FRandRechts;
    FRandUnten = s.FRandUnten;
}

TVisiBlatt::TVisiBlatt(THerstellerInfo *Hersteller, const TStdVisiBlatt &StdVisiBlatt)
    : FHersteller(Hersteller), FBezeichnung(QString::fromUtf16(StdVisiBlatt.svbBezeichnung)),
      FBlattFormat(StdVisiBlatt.svbBlattFormat),
      FBlattBreite(SheetSizeDims[StdVisiBlatt.svbBlattFormat].Width),
      FBlattHoehe(SheetSizeDims[StdVisiBlatt.svbBlattFormat].Height), FKlappkarte(StdVisiBlatt.svbKlappkarte),
      FVKHoehe(StdVisiBlatt.svbVKHoehe), FVKBreite(StdVisiBlatt.svbVKBreite),
      FRandOben(StdVisiBlatt.svbRandOben), FRandLinks(StdVisiBlatt.svbRandLinks),
      FSpalten(StdVisiBlatt.svbSpalten), FHorzAbst(StdVisiBlatt.svbHorzAbst), FReihen(StdVisiBlatt.svbReihen),
      FVertAbst(StdVisiBlatt.svbVertAbst)
{
    UpdateRaender();
}

int32_t TVisiBlatt::AktBlattBreite() const
{
    // The stored size counts only for ssUnknown. With a known format the table wins, whatever
    // width the record carries.
    return FBlattFormat == ssUnknown ? FBlattBreite : SheetSizeDims[FBlattFormat].Width;
}

int32_t TVisiBlatt::AktBlattHoehe() const
{
    return FBlattFormat == ssUnknown ? FBlattHoehe : SheetSizeDims[FBlattFormat].Height;
}

// Both margins are derived and are not written to the file, so this has to run again after a
// change to the paper size, card size, counts or gaps. _Read does so as its last step.
void TVisiBlatt::UpdateRaender()
{
    FRandRechts = AktBlattBreite() - FSpalten * FVKBreite - (FSpalten - 1) * FHorzAbst;
    FRandUnten = AktBlattHoehe() - FReihen * FVKHoehe - (FReihen - 1) * FVertAbst;
}

// Neither the constructors nor _Read call this, so the figures are those of the last call. Five
// rows of 550 with gaps of 25 under a top margin of 60 end at 2750 + 60 + 100 = 2910.
void TVisiBlatt::GetLastRowInfos()
{
    FLastRowBottom = FReihen * FVKHoehe + FRandOben + (FReihen - 1) * FVertAbst;
    FLastRowHeight = FVKHoehe;
}

QString TVisiBlatt::GetSeitenGroesse() const
{
    const QChar times(0x00D7);
    if (FBlattFormat != ssUnknown) {
        const TSheetDims &dims = SheetSizeDims[FBlattFormat];
        return QStringLiteral("%1 (%2 %3 %4 mm)")
            .arg(SheetSizeName(FBlattFormat), Millimetres(dims.Width), times, Millimetres(dims.Height));
    }
    return QStringLiteral("%1 %2 %3 mm").arg(Millimetres(FBlattHoehe), times, Millimetres(FBlattBreite));
}

// Reads a sheet from a catalogue file or, with Layout set, from a layout file, which also carries
// the maker's name. Makers must be in the list already, since the stored number is resolved at
// once.
void TVisiBlatt::_Read(TReader &Reader, int32_t FileVers, bool Layout)
{
    FIntNummer = Reader.ReadInteger();
    const int32_t herstNr = Reader.ReadInteger();
    if (Layout) {
        const QString herstName = Reader.ReadString();
        THerstellerPool &liste = HerstellerListe();
        THerstellerInfo *hersteller = liste.GetHersteller(herstNr);
        // Another catalogue may have given the same number to a different maker, so the number
        // counts only when the name agrees. Otherwise the name decides, and a maker unknown by
        // name is added and the catalogue marked as changed.
        if (hersteller == liste.Eigener() || !SameText(hersteller->hiName, herstName)) {
            hersteller = liste.FindHersteller(herstName);
            if (!hersteller) {
                hersteller = liste.AddHersteller(herstName);
                VisiLayoutsGeaendert = true;
            }
        }
        FHersteller = hersteller;
    } else {
        // Inside the catalogue's own file the number is enough; one that no maker has ends at
        // "Eigene".
        FHersteller = HerstellerListe().GetHersteller(herstNr);
    }
    FBezeichnung = Reader.ReadString();
    if (FileVers >= 2) {
        const int32_t format = Reader.ReadInteger();
        // Checked before the cast, because the format later serves as an index into SheetSizeDims.
        if (format < 0 || format >= SheetSizeCount)
            DamagedRecord();
        FBlattFormat = static_cast<TSheetSize>(format);
        // The height stands before the width in both record forms.
        FBlattHoehe = Reader.ReadInteger();
        FBlattBreite = Reader.ReadInteger();
        FKlappkarte = Reader.ReadBoolean();
        FVKHoehe = Reader.ReadSingle(MaxStoredExtent);
        FVKBreite = Reader.ReadSingle(MaxStoredExtent);
        FRandOben = Reader.ReadSingle(MaxStoredExtent);
        FRandLinks = Reader.ReadSingle(MaxStoredExtent);
        FSpalten = ReadCount(Reader);
        FHorzAbst = Reader.ReadSingle(MaxStoredExtent);
        FReihen = ReadCount(Reader);
        FVertAbst = Reader.ReadSingle(MaxStoredExtent);
    } else {
        FBlattHoehe = Reader.ReadInteger();
        FBlattBreite = Reader.ReadInteger();
        FVKHoehe = static_cast<float>(Reader.ReadInteger());
        FVKBreite = static_cast<float>(Reader.ReadInteger());
        FRandOben = static_cast<float>(Reader.ReadInteger());
        FRandLinks = static_cast<float>(Reader.ReadInteger());
        FSpalten = ReadCount(Reader);
        FHorzAbst = static_cast<float>(Reader.ReadInteger());
        FReihen = ReadCount(Reader);
        FVertAbst = static_cast<float>(Reader.ReadInteger());
        // Version 1 knows neither paper formats nor folding cards. With ssUnknown the height and
        // width just read are the ones that count.
        FBlattFormat = ssUnknown;
        FKlappkarte = false;
    }
    UpdateRaender();
}

// Writes only the newer record form, so the order must match the branch of _Read for version 2 and
// up. Layout must have the same value on both sides, or the maker's name shifts everything behind
// it.
void TVisiBlatt::_Write(TWriter &Writer, bool Layout) const
{
    Writer.WriteInteger(FIntNummer);
    Writer.WriteInteger(FHersteller ? FHersteller->hiIntNummer : 0);
    if (Layout)
        Writer.WriteString(FHersteller ? FHersteller->hiName : QString());
    Writer.WriteString(FBezeichnung);
    Writer.WriteInteger(static_cast<int32_t>(FBlattFormat));
    Writer.WriteInteger(FBlattHoehe);
    Writer.WriteInteger(FBlattBreite);
    Writer.WriteBoolean(FKlappkarte);
    Writer.WriteFloat(FVKHoehe);
    Writer.WriteFloat(FVKBreite);
    Writer.WriteFloat(FRandOben);
    Writer.WriteFloat(FRandLinks);
    Writer.WriteInteger(FSpalten);
    Writer.WriteFloat(FHorzAbst);
    Writer.WriteInteger(FReihen);
    Writer.WriteFloat(FVertAbst);
}

// FillRect is the card grown by the full allowance on every side, however close the neighbours
// are. ClipRect is the part of it this card may cover, so that its bleed stays off the next card
// and inside MaxRect.
void TVisiBlatt::GetAllRects(int32_t Spalte, int32_t Reihe, TGPRectF &FillRect, TGPRectF &ClipRect,
                             const TGPRectF &VisiRect, const TGPRectF &MaxRect, bool Gekippt,
                             float Zugabe) const
{
    FillRect = VisiRect;
    ClipRect = VisiRect;
    // Without an allowance both rectangles are the card itself.
    if (Zugabe <= 0)
        return;
    FillRect = TGPRectF{VisiRect.X - Zugabe, VisiRect.Y - Zugabe, VisiRect.Width + 2 * Zugabe,
                        VisiRect.Height + 2 * Zugabe};

    // Towards a neighbour a side grows by at most half the gap; towards the paper edge by the
    // whole allowance, but never past the limiting rectangle.
    const auto toNeighbour = [Zugabe](float gap) { return gap > 0 ? std::min(Zugabe, gap / 2) : 0.0f; };
    const float maxRight = MaxRect.X + MaxRect.Width;
    const float maxBottom = MaxRect.Y + MaxRect.Height;
    float l = VisiRect.X;
    float t = VisiRect.Y;
    float r = VisiRect.X + VisiRect.Width;
    float b = VisiRect.Y + VisiRect.Height;

    // On a tilted sheet the rows run from right to left and the columns from top to bottom. Row 0
    // then lies at the right edge, the last row at the left and column 0 at the top, and the two
    // gaps change places as well.
    const bool leftEdge = Gekippt ? IsLastRow(Reihe) : Spalte == 0;
    const bool rightEdge = Gekippt ? Reihe == 0 : IsLastColumn(Spalte);
    const bool topEdge = Gekippt ? Spalte == 0 : Reihe == 0;
    const bool bottomEdge = Gekippt ? IsLastColumn(Spalte) : IsLastRow(Reihe);
    const float horzGap = Gekippt ? FVertAbst : FHorzAbst;
    const float vertGap = Gekippt ? FHorzAbst : FVertAbst;

    // With a card at 150 and an allowance of 30, the left edge moves to 120, or only to 130 if
    // MaxRect starts there.
    l = leftEdge ? std::max(l - Zugabe, MaxRect.X) : l - toNeighbour(horzGap);
    r = rightEdge ? std::min(r + Zugabe, maxRight) : r + toNeighbour(horzGap);
    t = topEdge ? std::max(t - Zugabe, MaxRect.Y) : t - toNeighbour(vertGap);
    b = bottomEdge ? std::min(b + Zugabe, maxBottom) : b + toNeighbour(vertGap);
    ClipRect = TGPRectF{l, t, r - l, b - t};
}

TVisiKartenPool::TVisiKartenPool()
{
    // The pool is never empty: a plain sheet is its first entry and serves as the answer when a
    // search finds nothing.
    AddVisiBlatt(std::make_unique<TVisiBlatt>());
}

// The pool takes ownership and gives the sheet its next free number, replacing the one it had. The
// returned pointer stays good while the list grows, because the vector moves only the owning
// pointers and not the sheets.
TVisiBlatt *TVisiKartenPool::AddVisiBlatt(std::unique_ptr<TVisiBlatt> VisiBlatt)
{
    VisiBlatt->SetIntNummer(FMaxVisiNr++);
    FList.push_back(std::move(VisiBlatt));
    return FList.back().get();
}

TVisiBlatt *TVisiKartenPool::AddVisiBlatt(THerstellerInfo *Hersteller, const TStdVisiBlatt &StdVisiBlatt)
{
    return AddVisiBlatt(std::make_unique<TVisiBlatt>(Hersteller, StdVisiBlatt));
}

TVisiBlatt *TVisiKartenPool::Items(int32_t Index) const
{
    // The index counts the default sheet too.
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return FList[Index].get();
}

// Makers are compared by pointer, so NurHersteller must come from the present maker list; one from
// a list replaced by a reload matches no sheet of the new pool.
void TVisiKartenPool::FillStrings(TStringItems<TVisiBlatt> &Strings,
                                  const THerstellerInfo *NurHersteller) const
{
    Strings.clear();
    for (const auto &blatt : FList)
        if (blatt.get() != Default() && blatt->Hersteller() == NurHersteller)
            Strings.push_back({blatt->Bezeichnung(), blatt.get()});
}

TVisiBlatt *TVisiKartenPool::FindBlatt(const QString &Name, const THerstellerInfo *NurHersteller) const
{
    for (const auto &blatt : FList)
        if (blatt->Hersteller() == NurHersteller && SameText(blatt->Bezeichnung(), Name))
            return blatt.get();
    // Not found is reported as the default sheet and not as nullptr.
    return Default();
}

// Number and name together identify a sheet, since a layout may come from a catalogue with other
// numbers. Failing that, the first sheet with the name is taken, whatever its maker, and finally
// the default sheet.
TVisiBlatt *TVisiKartenPool::GetVisiBlatt(int32_t Nr, const QString &Name) const
{
    const auto byNumber = std::find_if(FList.begin(), FList.end(),
                                       [Nr](const auto &blatt) { return blatt->IntNummer() == Nr; });
    if (byNumber != FList.end() && byNumber->get() != Default() && SameText((*byNumber)->Bezeichnung(), Name))
        return byNumber->get();
    for (const auto &blatt : FList)
        if (SameText(blatt->Bezeichnung(), Name))
            return blatt.get();
    return Default();
}

void TVisiKartenPool::_Read(TReader &Reader)
{
    FMaxVisiNr = ReadStoredNummer(Reader);
    const int32_t m = ReadCount(Reader);
    // As with the makers, the count is held against the smallest record before any sheet is made.
    Reader.CheckCount(m, MinSheetBytes);
    for (int32_t i = 0; i < m; ++i) {
        auto blatt = std::make_unique<TVisiBlatt>();
        blatt->_Read(Reader, VisiLayoutsVersion, false);
        AddVisiBlatt(std::move(blatt));
    }
    std::stable_sort(FList.begin(), FList.end(),
                     [](const auto &a, const auto &b) { return a->IntNummer() < b->IntNummer(); });
}

// Count is the size of the list when the mark was noted. New sheets are appended, so everything
// from that index on was added since: with a mark of 5 and 7 sheets, the last two go.
void TVisiKartenPool::TakeBack(int32_t Count, int32_t MaxVisiNr)
{
    // The default sheet stays whatever the mark.
    if (Count >= 1 && Count < this->Count())
        FList.erase(FList.begin() + Count, FList.end());
    FMaxVisiNr = MaxVisiNr;
}

void TVisiKartenPool::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FMaxVisiNr);
    // The default sheet is left out of both the count and the records; the constructor makes it
    // anew.
    Writer.WriteInteger(Count() - 1);
    for (const auto &blatt : FList)
        if (blatt.get() != Default())
            blatt->_Write(Writer, false);
}

namespace {

// Number of read scopes open at the moment, one inside the other.
int32_t CatalogueReadDepth = 0;

} // namespace

// Notes the catalogue's state before a read: the sheet count, both next numbers and the changed
// flag. Pools that do not exist count as 0.
TCatalogueReadScope::TCatalogueReadScope()
    : FSheets(TheKartenPool ? TheKartenPool->Count() : 0),
      FMaxVisiNr(TheKartenPool ? TheKartenPool->MaxVisiNr() : 0),
      FMaxHerstNr(TheHerstellerListe ? TheHerstellerListe->MaxHerstNr() : 0), FGeaendert(VisiLayoutsGeaendert)
{
    ++CatalogueReadDepth;
}

TCatalogueReadScope::~TCatalogueReadScope()
{
    --CatalogueReadDepth;
    // Without Commit, everything added since the constructor is undone. If an inner scope has
    // committed and the outer one has not, the outer marks are older and take the inner additions
    // back as well.
    if (FCommitted)
        return;
    // Sheets point at makers: they go first.
    if (TheKartenPool)
        TheKartenPool->TakeBack(FSheets, FMaxVisiNr);
    if (TheHerstellerListe)
        TheHerstellerListe->TakeBack(FMaxHerstNr);
    VisiLayoutsGeaendert = FGeaendert;
}

void TCatalogueReadScope::Commit()
{
    FCommitted = true;
    // An enclosing read saves once it is complete.
    if (CatalogueReadDepth > 1 || !VisiLayoutsGeaendert || VisiLayoutsDatei.isEmpty())
        return;
    try {
        SaveVisiLayouts(VisiLayoutsDatei);
        // Reached only after a successful save; if that fails, the flag stays set and the
        // additions still count as unsaved.
        VisiLayoutsGeaendert = false;
    } catch (const EStreamError &) {
        // The read stands whatever becomes of the catalogue; a later save can still bring it in.
    }
}

// True from the making of the outermost scope until its destructor, so also during its own Commit.
bool CatalogueSaveDeferred()
{
    return CatalogueReadDepth > 0;
}

// Makers come first, because the default sheet made by the card pool takes "Eigene" from the maker
// list.
void StartVisiBlattInfos()
{
    TheHerstellerListe = std::make_unique<THerstellerPool>();
    TheKartenPool = std::make_unique<TVisiKartenPool>();
}

void EndVisiBlattInfos()
{
    // Sheets point at makers, so they go first.
    TheKartenPool.reset();
    RetiredKartenPools.clear();
    TheHerstellerListe.reset();
    RetiredHerstellerListen.clear();
    VisiLayoutsDatei.clear();
}

// Valid only between StartVisiBlattInfos and EndVisiBlattInfos; there is no check for a missing
// list. A reference kept across ReloadVisiLayouts still names the replaced list.
THerstellerPool &HerstellerListe()
{
    return *TheHerstellerListe;
}

TVisiKartenPool &KartenPool()
{
    return *TheKartenPool;
}

// Unlike HerstellerListe, this may be called when no list exists and then answers nullptr; the
// TVisiBlatt constructor depends on that.
THerstellerInfo *EigenerHersteller()
{
    return TheHerstellerListe ? TheHerstellerListe->Eigener() : nullptr;
}

TVisiBlatt *DefaultBlatt()
{
    return TheKartenPool ? TheKartenPool->Default() : nullptr;
}

bool LastRowUsable(const TVisiBlatt &Blatt, bool BlattKippen, int32_t Unbedruckbar,
                   const IPrinterFigures *Printer)
{
    // With no printer to measure against or no last-row figures the row counts as usable. The
    // height test also protects the division below.
    if (!Printer || Printer->PrinterCount() == 0 || Blatt.LastRowHeight() <= 0)
        return true;
    // On a tilted sheet the rows run along the paper's width, so the printable end is taken on
    // that axis.
    const double printableEnd = BlattKippen ? Printer->SheetWidth() - Printer->LogOffsetLeft()
                                            : Printer->SheetHeight() - Printer->LogOffsetBottom();
    const double overhang = Blatt.LastRowBottom() - printableEnd;
    if (overhang <= 0)
        return true;
    // Unbedruckbar is the percentage of the card height that may be lost, and the loss must stay
    // below it. With 15, a height of 550 and an overhang of 60, 10.9 percent is lost and the row
    // is usable; an overhang of 110 loses 20 percent and it is not.
    return Unbedruckbar > overhang * 100 / Blatt.LastRowHeight();
}

// Does not look for sheets that are already there: a second call would add the rows again, though
// under the same maker. It leaves the changed flag alone, so the caller has to save.
void AddStdVisiBlaetter()
{
    THerstellerInfo *hersteller = HerstellerListe().FindOrAddHersteller(QStringLiteral("@Standard"));
    for (const TStdVisiBlatt &row : StdVisiBlaetter)
        KartenPool().AddVisiBlatt(hersteller, row);
}

namespace {

int32_t LoadVisiLayoutsFile(const QString &FileName)
{
    std::unique_ptr<TFileStream> stream;
    // A non-zero code from opening is passed on as it is, before either pool is touched.
    if (const int32_t opened =
            OpenStandAloneFile(FileName, VisiLayoutsMagic, VisiLayoutsDateiVersion, stream, VisiLayoutsVersion))
        return opened;
    TReader reader(*stream);
    try {
        // The order of the file: each sheet record looks up its maker by number, so the makers
        // have to be in the list.
        HerstellerListe()._Read(reader);
        KartenPool()._Read(reader);
    } catch (const Exception &) {
        // Whatever was read before the error stays in the pools; ReloadVisiLayouts drops it by
        // putting the old pools back.
        return 4;
    }
    return 0;
}

} // namespace

int32_t LoadVisiLayouts(const QString &FileName)
{
    if (QFileInfo::exists(FileName))
        return LoadVisiLayoutsFile(FileName);
    // The older file has the same name without its last character, so "x.abc2" falls back on
    // "x.abc".
    const QString older = FileName.isEmpty() ? QString() : FileName.chopped(1);
    if (!older.isEmpty() && QFileInfo::exists(older)) {
        const int32_t code = LoadVisiLayoutsFile(older);
        // A version 1 catalogue is completed with the standard sheets and saved under the new
        // name, so the next start finds that file directly. An older file of another version is
        // only loaded.
        if (code == 0 && VisiLayoutsVersion == 1) {
            AddStdVisiBlaetter();
            SaveVisiLayouts(FileName);
        }
        return code;
    }
    // With neither file present a new catalogue is made from the standard sheets; this counts as
    // success.
    AddStdVisiBlaetter();
    SaveVisiLayouts(FileName);
    return 0;
}

namespace {

// The sheet of the present catalogue that a layout holding Sheet finds when it is read: by number
// and name, else by name; a sheet the catalogue lacks is added as a layout brings it, with its
// maker found by name or added.
TVisiBlatt *CatalogueSheetLike(const TVisiBlatt &Sheet)
{
    TVisiBlatt *known = KartenPool().GetVisiBlatt(Sheet.IntNummer(), Sheet.Bezeichnung());
    if (known != DefaultBlatt())
        return known;
    // A sheet without a maker goes to "Eigene".
    const QString makerName = Sheet.Hersteller() ? Sheet.Hersteller()->hiName : EigenerHersteller()->hiName;
    THerstellerInfo *maker = HerstellerListe().FindOrAddHersteller(makerName);
    // The copy constructor leaves out the name and brings along the maker pointer of the replaced
    // list, so both are set here; AddVisiBlatt gives the number.
    auto copy = std::make_unique<TVisiBlatt>(&Sheet);
    copy->SetBezeichnung(Sheet.Bezeichnung());
    copy->SetHersteller(maker);
    VisiLayoutsGeaendert = true;
    return KartenPool().AddVisiBlatt(std::move(copy));
}

} // namespace

// Loads the catalogue into fresh pools and moves InUse to the matching sheet there. On a non-zero
// code or an exception the former pools and flag return and InUse is unchanged.
int32_t ReloadVisiLayouts(const QString &FileName, TVisiBlatt *&InUse)
{
    std::unique_ptr<THerstellerPool> oldMakers = std::move(TheHerstellerListe);
    std::unique_ptr<TVisiKartenPool> oldSheets = std::move(TheKartenPool);
    const bool oldGeaendert = VisiLayoutsGeaendert;
    const auto putBack = [&] {
        // The new sheets are freed before the new makers they point at.
        TheKartenPool = std::move(oldSheets);
        TheHerstellerListe = std::move(oldMakers);
        VisiLayoutsGeaendert = oldGeaendert;
    };
    // Makers first: a new sheet takes "Eigene" of the list it belongs to.
    TheHerstellerListe = std::make_unique<THerstellerPool>();
    TheKartenPool = std::make_unique<TVisiKartenPool>();
    VisiLayoutsGeaendert = false;
    int32_t code = 0;
    try {
        // Besides returning a code this can raise, since LoadVisiLayouts may have to write a new
        // file.
        code = LoadVisiLayouts(FileName);
    } catch (...) {
        putBack();
        throw;
    }
    if (code != 0) {
        putBack();
        return code;
    }
    // A default sheet has no counterpart to look up, so one from the pool just replaced or from an
    // earlier one becomes the present default. The same goes for nullptr.
    const bool formerDefault = !InUse || InUse == oldSheets->Default() ||
                               std::any_of(RetiredKartenPools.begin(), RetiredKartenPools.end(),
                                           [InUse](const std::unique_ptr<TVisiKartenPool> &Pool) {
                                               return Pool->Default() == InUse;
                                           });
    if (formerDefault)
        InUse = DefaultBlatt();
    else
        InUse = CatalogueSheetLike(*InUse);
    // Kept until EndVisiBlattInfos and not freed here. This comes after the lookup above, which
    // still needs the old pool.
    RetiredKartenPools.push_back(std::move(oldSheets));
    RetiredHerstellerListen.push_back(std::move(oldMakers));
    // The flag was cleared before loading, so it is set here only if the sheet in use had to be
    // added.
    if (VisiLayoutsGeaendert) {
        try {
            SaveVisiLayouts(FileName);
            VisiLayoutsGeaendert = false;
        } catch (const EStreamError &) {
            // The catalogue in memory holds the sheet; a later save can still bring it in.
        }
    }
    return 0;
}

// The whole catalogue is built in memory first, so an error while writing the records leaves the
// existing file untouched. Magic, version, makers and sheets stand in the order in which loading
// expects them.
void SaveVisiLayouts(const QString &FileName)
{
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteString(VisiLayoutsMagic);
    writer.WriteInteger(VisiLayoutsDateiVersion);
    HerstellerListe()._Write(writer);
    KartenPool()._Write(writer);
    stream.SaveToFile(FileName);
}

// Turns the codes of LoadVisiLayouts and ReloadVisiLayouts into text. Code 3 shows the version of
// the file opened last, so the text must be fetched before another load. Code 0 and unknown codes
// give an empty string.
QString GetVisiLayoutFehlerText(int32_t Code, const QString &FileName)
{
    switch (Code) {
    case 1:
        return QStringLiteral("Die Datei \"") + FileName +
               QStringLiteral("\"\rkonnte nicht gefunden werden.");
    case 2:
        return QStringLiteral("Datei ist keine Visikarten-Layout-Datei");
    case 3:
        return QStringLiteral(
                   "Datei hat eine Versions-Nummer von %1,\rdieses Programm kann aber nur Datei bis zur "
                   "Version %2 verarbeiten.")
            .arg(VisiLayoutsVersion)
            .arg(VisiLayoutsDateiVersion);
    case 4:
        return QStringLiteral("Lesefehler!\rEs könnte sein, dass die Datei beschädigt ist.");
    default:
        return QString();
    }
}
