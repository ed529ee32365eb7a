// Graphic texts of one picture font rendered by the zoom thread from their snapshots while the
// main thread lays out and draws the same texts; run under ThreadSanitizer too.

#include "ZoomThread.h"

#include "ZoomThreadRig.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "FeldGrafikText.h"
#include "Felder.h"
#include "GraphicFontsTestSupport.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "TextInfo.h"

#include <vector>

namespace {

// GoogleTest takes this pointer over and runs its SetUp before the first test, so the font pool
// already exists when InstallFonts restarts it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEnvironment);

class GraphicTextZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        // Pictures of several sizes and colours, shared by both threads through the pool.
        std::map<QChar, TPic> chars;
        // Widths run from 20 to 26 pixels, and the colours are forced opaque after masking. For
        // 'A', code 65, this gives 20 + 65 % 7 = 22 pixels and the colour 0xFF2C15B9.
        for (QChar ch : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ?"))
            chars[ch] = TPic{20 + ch.unicode() % 7, 40, 0xFF000000u | (ch.unicode() * 0x9E3779u & 0xFFFFFFu)};
        std::vector<std::unique_ptr<TGraphicFont>> fonts;
        fonts.push_back(MakeFont(QStringLiteral("Zier"), chars));
        InstallFonts(fonts);
        StartCZNFelder(nullptr);
        RegisterFeldGrafikText();
        FBlatt = FLayout.AddBlattArt(0);
        FSeite = std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout);
        // Started last, once fonts, field kind and page are in place; InstallFonts in particular
        // closes and reopens the pool that both threads use.
        StartZoomThread();
    }
    void TearDown() override
    {
        // The thread is ended before the page, the field kind and the fonts it works with are
        // taken away.
        EndZoomThread();
        FSeite.reset();
        RegisterFeldKind(ftGrafikText, TFeldKind{});
        EndCZNFelder();
        InstallFonts({});
        ResetEditState();
    }

    // Number varies the fields: even ones rotate their characters and multiples of three are
    // curved, so eight fields cover all four combinations. Field 3 lands at 31, 25, curved but not
    // rotated. The field list takes ownership; the layer gets the plain pointer.
    TFeldGrafikText *AddFeld(int Number)
    {
        auto owned = std::make_unique<TFeldGrafikText>(nullptr, &FView, 0.0f, 0.0f);
        owned->SetPosX(float(10 + Number * 7 % 200));
        owned->SetPosY(float(10 + Number * 5 % 100));
        owned->SetWidth(120);
        owned->SetHeight(60);
        owned->SetIstNeu(false);
        owned->EndChanging();
        owned->SetText(QStringLiteral("Zoom Faden Quelle %1").arg(Number));
        owned->SetFontSize(12);
        owned->SetCharRotate(Number % 2 == 0);
        if (Number % 3 == 0)
            owned->TextInfo()->SetTextRichtung(trGeschwungen);
        // A single pixel marks the field as not yet rendered; the test later counts the bitmaps
        // wider than that.
        owned->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        auto *f = static_cast<TFeldGrafikText *>(GetFelder()->Add(std::move(owned)));
        FSeite->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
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

    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::unique_ptr<TLayoutSeite> FSeite;
    TCountingView FView;
};

} // namespace

TEST_F(GraphicTextZoomThreadTest, BothThreadsLayOutAndDrawTheSameFontAtOnce)
{
    for (int i = 0; i < 8; ++i)
        AddFeld(i);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (int round = 0; round < 4; ++round) {
        Zoom(round % 2 ? 3.0f : 2.0f);
        ZoomThread->TimerTick();
        int step = 0;
        // The condition itself does the main thread's work: it paints a copy of the next field and
        // only then asks Idle, so a round has at least one painting even if the zoom thread
        // finishes early.
        ASSERT_TRUE(ProcessUntil([&] {
            // The main thread lays the same texts out anew and draws them meanwhile, on copies, so
            // that the fields keep their bitmaps for the zoom thread.
            const auto copy = GetFelder()->CloneFeld(GetFelder()->Items(step++ % GetFelder()->Count()));
            image.fill(Qt::white);
            OutputMode = true;
            {
                TMyGraphics g(&image, false, true);
                copy->Paint(g);
            }
            OutputMode = false;
            return Idle();
        }));
    }
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    int rendered = 0;
    for (int32_t i = 0; i < GetFelder()->Count(); ++i) {
        const TFeldBasis *f = GetFelder()->Items(i);
        rendered += f->ShowBitmap() && f->ShowBitmap()->GetWidth() > 1;
    }
    EXPECT_GT(rendered, 0);
}
