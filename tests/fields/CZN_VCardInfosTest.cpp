/*
 * Checks TVCardInfos, a list of switchable data items that GetInfos turns into vCard text and that
 * Read and Write keep as a compact record. An item takes its value from the globals AktFirma and
 * AktPerson when the text is requested, unless a replacement text is set or the item is switched
 * off. Tests without the fixture run with no data source, while VCardWithData supplies one company
 * with one person. The record tests rely on defaults: only items that differ from them are
 * written, and items absent from a record keep them.
 */
#include "CZN_VCardInfos.h"

#include "Exceptions.h"
#include "Filer.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QByteArray Hex(const char *Text)
{
    // Spaces only group the bytes for the reader. An empty text gives an empty array, which the
    // damaged record test uses as a case.
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}

QByteArray Written(const TVCardInfos &Infos)
{
    TMemoryStream Stream;
    TWriter Writer(Stream);
    Infos.Write(Writer);
    return Stream.Bytes();
}

// Answers the bytes left behind the record.
int64_t ReadInto(TVCardInfos &Infos, const QByteArray &Bytes)
{
    TMemoryStream Stream;
    Stream.WriteBuffer(Bytes.constData(), Bytes.size());
    // Writing leaves the position at the end of the stream, so without this step the reader would
    // find nothing.
    Stream.Seek(0, soBeginning);
    TReader Reader(Stream);
    Infos.Read(Reader);
    return Reader.BytesLeft();
}

// A fixed day keeps the REV line, and with it whole-text comparisons, independent of the day the
// tests run.
const QDate Rev(2026, 3, 9);

QStringList Lines(const QString &VCard)
{
    EXPECT_TRUE(VCard.endsWith(QStringLiteral("\r\n")));
    QStringList Result = VCard.split(QStringLiteral("\r\n"));
    // The text ends in a line break, so split adds an empty last entry: "A\r\nB\r\n" gives A, B
    // and an empty string. Once that is dropped, index 2 is the N line, index 3 the FN line, and
    // optional lines start at 4.
    Result.removeLast();
    return Result;
}

// A loaded data source with one current person; cleared again at the end of each test.
class VCardWithData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AktFirma = NewFirmenInfo();
        AktFirma->fiName = QStringLiteral("Zovan GmbH");
        AktFirma->fiStrasse = QStringLiteral("Hauptstraße 5");
        AktFirma->fiLand = QStringLiteral("D");
        AktFirma->fiPLZ = QStringLiteral("50667");
        AktFirma->fiOrt = QStringLiteral("Köln");
        AktFirma->fiInternetAdr = QStringLiteral("www.zovan.de");
        auto Person = std::make_unique<TPersonInfo>();
        Person->piNachname = QStringLiteral("Müller");
        Person->piVorname = QStringLiteral("Jürgen");
        // The pointer is taken before release(), after which Person is empty. The company's list
        // holds the person from then on.
        AktPerson = Person.get();
        AktFirma->fiPersonen.Add(Person.release());
    }
    void TearDown() override { FreeFirmenInfo(AktFirma); }
};

} // namespace

TEST(VCardInfosTest, NewListWithoutDataSourceGivesTheSixLines)
{
    // The expected text holds only without a data source, so the test stops if an earlier one left
    // a company behind.
    ASSERT_EQ(AktFirma, nullptr);
    TVCardInfos Infos;
    EXPECT_EQ(Infos.Count(), 26);
    // With both names empty, FN keeps just the space that otherwise separates them, and N keeps
    // its four semicolons.
    EXPECT_EQ(Infos.GetInfos(Rev), QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nN:;;;;\r\nFN: \r\n"
                                                  "REV:2026-03-09\r\nEND:VCARD\r\n"));
}

