// A card layout holding picture, line, notes, form, shape and QR-code fields beside a text and
// an area field on three layers, written and read back with the program's own services, field by
// field byte-equal.

#include "LayoutDocumentBytes.h"
#include "DocumentServices.h"
#include "MyGDIPOBJ.h"
#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VCardInfos.h"
#include "CZN_VisiBlattInfos.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "ExtClipbrd.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "FeldForm.h"
#include "FeldGruppe.h"
#include "FeldLinie.h"
#include "FeldNotizen.h"
#include "FeldRahmen.h"
#include "FeldShape.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LoadVersions.h"
#include "PatternTypes.h"
#include "ShapePreviews.h"
#include "Stream.h"
#include "StrukturMuster.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Brings up the Qt application, then GDI+, then the document services, and takes them down in the
// opposite order. The services are held by pointer so that they can be released before StopGdiplus
// runs, not only when the environment is deleted.
class SessionEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these must outlast SetUp and are static.
        static int argc = 1;
        static char name[] = "fields-roundtrip-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
        StartGdiplus();
        FSteps = std::make_unique<TServiceSteps>(DocumentServiceSteps());
    }
    void TearDown() override
    {
        FSteps.reset();
        StopGdiplus();
        FApp.reset();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
    std::unique_ptr<TServiceSteps> FSteps;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment);

// Writes each field into a stream of its own, in list order. A difference after reading can then
// be pinned to one field by its index, which the whole document's bytes would not show.
std::vector<QByteArray> Records()
{
    std::vector<QByteArray> all;
    for (const TFeldBasis *f : GetFelder()->List()) {
        TMemoryStream stream;
        TWriter writer(stream);
        f->_Write(writer);
        all.push_back(stream.Bytes());
    }
    return all;
}

// Finishes a new field and hands it to the layer. The plain pointer is taken before the move, so
// callers can go on setting properties of a field they no longer own.
template <class F> F *Placed(std::unique_ptr<F> Owned, float W, float H, TLayer *Layer)
{
    F *f = Owned.get();
    f->SetWidth(W);
    f->SetHeight(H);
    f->SetIstNeu(false);
    f->EndChanging();
    Layer->AddFeld(std::move(Owned), nullptr);
    return f;
}

// Builds nine fields, writes the document, starts an empty layout and reads the bytes into it. The
// result is compared three ways: each field's record, the number of fields on each layer, and the
// bytes of a second writing.
TEST(FieldsLayoutRoundTrip, EveryKindOnThreeLayersComesBackByteEqual)
{
    ResetEditState();
    // The standard sheets are added only while the pool holds a single entry, so a second test in
    // the same process does not add them again. Items(2) below counts on them.
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    TCZNLayout *layout = GetLayout();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayoutBereich *karte = layout->Visitenkarte();
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    // Braces evaluate their entries from left to right, so on[0] is the layer that was current
    // before the two new ones were added.
    const std::array<TLayer *, 3> on{layers->AktLayer(), layers->AddNewLayer(2, QStringLiteral("Linien")),
                                     layers->AddNewLayer(3, QStringLiteral("Notizen"))};

    auto *bild = Placed(std::make_unique<TFeldBild>(karte, nullptr, 40, 30), 300, 200, on[0]);
    bild->SetHAlign(raFar);
    bild->SetAlignPic(false);
    bild->Schatten()->SetSchattenArt(saSchatten);
    bild->SetFldAngle(10);
    auto *flaeche = Placed(std::make_unique<TFeldFlaeche>(karte, nullptr, 400, 30), 200, 100, on[0]);
    flaeche->SetFldAngle(-5);
    auto *linie = Placed(std::make_unique<TFeldLinie>(karte, nullptr, 40, 300), 700, 60, on[1]);
    linie->SetMuster(true);
    linie->SetMusterType(mtSchraeg2);
    linie->SetDicke(37.5f);
    auto *rahmen = Placed(std::make_unique<TFeldLinie>(karte, nullptr, 10, 10), 830, 530, on[1]);
    rahmen->SetLinienType(ltRahmen);
    rahmen->SetHFuellung(TColorInfo{0x336699, 128, 0x00FF00, 255, bfColor1, true});
    auto *notizen = Placed(std::make_unique<TFeldNotizen>(karte, nullptr, 500, 200), 300, 300, on[2]);
    notizen->SetUeberSchriftLage(ulRechts);
    notizen->SetText(QStringLiteral("Für Sie notiert:"));
    notizen->SetFesterAbstand(false);
    notizen->SetLinienAnzahl(6);
    auto *text = Placed(std::make_unique<TFeldText>(karte, nullptr, 40, 450), 300, 40, on[2]);
    text->SetText(QStringLiteral("Erika Mustermann"));
    auto *form = Placed(std::make_unique<TFeldForm>(karte, nullptr, 600, 30), 200, 150, on[0]);
    form->SetFormType(ftSternKonkav);
    form->SetText(QStringLiteral("Neu"));
    auto *shape = Placed(std::make_unique<TFeldShape>(karte, nullptr, 600, 250), 200, 150, on[1]);
    shape->SetText(QStringLiteral("Form"));
    auto *qr = Placed(std::make_unique<TFeldQRCode>(karte, nullptr, 600, 400), 120, 120, on[2]);
    qr->SetInhalt(qriVCard);
    qr->VCardInfos()->Info_PPrivOrt()->SetVerwenden(true);
    qr->SetText(QStringLiteral("vCard"));
    qr->SetLogoDraw(true);
    qr->SetHAlign(TZintHAlign::haLeft);

    const std::vector<QByteArray> records = Records();
    // Stops here if a field did not reach the list, since the later comparison would otherwise
    // miss it without notice.
    ASSERT_EQ(records.size(), 9u);
    const QByteArray first = WriteDocument();

    // Nothing of the built layout may remain: whatever the second Records call finds has to come
    // from the bytes just written.
    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    {
        // The load version applies only while this object lives, so the block encloses the reading
        // and ends before the document is written again.
        TLoadVersionScope versions(12, CurrentLayoutSubVersion);
        EXPECT_EQ(ReadDocument(first), 0);
    }
    const std::vector<QByteArray> back = Records();
    // Must stop the test on a mismatch, because the loop below indexes back by the size of
    // records.
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(back[i].toHex(' '), records[i].toHex(' ')) << "field " << i;
    const TLayers *read = GetLayout()->Vorderseite()->Layers();
    ASSERT_EQ(read->Count(), 3);
    // Picture, area and form lie on the first layer, the two lines and the shape on the second,
    // notes, text and QR code on the third.
    const size_t perLayer[] = {3, 3, 3};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(read->GetLayer(i)->FelderList().size(), perLayer[i]) << i;
    // Covers what the field records leave out, as the whole document is written again from the
    // layout that was read.
    EXPECT_EQ(WriteDocument(), first);

    // Leaves an empty, freshly started layout behind, so the next test does not find these fields
    // in the list.
    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    ResetEditState();
}

