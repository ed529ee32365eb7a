#include "Win7Animate.h"

#include "ControlTestMain.h"
#include "Exceptions.h"

#include <QImage>

namespace {

QColor At(TWin7Animate &A, int X, int Y)
{
    return A.grab().toImage().pixelColor(X, Y);
}

bool Near(const QColor &C, int R, int G, int B)
{
    return std::abs(C.red() - R) < 24 && std::abs(C.green() - G) < 24 && std::abs(C.blue() - B) < 24;
}

TEST(Win7AnimateTest, TheCopyClipOpensWithItsFramesAndSize)
{
    TWin7Animate a;
    int opened = 0;
    a.OnOpen = [&](QObject *) { ++opened; };
    a.SetCommonAVI(aviCopyFiles);
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(a.FrameCount(), 31);
    EXPECT_EQ(a.StopFrame(), 31);
    EXPECT_EQ(a.size(), QSize(272, 60));
}

TEST(Win7AnimateTest, PlayWithoutClipRaises)
{
    TWin7Animate a;
    EXPECT_THROW(a.Play(1, 0, 0), EInvalidOperation);
    a.SetCommonAVI(aviFindFile); // clips other than copy-files are not carried
    EXPECT_THROW(a.Play(1, 0, 0), EInvalidOperation);
    EXPECT_FALSE(a.Active());
}

TEST(Win7AnimateTest, StopFiresOnStopOnceAndShowsTheStartFrame)
{
    TWin7Animate a;
    a.SetCommonAVI(aviCopyFiles);
    int stops = 0;
    a.OnStop = [&](QObject *) { ++stops; };
    a.Play(1, 0, 0);
    EXPECT_TRUE(a.Active());
    a.Seek(20);
    a.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(a.CurrentFrame(), 1);
}

TEST(Win7AnimateTest, TheSheetFliesFromTheLeftFolderToTheRightOne)
{
    TWin7Animate a;
    a.SetCommonAVI(aviCopyFiles);
    a.Seek(1);
    EXPECT_TRUE(Near(At(a, 30, 48), 250, 214, 110));  // left folder
    EXPECT_TRUE(Near(At(a, 240, 48), 250, 214, 110)); // right folder
    EXPECT_TRUE(Near(At(a, 26, 28), 255, 255, 255));  // sheet at the start, over the left folder
    a.Seek(16);
    EXPECT_TRUE(Near(At(a, 122, 6), 255, 255, 255)); // half way, at the top of its arc
    EXPECT_FALSE(Near(At(a, 26, 28), 255, 255, 255));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