TEST(VCardInfosTest, ItemsCarryKeysAndDefaultsAndAreFoundByDataItem)
{
    TVCardInfos Infos;
    // Keys and defaults both matter for stored records. A changed key would make old entries
    // unknown and skipped, and a changed default would alter the meaning of records that leave the
    // item out.
    const struct
    {
        TVCardInfo *Info;
        TVKDatenTyp DatenTyp;
        const char *Key;
        bool Verwenden;
    } Cases[] = {
        {Infos.Info_FName(), bztFName, "FNa", false},
        {Infos.Info_FStrasse(), bztFStrasse, "FSt", true},
        {Infos.Info_FOrt(), bztFOrt, "FOr", true},
        {Infos.Info_PHandy(), bztPHandy, "PHa", false},
        {Infos.Info_PFax(), bztPFax, "PFa", false},
        {Infos.Info_PPrivPLZ(), bztPPrivPLZ, "PPP", true},
        {Infos.Info_PPrivOrt(), bztPPrivOrt, "PPO", false},
        {Infos.Info_PPrivMail(), bztPPrivMail, "PPM", false},
    };
    for (const auto &Case : Cases) {
        ASSERT_NE(Case.Info, nullptr) << Case.Key;
        EXPECT_EQ(Case.Info->DatenTyp(), Case.DatenTyp);
        EXPECT_EQ(Case.Info->TypeID(), QString::fromLatin1(Case.Key));
        EXPECT_EQ(Case.Info->Verwenden(), Case.Verwenden) << Case.Key;
        // FindInfo must return the very object the named accessor returns, not an equal one.
        EXPECT_EQ(Infos.FindInfo(Case.DatenTyp), Case.Info);
    }
    // The company telephone is a valid data item but not part of this list, so the search gives
    // null. An item created for it on its own has an empty key.
    EXPECT_EQ(Infos.FindInfo(bztFTel), nullptr);
    EXPECT_EQ(Infos.FindInfo(bztKeine), nullptr);
    EXPECT_TRUE(TVCardInfo(bztFTel, true).TypeID().isEmpty());
}

TEST(VCardInfosTest, ValuesAreEscaped)
{
    TVCardInfos Infos;
    // The backslash has to be escaped before the other characters, or the backslashes added for
    // them would be doubled. A CR LF pair counts as one break. The last case is a literal
    // backslash followed by n, which must stay distinct from an escaped line break.
    const struct
    {
        const char *AltText;
        const char *Escaped;
    } Cases[] = {
        {"a;b,c\\d", "a\\;b\\,c\\\\d"},
        {"Zeile 1\r\nZeile 2\rZeile 3\nZeile 4", "Zeile 1\\nZeile 2\\nZeile 3\\nZeile 4"},
        {"\\n", "\\\\n"},
    };
    for (const auto &Case : Cases) {
        Infos.Info_PNachname()->SetAltText(QString::fromUtf8(Case.AltText));
        EXPECT_EQ(Infos.Info_PNachname()->GetText(), QString::fromUtf8(Case.Escaped));
        EXPECT_EQ(Lines(Infos.GetInfos(Rev))[2],
                  QStringLiteral("N:%1;;;;").arg(QString::fromUtf8(Case.Escaped)));
    }
    // Switched off, the replacement text is not used either.
    Infos.Info_PNachname()->SetVerwenden(false);
    EXPECT_TRUE(Infos.Info_PNachname()->GetText().isEmpty());
}

TEST_F(VCardWithData, FullNameCarriesTheTitle)
{
    TVCardInfos Infos;
    EXPECT_EQ(Lines(Infos.GetInfos(Rev))[3], QStringLiteral("FN:Jürgen Müller"));
    // The list was created before the title was set, so the title can reach the text only because
    // values are fetched on request.
    AktPerson->piTitel = QStringLiteral("Dr.");
    EXPECT_EQ(Lines(Infos.GetInfos(Rev))[3], QStringLiteral("FN:Jürgen Müller")); // title off by default
    Infos.Info_PTitel()->SetVerwenden(true);
    const QStringList L = Lines(Infos.GetInfos(Rev));
    // The title goes into the fourth N component, while FN puts it in front with a space.
    EXPECT_EQ(L[2], QStringLiteral("N:Müller;Jürgen;;Dr.;"));
    EXPECT_EQ(L[3], QStringLiteral("FN:Dr. Jürgen Müller"));
}

