#include "InfoLabel.h"

#include "ControlTestMain.h"

namespace {

TEST(InfoLabelTest, LongTextsAreShortened)
{
    TInfoLabel label;
    label.resize(120, 20);
    label.SetCaption(QStringLiteral("C:\\Benutzer\\Anna\\Dokumente\\Visitenkarten\\Layouts\\Firma.bzr"));
    const QString path = label.ShownText(110);
    EXPECT_TRUE(path.startsWith(QStringLiteral("C:"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("bzr"))) << path.toStdString();
    EXPECT_TRUE(path.contains(QChar(0x2026)));
    label.SetCaption(QStringLiteral("Ein langer Text ohne Pfad, der nicht in das Feld passt"));
    const QString text = label.ShownText(110);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ein"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
}

TEST(InfoLabelTest, TabsMoveTheTextToTheNextTabStop)
{
    // A tab in the caption is expanded: the text after it stands further right than after a
    // blank.
    auto inkRight = [](const QString &Caption) {
        TInfoLabel label;
        label.resize(300, 20);
        label.SetCaption(Caption);
        const QImage img = label.grab().toImage();
        int right = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    right = x;
        return right;
    };
    EXPECT_GT(inkRight(QStringLiteral("A\tB")), inkRight(QStringLiteral("A   B")));
}

TEST(InfoLabelTest, Value)
{
    TInfoLabel label;
    label.SetCaption(QStringLiteral("12a"));
    EXPECT_EQ(label.Value(), 0);
    label.SetValue(42);
    EXPECT_EQ(label.Caption(), QStringLiteral("42"));
    EXPECT_EQ(label.Value(), 42);
}

TEST(InfoLabelTest, WhiteBackgroundAndIndent)
{
    TInfoLabel label;
    label.resize(60, 20);
    label.SetCaption(QStringLiteral("&&&&"));
    const QImage img = label.grab().toImage();
    EXPECT_EQ(img.pixelColor(1, 10), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(58, 2), QColor(Qt::white));
}

TEST(InfoLabelTest, ColourAndAutoSize)
{
    TInfoLabel label;
    EXPECT_EQ(label.Color(), QColor(Qt::white));
    EXPECT_FALSE(label.AutoSize());
    label.resize(60, 20);
    label.SetColor(QColor(255, 255, 200));
    EXPECT_EQ(label.grab().toImage().pixelColor(1, 10), QColor(255, 255, 200));

    const QString caption = QStringLiteral("Ein langer Text ohne Pfad, der nicht passt");
    label.SetCaption(caption);
    label.SetAutoSize(true);
    const QSize text = label.fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::TextSingleLine, caption).size();
    EXPECT_EQ(label.width(), text.width() + 4) << "two indents wider than the text";
    EXPECT_EQ(label.height(), text.height());
    EXPECT_EQ(label.ShownText(label.width() - 4), caption);
    label.SetIndent(5);
    EXPECT_EQ(label.width(), text.width() + 10);
    label.SetValue(7);
    EXPECT_LT(label.width(), text.width());
    label.SetAutoSize(false);
    label.SetCaption(caption);
    EXPECT_LT(label.width(), text.width()) << "without AutoSize the size stays";
}

} // namespace

ZV_CONTROL_TEST_MAIN()
