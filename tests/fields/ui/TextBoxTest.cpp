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

// The label sits in the client area shrunk by 2 pixels and takes the bottom of its text measured
// there as its height: 2 pixels more than its text, which scrolls a little further.
TEST(TextBoxTest, TheLabelReachesTheBottomOfItsTextMeasuredTwoPixelsIn)
{
    TTextBox box;
    box.resize(185, 200);
    box.show();
    for (const QString &text : {QStringLiteral("Eine Zeile"), QStringLiteral("Zwei\nZeilen")}) {
        SCOPED_TRACE(text.toStdString());
        box.SetText(text);
        QCoreApplication::processEvents();
        const QLabel *label = box.Label();
        const int textHeight = label->fontMetrics()
                                   .boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                 Qt::TextWordWrap | Qt::TextExpandTabs, text)
                                   .height();
        // The text starts 2 pixels in; what the label takes reaches 2 + 2 + the text's height down.
        EXPECT_EQ(label->mapTo(box.viewport(), label->contentsRect().topLeft()), QPoint(2, 2));
        EXPECT_EQ(label->mapTo(box.viewport(), label->rect().bottomLeft()).y() + 1, 4 + textHeight);
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()
