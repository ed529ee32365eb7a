/*
 * Checks how a field gets onto the screen by painting a red test rectangle into an in-memory image
 * and reading pixels back. The fixture owns the area, the field, the image and a step counter.
 * Counts of renders, shadows and progress steps tell which path a paint took: cached bitmap,
 * outline placeholder or direct output. OutlineView and the progress line are global state, which
 * teardown resets for the next test.
 */
#include "FelderBasis.h"

#include "FelderBasisTestSupport.h"
#include "ProgressLine.h"

#include <QImage>

#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

class CountingLine : public IProgressLine
{
public:
    void OneStep() override { ++Steps; }
    void PaintLine(int32_t) override {}
    int Steps = 0;
};

// Each channel may differ by up to tol, which leaves room for blended pixels; alpha is not
// compared.
bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

// A 400 by 300 surface with one pixel per layout unit, and a field at (50, 50), 200 by 100.
class FelderBasisPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
        // The global pointer refers to a member of this fixture, so TearDown must clear it before
        // the fixture is destroyed.
        SetProgressLine(&Line);
        Bereich = MakeBereich(0, 0, 400, 300, 0, 0, 0, 0);
        Feld = std::make_unique<TTestFeld>(Bereich.get(), nullptr, 50, 50);
        Feld->SetWidth(200);
        Feld->SetHeight(100);
        Feld->SetIstNeu(false);
        Feld->EndChanging();
        Image.fill(Qt::white);
    }
    void TearDown() override
    {
        SetProgressLine(nullptr);
        OutlineView = false;
    }
    void PaintOnce()
    {
        TMyGraphics g(&Image, false, true);
        Feld->Paint(g);
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }

    CountingLine Line;
    std::unique_ptr<TLayoutBereich> Bereich;
    std::unique_ptr<TTestFeld> Feld;
    QImage Image{400, 300, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(FelderBasisPaint, CachedBitmapIsRenderedOnceAndDrawnInPlace)
{
    PaintOnce();
    PaintOnce();
    EXPECT_EQ(Feld->Rendered, 1);
    ASSERT_NE(Feld->ShowBitmap(), nullptr);
    // The bitmap is 4 pixels larger than the 200 by 100 field in each direction.
    EXPECT_EQ(Feld->ShowBitmap()->GetWidth(), 204u);
    EXPECT_EQ(Feld->ShowBitmap()->GetHeight(), 104u);
    EXPECT_TRUE(Near(At(150, 100), 255, 0, 0));
    EXPECT_TRUE(Near(At(55, 55), 255, 0, 0));
    EXPECT_TRUE(Near(At(45, 100), 255, 255, 255));
    // The field spans x from 50 to 250, so 255 lies just outside it.
    EXPECT_TRUE(Near(At(255, 100), 255, 255, 255));
    // Progress counts paints, not renders: two steps for one rendering.
    EXPECT_EQ(Line.Steps, 2);
    // Dropped, it is rendered again on the next paint.
    Feld->SetShowBitmap(nullptr);
    PaintOnce();
    EXPECT_EQ(Feld->Rendered, 2);
}

TEST_F(FelderBasisPaint, TurnedFieldGetsATurnedBitmap)
{
    Feld->SetCanRotate(true);
    Feld->SetFldAngle(90);
    PaintOnce();
    ASSERT_NE(Feld->ShowBitmap(), nullptr);
    // The quarter turn swaps the sides: 100 + 4 wide and 200 + 4 high.
    EXPECT_EQ(Feld->ShowBitmap()->GetWidth(), 104u);
    EXPECT_EQ(Feld->ShowBitmap()->GetHeight(), 204u);
}

TEST_F(FelderBasisPaint, ShadowIsPaintedBehindTheField)
{
    Feld->Schatten()->SetSchattenArt(saSchatten);
    PaintOnce();
    EXPECT_EQ(Feld->Shadows, 1);
    // Shifted by 20, the shadow covers 70 to 270 by 70 to 170. This point is in the shadow but
    // outside the field; (60, 160) below is outside both.
    EXPECT_TRUE(Near(At(260, 160), 0, 0, 0));
    EXPECT_TRUE(Near(At(150, 100), 255, 0, 0));
    EXPECT_TRUE(Near(At(60, 160), 255, 255, 255));
}

TEST_F(FelderBasisPaint, OutlineViewPaintsAGreyPlaceholderUnlessOutput)
{
    OutlineView = true;
    PaintOnce();
    EXPECT_TRUE(Near(At(150, 100), 192, 192, 192, 8));
    EXPECT_EQ(Feld->Shadows, 0);
    EXPECT_EQ(Feld->Rendered, 0);
    EXPECT_EQ(Line.Steps, 1);

    OutputMode = true;
    PaintOnce();
    EXPECT_TRUE(Near(At(150, 100), 255, 0, 0));
    EXPECT_EQ(Feld->Shadows, 1);
    // The output paint adds no progress step, so the count stays at that of the outline paint.
    EXPECT_EQ(Line.Steps, 1);
    // Output draws directly: no bitmap is kept.
    EXPECT_EQ(Feld->ShowBitmap(), nullptr);
}

TEST_F(FelderBasisPaint, PaintingHidesTheHandlesUntilTheyArePaintedAgain)
{
    Feld->UpdateMarks(1.0f);
    EXPECT_NE(Feld->Marks()[mpTopLeft], NoMarkRect);
    PaintOnce();
    for (int i = mpTopLeft; i < MarkPosCount; ++i)
        EXPECT_EQ(Feld->Marks()[size_t(i)], NoMarkRect) << i;
}

TEST_F(FelderBasisPaint, MoveBitmapOnlyForSelectedFieldsOrLines)
{
    TMyGraphics g(&Image, false, true);
    Feld->CreateMoveBitmap(g, false);
    EXPECT_EQ(Feld->MoveBitmap(), nullptr);
    Feld->PaintMoveBitmap(g, 100);
    EXPECT_TRUE(Near(At(150, 100), 255, 255, 255));

    Feld->SetSelected(true);
    Feld->CreateMoveBitmap(g, false);
    ASSERT_NE(Feld->MoveBitmap(), nullptr);
    // The field now spans x from 150 to 350, so a red pixel at 300 can only come from the new
    // position.
    Feld->ChangePos(100, 0, false);
    Feld->PaintMoveBitmap(g, 100);
    EXPECT_TRUE(Near(At(300, 100), 255, 0, 0));
    Feld->FreeMoveBitmap();
    EXPECT_EQ(Feld->MoveBitmap(), nullptr);
}

TEST_F(FelderBasisPaint, BitmapsFromASnapshotAreTakenOnlyWhileTheFieldIsUnchanged)
{
    PaintOnce();
    // The worker renders a clone; the live field is moved meanwhile on this thread.
    TTestFeld Snapshot;
    Snapshot.CopyValues(Feld.get());
    const uint32_t generation = Feld->DrawGeneration();
    TRenderedBitmap result;
    std::thread worker([&] {
        result = TFeldBasis::RenderSnapshot(Snapshot, 2.0f, 2.0f, generation);
        DoneThreadGdiPStuff();
        EndFelderBasis();
    });
    // Writing Colour leaves the draw generation as it was, so the result can still be installed.
    // The worker uses only the snapshot, a separate object.
    Feld->Colour = 0xFF00FF00;
    // The worker writes result by reference, so it must have ended before result is read.
    worker.join();
    ASSERT_NE(result.Bitmap, nullptr);
    EXPECT_EQ(Snapshot.Rendered, 1);
    EXPECT_TRUE(Feld->InstallRenderedBitmap(std::move(result)));
    EXPECT_EQ(Feld->ShowBitmap()->GetWidth(), 204u);

    const uint32_t before = Feld->DrawGeneration();
    TRenderedBitmap late = TFeldBasis::RenderSnapshot(Snapshot, 1.0f, 1.0f, before);
    Feld->ChangePos(10, 0, false);
    // Taken after the move, so the comparison below shows that the refused install itself left the
    // bitmap alone.
    TGPBitmap *kept = Feld->ShowBitmap();
    EXPECT_FALSE(Feld->InstallRenderedBitmap(std::move(late)));
    EXPECT_EQ(Feld->ShowBitmap(), kept);
}

} // namespace
