/*
 * Builds the text of a vCard from a fixed set of entries, each joining a kind of data with a
 * switch and an optional replacement text. The list is filled from ItemDefs and keeps two sorted
 * views of the same objects: FInfos owns them in order of kind, FIDs points to them in order of
 * their stored ID. GetInfos fetches each value through GetInfoText, which finds the entry and gets
 * its escaped text. Reading and writing go by ID, and only entries that differ from their defaults
 * are stored.
 */
#include "CZN_VCardInfos.h"

#include "Filer.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

struct TItemDef
{
    TVKDatenTyp DatenTyp;
    // The key of the entry in stored files. An entry whose ID is no longer in the table is skipped
    // on reading.
    const char *TypeID;
    // The default of the switch. Write leaves out entries that equal it, so another value here
    // also changes what existing files load as.
    bool Verwenden;
};

// In the order a new list creates them.
constexpr TItemDef ItemDefs[] = {
    {bztFName, "FNa", false},       {bztFZusatz, "FZu", false},    {bztFStrasse, "FSt", true},
    {bztFPostfach, "FPf", false},   {bztFLand, "FLa", true},       {bztFPLZ, "FPL", true},
    {bztFOrt, "FOr", true},         {bztFWebSite, "FWS", false},   {bztPNachname, "PNN", true},
    {bztPVorname, "PVN", true},     {bztPTitel, "PTi", false},     {bztPPosition, "PPo", false},
    {bztPBereich, "PBe", false},    {bztPAbteilung, "PAb", false}, {bztPTel, "PTe", false},
    {bztPHandy, "PHa", false},      {bztPFax, "PFa", false},       {bztPMail, "PMa", false},
    {bztPPrivStrasse, "PPS", true}, {bztPPrivLand, "PPL", true},   {bztPPrivPLZ, "PPP", true},
    {bztPPrivOrt, "PPO", false},    {bztPPrivTel, "PPT", false},   {bztPPrivFax, "PPF", false},
    {bztPPrivHandy, "PPH", false},  {bztPPrivMail, "PPM", false},
};

const TItemDef *FindDef(TVKDatenTyp DatenTyp)
{
    const auto It = std::find_if(std::begin(ItemDefs), std::end(ItemDefs),
                                 [DatenTyp](const TItemDef &Def) { return Def.DatenTyp == DatenTyp; });
    return It == std::end(ItemDefs) ? nullptr : &*It;
}

QString EscapeValue(QString Text)
{
    // The backslash goes first, or it would double the ones added below: \"a,b\" becomes
    // \"a\\,b\", but with the comma replaced first it would end up as \"a\\\\,b\".
    Text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    Text.replace(QLatin1Char(','), QStringLiteral("\\,"));
    Text.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    // A raw line break would end the vCard property early.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    // Single characters come after the pair; the other way round one CR LF would turn into two
    // line breaks.
    Text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    Text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return Text;
}

} // namespace

