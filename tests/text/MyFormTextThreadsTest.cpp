// Two threads lay out and draw formatted texts in the same fonts at once, as the zoom thread
// does with clones while the main thread edits; the shared font cache and glyph caches are
// guarded by their lock.

#include "MyFormText.h"

#include "GdiPStuff.h"
#include "MyFormTextTestSupport.h"

#include <atomic>
#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

std::unique_ptr<TMyFormText> Clone(const TMyFormText &Source)
{
    auto copy = std::make_unique<TMyFormText>();
    copy->Assign(&Source);
    return copy;
}

TEST(MyFormTextThreads, TwoThreadsDrawInTheSameFonts)
{
    // Each thread's text asks for glyphs the other does not, so both fill the caches at once.
    auto source1 = NewText(11.0f, QStringLiteral("Liberation Sans"));
    source1->SetText(QStringLiteral("abcdefghijklm \u00BBName\u00AB nopqrstuvwxyz\rÄÖÜ äöü 0123456789"),
                     btjustFull);
    auto source2 = NewText(11.0f, QStringLiteral("Liberation Sans"));
    source2->SetText(QStringLiteral("ABCDEFGHIJKLM \u00BBName\u00AB NOPQRSTUVWXYZ\r!\"§$%&/()=? ß"),
                     btjustCenter);
    source2->GetPara(0)->GetPart(0)->SetSmallCaps(true);
    std::vector<std::unique_ptr<TMyFormText>> clones1, clones2;
    for (int i = 0; i < 20; ++i) {
        clones1.push_back(Clone(*source1));
        clones2.push_back(Clone(*source2));
    }
    std::atomic<int> drawn{0};
    auto work = [&](std::vector<std::unique_ptr<TMyFormText>> &Texts) {
        for (auto &text : Texts) {
            text->OnVarRequest = [](TMyFormText *, const QString &, QString &Value) {
                Value = QStringLiteral("Wert");
            };
            TGPBitmap bitmap(200, 120, PixelFormat32bppARGB);
            TMyGraphics g(&bitmap);
            g.Clear(0xFFFFFFFF);
            text->DrawText(g, TGPRectF{0, 0, 400, 300}, true, 1);
            ++drawn;
        }
        DoneThreadGdiPStuff();
    };
    std::thread a(work, std::ref(clones1));
    std::thread b(work, std::ref(clones2));
    a.join();
    b.join();
    EXPECT_EQ(drawn.load(), 40);
    // Same layout as a text laid out alone on this thread.
    auto alone = Clone(*source1);
    alone->OnVarRequest = [](TMyFormText *, const QString &, QString &Value) {
        Value = QStringLiteral("Wert");
    };
    TGPRectF r{0, 0, 400, 300};
    alone->FormatText(r, false, true);
    TGPRectF r1{0, 0, 400, 300};
    clones1.front()->FormatText(r1, false, true);
    EXPECT_FLOAT_EQ(r.Height, r1.Height);
}

} // namespace
