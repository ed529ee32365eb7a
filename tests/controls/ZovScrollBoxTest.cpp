#include "ZovScrollBox.h"

#include "ControlTestMain.h"

#include <QScrollBar>

namespace {

TEST(ZovScrollBoxTest, DragScrolls)
{
    TZovScrollBox box;
    box.resize(200, 200);
    auto *content = new QWidget;
    content->resize(600, 600);
    box.setWidget(content);
    box.show();
    QCoreApplication::processEvents();
    box.StartMoving(nullptr, 100, 100);
    box.Moving(85, 75);
    box.EndMoving(70, 50);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 30);
    EXPECT_EQ(box.verticalScrollBar()->value(), 50);

    TZovScrollBox fits;
    fits.resize(200, 200);
    auto *small = new QWidget;
    small->resize(50, 50);
    fits.setWidget(small);
    fits.show();
    fits.StartMoving(nullptr, 100, 100);
    EXPECT_FALSE(fits.IsMoving()) << "nothing to scroll: no drag";
}

} // namespace

ZV_CONTROL_TEST_MAIN()