// Makes one frame for each kind and sends them through the same writing and reading as the test
// above. Kind, list index and angle go together: the checks after reading expect frame i to have
// kind i and an angle of i times 10, so the order of the list matters.
TEST(FieldsLayoutRoundTrip, AFrameOfEachKindComesBackFieldByField)
{
    ResetEditState();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    TCZNLayout *layout = GetLayout();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayoutBereich *karte = layout->Visitenkarte();
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    for (int kind = rtLinien; kind <= rtSchmuck; ++kind) {
        // Frames are 150 wide and start 160 apart, at 20, 180, 340 and so on, which leaves 10
        // units between them before they are turned.
        auto f = std::make_unique<TFeldRahmen>(karte, nullptr, 20.0f + 160.0f * kind, 20);
        f->SetRahmenType(static_cast<TRahmenType>(kind));
        f->SetFuellungInnen(kind % 2 == 0);
        f->SetZeigeBild(kind == rtSchmuck);
        f->SetHBildAusr(halRight);
        f->InnerFill()->SetDoFill(kind != rtLinien);
        f->LinienInfos()[2] = TRLinienInfo{0x123456, 77, 3, 8, rltKonvexKreis2, 25};
        f->SetBilderRahmenType(brtFlach);
        f->SetSymbolArt(rsaEMFImage);
        // The length is given because the data contains zero bytes; without it the array would end
        // after the first byte. Nine counts the eight written bytes and the literal's closing
        // zero.
        f->CreateMetaInfoH(QByteArray("\x01\x00\x00\x00 EMF", 9), 40, 30);
        f->SetSVarGroesse(rsvWGroesser);
        f->ChangeMusterInfosSize(1);
        f->MusterInfos()[1].rmiColors = {0x112233};
        f->SetFldAngle(kind * 10.0f);
        // All properties are set before this call, since f is empty after the move.
        Placed(std::move(f), 150, 300, layers->AktLayer());
    }
    const std::vector<QByteArray> records = Records();
    ASSERT_EQ(records.size(), 5u);
    const QByteArray first = WriteDocument();

    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    {
        TLoadVersionScope versions(12, CurrentLayoutSubVersion);
        EXPECT_EQ(ReadDocument(first), 0);
    }
    const std::vector<QByteArray> back = Records();
    ASSERT_EQ(back.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(back[i].toHex(' '), records[i].toHex(' ')) << "field " << i;
        const auto *f = dynamic_cast<const TFeldRahmen *>(GetFelder()->List()[i]);
        ASSERT_NE(f, nullptr);
        // Equal records alone would not reveal a value that the writer leaves out, as both sides
        // would lack it. Kind, alignment and angle are therefore also read from the field itself.
        EXPECT_EQ(f->RahmenType(), static_cast<TRahmenType>(i));
        EXPECT_EQ(f->HBildAusr(), halRight);
        EXPECT_FLOAT_EQ(f->FldAngle(), i * 10.0f);
    }
    EXPECT_EQ(WriteDocument(), first);

    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    ResetEditState();
}

