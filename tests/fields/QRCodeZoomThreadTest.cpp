// A vCard QR field rendered by the zoom thread from its snapshot while the main thread steps
// through the persons of the data source; run under ThreadSanitizer too.

#include "ZoomThread.h"

#include "ZoomThreadRig.h"

#include "BarcodeDecode.h"
#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_Felder.h"
#include "Felder.h"
#include "FieldsTestSupport.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <set>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

// Sets up a firm with six persons as the global data source, the QR field kind, a page and the
// running zoom thread. The test moves AktPerson through the firm's list while the thread renders.
class QRCodeZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        AktFirma = NewFirmenInfo();
        AktFirma->fiName = QStringLiteral("Zovan GmbH");
        AktFirma->fiOrt = QStringLiteral("Köln");
        // Most of these names hold letters outside ASCII, so a text that loses its encoding on the
        // way into the code does not match.
        for (const char *Name : {"Ahrens", "Böhm", "Çelik", "Dreßler", "Eßer", "Führer"}) {
            auto Person = std::make_unique<TPersonInfo>();
            Person->piNachname = QString::fromUtf8(Name);
            Person->piVorname = QStringLiteral("Anna");
            AktFirma->fiPersonen.Add(Person.release());
        }
        // Points into the firm's list and owns nothing.
        AktPerson = AktFirma->fiPersonen.Items(0);
        StartCZNFelder(nullptr);
        RegisterFeldQRCode();
        FBlatt = FLayout.AddBlattArt(0);
        FSeite = std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout);
        StartZoomThread();
    }
    void TearDown() override
    {
        // The thread stops before the page, the field kind and the persons go away.
        EndZoomThread();
        FSeite.reset();
        // Replaces the registration from SetUp with an empty kind, in reverse order: before
        // EndCZNFelder, as it was made after StartCZNFelder.
        RegisterFeldKind(ft2DBarcode, TFeldKind{});
        EndCZNFelder();
        FreeFirmenInfo(AktFirma);
        ResetEditState();
    }

    // The field is finished while still held by the unique_ptr, then passes to the list, which
    // owns it from there. The cast back is valid because the object handed over is a TFeldQRCode.
    TFeldQRCode *AddFeld()
    {
        auto Owned = std::make_unique<TFeldQRCode>(FKarte.get(), &FView, 0.0f, 0.0f);
        Owned->SetPosX(20);
        Owned->SetPosY(20);
        Owned->SetWidth(400);
        Owned->SetHeight(400);
        Owned->SetIstNeu(false);
        Owned->EndChanging();
        Owned->SetInhalt(qriVCard);
        Owned->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        auto *f = static_cast<TFeldQRCode *>(GetFelder()->Add(std::move(Owned)));
        FSeite->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    static void Zoom(float Scale)
    {
        TGPBitmap Target(8, 8, PixelFormat32bppPARGB);
        TMyGraphics Graphics(&Target);
        Graphics.SetPageUnit(UnitPixel);
        Graphics.ScaleTransform(Scale, Scale);
        ZoomThread->ZoomChanged(Graphics);
    }

    // Copies the shown bitmap at its own size onto white with 20 pixels around it, so 400 pixels
    // become 440. A QR reader needs such a light margin to find the code.
    static QImage ShownBitmap(TFeldBasis &f)
    {
        TGPBitmap *Shown = f.ShowBitmap();
        QImage Image(static_cast<int>(Shown->GetWidth()) + 40, static_cast<int>(Shown->GetHeight()) + 40,
                     QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::white);
        TMyGraphics Graphics(&Image, false, true);
        const auto W = static_cast<REAL>(Shown->GetWidth()), H = static_cast<REAL>(Shown->GetHeight());
        Graphics.DrawImage(Shown, TGPRectF{20, 20, W, H}, 0.0f, 0.0f, W, H, UnitPixel);
        return Image;
    }

    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::unique_ptr<TLayoutSeite> FSeite;
    TCountingView FView;
    std::unique_ptr<TLayoutBereich> FKarte = MakeBereich(0, 0, 850, 550, 0, 0, 0, 0);
};

} // namespace

TEST_F(QRCodeZoomThreadTest, TheSnapshotShowsThePersonOfItsClone)
{
    TFeldQRCode *f = AddFeld();
    // Collects the texts that were current at some time during the test, as UTF-8 to compare with
    // the decoded bytes.
    std::set<QByteArray> Shown;
    int Step = 0;
    for (int Round = 0; Round < 4; ++Round) {
        Zoom(Round % 2 ? 3.0f : 2.0f);
        // Recorded before the tick, so the person current when the work starts is in the set.
        Shown.insert(f->GetQRText().toUtf8());
        ZoomThread->TimerTick();
        // Step runs on across the rounds and wraps over the six persons: 1 gives the second, 6 the
        // first again.
        ASSERT_TRUE(ProcessUntil([&] {
            // The data-source commands step to the next person meanwhile.
            AktPerson = AktFirma->fiPersonen.Items(++Step % AktFirma->fiPersonen.Count());
            // Each new person's text is recorded before the next look at the thread.
            Shown.insert(f->GetQRText().toUtf8());
            return !ZoomThread->Busy();
        }));
        ASSERT_GT(f->ShowBitmap()->GetWidth(), 1u);
        // Whole: one person's vCard exactly as it was while that person was current.
        const QImage Picture = ShownBitmap(*f);
        // Only for looking at the pictures by eye; it does not affect the result.
        if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
            Picture.save(QStringLiteral("/tmp/qr-zoom-%1.png").arg(Round));
        const TDecoded Decoded = DecodeWithZXing(Picture, ZXing::BarcodeFormat::QRCode);
        ASSERT_TRUE(Decoded.Valid) << Round;
        // A text mixed from two persons would equal none of the collected ones.
        EXPECT_TRUE(Shown.count(Decoded.Bytes)) << Decoded.Bytes.toStdString();
        EXPECT_EQ(Decoded.EcLevel, "H");
    }
    // With a single text the thread would never have worked against a changing person, and the
    // checks above would prove little.
    EXPECT_GT(Shown.size(), 1u);
}
