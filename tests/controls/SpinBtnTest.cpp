#include "SpinBtn.h"

#include "ControlTestMain.h"
#include "Exceptions.h"
#include "RepeatTimer.h"

#include <QTest>

namespace {

struct TSpinFixture
{
    QWidget Parent;
    TSpinBtn *Button = new TSpinBtn(&Parent, sbkVertUp);
    int Clicks = 0;
    int Downs = 0;
    int Ups = 0;
    TSpinFixture()
    {
        Parent.resize(100, 60);
        Button->move(10, 10);
        Button->OnClick = [this] { ++Clicks; };
        Button->OnBtnDown = [this](TSpinBtn *, bool) { ++Downs; };
        Button->OnBtnUp = [this](TSpinBtn *, bool) { ++Ups; };
        Parent.show();
    }
};

// A press ends with the release of whichever mouse button, also when another one than the left
// is let go first: the button is no longer held, the repeat stops and the up event comes.
TEST(SpinBtnTest, AnyButtonsReleaseEndsThePress)
{
    TSpinFixture f;
    const QPoint in(3, 3);
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton, Qt::RightButton}) {
        const int ups = f.Ups;
        QTest::mousePress(f.Button, Qt::LeftButton, {}, in);
        ASSERT_TRUE(f.Button->Held());
        EXPECT_EQ(f.Button->State(), sbsPressed);
        EXPECT_TRUE(SharedRepeatTimer().isActive());
        QTest::mouseRelease(f.Button, other, {}, in);
        EXPECT_FALSE(f.Button->Held()) << other;
        EXPECT_EQ(f.Button->State(), sbsHot) << other;
        EXPECT_FALSE(SharedRepeatTimer().isActive()) << other;
        EXPECT_EQ(f.Ups, ups + 1) << other;
        // The left button's own release afterwards changes nothing more that matters.
        QTest::mouseRelease(f.Button, Qt::LeftButton, {}, in);
        EXPECT_FALSE(f.Button->Held());
    }
    EXPECT_EQ(f.Downs, 3);
    EXPECT_EQ(f.Clicks, 3);
}

// A click of the repeat that fails stops the repeat and reaches the program's error handler with
// its message; the next press works again.
TEST(SpinBtnTest, AFailingRepeatedClickReachesTheErrorHandler)
{
    TSpinFixture f;
    QStringList reported;
    SetApplicationExceptionHandler([&](const std::exception &E) { reported << QString::fromUtf8(E.what()); });
    f.Button->OnClick = [&f] {
        if (++f.Clicks == 2)
            throw Exception(QStringLiteral("Der Wert ist zu groß!"));
    };
    const QPoint in(3, 3);
    QTest::mousePress(f.Button, Qt::LeftButton, {}, in);
    EXPECT_EQ(f.Clicks, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }, 3000));
    EXPECT_EQ(reported, QStringList{QStringLiteral("Der Wert ist zu groß!")});
    EXPECT_FALSE(SharedRepeatTimer().isActive());
    QTest::mouseRelease(f.Button, Qt::LeftButton, {}, in);
    EXPECT_FALSE(f.Button->Held());
    QTest::mousePress(f.Button, Qt::LeftButton, {}, in);
    EXPECT_EQ(f.Clicks, 3);
    EXPECT_TRUE(SharedRepeatTimer().isActive());
    QTest::mouseRelease(f.Button, Qt::LeftButton, {}, in);
    SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(reported.size(), 1);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
