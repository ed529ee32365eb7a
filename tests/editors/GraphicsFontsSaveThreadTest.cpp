// A picture font of the pool saved with a replaced character while the zoom thread renders
// graphic texts set in it; run under ThreadSanitizer too.

#include "FieldSessionSupport.h"
#include "GraphicFontsEditorSupport.h"

#include "FeldGrafikText.h"
#include "ImageButtons.h"
#include "MyGDIPOBJ.h"
#include "ZoomThread.h"
#include "ZoomThreadRig.h"

#include <QTest>

namespace {

// Registered while the namespace's statics are initialised, so it is in place before main runs the
// tests; googletest owns the environment and deletes it.
const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

constexpr QRgb SaveThreadRed = 0xFFE00000;
constexpr QRgb SaveThreadBlue = 0xFF0000E0;

class GraphicsFontsSaveThreadTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        // Every capital in red, 20 × 40 pixels.
        GFTestInstall([] {
            std::map<int32_t, QRgb> capitals;
            // Slots count from 0 for "A" to 25 for "Z", so the test below can replace the picture
            // of "A" through Frame(0).
            for (int32_t slot = 0; slot < 26; ++slot)
                capitals[slot] = SaveThreadRed;
            GFTestSaveFont(QStringLiteral("Zier"), capitals, 20, 40);
        });
        RegisterFeldGrafikText();
    }
    void TearDown() override
    {
        // The answerer is stopped and the zoom thread's work cleared while the fields and the font
        // pool still exist; only then does the base fixture tear down its session and the pool get
        // installed anew.
        FAnswerer.Stop = true;
        ZoomThread->Clear();
        FieldFixture::TearDown();
        // Overwrites the kind registered in SetUp with an empty one, so the registration does not
        // last beyond this test.
        RegisterFeldKind(ftGrafikText, TFeldKind{});
        GFTestInstall();
    }

    // Builds one graphic text, hands its ownership to the layer and returns a plain pointer that
    // is good only as long as the layer keeps the field. Number 0 is the field that gets measured:
    // a lone upright "A" at size 50, so replacing that one character must turn all its red blue.
    // The others vary the work: number 3 sits at (19, 16), reads "AB CD EF 3" at size 12 and has
    // rotated characters.
    TFeldGrafikText *AddText(int Number, TGraphicFont *Font)
    {
        auto owned = std::make_unique<TFeldGrafikText>(GetLayout()->Visitenkarte(), nullptr,
                                                       10.0f + Number * 3, 10.0f + Number * 2);
        TFeldGrafikText *f = owned.get();
        f->SetWidth(120);
        f->SetHeight(60);
        f->SetIstNeu(false);
        f->EndChanging();
        f->SetText(Number == 0 ? QStringLiteral("A") : QStringLiteral("AB CD EF %1").arg(Number));
        f->SetGraphicFont(Font);
        f->SetFontSize(Number == 0 ? 50.0f : 12.0f);
        f->SetCharRotate(Number % 2 == 1);
        f->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        Layer()->AddFeld(std::move(owned), nullptr);
        return f;
    }

    // Reports a new zoom to the thread. The small bitmap serves only to carry a graphics object
    // with the pixel unit and the scale; nothing is drawn on it here.
    static void Zoom(float Scale)
    {
        TGPBitmap target(8, 8, PixelFormat32bppPARGB);
        TMyGraphics graphics(&target);
        graphics.SetPageUnit(UnitPixel);
        graphics.ScaleTransform(Scale, Scale);
        ZoomThread->ZoomChanged(graphics);
    }

    // The field drawn as for output on a white picture.
    static QImage Render(const TFeldBasis *Feld)
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // Painting a clone leaves the live field's own layout untouched, which the TextChars
        // checks in the test rely on.
        const auto copy = GetFelder()->CloneFeld(Feld);
        OutputMode = true;
        {
            // The inner scope ends the graphics object before the mode is switched back and the
            // image is returned.
            TMyGraphics g(&image, false, true);
            copy->Paint(g);
        }
        OutputMode = false;
        return image;
    }

    TGFMessageAnswerer FAnswerer;
};

TEST_F(GraphicsFontsSaveThreadTest, FontSavedWhileTheZoomThreadRendersShowsItsNewPictureNext)
{
    TGraphicFont *zier = GraphicsFontsPool()->FindFont(QStringLiteral("Zier"));
    ASSERT_NE(zier, nullptr);
    std::vector<TFeldGrafikText *> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(AddText(i, zier));
    // The live field laid out and drawn once, as the card window does.
    {
        // This paints the field itself, not a clone, so that it holds a layout which the save then
        // has to discard. Without it the final nullptr check would prove nothing.
        QImage live(300, 200, QImage::Format_ARGB32_Premultiplied);
        OutputMode = true;
        TMyGraphics g(&live, false, true);
        texts.front()->Paint(g);
        OutputMode = false;
    }
    EXPECT_NE(texts.front()->TextChars(), nullptr);
    const QImage before = Render(texts.front());
    EXPECT_GT(GFCountPixels(before, before.rect(), SaveThreadRed), 200);
    EXPECT_EQ(GFCountPixels(before, before.rect(), SaveThreadBlue), 0);

    QTemporaryDir pictures;
    const QString blue =
        GFTestWrite(pictures.path() + QStringLiteral("/a.png"), GFTestPng(20, 40, SaveThreadBlue));
    bool saved = false;
    bool editorRan = false;
    for (int round = 0; round < 3; ++round) {
        // The scales run 2, 3, 2, so every round differs from the one before and asks for new
        // pictures.
        Zoom(round % 2 ? 3.0f : 2.0f);
        ZoomThread->TimerTick();
        int step = 0;
        // The condition is polled repeatedly and does the main thread's share of the work on each
        // call: one text is drawn per poll, going round the eight fields in turn.
        ASSERT_TRUE(ProcessUntil([&] {
            // The main thread draws the texts meanwhile; in the middle round the editor saves.
            Render(texts[size_t(step++) % texts.size()]);
            if (round == 1 && !editorRan) {
                // Set before the editor opens, so that later polls of this round do not open it
                // again.
                editorRan = true;
                // The handler has to be armed first, because Execute returns only after the dialog
                // has been closed.
                modaltest::WhenModal<TDlgGraphicFonts>([&blue](TDlgGraphicFonts *e) {
                    EXPECT_TRUE(e->Frame(0)->LoadImage(blue));
                    e->BtnUebernehmen->click();
                });
                saved = TDlgGraphicFonts::Execute(zier);
            }
            // Asked last, so a round draws at least one text, and the middle round saves the font,
            // even if the thread is already idle at the first poll.
            return !ZoomThread->Busy();
        }));
    }
    EXPECT_TRUE(saved);
    const QImage after = Render(texts.front());
    EXPECT_GT(GFCountPixels(after, after.rect(), SaveThreadBlue), 200);
    EXPECT_EQ(GFCountPixels(after, after.rect(), SaveThreadRed), 0);
    // The live field dropped its layout and display picture, so the card shows the new one too.
    EXPECT_EQ(texts.front()->TextChars(), nullptr);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