// Every kind painted on one surface, one pixel per layout unit, as the card is printed; with
// ZV_SAVE_PICTURES set the surface is kept in /tmp to be looked at.
TEST(FieldsCard, EveryKindPaintsInsideItsRectangle)
{
    ResetEditState();
    // Declared before the fields, so the folder and its picture are removed only after the fields
    // that were given the file name are gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(200, 100, QImage::Format_ARGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, qRgb(40 + x, 120, 250 - y * 2));
    const QString file = dir.filePath(QStringLiteral("karte.png"));
    ASSERT_TRUE(picture.save(file));

    // The fields get only a plain pointer to this area. It is declared before their vector and so
    // destroyed after them.
    auto bereich = std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), 7, nullptr);
    bereich->SetValues(2400, 1700, 0, 0);
    bereich->CurrentFontInfo()->SetSize(10);
    std::vector<std::unique_ptr<TFeldBasis>> fields;
    // Does what Placed does, but keeps the field in the local vector instead of a layer. The
    // returned pointer stays valid when the vector grows, because only the owning pointers move.
    auto add = [&](std::unique_ptr<TFeldBasis> f, float w, float h) -> TFeldBasis * {
        f->SetWidth(w);
        f->SetHeight(h);
        f->SetIstNeu(false);
        f->EndChanging();
        fields.push_back(std::move(f));
        return fields.back().get();
    };
    // Pictures aligned left, centred with a drop shadow, and right, in wider fields.
    for (int i = 0; i < 3; ++i) {
        // The fields start at 50, 850 and 1650 and are 600 wide, which leaves gaps of 200 between
        // them.
        auto b = std::make_unique<TFeldBild>(file, bereich.get(), nullptr, 50.0f + 800.0f * i, 50);
        b->SetHAlign(static_cast<TRectAlign>(i));
        if (i == 1) {
            b->Schatten()->SetSchattenArt(saSchatten);
            b->Schatten()->SetBreite(30);
        }
        add(std::move(b), 600, 200);
    }
    // A horizontal and a vertical line and a frame with each motif.
    for (int m = 0; m < 7; ++m) {
        // Motif 0 is drawn with the pattern switched off. The seven rows are 60 high and 80 apart,
        // so the last one covers 800 to 860, the same lower edge as the vertical lines, which run
        // from 320 over 540 units.
        auto h = std::make_unique<TFeldLinie>(bereich.get(), nullptr, 50, 320.0f + 80.0f * m);
        h->SetMuster(m > 0);
        h->SetMusterType(static_cast<TMusterType>(m));
        h->SetHintergrund(m % 2 == 0);
        add(std::move(h), 1050, 60);
        auto v = std::make_unique<TFeldLinie>(bereich.get(), nullptr, 1150.0f + 80.0f * m, 320);
        v->SetLinienType(ltVLinie);
        v->SetMuster(m > 0);
        v->SetMusterType(static_cast<TMusterType>(m));
        add(std::move(v), 60, 540);
        // Seven frames of 300 at steps of 330 fit the width: the last starts at 2030 and ends at
        // 2330.
        auto r = std::make_unique<TFeldLinie>(bereich.get(), nullptr, 50.0f + 330.0f * m, 920);
        r->SetLinienType(ltRahmen);
        r->SetDicke(30);
        r->SetMuster(m > 0);
        r->SetMusterType(static_cast<TMusterType>(m));
        r->SetHintergrund(m == 3);
        add(std::move(r), 300, 200);
    }
    // Notes with the heading at the top, left and right.
    for (int i = 0; i < 3; ++i) {
        auto n = std::make_unique<TFeldNotizen>(bereich.get(), nullptr, 50.0f + 800.0f * i, 1170);
        n->SetUeberSchriftLage(static_cast<TUberschriftLage>(i));
        n->SetFest(i == 0 ? 50.0f : 200.0f);
        add(std::move(n), 600, 480);
    }

    QImage image(2400, 1700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    OutputMode = true;
    {
        // The inner block destroys the graphics before OutputMode is cleared and before the pixels
        // are read.
        TMyGraphics g(&image, false, true);
        for (auto &f : fields)
            f->Paint(g);
    }
    OutputMode = false;
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        image.save(QStringLiteral("/tmp/fields-card.png"));

    // Every second pixel in both directions is sampled. A vertical line of 60 by 540 gives 30
    // times 270, or 8100 samples, of which more than 100 must differ from opaque white.
    for (const auto &f : fields) {
        const TGPRectF r = f->OrgRect();
        int inked = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); y += 2)
            for (int x = int(r.X); x < int(r.X + r.Width); x += 2)
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 100) << f->GetTypName().toStdString() << " at " << r.X << "," << r.Y;
    }
    // The gaps between the rows stay white.
    EXPECT_EQ(image.pixel(700, 280), qRgb(255, 255, 255));
    // This point lies to the right of the last notes field, which ends at 2250, and of the last
    // frame, which ends at 2330.
    EXPECT_EQ(image.pixel(2350, 1650), qRgb(255, 255, 255));
    ResetEditState();
}

} // namespace