TEST_F(VCardWithData, CompanyLinesFollowTheCompanyTown)
{
    TVCardInfos Infos;
    Infos.Info_FName()->SetVerwenden(true);
    Infos.Info_PAbteilung()->SetVerwenden(true);
    AktPerson->piAbteilung = QStringLiteral("Vertrieb");
    EXPECT_EQ(Infos.GetInfos(Rev), QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nN:Müller;Jürgen;;;\r\n"
                                                  "FN:Jürgen Müller\r\nORG:Zovan GmbH\r\n"
                                                  "ADR;TYPE=work:;Vertrieb;Hauptstraße 5;Köln;;50667;D\r\n"
                                                  "REV:2026-03-09\r\nEND:VCARD\r\n"));
    // The town decides on the whole address line. Switching it off removes the line even though
    // street, postcode and country are still there, and so does an empty town below.
    Infos.Info_FOrt()->SetVerwenden(false);
    EXPECT_FALSE(Infos.GetInfos(Rev).contains(QStringLiteral("ADR")));
    Infos.Info_FOrt()->SetVerwenden(true);
    AktFirma->fiOrt.clear();
    EXPECT_FALSE(Infos.GetInfos(Rev).contains(QStringLiteral("ADR")));
}

TEST_F(VCardWithData, HomeAddressNeedsThePrivateTown)
{
    AktPerson->piPrivStrasse = QStringLiteral("Ring 1");
    AktPerson->piPrivPLZ = QStringLiteral("50999");
    AktPerson->piPrivOrt = QStringLiteral("Bonn");
    AktPerson->piPrivMail = QStringLiteral("j@privat.de");
    TVCardInfos Infos;
    // Street, postcode and town are filled in, but the private town is off by default, which alone
    // suppresses the home address.
    EXPECT_FALSE(Infos.GetInfos(Rev).contains(QStringLiteral("TYPE=home")));
    Infos.Info_PPrivOrt()->SetVerwenden(true);
    Infos.Info_PPrivMail()->SetVerwenden(true);
    const QStringList L = Lines(Infos.GetInfos(Rev));
    // Street and postcode appear without being switched on here, as they are on by default. The
    // last component stays empty.
    EXPECT_EQ(L[4], QStringLiteral("ADR;TYPE=home:;;Ring 1;Bonn;;50999;"));
    EXPECT_EQ(L[5], QStringLiteral("EMAIL;TYPE=home:j@privat.de"));
}

TEST_F(VCardWithData, WebAddressGetsASchemeOnlyWhenItHasNone)
{
    TVCardInfos Infos;
    Infos.Info_FWebSite()->SetVerwenden(true);
    const struct
    {
        const char *Stored;
        const char *Line;
    } Cases[] = {
        {"www.zovan.de", "URL;TYPE=work:http://www.zovan.de"},
        {"https://x.de", "URL;TYPE=work:https://x.de"},
        {"HTTP://X.DE", "URL;TYPE=work:HTTP://X.DE"},
        {"ftp://x.de", "URL;TYPE=work:http://ftp://x.de"},
        {"http:/x.de", "URL;TYPE=work:http://http:/x.de"},
    };
    for (const auto &Case : Cases) {
        AktFirma->fiInternetAdr = QString::fromUtf8(Case.Stored);
        const QStringList L = Lines(Infos.GetInfos(Rev));
        EXPECT_TRUE(L.contains(QString::fromUtf8(Case.Line))) << Case.Stored;
    }
}

TEST_F(VCardWithData, GetInfoIgnoresSwitchAndReplacement)
{
    TVCardInfos Infos;
    Infos.Info_FWebSite()->SetAltText(QStringLiteral("anders"));
    // GetInfo gives the stored value as it is. GetText looks at the switch first and then prefers
    // the replacement text to the stored value.
    EXPECT_EQ(Infos.Info_FWebSite()->GetInfo(), QStringLiteral("www.zovan.de"));
    EXPECT_TRUE(Infos.Info_FWebSite()->GetText().isEmpty());
    Infos.Info_FWebSite()->SetVerwenden(true);
    EXPECT_EQ(Infos.Info_FWebSite()->GetText(), QStringLiteral("anders"));
}