// An empty address would come back as the bare scheme, so GetInfos tests for empty before calling.
// The scheme is recognised in any case of letters, and an address that has one is returned
// unchanged.
QString WebAddressWithScheme(const QString &Address)
{
    if (Address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        Address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return Address;
    return QStringLiteral("http://") + Address;
}

// A kind that is missing from ItemDefs leaves the type ID empty.
TVCardInfo::TVCardInfo(TVKDatenTyp DatenTyp, bool Verwenden) : FDatenTyp(DatenTyp), FVerwenden(Verwenden)
{
    if (const TItemDef *Def = FindDef(DatenTyp))
        FTypeID = QString::fromLatin1(Def->TypeID);
}

TVCardInfo::TVCardInfo(const TVCardInfo &Source)
    : FDatenTyp(Source.FDatenTyp), FTypeID(Source.FTypeID), FAltText(Source.FAltText),
      FVerwenden(Source.FVerwenden)
{
}

// Kind and ID stay untouched: the list is sorted by them, and changing them in place would break
// its binary searches.
void TVCardInfo::Assign(const TVCardInfo &Source)
{
    FAltText = Source.FAltText;
    FVerwenden = Source.FVerwenden;
}

bool TVCardInfo::DefaultVerwenden() const
{
    const TItemDef *Def = FindDef(FDatenTyp);
    return Def && Def->Verwenden;
}

QString TVCardInfo::GetInfo() const
{
    return GetDatenWert(FDatenTyp);
}

// An entry that is switched off gives nothing, even with a replacement text. Otherwise the
// replacement wins over the data source, and an empty one means that the data source is asked, so
// it cannot be used to blank a value. The result is already escaped and must not be escaped again.
QString TVCardInfo::GetText() const
{
    if (!FVerwenden)
        return {};
    const QString Text = FAltText.isEmpty() ? GetInfo() : FAltText;
    return Text.isEmpty() ? Text : EscapeValue(Text);
}

void TVCardInfo::Read(TReader &Reader)
{
    FAltText = Reader.ReadString();
    FVerwenden = Reader.ReadBoolean();
}

// The leading true tells TVCardInfos::Read that another entry follows. That method also consumes
// the ID to find the entry, which is why TVCardInfo::Read starts at the replacement text.
void TVCardInfo::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(true);
    Writer.WriteString(FTypeID);
    Writer.WriteString(FAltText);
    Writer.WriteBoolean(FVerwenden);
}

TVCardInfos::TVCardInfos()
{
    for (const TItemDef &Def : ItemDefs)
        AddInfo(std::make_unique<TVCardInfo>(Def.DatenTyp, Def.Verwenden));
    Sort();
}

// Makes new entries and runs them through AddInfo, so that FIDs and the FInfo_ pointers refer to
// this list's own objects and not to those of Source.
TVCardInfos::TVCardInfos(const TVCardInfos &Source)
{
    for (const auto &Info : Source.FInfos)
        AddInfo(std::make_unique<TVCardInfo>(*Info));
    Sort();
}

TVCardInfos::~TVCardInfos() = default;

// The raw pointers are taken before the move empties Info. They stay valid through Sort, which
// moves the owning pointers around but not the objects.
void TVCardInfos::AddInfo(std::unique_ptr<TVCardInfo> Info)
{
    SetReference(Info.get());
    FIDs.push_back(Info.get());
    FInfos.push_back(std::move(Info));
}

// Must run after the last AddInfo, since FindInfo and FindID search by halves and rely on these
// two orders.
void TVCardInfos::Sort()
{
    std::stable_sort(FInfos.begin(), FInfos.end(),
                     [](const auto &A, const auto &B) { return A->DatenTyp() < B->DatenTyp(); });
    // Case has to count, here and in FindID: \"PPo\" is the position and \"PPO\" the private town.
    std::stable_sort(FIDs.begin(), FIDs.end(), [](const TVCardInfo *A, const TVCardInfo *B) {
        return QString::compare(A->TypeID(), B->TypeID(), Qt::CaseSensitive) < 0;
    });
}

