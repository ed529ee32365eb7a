#pragma once

// A data source in memory for the frames that show data-source text: a company with the persons
// named, saved into a temporary file so that the company dialog can write it back. Undone,
// with the preview switch, when the scope ends.

#include "CZN_Daten.h"
#include "EditState.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class TTestDatenquelle
{
public:
    // Persons as (last name, first name); the first becomes the current person.
    explicit TTestDatenquelle(std::initializer_list<std::pair<const char *, const char *>> Persons = {})
    {
        EXPECT_TRUE(FDir.isValid());
        AktFirma = NewFirmenInfo();
        AktFirma->fiName = QStringLiteral("Muster GmbH");
        AktFirma->fiInternetAdr = QStringLiteral("www.muster.de");
        AktFirma->fiFacebook = QStringLiteral("facebook.com/muster");
        AktFirma->fiStrasse = QStringLiteral("Hauptstraße 1");
        AktFirma->fiPostfach = QStringLiteral("12 34");
        AktFirma->fiPLZ = QStringLiteral("01067");
        AktFirma->fiOrt = QStringLiteral("Dresden");
        AktFirma->fiStammMail = QStringLiteral("muster.de");
        for (const auto &[nachname, vorname] : Persons)
            Add(QString::fromUtf8(nachname), QString::fromUtf8(vorname));
        AktPerson = AktFirma->fiPersonen.Count() > 0 ? AktFirma->fiPersonen.Items(0) : nullptr;
        DatenquelleDatei = FDir.filePath(QStringLiteral("daten.bzt"));
        SaveDatenquelle(DatenquelleDatei);
    }
    ~TTestDatenquelle()
    {
        FreeFirmenInfo(AktFirma);
        DatenquelleDatei.clear();
        DatenquellenVorschau = false;
    }
    TTestDatenquelle(const TTestDatenquelle &) = delete;
    TTestDatenquelle &operator=(const TTestDatenquelle &) = delete;

    static TPersonInfo *Add(const QString &Nachname, const QString &Vorname)
    {
        auto *p = new TPersonInfo;
        p->piNachname = Nachname;
        p->piVorname = Vorname;
        p->piMail = Vorname.toLower();
        p->piPrivMail = Vorname.toLower() + QStringLiteral("@privat.de");
        p->piPrivStrasse = QStringLiteral("Gartenweg ") + QString::number(Nachname.size());
        AktFirma->fiPersonen.Add(p);
        return p;
    }
    static TPersonInfo *Person(int Index) { return AktFirma->fiPersonen.Items(Index); }

private:
    QTemporaryDir FDir;
};
