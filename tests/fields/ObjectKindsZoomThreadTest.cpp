#include "ZoomThread.h"

#include "ZoomThreadRig.h"

#include "CZN_Felder.h"
#include "DocumentSessionTestSupport.h"
#include "FeldGrafik.h"
#include "FeldMengenText.h"
#include "FeldObjekt.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "OleCompoundBytes.h"

#include <random>

// The zoom thread renders clones of graphic, OLE object and rich-text fields while the main
// thread keeps editing and deleting the originals: each clone reads its own bytes.

namespace {

// Registered during static initialisation, before the tests run; googletest owns and deletes the
// environment.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

class ObjectKindsZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        SetProgressLine(&Line);
        GetFelder()->ClearList();
        FBlatt = FLayout.AddBlattArt(0);
        FSeite = std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout);
        StartZoomThread();
    }
    void TearDown() override
    {
        // The thread ends before the fields and the page it works with are released.
        EndZoomThread();
        GetFelder()->ClearList();
        FSeite.reset();
        SetProgressLine(nullptr);
        ResetEditState();
    }

    // Kind is taken modulo 3, so a running index can be passed. The list owns the field; the
    // returned pointer dangles once the field is deleted from the list.
    TFeldBasis *AddFeld(int Kind, float X, float Y)
    {
        std::unique_ptr<TFeldBasis> owned;
        switch (Kind % 3) {
        case 0: {
            auto f = std::make_unique<TFeldGrafik>(Bereich.get(), nullptr, X, Y);
            f->SetGrafik(mfbytes::SampleWmf());
            owned = std::move(f);
            break;
        }
        case 1: {
            auto f = std::make_unique<TFeldObjekt>(Bereich.get(), nullptr, X, Y);
            // The extent of 4000 by 2000 is in 0.01 mm, so 4 by 2 cm, the size RedEmf draws.
            f->SetObject(olebytes::Container(olebytes::WithPresentation(
                olebytes::Presentation(olebytes::Emf, 4000, 2000, olebytes::RedEmf()))));
            owned = std::move(f);
            break;
        }
        default: {
            auto f = std::make_unique<TFeldMengenText>(Bereich.get(), nullptr, X, Y);
            f->SetText(
                QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 Text\\par}"));
            owned = std::move(f);
            break;
        }
        }
        owned->SetWidth(120);
        owned->SetHeight(80);
        owned->SetIstNeu(false);
        owned->EndChanging();
        TFeldBasis *f = GetFelder()->Add(std::move(owned));
        f->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        FSeite->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    static void Edit(TFeldBasis *Feld, std::mt19937 &Random)
    {
        if (auto *g = dynamic_cast<TFeldGrafik *>(Feld)) {
            g->SetStretch(Random() % 2 == 0);
            g->SetGrafik(Random() % 2 ? mfbytes::SampleWmf() : mfbytes::SampleEmf());
        } else if (auto *o = dynamic_cast<TFeldObjekt *>(Feld)) {
            o->SetStretch(Random() % 2 == 0);
            o->ObjektChanged();
            o->FreeShowBitmap();
        } else if (auto *m = dynamic_cast<TFeldMengenText *>(Feld)) {
            m->SetText(QStringLiteral("{\\rtf1 Nr. %1}").arg(Random() % 100));
            m->FreeShowBitmap();
        }
        Feld->ChangePos(1, 0, false);
    }

    // The small bitmap only gives the graphics a surface; the scale is what differs between calls.
    // Both are gone when Zoom returns.
    static void Zoom(float Scale)
    {
        TGPBitmap target(8, 8, PixelFormat32bppPARGB);
        TMyGraphics graphics(&target);
        graphics.SetPageUnit(UnitPixel);
        graphics.ScaleTransform(Scale, Scale);
        ZoomThread->ZoomChanged(graphics);
    }

    static bool Idle() { return !ZoomThread->Busy(); }

    QuietProgressLine Line;
    std::unique_ptr<TLayoutBereich> Bereich = MakeBereich(0, 0, 2000, 2000, 0, 0, 0, 0);
    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::unique_ptr<TLayoutSeite> FSeite;
};

TEST_F(ObjectKindsZoomThreadTest, RendersTheThreeKindsWhileTheMainThreadEditsAndDeletesThem)
{
    std::mt19937 random(7);
    // Four columns and three rows: i = 5 is rich text (5 % 3 = 2) at 200, 170.
    for (int i = 0; i < 12; ++i)
        AddFeld(i, static_cast<float>(50 + (i % 4) * 150), static_cast<float>(50 + (i / 4) * 120));
    for (int round = 0; round < 6; ++round) {
        // The scale alternates, so each round asks for a different zoom than the one before.
        Zoom(round % 2 ? 1.5f : 1.0f);
        ZoomThread->TimerTick();
        int steps = 0;
        // The condition is also the workload: each poll changes one field before it asks whether
        // the thread is idle.
        ASSERT_TRUE(ProcessUntil([&] {
            const int32_t n = GetFelder()->Count();
            if (n > 0) {
                TFeldBasis *f = GetFelder()->Items(static_cast<int32_t>(random() % n));
                // Steps 4, 9, 14 and so on delete a field and add another, which keeps the count
                // at twelve.
                if (steps++ % 5 == 4) {
                    GetFelder()->Delete(f);
                    AddFeld(static_cast<int>(random() % 3), 100, 100);
                } else {
                    Edit(f, random);
                }
            }
            return Idle();
        }));
    }
    GiveEveryFieldAStandInBitmap();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    for (int32_t i = 0; i < GetFelder()->Count(); ++i) {
        const TFeldBasis *f = GetFelder()->Items(i);
        ASSERT_NE(f->ShowBitmap(), nullptr) << f->ID();
        EXPECT_GT(f->ShowBitmap()->GetWidth(), 1u) << f->ID();
    }
}

} // namespace