void TVCardInfos::SetReference(TVCardInfo *Info)
{
    TVCardInfo **Slot = nullptr;
    switch (Info->DatenTyp()) {
    case bztFName:
        Slot = &FInfo_FName;
        break;
    case bztFZusatz:
        Slot = &FInfo_FZusatz;
        break;
    case bztFStrasse:
        Slot = &FInfo_FStrasse;
        break;
    case bztFPostfach:
        Slot = &FInfo_FPostfach;
        break;
    case bztFLand:
        Slot = &FInfo_FLand;
        break;
    case bztFPLZ:
        Slot = &FInfo_FPLZ;
        break;
    case bztFOrt:
        Slot = &FInfo_FOrt;
        break;
    case bztFWebSite:
        Slot = &FInfo_FWebSite;
        break;
    case bztPNachname:
        Slot = &FInfo_PNachname;
        break;
    case bztPVorname:
        Slot = &FInfo_PVorname;
        break;
    case bztPTitel:
        Slot = &FInfo_PTitel;
        break;
    case bztPPosition:
        Slot = &FInfo_PPosition;
        break;
    case bztPBereich:
        Slot = &FInfo_PBereich;
        break;
    case bztPAbteilung:
        Slot = &FInfo_PAbteilung;
        break;
    case bztPTel:
        Slot = &FInfo_PTel;
        break;
    case bztPHandy:
        Slot = &FInfo_PHandy;
        break;
    case bztPFax:
        Slot = &FInfo_PFax;
        break;
    case bztPMail:
        Slot = &FInfo_PMail;
        break;
    case bztPPrivStrasse:
        Slot = &FInfo_PPrivStrasse;
        break;
    case bztPPrivLand:
        Slot = &FInfo_PPrivLand;
        break;
    case bztPPrivPLZ:
        Slot = &FInfo_PPrivPLZ;
        break;
    case bztPPrivOrt:
        Slot = &FInfo_PPrivOrt;
        break;
    case bztPPrivTel:
        Slot = &FInfo_PPrivTel;
        break;
    case bztPPrivFax:
        Slot = &FInfo_PPrivFax;
        break;
    case bztPPrivHandy:
        Slot = &FInfo_PPrivHandy;
        break;
    case bztPPrivMail:
        Slot = &FInfo_PPrivMail;
        break;
    default:
        break;
    }
    if (Slot)
        *Slot = Info;
}

// Pairs the entries by index. This fits because both lists are built from the same table and
// sorted by kind, so equal indexes hold equal kinds.
void TVCardInfos::Assign(const TVCardInfos &Source)
{
    const size_t N = std::min(FInfos.size(), Source.FInfos.size());
    for (size_t I = 0; I < N; ++I)
        FInfos[I]->Assign(*Source.FInfos[I]);
}

TVCardInfo *TVCardInfos::FindInfo(TVKDatenTyp DatenTyp) const
{
    const auto It =
        std::lower_bound(FInfos.begin(), FInfos.end(), DatenTyp,
                         [](const auto &Info, TVKDatenTyp Key) { return Info->DatenTyp() < Key; });
    // The search stops at the first entry that is not smaller, which may be a different kind or
    // the end, hence both tests.
    return It != FInfos.end() && (*It)->DatenTyp() == DatenTyp ? It->get() : nullptr;
}

TVCardInfo *TVCardInfos::FindID(const QString &TypeID) const
{
    const auto It =
        std::lower_bound(FIDs.begin(), FIDs.end(), TypeID, [](const TVCardInfo *Info, const QString &Key) {
            return QString::compare(Info->TypeID(), Key, Qt::CaseSensitive) < 0;
        });
    return It != FIDs.end() && (*It)->TypeID() == TypeID ? *It : nullptr;
}

QString TVCardInfos::GetInfoText(TVKDatenTyp DatenTyp) const
{
    const TVCardInfo *Info = FindInfo(DatenTyp);
    return Info ? Info->GetText() : QString();
}

