/*
 * Tests the dialog that offers a replacement for a missing graphic font. The environment moves the
 * data folder into a temporary directory once per run; the fixture then saves two one-picture
 * fonts there, one red and one blue, before each test. On these the tests check the texts, the
 * list and its preselection, the drawing of a list entry and the font Execute returns. The font
 * pool is shared state, so the fixture opens it before a test and closes it afterwards.
 */
#include "GraphicFontDlg.h"

#include "../../controls/ControlTestMain.h"

#include "FeldGrafikText.h"
#include "FormatLabel.h"
#include "GraphicFonts.h"
#include "MyGDIPOBJ.h"
#include "TextBox.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A data home of its own, so that the font folder below it holds only the test's fonts.
class FontDialogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FHome = std::make_unique<QTemporaryDir>();
        // Must be set before the font folder is first asked for, or the tests would write to, and
        // later remove, the user's own fonts.
        qputenv("XDG_DATA_HOME", (FHome->path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (FHome->path() + QStringLiteral("/config")).toUtf8());
        StartGdiplus();
    }
    void TearDown() override
    {
        StopGdiplus();
        FHome.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> FHome;
};

// googletest takes over the object and deletes it, so nothing else may.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FontDialogEnvironment);

QByteArray Png(QRgb Colour)
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void SaveFont(const QString &Name, QRgb Colour)
{
    TGraphicFont font;
    font.SetFilename(Name);
    TMemoryStream bytes;
    bytes.WriteBuffer(Png(Colour));
    // Writing left the position at the end; the picture is read from the start.
    bytes.SetPosition(0);
    font.SetCharInfo(0, std::make_unique<TGFCharInfo>(bytes));
    font.SaveToFile();
}

class GraphicFontDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitGraphicFonts();
        QDir().mkpath(GraphicFontsFolder());
        SaveFont(QStringLiteral("Zier"), 0xFFFF0000);
        SaveFont(QStringLiteral("Blau"), 0xFF0000FF);
        // The first InitGraphicFonts ran before the files existed. Closing and opening the pool
        // again lets it start with both fonts on disk.
        DoneGraphicFonts();
        InitGraphicFonts();
    }
    void TearDown() override
    {
        UninstallGraphicFontDlg();
        QDir(GraphicFontsFolder()).removeRecursively();
        DoneGraphicFonts();
    }
};

} // namespace

TEST_F(GraphicFontDlgTest, ShowsTheMissingNameTheTextAndEveryInstalledFont)
{
    TDlgGraphicFont dialog;
    dialog.Prepare(QStringLiteral("Kalligraphie"), QStringLiteral("Herzlichen Glückwunsch"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grafikschrift nicht gefunden!"));
    EXPECT_EQ(dialog.FLSchrift()->text(),
              QStringLiteral(
                  "Die Grafikschrift \"Kalligraphie\" konnte auf diesem Rechner nicht gefunden werden!"));
    EXPECT_EQ(dialog.TBText()->Text(), QStringLiteral("Herzlichen Glückwunsch"));
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(
        QStringLiteral("Diese Grafikschrift wird bei dem Grafiktext\nmit dem folgendem Text verwendet:")));
    EXPECT_TRUE(labels.contains(
        QStringLiteral("Wählen Sie die Grafikschrift aus, die alternativ\nverwendet werden soll:")));
    EXPECT_EQ(dialog.BtnOK()->text(), QStringLiteral("OK"));
    ASSERT_EQ(dialog.CBSchrift()->count(), 2);
    // Zier was saved first, yet Blau leads the list: the order is not that of saving.
    EXPECT_EQ(dialog.CBSchrift()->itemText(0), QStringLiteral("Blau"));
    EXPECT_EQ(dialog.CBSchrift()->currentIndex(), 0);
    EXPECT_EQ(dialog.Chosen(), GraphicsFontsPool()->First());
}

TEST_F(GraphicFontDlgTest, EntriesAreDrawnWithTheFontsFirstPicture)
{
    TDlgGraphicFont dialog;
    dialog.Prepare(QStringLiteral("X"), QString());
    QAbstractItemView *view = dialog.CBSchrift()->view();
    QImage image(200, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 32);
        option.state = QStyle::State_Enabled;
        // The delegate paints straight into the image, so the entry can be checked without opening
        // the list. Row 1 is Zier.
        view->itemDelegate()->paint(&painter, option, dialog.CBSchrift()->model()->index(1, 0));
    }
    // "Zier": a red square at the left, inset by 2.
    const QColor left = image.pixelColor(15, 16);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    // The name is written in the rest of the entry.
    bool ink = false;
    // Starts at 40, right of the picture, so a dark pixel here can only come from the name.
    for (int x = 40; x < 120 && !ink; ++x)
        for (int y = 4; y < 28 && !ink; ++y)
            ink = image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(ink);
}

TEST_F(GraphicFontDlgTest, ExecuteAnswersWithTheChosenFont)
{
    // Queued before Execute, because Execute blocks; the timer fires once the dialog's own event
    // loop runs, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TDlgGraphicFont *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->CBSchrift()->setCurrentIndex(1);
        QTest::mouseClick(dialog->BtnOK(), Qt::LeftButton);
    });
    TGraphicFont *chosen = TDlgGraphicFont::Execute(QStringLiteral("Fehlt"), QStringLiteral("Text"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Filename(), QStringLiteral("Zier"));
}

ZV_CONTROL_TEST_MAIN()
