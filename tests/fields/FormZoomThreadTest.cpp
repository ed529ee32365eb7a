// Form and shape fields rendered by the zoom thread from their snapshots while the main thread
// moves, edits and deletes them; run under ThreadSanitizer too.

#include "ZoomThread.h"

#include "ZoomThreadRig.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "FeldForm.h"
#include "FeldShape.h"
#include "Felder.h"
#include "FontInfo.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "SchriftInfo.h"
#include "ShapeCatalogue1.h"
#include "ShapeFieldEnvironment.h"
#include "ShapePreviews.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ShapeFieldEnvironment);

// Two pages of one sheet, a shared view and the running zoom thread. Set-up registers the kinds
// and builds the pages before the thread starts; tear-down ends the thread first, so that nothing
// renders any more while the pages and kinds go away.
class FieldsZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        StartCZNFelder(nullptr);
        RegisterFeldForm();
        RegisterFeldShape();
        FBlatt = FLayout.AddBlattArt(0);
        FSeiten.push_back(
            std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout));
        FSeiten.push_back(
            std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Rückseite"), 1, FBlatt, &FLayout));
        StartZoomThread();
    }
    void TearDown() override
    {
        EndZoomThread();
        FSeiten.clear();
        // Empty entries replace the two kinds, so a later test starts without them.
        RegisterFeldKind(ftForm, TFeldKind{});
        RegisterFeldKind(ftShape, TFeldKind{});
        EndCZNFelder();
        ResetEditState();
    }

    // Forms and shapes in turn, with text, every other one with the text cut out of its fill.
    TFeldTextBasis *AddFeld(int Number)
    {
        std::unique_ptr<TFeldTextBasis> owned;
        if (Number % 2 == 0) {
            auto form = std::make_unique<TFeldForm>(nullptr, &FView, 0.0f, 0.0f);
            form->SetFormType(static_cast<TFormType>(Number % FormTypeCount));
            owned = std::move(form);
        } else {
            owned = std::make_unique<TFeldShape>(nullptr, &FView, 0.0f, 0.0f);
        }
        owned->SetPosX(static_cast<float>(10 + Number * 7 % 200));
        owned->SetPosY(static_cast<float>(10 + Number * 5 % 100));
        owned->SetWidth(60);
        owned->SetHeight(40);
        owned->SetIstNeu(false);
        owned->EndChanging();
        owned->SetText(QStringLiteral("Ab"));
        owned->SetUseParentFont(false);
        owned->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        owned->DefinedFontInfo()->SetSize(20);
        // Of each four numbers the first two get the mask: form 0 and shape 1 have it, form 2 and
        // shape 3 don't, so both kinds occur with and without it.
        if (Number % 4 < 2)
            owned->SchriftInfo()->SetTextFuellung(tfMaske);
        owned->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        // The pointer is moved into the list, so work goes on with the one Add returns. Page and
        // kind follow the same parity: forms land on the front, shapes on the back.
        auto *f = static_cast<TFeldTextBasis *>(GetFelder()->Add(std::move(owned)));
        FSeiten[static_cast<size_t>(Number % 2)]->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    // Hands the thread a new zoom as the transform of a graphics. The 8 by 8 bitmap lives only for
    // this call, and pixel units keep the page unit from adding a scale of its own.
    static void Zoom(float Scale)
    {
        TGPBitmap target(8, 8, PixelFormat32bppPARGB);
        TMyGraphics graphics(&target);
        graphics.SetPageUnit(UnitPixel);
        graphics.ScaleTransform(Scale, Scale);
        ZoomThread->ZoomChanged(graphics);
    }

    static bool Idle() { return !ZoomThread->Busy(); }

    // Declared before the pages and so destroyed after them, because they are given its address.
    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::vector<std::unique_ptr<TLayoutSeite>> FSeiten;
    TCountingView FView;
};

} // namespace

TEST_F(FieldsZoomThreadTest, RendersFormsAndShapesWhileTheMainThreadChangesThem)
{
    // The fixed seed repeats the order of the random numbers; how many are drawn in a round
    // depends on how long the thread stays busy.
    std::mt19937 random(11);
    int next = 0;
    for (; next < 10; ++next)
        AddFeld(next);
    for (int round = 0; round < 6; ++round) {
        // Alternates between 2 and 3, so each round after the first really changes the zoom. The
        // last round uses 3, which makes the 2 after the loop a change as well.
        Zoom(round % 2 ? 3.0f : 2.0f);
        ZoomThread->TimerTick();
        int steps = 0;
        // Called again until it answers true. The changes come before the question whether the
        // thread is idle, so they go on for as long as it has work.
        ASSERT_TRUE(ProcessUntil([&] {
            const float step = steps % 2 ? 1.0f : -1.0f;
            for (int32_t i = 0; i < GetFelder()->Count(); ++i) {
                TFeldBasis *f = GetFelder()->Items(i);
                f->SetPosX(f->PosX() + step);
            }
            const int32_t n = GetFelder()->Count();
            // Steps 0, 3, 6 and so on also edit one field. The test of n comes first because the
            // remainder by n below needs at least one field.
            if (n > 0 && steps++ % 3 == 0) {
                auto *f =
                    static_cast<TFeldTextBasis *>(GetFelder()->Items(static_cast<int32_t>(random() % n)));
                switch (random() % 4) {
                case 0:
                    // f dangles after Delete and isn't touched again. The new field keeps the
                    // count at ten.
                    GetFelder()->Delete(f);
                    AddFeld(next++);
                    break;
                case 1:
                    f->SetText(f->Text() + QStringLiteral("x"));
                    f->ResetTextChars();
                    break;
                case 2:
                    if (auto *form = dynamic_cast<TFeldForm *>(f))
                        form->SetFormType(static_cast<TFormType>(random() % FormTypeCount));
                    else if (auto *shape = dynamic_cast<TFeldShape *>(f))
                        shape->SetOuterForm(shape->OuterForm() == esfFahne1 ? esfRaute : esfFahne1);
                    break;
                default:
                    f->SetWidth(60 + static_cast<float>(random() % 20));
                    f->EndChanging();
                    break;
                }
            }
            return Idle();
        }));
    }
    // The edits above drop the bitmaps of the fields they hit, the more of them the slower the
    // runs; a paint gives them new ones. A last quiet run then renders every field.
    GiveEveryFieldAStandInBitmap();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GT(GetFelder()->Count(), 0);
    for (const TFeldBasis *f : GetFelder()->List()) {
        ASSERT_NE(f->ShowBitmap(), nullptr) << f->ID();
        // Forms and shapes are drawn at one pixel per unit, whatever the zoom.
        EXPECT_EQ(f->ShowBitmap()->GetWidth(), static_cast<UINT>(GpRound(f->RotBounds().Width + 4)))
            << f->ID();
        EXPECT_EQ(f->ShowBitmap()->GetHeight(), static_cast<UINT>(GpRound(f->RotBounds().Height + 4)))
            << f->ID();
    }
}
