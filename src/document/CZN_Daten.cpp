/*
 * Keeps the company and person whose data fill the placeholders in texts, and loads and saves them
 * as a data source file. AktFirma owns the loaded company, and AktPerson points to one of its
 * persons, so it must be cleared before that record goes. A placeholder such as »Nachname« is
 * looked up by name in the type table, and its number then selects a field or a combination of
 * fields. When loading, DatenquelleVersion has to be set before the records are read, because it
 * decides which fields the file contains.
 */
#include "CZN_Daten.h"

#include "EditState.h"
#include "Exceptions.h"
#include "StandAloneFile.h"
#include "Stream.h"

#include <QCollator>
#include <QFileInfo>

#include <array>

std::unique_ptr<TFirmenInfo> AktFirma;
// Not an owner: the record belongs to the person list of a company.
TPersonInfo *AktPerson = nullptr;
// Version of the file opened last. ReadPersonInfo and ReadFirmenInfo depend on it, and so does the
// error text for code 3.
int32_t DatenquelleVersion = 0;
QString DatenquelleDatei;

namespace {

const QString DatenquelleMagic = QStringLiteral("@@BZT@@");
// A data source holds one company and its persons; anything far larger is no data source.
constexpr int64_t MaxDatenquelleBytes = 64 * 1024 * 1024;
// The smallest stored String: tag and length byte.
constexpr int64_t MinStringBytes = 2;

// Compares by the rules of the locale and without regard to case, so umlauts are sorted as a
// reader expects rather than by character code. The collator is set up once per thread and then
// reused, since sorting calls this very often.
int CompareText(const QString &a, const QString &b)
{
    thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

// Orders by last name, first name, area and department; a later field counts only if the earlier
// ones are equal. Persons who differ only in other fields, such as the telephone number, compare
// as 0.
int ComparePersons(const TPersonInfo *item, const TPersonInfo *key, uint32_t)
{
    int c = CompareText(item->piNachname, key->piNachname);
    if (c == 0)
        c = CompareText(item->piVorname, key->piVorname);
    if (c == 0)
        c = CompareText(item->piBereich, key->piBereich);
    if (c == 0)
        c = CompareText(item->piAbteilung, key->piAbteilung);
    return c;
}

// Text of a person in a list, for example "Muster, Eva Vertrieb / Leitung". The slash appears only
// if both area and department are filled.
QString PersonDisplayText(const TPersonInfo *p)
{
    // Area and department are free text ("Vertrieb Süd", "Leitung"): written together they
    // could not be told apart.
    const QString bereich = p->piBereich.isEmpty() || p->piAbteilung.isEmpty()
                                ? p->piBereich + p->piAbteilung
                                : p->piBereich + QStringLiteral(" / ") + p->piAbteilung;
    return p->piNachname + QStringLiteral(", ") + p->piVorname + QLatin1Char(' ') + bereich;
}

// The index is the type number, so the order must follow the numbering of TVKDatenTyp. The names
// are menu captions and also the text between the placeholder marks: renaming one means that
// GetDatenTyp no longer recognises it in existing texts.
const std::array<const char16_t *, LastPrivatTyp + 1> DatenTypNamen = {
    u"",
    u"Firma: Name",
    u"Firma: Zusatz",
    u"Firma: Straße",
    u"Firma: Postfach",
    u"Firma: Land",
    u"Firma: PLZ",
    u"Firma: Ort",
    u"Firma: \"PLZ Ort\"",
    u"Firma: \"Land-PLZ Ort\"",
    u"Firma: Adresse (mit Straße)",
    u"Firma: Adresse (mit Postfach)",
    u"Firma: Telefon",
    u"Firma: Fax",
    u"Firma: E-Mail",
    u"Firma: Firmen-WebSite",
    u"Firma: Facebook-Seite",
    u"Firma: Google+-Seite",
    u"Firma: XING-Seite",
    u"Nachname",
    u"Vorname",
    u"Name (komplett)",
    u"Titel",
    u"Titel + Name",
    u"Position",
    u"Bereich",
    u"Abteilung",
    u"Telefon",
    u"Fax",
    u"Handynummer",
    u"E-Mail",
    u"XING-Profil",
    u"Twitter-Adresse",
    u"ICQ-Nummer",
    u"Privat: Strasse",
    u"Privat: Land",
    u"Privat: PLZ",
    u"Privat: Ort",
    u"Privat: \"Land PLZ Ort\"",
    u"Privat: Adresse",
    u"Privat: Telefon",
    u"Privat: Fax",
    u"Privat: Handynummer",
    u"Privat: E-Mail",
};

// Split so that the compiler sees no trigraph.
const QString UnknownName = QStringLiteral("<??"
                                           "?>");

// The address lines are separated by two carriage returns without line feed, as texts keep them.
QString Adresse(const QString &Zeile, const QString &Land, const QString &PLZ, const QString &Ort)
{
    // The hyphen belongs to the country and disappears with it: "D", "12345", "Ort" give "D-12345
    // Ort", without a country "12345 Ort".
    const QString landTeil = Land.isEmpty() ? QString() : Land + QLatin1Char('-');
    return Zeile + QStringLiteral("\r\r") + landTeil + PLZ + QLatin1Char(' ') + Ort;
}

// Both bounds are included. Each entry pairs the caption with the type number that the menu choice
// stands for.
TDatenMenuEintraege MenuEintraege(int von, int bis)
{
    TDatenMenuEintraege result;
    for (int typ = von; typ <= bis; ++typ)
        result.push_back({GetDatenTypName(typ), typ});
    return result;
}

} // namespace

TPersonList::TPersonList()
    : TSortList<TPersonInfo>(ComparePersons, PersonDisplayText, TSortListClearString<TPersonInfo>{}, true)
{
}

std::unique_ptr<TFirmenInfo> NewFirmenInfo()
{
    return std::make_unique<TFirmenInfo>();
}

// Clears AktPerson first, whichever record is passed, because it may point into the list that is
// destroyed with the record.
void FreeFirmenInfo(std::unique_ptr<TFirmenInfo> &Info)
{
    AktPerson = nullptr;
    Info.reset();
}

void DeletePerson(TFirmenInfo *Firma, TPersonInfo *Person)
{
    if (!Firma || !Person)
        return;
    // The current person must not outlive its record.
    if (Person == AktPerson)
        AktPerson = nullptr;
    Firma->fiPersonen.DeleteItem(Person);
}

// Releases the data in use and forgets the file it came from; AktPerson is cleared along with the
// company.
void EndDaten()
{
    FreeFirmenInfo(AktFirma);
    DatenquelleDatei.clear();
}

// Out-of-range numbers are caught before the table is indexed and give a visible marker instead of
// a name.
QString GetDatenTypName(int Typ)
{
    if (Typ < 0 || Typ > LastPrivatTyp)
        return UnknownName;
    return QString::fromUtf16(DatenTypNamen[Typ]);
}

// The reverse of GetDatenTypName. The comparison is exact, including case and blanks, and the
// first match in the table wins.
TVKDatenTyp GetDatenTyp(const QString &Name)
{
    for (int typ = 0; typ <= LastPrivatTyp; ++typ)
        if (Name == QStringView(DatenTypNamen[typ]))
            return static_cast<TVKDatenTyp>(typ);
    // A misspelt name that older layouts carry.
    if (Name == QLatin1String("Postion"))
        return bztPPosition;
    return bztKeine;
}

// Gives the text for one company type. A missing company gives an empty string, a type that does
// not belong to a company the marker for unknown names.
QString GetFirmenWert(const TFirmenInfo *Firma, int Typ)
{
    if (!Firma)
        return QString();
    const TFirmenInfo &f = *Firma;
    switch (Typ) {
    case bztFName:
        return f.fiName;
    case bztFZusatz:
        return f.fiZusatz;
    case bztFStrasse:
        return f.fiStrasse;
    case bztFPostfach:
        return f.fiPostfach;
    case bztFLand:
        return f.fiLand;
    case bztFPLZ:
        return f.fiPLZ;
    case bztFOrt:
        return f.fiOrt;
    case bztFPLZOrt:
        return f.fiPLZ + QLatin1Char(' ') + f.fiOrt;
    case bztFOrtsZeile:
        return f.fiLand + QLatin1Char('-') + f.fiPLZ + QLatin1Char(' ') + f.fiOrt;
    case bztFStrAdresse:
        return Adresse(f.fiStrasse, f.fiLand, f.fiPLZ, f.fiOrt);
    case bztFPFAdresse:
        return Adresse(f.fiPostfach, f.fiLand, f.fiPLZ, f.fiOrt);
    case bztFTel:
        // The stem number is shared by the switchboard and the persons' extensions and is joined
        // without a separator: "0123/45-" and "0" give "0123/45-0". A hyphen therefore has to be
        // part of one of the fields.
        return f.fiStammTel + f.fiZentraleTel;
    case bztFFax:
        return f.fiStammFax + f.fiZentraleFax;
    case bztFMail:
        // The company stores the part behind the @ once; the switchboard and each person add only
        // the part before it.
        return f.fiZentraleMail + QLatin1Char('@') + f.fiStammMail;
    case bztFWebSite:
        return f.fiInternetAdr;
    case bztFFacebook:
        return f.fiFacebook;
    case bztFGoogle:
        return f.fiGoogle;
    case bztFXing:
        return f.fiXing;
    default:
        return UnknownName;
    }
}

// Needs the company as well as the person, since telephone, fax and e-mail are completed with its
// stem values. The private fields are stored whole and returned as they are.
QString GetPersonenWert(const TFirmenInfo *Firma, const TPersonInfo *Person, int Typ)
{
    if (!Firma || !Person)
        return QString();
    const TFirmenInfo &f = *Firma;
    const TPersonInfo &p = *Person;
    switch (Typ) {
    case bztPNachname:
        return p.piNachname;
    case bztPVorname:
        return p.piVorname;
    case bztPName:
        return p.piVorname + QLatin1Char(' ') + p.piNachname;
    case bztPTitel:
        return p.piTitel;
    case bztPTitelName: {
        const QString name = p.piVorname + QLatin1Char(' ') + p.piNachname;
        // Without a title the blank is dropped too, so the name does not begin with a space.
        return p.piTitel.isEmpty() ? name : p.piTitel + QLatin1Char(' ') + name;
    }
    case bztPPosition:
        return p.piPosition;
    case bztPBereich:
        return p.piBereich;
    case bztPAbteilung:
        return p.piAbteilung;
    case bztPTel:
        return f.fiStammTel + p.piDurchwahl;
    case bztPFax:
        return f.fiStammFax + p.piFaxNummer;
    case bztPHandy:
        return p.piHandy;
    case bztPMail:
        return p.piMail + QLatin1Char('@') + f.fiStammMail;
    case bztPXing:
        return p.piXing;
    case bztPTwitter:
        return p.piTwitter;
    case bztPICQ:
        return p.piICQ;
    case bztPPrivStrasse:
        return p.piPrivStrasse;
    case bztPPrivLand:
        return p.piPrivLand;
    case bztPPrivPLZ:
        return p.piPrivPLZ;
    case bztPPrivOrt:
        return p.piPrivOrt;
    case bztPPrivOrtsZeile: {
        const QString zeile = p.piPrivPLZ + QLatin1Char(' ') + p.piPrivOrt;
        return p.piPrivLand.isEmpty() ? zeile : p.piPrivLand + QLatin1Char('-') + zeile;
    }
    case bztPPrivAdresse:
        return Adresse(p.piPrivStrasse, p.piPrivLand, p.piPrivPLZ, p.piPrivOrt);
    case bztPPrivTel:
        return p.piPrivTel;
    case bztPPrivFax:
        return p.piPrivFax;
    case bztPPrivHandy:
        return p.piPrivHandy;
    case bztPPrivMail:
        return p.piPrivMail;
    default:
        return UnknownName;
    }
}

// Chooses company or person by the number range. Without a person, person types give an empty
// string rather than the unknown marker, while company types still work.
QString GetDatenTypWert(const TFirmenInfo *Firma, const TPersonInfo *Person, int Typ)
{
    if (Typ >= FirstFirmenTyp && Typ <= LastFirmenTyp)
        return GetFirmenWert(Firma, Typ);
    if (Typ >= FirstPersonTyp && Typ <= LastPrivatTyp && Person)
        return GetPersonenWert(Firma, Person, Typ);
    return QString();
}

QString GetDatenWert(int Typ)
{
    return GetDatenTypWert(AktFirma.get(), AktPerson, Typ);
}

QString GetPlatzhalterWert(const QString &Name)
{
    return GetDatenTypWert(AktFirma.get(), AktPerson, GetDatenTyp(Name));
}

// Wraps the name in » and «, the form that ErsetzePlatzhalter searches for: type 1 gives »Firma:
// Name«.
QString DatenPlatzhalter(int Typ)
{
    return QChar(0x00BB) + GetDatenTypName(Typ) + QChar(0x00AB);
}

// Replaces each placeholder by its value for the given person and the current company. Without a
// company the text comes back unchanged, placeholders included.
QString ErsetzePlatzhalter(const QString &Text, const TPersonInfo *Person)
{
    if (!AktFirma)
        return Text;
    QString result;
    result.reserve(Text.size());
    qsizetype i = 0;
    while (i < Text.size()) {
        if (Text[i] == QChar(0x00BB)) {
            // In "An »Nachname«!" the marks are at 3 and 12, so the name is the 8 characters from
            // 4 on and the search goes on at 13. Inserted values are not searched again, so a »
            // within them does no harm. An opening mark without a closing one is copied like any
            // other character.
            const qsizetype ende = Text.indexOf(QChar(0x00AB), i + 1);
            if (ende >= 0) {
                const QString name = Text.mid(i + 1, ende - i - 1);
                result += GetDatenTypWert(AktFirma.get(), Person, GetDatenTyp(name));
                i = ende + 1;
                continue;
            }
        }
        result += Text[i];
        ++i;
    }
    return result;
}

// Shows values in the preview and in output, otherwise the text with its placeholders. An empty
// result gets a visible marker on screen so that the object can still be seen; in output it stays
// empty.
QString GetDatenText(const QString &Text)
{
    QString result = (DatenquellenVorschau || OutputMode) ? ErsetzePlatzhalter(Text, AktPerson) : Text;
    if (result.isEmpty() && !OutputMode)
        result = QStringLiteral("<<?DaQuelle?>>");
    return result;
}

// Returns start and length of each placeholder, marks included, pairing them as ErsetzePlatzhalter
// does.
std::vector<TPlatzhalterBereich> DatenPlatzhalterBereiche(const QString &Text)
{
    QString text = Text;
    // Positions count a line break as one character, so they do not fit the passed text if it
    // contains line feeds. For "a\r\n»Ort«" the result is start 2 and length 5, although the mark
    // is at 3 in the original.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    std::vector<TPlatzhalterBereich> result;
    qsizetype start = text.indexOf(QChar(0x00BB));
    while (start >= 0) {
        const qsizetype ende = text.indexOf(QChar(0x00AB), start + 1);
        if (ende < 0)
            break;
        result.push_back({start, ende - start + 1});
        start = text.indexOf(QChar(0x00BB), ende + 1);
    }
    return result;
}

TDatenMenuEintraege FirmaMenuEintraege()
{
    return MenuEintraege(FirstFirmenTyp, LastFirmenTyp);
}

// Leaves out the private types, which have a menu of their own, although GetPersonenWert serves
// both.
TDatenMenuEintraege PersonMenuEintraege()
{
    return MenuEintraege(FirstPersonTyp, LastPersonTyp);
}

TDatenMenuEintraege PrivatMenuEintraege()
{
    return MenuEintraege(FirstPrivatTyp, LastPrivatTyp);
}

// Reads the strings in the order in which they are stored; they carry no names, so a changed order
// would put values into the wrong fields.
void ReadPersonInfo(TReader &Reader, TPersonInfo &Person)
{
    TPersonInfo &p = Person;
    for (QString *s : {&p.piNachname, &p.piVorname, &p.piTitel, &p.piPosition, &p.piBereich, &p.piAbteilung,
                       &p.piDurchwahl, &p.piFaxNummer, &p.piMail})
        *s = Reader.ReadString();
    // Older files hold 9 + 6 = 15 strings per person, newer ones 9 + 12 = 21. The fields that the
    // old form lacks, such as piHandy and piPrivLand, keep their initial value.
    if (DatenquelleVersion < 2) {
        for (QString *s :
             {&p.piPrivStrasse, &p.piPrivPLZ, &p.piPrivOrt, &p.piPrivTel, &p.piPrivFax, &p.piPrivMail})
            *s = Reader.ReadString();
        return;
    }
    for (QString *s : {&p.piHandy, &p.piXing, &p.piTwitter, &p.piICQ, &p.piPrivStrasse, &p.piPrivLand,
                       &p.piPrivPLZ, &p.piPrivOrt, &p.piPrivTel, &p.piPrivFax, &p.piPrivHandy, &p.piPrivMail})
        *s = Reader.ReadString();
}

// Writes all 21 strings whatever version was loaded. The order must match the branch of
// ReadPersonInfo for version 2 and later.
void WritePersonInfo(TWriter &Writer, const TPersonInfo &Person)
{
    const TPersonInfo &p = Person;
    for (const QString *s :
         {&p.piNachname,  &p.piVorname,     &p.piTitel,    &p.piPosition, &p.piBereich, &p.piAbteilung,
          &p.piDurchwahl, &p.piFaxNummer,   &p.piMail,     &p.piHandy,    &p.piXing,    &p.piTwitter,
          &p.piICQ,       &p.piPrivStrasse, &p.piPrivLand, &p.piPrivPLZ,  &p.piPrivOrt, &p.piPrivTel,
          &p.piPrivFax,   &p.piPrivHandy,   &p.piPrivMail})
        Writer.WriteString(*s);
}

void ReadFirmenInfo(TReader &Reader, TFirmenInfo &Info)
{
    TFirmenInfo &f = Info;
    for (QString *s : {&f.fiName, &f.fiZusatz, &f.fiStrasse, &f.fiPostfach, &f.fiLand, &f.fiPLZ, &f.fiOrt,
                       &f.fiStammTel, &f.fiStammFax, &f.fiStammMail, &f.fiZentraleTel, &f.fiZentraleFax,
                       &f.fiZentraleMail, &f.fiInternetAdr})
        *s = Reader.ReadString();
    if (DatenquelleVersion >= 2) {
        for (QString *s : {&f.fiFacebook, &f.fiGoogle, &f.fiXing})
            *s = Reader.ReadString();
    }
    f.fiPersonen.Clear();
    const int32_t count = Reader.ReadInteger();
    // Checked before SetCapacity uses the number, so that a damaged file cannot ask for an
    // arbitrary amount of memory. A person takes at least 21 x 2 = 42 bytes, or 30 before version
    // 2; a new field in the file also changes these counts.
    Reader.CheckCount(count, (DatenquelleVersion < 2 ? 15 : 21) * MinStringBytes);
    // Sorting is off while the persons are added in file order and is turned on again after the
    // loop.
    f.fiPersonen.SetSorted(false);
    f.fiPersonen.SetCapacity(count);
    for (int32_t i = 0; i < count; ++i) {
        // The record is held here until it is read completely, so it is freed if reading throws;
        // release then hands it to the list.
        auto person = std::make_unique<TPersonInfo>();
        ReadPersonInfo(Reader, *person);
        f.fiPersonen.Add(person.release());
    }
    f.fiPersonen.SetSorted(true);
}

void WriteFirmenInfo(TWriter &Writer, const TFirmenInfo &Info)
{
    const TFirmenInfo &f = Info;
    for (const QString *s :
         {&f.fiName, &f.fiZusatz, &f.fiStrasse, &f.fiPostfach, &f.fiLand, &f.fiPLZ, &f.fiOrt, &f.fiStammTel,
          &f.fiStammFax, &f.fiStammMail, &f.fiZentraleTel, &f.fiZentraleFax, &f.fiZentraleMail,
          &f.fiInternetAdr, &f.fiFacebook, &f.fiGoogle, &f.fiXing})
        Writer.WriteString(*s);
    Writer.WriteInteger(f.fiPersonen.Count());
    for (const TPersonInfo *p : f.fiPersonen.List())
        WritePersonInfo(Writer, *p);
}

// Returns 0 on success, the code of OpenStandAloneFile if the file cannot be used, or 4 if its
// content cannot be read. Everything is read into a new record first, and only a complete one
// replaces AktFirma.
int32_t LoadDatenquelle(const QString &FileName)
{
    std::unique_ptr<TFileStream> stream;
    if (const int32_t opened =
            OpenStandAloneFile(FileName, DatenquelleMagic, DatenquelleDateiVersion, stream, DatenquelleVersion))
        return opened;
    TReader reader(*stream);
    std::unique_ptr<TFirmenInfo> firma;
    try {
        firma = NewFirmenInfo();
        ReadFirmenInfo(reader, *firma);
    } catch (const Exception &) {
        // The damaged record goes; the company and person in use stay.
        return 4;
    }
    // The old persons go with their company, so no person is selected after loading; the caller
    // has to choose one.
    FreeFirmenInfo(AktFirma);
    AktFirma = std::move(firma);
    return 0;
}

// Throws if no company is loaded. The content is first built in memory, so an error while writing
// the records leaves an existing file untouched.
void SaveDatenquelle(const QString &FileName)
{
    if (!AktFirma)
        throw EWriteError(SWriteError());
    TMemoryStream stream;
    TWriter writer(stream);
    // Magic text and version come first, as OpenStandAloneFile is given both to check when the
    // file is loaded.
    writer.WriteString(DatenquelleMagic);
    writer.WriteInteger(DatenquelleDateiVersion);
    WriteFirmenInfo(writer, *AktFirma);
    stream.SaveToFile(FileName);
}

// Texts for the codes of LoadDatenquelle; 0 and unknown codes give an empty string. Code 3 names
// DatenquelleVersion, so ask for the text before another file is opened.
QString GetDatenquelleFehlerText(int32_t Code, const QString &FileName)
{
    switch (Code) {
    case 1:
        return QStringLiteral("Die Datei \"") + FileName +
               QStringLiteral("\"\rkonnte nicht gefunden werden.");
    case 2:
        return QStringLiteral("Datei ist keine Datenquellen-Datei");
    case 3:
        return QStringLiteral(
                   "Datei hat eine Versions-Nummer von %1,\rdieses Programm kann aber nur Datei bis zur "
                   "Version %2 verarbeiten.")
            .arg(DatenquelleVersion)
            .arg(DatenquelleDateiVersion);
    case 4:
        return QStringLiteral("Lesefehler!\rEs könnte sein, dass die Datei beschädigt ist.");
    default:
        return QString();
    }
}

// Loads the data source named by a layout and reports only success or failure. On failure the
// company, the person and DatenquelleDatei stay as they were.
bool LoadLayoutDatenquelle(const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    const QFileInfo info(FileName);
    // Folders and missing files are turned down here, as are files above 64 MiB, before any
    // content is read.
    if (!info.isFile() || info.size() > MaxDatenquelleBytes)
        return false;
    if (LoadDatenquelle(FileName) != 0)
        return false;
    DatenquelleDatei = FileName;
    return true;
}
