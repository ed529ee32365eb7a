#include "TextBox.h"

#include "../../controls/ControlTestMain.h"

#include <QLabel>
#include <QScrollBar>

namespace {

TEST(TextBoxTest, EmptyTextReadsTheCaption)
{
    TTextBox box;
    box.SetCaption(QStringLiteral("TxtFeld"));
    EXPECT_EQ(box.Text(), QStringLiteral("TxtFeld"));
    box.SetText(QStringLiteral("Hallo"));
    EXPECT_EQ(box.Text(), QStringLiteral("Hallo"));
}

TEST(TextBoxTest, LongTextScrollsVertically)
{
    TTextBox box;
    box.show();
    box.SetText(QString(QStringLiteral("Ein recht langer Text, der umbrochen wird. ")).repeated(12));
    QCoreApplication::processEvents();
    EXPECT_GT(box.Label()->height(), box.height());
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

} // namespace

ZV_CONTROL_TEST_MAIN()
