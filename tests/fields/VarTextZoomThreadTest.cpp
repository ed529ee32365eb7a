// Variable texts rendered by the zoom thread from their snapshots while the main thread steps
// through the persons of the data source; run under ThreadSanitizer too.

#include "CZN_FeldVarText.h"

#include "DocumentSessionTestSupport.h"
#include "ZoomThread.h"
#include "ZoomThreadRig.h"

#include "CZN_Daten.h"
#include "CZN_Felder.h"
#include "EditState.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MyFormText.h"

#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

class VarTextZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The persons, the current person and the preview switch are globals, so each test starts
        // and ends by resetting them.
        ResetEditState();
        AktFirma = NewFirmenInfo();
        // A narrow and a wide first name, so that the painted width tells the persons apart.
        for (const QString &name : {QStringLiteral("Il"), QStringLiteral("WWWWWWW"), QStringLiteral("Ida")}) {
            auto *p = new TPersonInfo;
            p->piVorname = name;
            p->piNachname = name;
            AktFirma->fiPersonen.Add(p);
        }
        DatenquellenVorschau = true;
        FBlatt = FLayout.AddBlattArt(0);
        FSeite = std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout);
        StartZoomThread();
    }
    void TearDown() override
    {
        // The worker has to be gone first, because it may still be rendering while the fields, the
        // page and the persons are taken down below.
        EndZoomThread();
        GetFelder()->ClearList();
        FSeite.reset();
        FreeFirmenInfo(AktFirma);
        ResetEditState();
    }

    static TPersonInfo *Person(const QString &Vorname)
    {
        for (TPersonInfo *p : AktFirma->fiPersonen.List())
            if (p->piVorname == Vorname)
                return p;
        return nullptr;
    }

    TFeldVarText *AddFeld(int Number)
    {
        auto owned = std::make_unique<TFeldVarText>(FBereich.get(), &FView, 0.0f, 0.0f);
        // Spreads the fields a little: number 0 lands at (10, 10), number 5 at (45, 35).
        owned->SetPosX(float(10 + Number * 7 % 200));
        owned->SetPosY(float(10 + Number * 5 % 100));
        owned->SetWidth(300);
        owned->SetHeight(80);
        owned->SetIstNeu(false);
        owned->EndChanging();
        // The name between the angle quotes is a placeholder; the painted text is the first name
        // of the current person, found by the part that the first test inspects.
        owned->VarText()->SetText(QStringLiteral("\u00BBVorname\u00AB"), btjustLeft);
        owned->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        auto *f = static_cast<TFeldVarText *>(GetFelder()->Add(std::move(owned)));
        FSeite->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    // Whether the right half of the bitmap holds a dark pixel: the wide name reaches there.
    static bool InkInRightHalf(TGPBitmap &Bitmap)
    {
        const int w = int(Bitmap.GetWidth());
        const int h = int(Bitmap.GetHeight());
        for (int x = w / 2; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                ARGB c = 0;
                Bitmap.GetPixel(x, y, c);
                // Transparent pixels are left out by the alpha test, as their colour bytes may be
                // zero and would count as dark.
                if ((c >> 24) > 128 && qGray(QRgb(c)) < 128)
                    return true;
            }
        return false;
    }

    static void Zoom(float Scale)
    {
        // Nothing is painted here; the small bitmap only carries the scale that ZoomChanged
        // receives with the graphics.
        TGPBitmap target(8, 8, PixelFormat32bppPARGB);
        TMyGraphics graphics(&target);
        graphics.SetPageUnit(UnitPixel);
        graphics.ScaleTransform(Scale, Scale);
        ZoomThread->ZoomChanged(graphics);
    }

    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::unique_ptr<TLayoutSeite> FSeite;
    // The fields get its address in AddFeld. TearDown clears the field list before the members are
    // destroyed, so the view outlives them.
    TCountingView FView;
    std::unique_ptr<TLayoutBereich> FBereich = MakeBereich(0, 0, 600, 400, 0, 0, 0, 0);
};

// Clones while the wide name is current, changes the globals, and only then renders, so a snapshot
// that still looked at the globals would show the wrong person or no person.
TEST_F(VarTextZoomThreadTest, SnapshotShowsThePersonOfItsCloneTime)
{
    TFeldVarText *f = AddFeld(0);
    AktPerson = Person(QStringLiteral("WWWWWWW"));
    auto snapshot = GetFelder()->CloneFeld(f);
    // Has to happen before the next line changes the person, as the snapshot must take its values
    // from this moment.
    snapshot->FreezeForRendering();
    AktPerson = Person(QStringLiteral("Il"));
    DatenquellenVorschau = false;

    TRenderedBitmap rendered;
    // Only the worker writes to rendered, and the main thread doesn't read it before join, so the
    // result needs no lock.
    std::thread worker([&] { rendered = TFeldBasis::RenderSnapshot(*snapshot, 1.0f, 1.0f, 0); });
    // Meanwhile the main thread steps through the persons and paints the live field.
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 20; ++i) {
        AktPerson = AktFirma->fiPersonen.Items(i % AktFirma->fiPersonen.Count());
        // Preview is on for even steps and off for odd ones, so the live field paints both ways
        // while the worker runs.
        DatenquellenVorschau = i % 2 == 0;
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        f->Paint(g);
    }
    worker.join();

    ASSERT_TRUE(rendered.Bitmap);
    EXPECT_TRUE(InkInRightHalf(*rendered.Bitmap));
    // The cast yields null if the first part of the first paragraph is plain text instead of a
    // variable, which the assertion below catches.
    const auto *var = dynamic_cast<const TMyFormTextVariable *>(
        static_cast<TFeldVarText *>(snapshot.get())->VarText()->GetPara(0)->GetPart(0));
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->VarText(), QStringLiteral("WWWWWWW"));

    // A snapshot of the narrow person leaves the right half empty.
    AktPerson = Person(QStringLiteral("Il"));
    // The loop above ended on an odd step and left the preview off; without this line the second
    // clone would not be taken under the same conditions.
    DatenquellenVorschau = true;
    auto narrow = GetFelder()->CloneFeld(f);
    narrow->FreezeForRendering();
    AktPerson = Person(QStringLiteral("WWWWWWW"));
    std::thread second([&] { rendered = TFeldBasis::RenderSnapshot(*narrow, 1.0f, 1.0f, 0); });
    second.join();
    ASSERT_TRUE(rendered.Bitmap);
    EXPECT_FALSE(InkInRightHalf(*rendered.Bitmap));
}

TEST_F(VarTextZoomThreadTest, ZoomThreadRendersWhileTheMainThreadStepsThroughPersons)
{
    for (int i = 0; i < 6; ++i)
        AddFeld(i);
    // Lives across the rounds, so each round goes on with the next person instead of starting
    // over.
    int step = 0;
    for (int round = 0; round < 3; ++round) {
        Zoom(round % 2 ? 1.5f : 1.0f);
        ZoomThread->TimerTick();
        ASSERT_TRUE(ProcessUntil([&] {
            // The step is raised here, so the next line sees the new value. With three persons the
            // preview is off exactly while the third one is current.
            AktPerson = AktFirma->fiPersonen.Items(step++ % AktFirma->fiPersonen.Count());
            DatenquellenVorschau = step % 3 != 0;
            return !ZoomThread->Busy();
        }));
    }
    int rendered = 0;
    for (const TFeldBasis *f : GetFelder()->List())
        rendered += f->ShowBitmap() && f->ShowBitmap()->GetWidth() > 300;
    EXPECT_GT(rendered, 0);
}

} // namespace