// Values that are switched off or empty leave their line out, except in N and FN, which are
// written regardless. Components within a line are positional, so empty ones keep their
// semicolons.
QString TVCardInfos::GetInfos(const QDate &Heute) const
{
    const auto T = [this](TVKDatenTyp DatenTyp) { return GetInfoText(DatenTyp); };
    const QString Semi = QStringLiteral(";");
    QStringList Lines;
    Lines << QStringLiteral("BEGIN:VCARD") << QStringLiteral("VERSION:4.0");
    // Five components: surname, given name, further names, prefix, suffix. The third and fifth
    // stay empty, so a title \"Dr.\" gives \"N:surname;given;;Dr.;\".
    Lines << QStringLiteral("N:") + T(bztPNachname) + Semi + T(bztPVorname) + QStringLiteral(";;") +
                 T(bztPTitel) + Semi;
    QString FN = QStringLiteral("FN:");
    if (!T(bztPTitel).isEmpty())
        FN += T(bztPTitel) + QLatin1Char(' ');
    Lines << FN + T(bztPVorname) + QLatin1Char(' ') + T(bztPNachname);
    // The town decides about the whole home address. It is off by default while street, postcode
    // and country are on, so a new list writes no such line until the town is switched on and has
    // a value.
    if (!T(bztPPrivOrt).isEmpty())
        Lines << QStringLiteral("ADR;TYPE=home:;;") + T(bztPPrivStrasse) + Semi + T(bztPPrivOrt) +
                     QStringLiteral(";;") + T(bztPPrivPLZ) + Semi + T(bztPPrivLand);
    const auto AddIf = [&Lines](const char *Key, const QString &Value) {
        if (!Value.isEmpty())
            Lines << QString::fromLatin1(Key) + Value;
    };
    AddIf("TEL;Type=home,voice:", T(bztPPrivTel));
    AddIf("TEL;Type=home,cell:", T(bztPPrivHandy));
    AddIf("TEL;Type=home,fax:", T(bztPPrivFax));
    AddIf("EMAIL;TYPE=home:", T(bztPPrivMail));
    // The addition to the company name is a second component of ORG and appears only together with
    // the name.
    if (!T(bztFName).isEmpty()) {
        QString Org = QStringLiteral("ORG:") + T(bztFName);
        if (!T(bztFZusatz).isEmpty())
            Org += Semi + T(bztFZusatz);
        Lines << Org;
    }
    // Seven components as in the home address, with the PO box and the department in the first
    // two, which stay empty there. The region between town and postcode is left empty in both.
    if (!T(bztFOrt).isEmpty())
        Lines << QStringLiteral("ADR;TYPE=work:") + T(bztFPostfach) + Semi + T(bztPAbteilung) + Semi +
                     T(bztFStrasse) + Semi + T(bztFOrt) + QStringLiteral(";;") + T(bztFPLZ) + Semi +
                     T(bztFLand);
    AddIf("TITLE:", T(bztPPosition));
    AddIf("ROLE:", T(bztPBereich));
    AddIf("TEL;Type=work,voice:", T(bztPTel));
    AddIf("TEL;Type=work,cell:", T(bztPHandy));
    AddIf("TEL;Type=work,fax:", T(bztPFax));
    AddIf("EMAIL;TYPE=work:", T(bztPMail));
    // The value is already escaped here, which does not disturb the scheme test, since colons and
    // slashes are not escaped.
    const QString Web = T(bztFWebSite);
    if (!Web.isEmpty())
        Lines << QStringLiteral("URL;TYPE=work:") + WebAddressWithScheme(Web);
    // The date makes the text differ from one day to the next even when no entry changes.
    Lines << QStringLiteral("REV:") + Heute.toString(QStringLiteral("yyyy-MM-dd"));
    Lines << QStringLiteral("END:VCARD");
    // The join only puts line breaks between the lines; the one added at the end closes the last
    // line as well.
    return Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Entries that do not occur in the stream keep their present state, so the defaults come out right
// only when reading into a newly made list.
void TVCardInfos::Read(TReader &Reader)
{
    while (Reader.ReadBoolean()) {
        const QString TypeID = Reader.ReadString();
        if (TVCardInfo *Info = FindID(TypeID)) {
            Info->Read(Reader);
        } else {
            // The text and the switch of an unknown ID are read and dropped, so that the reader
            // stands at the next entry's flag.
            Reader.ReadString();
            Reader.ReadBoolean();
        }
    }
}

// A street left on, as by default, is not stored; a phone number switched on, or an entry with a
// replacement text, is. The closing false ends the loop in Read and is needed even when no entry
// was written.
void TVCardInfos::Write(TWriter &Writer) const
{
    for (const auto &Info : FInfos)
        if (Info->Verwenden() != Info->DefaultVerwenden() || !Info->AltText().isEmpty())
            Info->Write(Writer);
    Writer.WriteBoolean(false);
}
