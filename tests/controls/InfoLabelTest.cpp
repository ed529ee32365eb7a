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

} // namespace

ZV_CONTROL_TEST_MAIN()
