/*
 * Checks that the zoom thread renders copies of fields correctly while the main thread changes,
 * deletes and replaces the originals. The fixture registers three field kinds, builds a page and
 * starts the thread; fields get a one-pixel bitmap when they are added. Each round announces a new
 * zoom, ticks the thread's timer and keeps editing random fields until the thread is idle. A last
 * round without edits makes the bitmaps predictable, so that their sizes can be compared. The
 * thread has to end before the page, the field kinds and the field list go.
 */
#include "ZoomThread.h"

#include "ZoomThreadRig.h"

#include "CZN_Felder.h"
#include "FeldBild.h"
#include "FeldLinie.h"
#include "FeldNotizen.h"
#include "FieldsTestSupport.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <random>
#include <thread>

// The zoom thread renders clones of picture, line and notes fields while the main thread keeps
// editing and deleting the originals; run under ThreadSanitizer as well.

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

class FieldsZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        SetProgressLine(&Line);
        StartCZNFelder(nullptr);
        RegisterFeldBild();
        RegisterFeldLinie();
        RegisterFeldNotizen();
        // A fatal failure in SetUp skips the test body, so no picture field is ever built on a
        // file that couldn't be written.
        ASSERT_TRUE(Dir.isValid());
        QImage picture(60, 30, QImage::Format_ARGB32);
        picture.fill(qRgb(200, 40, 40));
        File = Dir.filePath(QStringLiteral("bild.png"));
        ASSERT_TRUE(picture.save(File));
        FBlatt = FLayout.AddBlattArt(0);
        FSeite = std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout);
        StartZoomThread();
    }
    void TearDown() override
    {
        // Comes first, since the worker uses the fields and the page that the next lines take
        // down.
        EndZoomThread();
        FSeite.reset();
        // An empty entry for each kind undoes the three registrations made in SetUp.
        for (TFeldType kind : {ftBild, ftLinie, ftNotizen})
            RegisterFeldKind(kind, TFeldKind{});
        EndCZNFelder();
        SetProgressLine(nullptr);
        ResetEditState();
    }

    TFeldBasis *AddFeld(int Kind, float X, float Y)
    {
        std::unique_ptr<TFeldBasis> owned;
        // The remainder lets callers pass a running number: 0, 3, 6 and so on give pictures, 1, 4,
        // 7 lines, the rest notes.
        switch (Kind % 3) {
        case 0: {
            auto f = std::make_unique<TFeldBild>(File, Bereich.get(), nullptr, X, Y);
            f->Schatten()->SetSchattenArt(saSchatten);
            owned = std::move(f);
            break;
        }
        case 1: {
            auto f = std::make_unique<TFeldLinie>(Bereich.get(), nullptr, X, Y);
            f->SetMuster(true);
            f->SetMusterType(mtSechseck);
            owned = std::move(f);
            break;
        }
        default:
            owned = std::make_unique<TFeldNotizen>(Bereich.get(), nullptr, X, Y);
            break;
        }
        owned->SetWidth(120);
        owned->SetHeight(80);
        owned->SetIstNeu(false);
        owned->EndChanging();
        // The list becomes the owner and hands back a plain pointer, which is valid until the
        // field is deleted from the list.
        TFeldBasis *f = GetFelder()->Add(std::move(owned));
        f->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        FSeite->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    // 0 for pictures, 1 for lines, 2 for notes, as AddFeld takes them.
    static int KindOf(const TFeldBasis *Feld)
    {
        return Feld->FeldType() == ftBild ? 0 : Feld->FeldType() == ftLinie ? 1 : 2;
    }

    // Changes that drop the display bitmap, different for each kind.
    void Edit(TFeldBasis *Feld, std::mt19937 &Random)
    {
        // Each cast is null for the other kinds, so exactly the branch that fits the field runs.
        if (auto *b = dynamic_cast<TFeldBild *>(Feld)) {
            b->SetHAlign(static_cast<TRectAlign>(Random() % 3));
            b->ChangePos(1, 0, false);
        } else if (auto *l = dynamic_cast<TFeldLinie *>(Feld)) {
            // Gives a thickness from 20 to 59.
            l->SetDicke(static_cast<float>(20 + Random() % 40));
            l->SetLinienType(static_cast<TLinienType>(Random() % 3));
        } else if (auto *n = dynamic_cast<TFeldNotizen *>(Feld)) {
            n->SetText(QStringLiteral("Notiz %1").arg(Random() % 100));
            n->SetUeberSchriftLage(static_cast<TUberschriftLage>(Random() % 3));
            n->ResetTextChars();
        }
    }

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
    // Removed with its content when the fixture is destroyed, after TearDown has run.
    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<TLayoutBereich> Bereich = MakeBereich(0, 0, 2000, 2000, 0, 0, 0, 0);
    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::unique_ptr<TLayoutSeite> FSeite;
};

TEST_F(FieldsZoomThreadTest, RendersTheThreeKindsWhileTheMainThreadEditsAndDeletesThem)
{
    // The fixed seed repeats the sequence of random numbers, but not the run: how many steps fit
    // into a round depends on how long the thread is busy.
    std::mt19937 random(11);
    // Six columns by three rows, from (50, 50) to (800, 290). The kinds go round by threes, which
    // makes six fields of each.
    for (int i = 0; i < 18; ++i)
        AddFeld(i, static_cast<float>(50 + (i % 6) * 150), static_cast<float>(50 + (i / 6) * 120));
    for (int round = 0; round < 8; ++round) {
        Zoom(round % 2 ? 1.5f : 1.0f);
        ZoomThread->TimerTick();
        int steps = 0;
        // The edits run inside the waiting condition, so they happen exactly as long as the thread
        // has work.
        ASSERT_TRUE(ProcessUntil([&] {
            const int32_t n = GetFelder()->Count();
            if (n > 0) {
                TFeldBasis *f = GetFelder()->Items(static_cast<int32_t>(random() % n));
                // True on the 7th, 14th, 21st step and so on; the other steps only edit. The
                // number of fields stays the same, as each deletion is followed by an addition.
                if (steps++ % 7 == 6) {
                    // A new field of the same kind, so that each kind is still there at the end,
                    // however many steps ran.
                    const int kind = KindOf(f);
                    // The field is gone after this call, so its kind had to be read before.
                    GetFelder()->Delete(f);
                    AddFeld(kind, 100, 100);
                } else {
                    Edit(f, random);
                }
            }
            return Idle();
        }));
    }
    // A last run with nothing changing renders every field.
    GiveEveryFieldAStandInBitmap();
    // A zoom that none of the rounds used, so bitmaps left over from them can't pass the size
    // check for pictures.
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    int rendered[3] = {0, 0, 0};
    for (int32_t i = 0; i < GetFelder()->Count(); ++i) {
        const TFeldBasis *f = GetFelder()->Items(i);
        ASSERT_NE(f->ShowBitmap(), nullptr) << f->ID();
        // Pictures at the zoom's resolution, the drawn kinds at one pixel per unit.
        const float scale = f->HasImage() ? 2.0f : 1.0f;
        // Two units of margin on each side are part of the bitmap. Bounds 120 wide give 124 pixels
        // for a line or a note and (120 + 4) * 2 = 248 for a picture.
        EXPECT_EQ(f->ShowBitmap()->GetWidth(), static_cast<UINT>(GpRound((f->RotBounds().Width + 4) * scale)))
            << f->ID();
        rendered[KindOf(f)]++;
    }
    // Guards against a run in which one kind has vanished and its checks above never took place.
    for (int n : rendered)
        EXPECT_GT(n, 0);
}

} // namespace
