// The open states of the property panel's sections as the layout file stores them.

#include "FieldProps.h"

#include "Filer.h"
#include "Stream.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}

QByteArray Written(const TFieldPropGroups &Groups)
{
    TMemoryStream s;
    TWriter w(s);
    Groups.Write(w);
    return s.Bytes();
}

// Writing leaves the position at the end, hence the rewind. The closing check demands that the
// list consumes its record to the last byte, end marker included.
void ReadInto(TFieldPropGroups &Groups, const QByteArray &Bytes)
{
    TMemoryStream s;
    s.WriteBuffer(Bytes.constData(), Bytes.size());
    s.SetPosition(0);
    TReader r(s);
    Groups.Read(r);
    EXPECT_EQ(r.BytesLeft(), 0);
}

TEST(FieldPropsTest, LineListRecordWithItsDefaults)
{
    // Each entry is a true flag (09), the name and its open state; a lone false (08) ends the
    // list. A name is tag 06, a length byte and the characters: 0b stands for the 11 letters of
    // "FraObjLinie".
    const TCZNFieldProps props;
    // true, "FraObjLinie", true, true, "FraLageGroesse", false, true, "FraEinrastpunkt", false, false
    EXPECT_EQ(Written(props.FPropGrp_Linie).toHex(' '),
              Hex("09 06 0b 46 72 61 4f 62 6a 4c 69 6e 69 65 09"
                  "09 06 0e 46 72 61 4c 61 67 65 47 72 6f 65 73 73 65 08"
                  "09 06 0f 46 72 61 45 69 6e 72 61 73 74 70 75 6e 6b 74 08"
                  "08")
                  .toHex(' '));
}

TEST(FieldPropsTest, DefaultListsAndOpenStates)
{
    TCZNFieldProps props;
    struct Case
    {
        TFeldType Kind;
        int32_t Count;
        const char *First;
        // Names of the sections that start open, in list order and separated by a blank.
        const char *OpenNames;
    };
    const Case cases[] = {
        {ftGruppe, 2, "FraLageGroesse", "FraLageGroesse FraEinrastpunkt"},
        {ftBild, 5, "FraBild", "FraBild FraBildAusrichtung"},
        {ftFlaeche, 4, "FraRahmenFuellung", "FraRahmenFuellung"},
        {ftForm, 9, "FraObjForm", "FraObjForm FraText"},
        {ftLinie, 3, "FraObjLinie", "FraObjLinie"},
        {ftGrafik, 5, "FraObjGrafik", "FraObjGrafik"},
        {ftObjekt, 5, "FraObjObjekt", "FraObjObjekt"},
        {ftDynRahmen, 4, "FraObjRahmen", "FraObjRahmen"},
        {ftMengenText, 5, "FraObjMengentext", "FraObjMengentext"},
        {ftShape, 9, "FraObjShape", "FraObjShape FraText"},
        {ftGrafikText, 7, "FraObjGrafikText", "FraObjGrafikText"},
        {ftText, 8, "FraObjText", "FraObjText"},
        {ftVarText, 6, "FraObjVarText", "FraObjVarText"},
        {ft2DBarcode, 7, "FraObjQRCode", "FraObjQRCode FraText"},
    };
    for (const Case &c : cases) {
        const TFieldPropGroups *groups = props.Groups(c.Kind);
        ASSERT_NE(groups, nullptr) << int(c.Kind);
        // Stops the test on a wrong count, because the index c.Count - 2 below depends on it.
        ASSERT_EQ(groups->Count(), c.Count) << int(c.Kind);
        EXPECT_EQ(groups->Items(0).Name, QString::fromLatin1(c.First));
        QStringList open;
        for (int32_t i = 0; i < groups->Count(); ++i)
            if (groups->Items(i).Open)
                open << groups->Items(i).Name;
        EXPECT_EQ(open.join(QLatin1Char(' ')), QString::fromLatin1(c.OpenNames)) << int(c.Kind);
        // Position and size is the second-last section of each list here; for ftGruppe with its 2
        // entries that is index 0.
        EXPECT_EQ(groups->Items(c.Count - 2).Caption, QStringLiteral("Lage + Größe"));
    }
    EXPECT_EQ(props.Groups(ftNotizen), nullptr);
    // Points into the list itself, so a change through either path shows in both.
    EXPECT_EQ(props.FFPG_VCardInfos, &props.FPropGrp_QRCode.Items(1));
    EXPECT_EQ(props.FFPG_VCardInfos->Caption, QStringLiteral("vCard-Daten"));
}

TEST(FieldPropsTest, ReadSkipsUnknownNamesAndKeepsUnnamedEntries)
{
    TCZNFieldProps props;
    // "FraObjShape" is no entry of the line list; "FraLageGroesse" opens; the rest keep theirs.
    ReadInto(props.FPropGrp_Linie, Hex("09 06 0b 46 72 61 4f 62 6a 53 68 61 70 65 09"
                                       "09 06 0e 46 72 61 4c 61 67 65 47 72 6f 65 73 73 65 09"
                                       "08"));
    EXPECT_TRUE(props.FPropGrp_Linie.Items(0).Open);
    EXPECT_TRUE(props.FPropGrp_Linie.Items(1).Open);
    EXPECT_FALSE(props.FPropGrp_Linie.Items(2).Open);
    // Each kind keeps its own state of the shared section.
    EXPECT_FALSE(props.FPropGrp_Bild.Find(QStringLiteral("FraLageGroesse"))->Open);
}

TEST(FieldPropsTest, FourteenListsRoundTrip)
{
    TCZNFieldProps source;
    // Both values are the opposite of the defaults, so the target can match only if they really
    // came from the stream. Its group entry 1 was left alone and stays open.
    source.FPropGrp_QRCode.Items(1).Open = true;
    source.FPropGrp_Gruppe.Items(0).Open = false;
    TMemoryStream s;
    {
        TWriter w(s);
        source.Write(w);
    }
    s.SetPosition(0);
    TCZNFieldProps target;
    TReader r(s);
    target.Read(r);
    // Nothing left over means the reader takes as many lists as the writer put out.
    EXPECT_EQ(r.BytesLeft(), 0);
    EXPECT_TRUE(target.FPropGrp_QRCode.Items(1).Open);
    EXPECT_FALSE(target.FPropGrp_Gruppe.Items(0).Open);
    EXPECT_TRUE(target.FPropGrp_Gruppe.Items(1).Open);
}

} // namespace
