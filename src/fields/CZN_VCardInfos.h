#pragma once

#include "CZN_Daten.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class TReader;
class TWriter;

// One data item a QR code's vCard may carry: its use switch and an optional replacement text.
class TVCardInfo
{
public:
    TVCardInfo(TVKDatenTyp DatenTyp, bool Verwenden);
    explicit TVCardInfo(const TVCardInfo &Source);
    TVCardInfo &operator=(const TVCardInfo &) = delete;

    // Replacement text and use switch only.
    void Assign(const TVCardInfo &Source);

    TVKDatenTyp DatenTyp() const { return FDatenTyp; }
    const QString &TypeID() const { return FTypeID; }
    const QString &AltText() const { return FAltText; }
    void SetAltText(const QString &Value) { FAltText = Value; }
    bool Verwenden() const { return FVerwenden; }
    void SetVerwenden(bool Value) { FVerwenden = Value; }
    // The use switch a new list gives this item.
    bool DefaultVerwenden() const;

    // The data source's value for the current company and person.
    QString GetInfo() const;
    // The escaped text that goes into the vCard; empty when the item is not used.
    QString GetText() const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

private:
    TVKDatenTyp FDatenTyp;
    QString FTypeID;
    QString FAltText;
    bool FVerwenden;
};

// The 26 items of one QR code's vCard, and the vCard 4.0 text built from them.
class TVCardInfos
{
public:
    TVCardInfos();
    explicit TVCardInfos(const TVCardInfos &Source);
    TVCardInfos &operator=(const TVCardInfos &) = delete;
    ~TVCardInfos();

    void Assign(const TVCardInfos &Source);
    TVCardInfo *FindInfo(TVKDatenTyp DatenTyp) const;
    // Lines end in CR LF; "REV:" carries Heute.
    QString GetInfos(const QDate &Heute = QDate::currentDate()) const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    int32_t Count() const { return static_cast<int32_t>(FInfos.size()); }
    TVCardInfo *Info(int32_t Index) const { return FInfos[static_cast<size_t>(Index)].get(); }

    TVCardInfo *Info_FName() const { return FInfo_FName; }
    TVCardInfo *Info_FZusatz() const { return FInfo_FZusatz; }
    TVCardInfo *Info_FStrasse() const { return FInfo_FStrasse; }
    TVCardInfo *Info_FPostfach() const { return FInfo_FPostfach; }
    TVCardInfo *Info_FLand() const { return FInfo_FLand; }
    TVCardInfo *Info_FPLZ() const { return FInfo_FPLZ; }
    TVCardInfo *Info_FOrt() const { return FInfo_FOrt; }
    TVCardInfo *Info_FWebSite() const { return FInfo_FWebSite; }
    TVCardInfo *Info_PNachname() const { return FInfo_PNachname; }
    TVCardInfo *Info_PVorname() const { return FInfo_PVorname; }
    TVCardInfo *Info_PTitel() const { return FInfo_PTitel; }
    TVCardInfo *Info_PPosition() const { return FInfo_PPosition; }
    TVCardInfo *Info_PBereich() const { return FInfo_PBereich; }
    TVCardInfo *Info_PAbteilung() const { return FInfo_PAbteilung; }
    TVCardInfo *Info_PTel() const { return FInfo_PTel; }
    TVCardInfo *Info_PHandy() const { return FInfo_PHandy; }
    TVCardInfo *Info_PFax() const { return FInfo_PFax; }
    TVCardInfo *Info_PMail() const { return FInfo_PMail; }
    TVCardInfo *Info_PPrivStrasse() const { return FInfo_PPrivStrasse; }
    TVCardInfo *Info_PPrivLand() const { return FInfo_PPrivLand; }
    TVCardInfo *Info_PPrivPLZ() const { return FInfo_PPrivPLZ; }
    TVCardInfo *Info_PPrivOrt() const { return FInfo_PPrivOrt; }
    TVCardInfo *Info_PPrivTel() const { return FInfo_PPrivTel; }
    TVCardInfo *Info_PPrivFax() const { return FInfo_PPrivFax; }
    TVCardInfo *Info_PPrivHandy() const { return FInfo_PPrivHandy; }
    TVCardInfo *Info_PPrivMail() const { return FInfo_PPrivMail; }

private:
    void AddInfo(std::unique_ptr<TVCardInfo> Info);
    void Sort();
    void SetReference(TVCardInfo *Info);
    TVCardInfo *FindID(const QString &TypeID) const;
    QString GetInfoText(TVKDatenTyp DatenTyp) const;

    // Owns the items, by data item ascending.
    std::vector<std::unique_ptr<TVCardInfo>> FInfos;
    // The same items by key (ordinal, case-sensitive); searched without a shared key object, so
    // lookups are reentrant.
    std::vector<TVCardInfo *> FIDs;
    TVCardInfo *FInfo_FName = nullptr;
    TVCardInfo *FInfo_FZusatz = nullptr;
    TVCardInfo *FInfo_FStrasse = nullptr;
    TVCardInfo *FInfo_FPostfach = nullptr;
    TVCardInfo *FInfo_FLand = nullptr;
    TVCardInfo *FInfo_FPLZ = nullptr;
    TVCardInfo *FInfo_FOrt = nullptr;
    TVCardInfo *FInfo_FWebSite = nullptr;
    TVCardInfo *FInfo_PNachname = nullptr;
    TVCardInfo *FInfo_PVorname = nullptr;
    TVCardInfo *FInfo_PTitel = nullptr;
    TVCardInfo *FInfo_PPosition = nullptr;
    TVCardInfo *FInfo_PBereich = nullptr;
    TVCardInfo *FInfo_PAbteilung = nullptr;
    TVCardInfo *FInfo_PTel = nullptr;
    TVCardInfo *FInfo_PHandy = nullptr;
    TVCardInfo *FInfo_PFax = nullptr;
    TVCardInfo *FInfo_PMail = nullptr;
    TVCardInfo *FInfo_PPrivStrasse = nullptr;
    TVCardInfo *FInfo_PPrivLand = nullptr;
    TVCardInfo *FInfo_PPrivPLZ = nullptr;
    TVCardInfo *FInfo_PPrivOrt = nullptr;
    TVCardInfo *FInfo_PPrivTel = nullptr;
    TVCardInfo *FInfo_PPrivFax = nullptr;
    TVCardInfo *FInfo_PPrivHandy = nullptr;
    TVCardInfo *FInfo_PPrivMail = nullptr;
};

// A web address as it goes into a link: "http://" in front unless it already starts with
// "http://" or "https://" (any case).
QString WebAddressWithScheme(const QString &Address);
