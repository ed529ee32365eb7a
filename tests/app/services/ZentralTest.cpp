/*
 * Checks free helper functions by feeding them small inputs and comparing what comes back, without
 * opening a window. The two painting tests draw into an in-memory image and then count dark
 * pixels, so the expected positions come from the metrics of the same font that did the painting.
 * Other tests compare returned names, lists and colours directly. The folder test works on real
 * files in a temporary directory, and the last one writes values to a memory stream, rewinds it
 * and reads them back in the same order.
 */
#include "Zentral.h"

#include "../../controls/ControlTestMain.h"
#include "FileStuff.h"
#include "Filer.h"
#include "Stream.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <utility>

namespace {

TEST(ZentralTest, TildePiecesAreBold)
{
    QImage img(400, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    p.setFont(font);
    const QString piece = QStringLiteral("MMMMM");
    // The marks split the text into normal, bold and normal pieces of equal letters, so only the
    // weight can change the amount of ink.
    PaintStatusText(p, img.rect(), Qt::white, piece + u'~' + piece + u'~' + piece);
    p.end();
    QFont boldFont = font;
    boldFont.setBold(true);
    const int normal = QFontMetrics(font).horizontalAdvance(piece);
    const int bold = QFontMetrics(boldFont).horizontalAdvance(piece);
    // Counts the dark pixels in columns from up to but not including to, so that adjacent bands
    // share no column. The grey limit of 100 leaves out the white ground and the paler edge pixels
    // of smoothed glyphs.
    auto dark = [&img](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < img.height(); ++y)
                n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    // The text starts 4 pixels from the left and the marks take no width. With a normal width of
    // 50 and a bold one of 60, the bands would be 4 to 54, 54 to 114 and 114 to 164.
    const int first = dark(4, 4 + normal);
    const int middle = dark(4 + normal, 4 + normal + bold);
    const int last = dark(4 + normal + bold, 4 + 2 * normal + bold);
    EXPECT_GT(first, 0);
    // The middle must hold over a quarter more ink than the first piece: with 200 dark pixels
    // there, more than 250. The last piece may differ from the first by a tenth, which shows that
    // the second mark ended the bold.
    EXPECT_GT(middle, first * 5 / 4) << "the piece between the marks is bold";
    EXPECT_NEAR(last, first, first / 10);
}

// A text longer than the panel is wide goes on in further lines, broken at its blanks, as far as
// the panel has room; in a panel of one line it is cut there.
TEST(ZentralTest, ALongStatusTextGoesOnInFurtherLines)
{
    const QString text =
        QStringLiteral("Keine Objekte ausgewählt. ~Klicken~ oder Ziehen um Objekte auszuwählen.");
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const int line = QFontMetrics(font).height();
    // Paints the text into a fresh image and returns the rows that hold ink. Each row is entered
    // once and from the top down, so front() is the highest inked row and back() the lowest.
    const auto inkRows = [&](int Width, int Height) {
        QImage img(Width, Height, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(font);
        PaintStatusText(p, img.rect(), Qt::white, text);
        p.end();
        std::vector<int> rows;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 100) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const int needs = StatusTextHeight(font, 200, text);
    // The height is the text lines plus 4 pixels, so with a line height of 15 three lines need at
    // least 49 and a single one exactly 19.
    EXPECT_GE(needs, 3 * line + 4) << "three lines at 200 pixels";
    EXPECT_EQ(StatusTextHeight(font, 2000, text), line + 4) << "one line where it fits";
    // At the height it needs every line is drawn: ink in the band of the last one.
    const std::vector<int> rows = inkRows(200, needs);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.back(), needs - 2 - line) << "the last line is drawn";
    EXPECT_LT(rows.front(), 2 + line) << "the first line starts at the top";
    // A panel of one line shows one, cut with an ellipsis, as ever.
    const std::vector<int> one = inkRows(200, line + 4);
    ASSERT_FALSE(one.empty());
    EXPECT_LE(one.back() - one.front(), line);
}

TEST(ZentralTest, LayoutFileName)
{
    EXPECT_EQ(LayoutFileName(QStringLiteral("Firma")), LayoutsFolder() + QStringLiteral("Firma.bzr"));
    EXPECT_EQ(LayoutFileName(QStringLiteral("C:\\Karten\\Firma")), QStringLiteral("C:\\Karten\\Firma.bzr"));
    // Full paths are the recent files' and the last layout's names, kept without the extension:
    // a dot in the file or folder name stays, the layout extension is not doubled.
    const std::pair<const char *, const char *> paths[] = {
        {"/x/Firma.GmbH", "/x/Firma.GmbH.bzr"},
        {"/x/Karten.alt/Firma", "/x/Karten.alt/Firma.bzr"},
        {"/x/Karten.alt/Firma.GmbH", "/x/Karten.alt/Firma.GmbH.bzr"},
        {"/home/anna/Karten/Firma.txt", "/home/anna/Karten/Firma.txt.bzr"},
        {"/home/anna/Karten/Firma.bzr", "/home/anna/Karten/Firma.bzr"},
        {"/home/anna/Karten/Firma.BZR", "/home/anna/Karten/Firma.bzr"},
        {"C:\\Karten.alt\\Firma", "C:\\Karten.alt\\Firma.bzr"},
    };
    // Only an existing layout extension, in either case, is replaced; other endings are taken as
    // part of the name and get the extension added.
    for (const auto &[name, file] : paths)
        EXPECT_EQ(LayoutFileName(QString::fromUtf8(name)), QString::fromUtf8(file)) << name;
}

TEST(ZentralTest, SplitPictureFiles)
{
    // Both lists are output parameters. The unknown c.txt lands in neither, and the second call,
    // which finds nothing usable, must also clear what the first one left.
    QStringList pictures, metafiles;
    EXPECT_TRUE(SplitPictureFiles(
        {QStringLiteral("a.PNG"), QStringLiteral("b.emf"), QStringLiteral("c.txt"), QStringLiteral("d.jpg")},
        pictures, metafiles));
    EXPECT_EQ(pictures, QStringList({QStringLiteral("d.jpg"), QStringLiteral("a.PNG")})) << "last first";
    EXPECT_EQ(metafiles, QStringList{QStringLiteral("b.emf")});
    EXPECT_FALSE(SplitPictureFiles({QStringLiteral("e.pe"), QStringLiteral("f")}, pictures, metafiles));
    EXPECT_TRUE(pictures.isEmpty());
}

TEST(ZentralTest, ContrastColor)
{
    EXPECT_EQ(ContrastColor(0xFFFF0000), 0xFFFFFFFFu) << "red";
    EXPECT_EQ(ContrastColor(0xFFFFFF00), 0xFF808080u) << "yellow";
    QWidget panel;
    QPalette pal = panel.palette();
    // Red text leads to a white window colour, in agreement with the first check above.
    pal.setColor(QPalette::WindowText, Qt::red);
    panel.setPalette(pal);
    SetPanelContrastColor(&panel);
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(ZentralTest, FolderMoveKeepsWhatDidNotMove)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Daten"));
    QDir().mkpath(source);
    // Each file object goes out of scope at the end of its round, which closes it and puts its
    // content on disk before the folder is moved.
    for (const char *name : {"a.bzr", "b.bzr"}) {
        QFile f(source + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The refused call must leave the source intact, because the next call moves the same folder.
    EXPECT_FALSE(CopyFolderWithProgress(source, source + QStringLiteral("/Neu")))
        << "a target inside the source";
    EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("/a.bzr")));
    const QString target = dir.filePath(QStringLiteral("Neu"));
    EXPECT_TRUE(CopyFolderWithProgress(source, target));
    // A successful call leaves no source behind, so it moves the folder rather than merely copying
    // it.
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/b.bzr")));
}

TEST(ZentralTest, StoredStyleAndArray)
{
    TMemoryStream stream;
    {
        // The writer's life ends with this block, before the stream is rewound for the reader.
        TWriter writer(stream);
        WriteFontStyle(writer, TFontStyles{fsItalic, fsUnderline});
        WriteSingleArray(writer, {1.5f, -2.25f});
    }
    stream.SetPosition(0);
    TReader reader(stream);
    // Underline was written too, but only italic is expected back.
    EXPECT_EQ(ReadFontStyle(reader), TFontStyles{fsItalic});
    std::vector<float> a;
    ReadSingleArray(reader, a);
    // Both numbers are exact in binary floating point, so they can be compared for equality.
    EXPECT_EQ(a, (std::vector<float>{1.5f, -2.25f}));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
