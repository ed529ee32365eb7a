#pragma once

#include "Filer.h"
#include "SortList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TPersonInfo
{
    QString piNachname;
    QString piVorname;
    QString piTitel;
    QString piPosition;
    QString piBereich;
    QString piAbteilung;
    QString piDurchwahl; // phone extension
    QString piFaxNummer; // fax extension
    QString piHandy;
    QString piMail; // mail name, the domain is the company's
    QString piXing;
    QString piTwitter;
    QString piICQ;
    QString piPrivStrasse;
    QString piPrivLand;
    QString piPrivPLZ;
    QString piPrivOrt;
    QString piPrivTel;
    QString piPrivFax;
    QString piPrivHandy;
    QString piPrivMail;
};
using PPersonInfo = TPersonInfo *;

// Sorted by last name, first name, division and department, ignoring case; owns its persons.
class TPersonList : public TSortList<TPersonInfo>
{
public:
    TPersonList();
};

struct TFirmenInfo
{
    QString fiName;
    QString fiZusatz;
    QString fiStrasse;
    QString fiPostfach;
    QString fiLand;
    QString fiPLZ;
    QString fiOrt;
    QString fiStammTel; // the number's common part
    QString fiStammFax;
    QString fiStammMail;   // the mail domain
    QString fiZentraleTel; // the switchboard extension
    QString fiZentraleFax;
    QString fiZentraleMail; // the switchboard's mail name
    QString fiInternetAdr;
    QString fiFacebook;
    QString fiGoogle;
    QString fiXing;
    TPersonList fiPersonen;
};

enum TVKDatenTyp : uint8_t {
    bztKeine,
    bztFName,
    bztFZusatz,
    bztFStrasse,
    bztFPostfach,
    bztFLand,
    bztFPLZ,
    bztFOrt,
    bztFPLZOrt,
    bztFOrtsZeile,
    bztFStrAdresse,
    bztFPFAdresse,
    bztFTel,
    bztFFax,
    bztFMail,
    bztFWebSite,
    bztFFacebook,
    bztFGoogle,
    bztFXing,
    bztPNachname,
    bztPVorname,
    bztPName,
    bztPTitel,
    bztPTitelName,
    bztPPosition,
    bztPBereich,
    bztPAbteilung,
    bztPTel,
    bztPFax,
    bztPHandy,
    bztPMail,
    bztPXing,
    bztPTwitter,
    bztPICQ,
    bztPPrivStrasse,
    bztPPrivLand,
    bztPPrivPLZ,
    bztPPrivOrt,
    bztPPrivOrtsZeile,
    bztPPrivAdresse,
    bztPPrivTel,
    bztPPrivFax,
    bztPPrivHandy,
    bztPPrivMail,
};

constexpr int FirstFirmenTyp = bztFName;
constexpr int LastFirmenTyp = bztFXing;
constexpr int FirstPersonTyp = bztPNachname;
constexpr int LastPersonTyp = bztPICQ;
constexpr int FirstPrivatTyp = bztPPrivStrasse;
constexpr int LastPrivatTyp = bztPPrivMail;

// The company of the loaded data source (nullptr without one) and its current person (an entry
// of AktFirma's list, or nullptr). Main thread only.
extern std::unique_ptr<TFirmenInfo> AktFirma;
extern TPersonInfo *AktPerson;
// Version of the data-source file being read.
extern int32_t DatenquelleVersion;
// The data-source file in use; the layout stores it.
extern QString DatenquelleDatei;

std::unique_ptr<TFirmenInfo> NewFirmenInfo();
// Clears AktPerson always, also when Info is already empty.
void FreeFirmenInfo(std::unique_ptr<TFirmenInfo> &Info);
void DeletePerson(TFirmenInfo *Firma, TPersonInfo *Person);
// Frees the data source at program end.
void EndDaten();

QString GetDatenTypName(int Typ);
TVKDatenTyp GetDatenTyp(const QString &Name);
QString GetFirmenWert(const TFirmenInfo *Firma, int Typ);
QString GetPersonenWert(const TFirmenInfo *Firma, const TPersonInfo *Person, int Typ);
QString GetDatenTypWert(const TFirmenInfo *Firma, const TPersonInfo *Person, int Typ);
QString GetDatenWert(int Typ);
QString GetPlatzhalterWert(const QString &Name);

// "»" + display name + "«".
QString DatenPlatzhalter(int Typ);
QString ErsetzePlatzhalter(const QString &Text, const TPersonInfo *Person);
QString GetDatenText(const QString &Text);

// Where the placeholders of a rich edit's text stand, both marks included, counted in the text
// with every CR LF pair taken as one CR (as the control counts). The scan ends at a "»" without a
// later "«". The rich edit underlines and protects these ranges.
struct TPlatzhalterBereich
{
    qsizetype Start;
    qsizetype Length;
    bool operator==(const TPlatzhalterBereich &) const = default;
};
std::vector<TPlatzhalterBereich> DatenPlatzhalterBereiche(const QString &Text);

// One line of a placeholder insertion menu: caption and the item number as its tag.
struct TDatenMenuEintrag
{
    QString Caption;
    int Tag;
    bool operator==(const TDatenMenuEintrag &) const = default;
};
using TDatenMenuEintraege = std::vector<TDatenMenuEintrag>;
TDatenMenuEintraege FirmaMenuEintraege();
TDatenMenuEintraege PersonMenuEintraege();
TDatenMenuEintraege PrivatMenuEintraege();

// Read at DatenquelleVersion.
void ReadPersonInfo(TReader &Reader, TPersonInfo &Person);
void WritePersonInfo(TWriter &Writer, const TPersonInfo &Person);
void ReadFirmenInfo(TReader &Reader, TFirmenInfo &Info);
void WriteFirmenInfo(TWriter &Writer, const TFirmenInfo &Info);

constexpr int32_t DatenquelleDateiVersion = 2;

// 0 loaded; 1 cannot be opened; 2 not a data-source file; 3 version too new; 4 read error.
int32_t LoadDatenquelle(const QString &FileName);
// Writes AktFirma through a temporary file, so a failed save keeps the old file. Raises
// EFCreateError or EWriteError, and EWriteError when there is no company.
void SaveDatenquelle(const QString &FileName);
QString GetDatenquelleFehlerText(int32_t Code, const QString &FileName);

// The data source a layout names: loaded only when the name is a regular file of sensible
// size; on success it becomes DatenquelleDatei. Answers whether it was loaded.
bool LoadLayoutDatenquelle(const QString &FileName);