TEST(VCardInfosTest, RecordWritesOnlyChangedItemsInDataItemOrder)
{
    TVCardInfos Infos;
    // An unchanged list consists of the end mark alone.
    EXPECT_EQ(Written(Infos), Hex("08"));
    Infos.Info_PPrivOrt()->SetVerwenden(true);
    Infos.Info_PPrivOrt()->SetAltText(QStringLiteral("Köln"));
    Infos.Info_FStrasse()->SetVerwenden(false);
    // FSt, empty text, off; then PPO, "Köln", on; then the end.
    const QByteArray Expected = Hex("09 06 03 465374 12 00000000 08 "
                                    "09 06 03 50504F 14 05000000 4BC3B66C6E 09 "
                                    "08");
    EXPECT_EQ(Written(Infos), Expected);

    TVCardInfos Back;
    EXPECT_EQ(ReadInto(Back, Expected), 0);
    EXPECT_FALSE(Back.Info_FStrasse()->Verwenden());
    EXPECT_TRUE(Back.Info_PPrivOrt()->Verwenden());
    EXPECT_EQ(Back.Info_PPrivOrt()->AltText(), QStringLiteral("Köln"));
    // The company town is not in the record, so it keeps its default, which is on.
    EXPECT_TRUE(Back.Info_FOrt()->Verwenden());
    EXPECT_EQ(Written(Back), Expected);
}

TEST(VCardInfosTest, UnknownKeyIsSkippedWithItsValues)
{
    // "XXX" with "a" and true, then PPO switched on without text.
    const QByteArray Bytes = Hex("09 06 03 585858 06 01 61 09 "
                                 "09 06 03 50504F 12 00000000 09 08 "
                                 "02 07");
    TVCardInfos Infos;
    // The values of the unknown item must be consumed, or the next item would be misread. The two
    // bytes behind the end mark stay unread, which shows that reading stops there.
    EXPECT_EQ(ReadInto(Infos, Bytes), 2);
    EXPECT_TRUE(Infos.Info_PPrivOrt()->Verwenden());
    EXPECT_TRUE(Infos.Info_PPrivOrt()->AltText().isEmpty());
    EXPECT_FALSE(Infos.Info_FName()->Verwenden());
}

TEST(VCardInfosTest, DamagedRecordRaisesReadError)
{
    // The cases are an empty record, an item that ends after its key, a number where an item or
    // the end mark belongs, and a number where the switch belongs.
    for (const char *Bytes : {"", "09 06 03 50504F", "02 01", "09 06 03 50504F 12 00000000 02 01"}) {
        TVCardInfos Infos;
        EXPECT_THROW(ReadInto(Infos, Hex(Bytes)), EReadError) << Bytes;
    }
}

TEST(VCardInfosTest, CopyAndAssignCarrySwitchesAndTexts)
{
    TVCardInfos Source;
    Source.Info_PMail()->SetVerwenden(true);
    Source.Info_PMail()->SetAltText(QStringLiteral("info@zovan.de"));
    Source.Info_PVorname()->SetVerwenden(false);

    const TVCardInfos Copy(Source);
    EXPECT_EQ(Written(Copy), Written(Source));
    EXPECT_EQ(Copy.Info_PMail()->AltText(), QStringLiteral("info@zovan.de"));
    // The copy has items of its own, so changing one list leaves the other as it was.
    EXPECT_NE(Copy.Info_PMail(), Source.Info_PMail());

    TVCardInfos Target;
    Target.Assign(Source);
    EXPECT_EQ(Written(Target), Written(Source));
    // After Assign, the search must still lead to the target's own item and not to one of the
    // source.
    EXPECT_EQ(Target.FindInfo(bztPMail), Target.Info_PMail());
}
