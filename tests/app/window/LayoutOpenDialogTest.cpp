// The layout open dialog's preview pane, with a layout file written by the program itself.

#include "LayoutOpenDialog.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "MainWindowTestFixture.h"
#include "Optionen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Writes layout files through the running main window and checks what the open dialog makes of
// them: the preview image, the pane that shows it and the dialog's place on the screen. Each test
// gets its own main window and temporary folder from the fixture, while the layout reached through
// GetLayout and the edit state are shared by the whole process, hence the resets around every
// test. SaveGreenCard and Write supply the good and the unusable files that the tests hand to the
// preview.
const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("open-dialog-test"));

class LayoutOpenDialog : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ResetEditState();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_TRUE(Folder.isValid());
    }
    void TearDown() override
    {
        CloseMainWindow(Window);
        ResetEditState();
    }
    // The current layout with a green area in the card's top left corner, saved as Name.bzr.
    QString SaveGreenCard(const QString &Name)
    {
        AddFilledArea(GetLayout()->GetBereich(0), GetLayout()->Vorderseite()->Layers()->AktLayer(), 0, 0, 400,
                      300, 0xFF00A200);
        QString message;
        const QString base = QDir(Folder.path()).filePath(Name);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. The name is passed without its ending, and the returned path adds it.
        EXPECT_TRUE(SaveLayoutFile(base, false, message)) << message.toStdString();
        return base + QStringLiteral(".bzr");
    }
    QString Write(const QString &Name, const QByteArray &Bytes)
    {
        const QString file = QDir(Folder.path()).filePath(Name);
        // The file is flushed and closed when f goes out of scope, so the caller can read it as
        // soon as it has the path.
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return file;
    }

    std::unique_ptr<TFrmMain> Window;
    // Deletes itself with its files when the fixture object is destroyed after the test.
    QTemporaryDir Folder;
};

TEST_F(LayoutOpenDialog, SavedLayoutShowsItsCardAtHalfSize)
{
    const QString file = SaveGreenCard(QStringLiteral("Karte"));
    const QImage image = LayoutFilePreview(file);
    const TLayoutBereich *karte = GetLayout()->GetBereich(0);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(GpRound(karte->Breite() / 2), GpRound(karte->Hoehe() / 2)));
    // At half size this pixel stands for the point 100, 100 of the card, well inside the 400 by
    // 300 green area; the opposite corner below lies outside it and shows the white card.
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0xA2, 0));
    EXPECT_EQ(image.pixel(image.width() - 10, image.height() - 10), qRgb(255, 255, 255));
}

TEST_F(LayoutOpenDialog, PaneShowsTheCurrentLayoutAndIsEmptyOtherwise)
{
    const QString good = SaveGreenCard(QStringLiteral("Karte"));
    const QString foreign = Write(QStringLiteral("Fremd.bzr"), QByteArray("kein Layout"));
    const QString picture = Write(QStringLiteral("Bild.png"), QByteArray("\x89PNG"));
    TLayoutOpenDialog dialog(nullptr, QStringLiteral("Datei / Layout öffnen ..."), Folder.path());
    // The pane is a Qt widget inside the dialog, which a native file dialog could not hold.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    const auto shown = [&] { return !dialog.PreviewPane()->pixmap().isNull(); };
    // Sending the signal directly drives the preview without showing the dialog or selecting a
    // file in it.
    emit dialog.currentChanged(good);
    EXPECT_TRUE(shown());
    const QImage pane = dialog.PreviewPane()->pixmap().toImage();
    // An eighth of the way in lies within the green area whatever the scale of the pane; the mask
    // drops alpha, so that only the colour counts.
    EXPECT_EQ(pane.pixel(pane.width() / 8, pane.height() / 8) & 0xFFFFFF, qRgb(0, 0xA2, 0) & 0xFFFFFF);
    for (const QString &other :
         {foreign, picture, QDir(Folder.path()).filePath(QStringLiteral("fehlt.bzr")), Folder.path()}) {
        // The good file comes first in each round, so that an empty pane can only result from the
        // second signal and not be left over from the round before. The four cases are wrong
        // content, another file type, a missing file and a folder.
        emit dialog.currentChanged(good);
        emit dialog.currentChanged(other);
        EXPECT_FALSE(shown()) << other.toStdString();
    }

    if (const QString screens = qEnvironmentVariable("ZV_SCREENS"); !screens.isEmpty()) {
        dialog.resize(900, 520);
        dialog.show();
        dialog.selectFile(good);
        QTest::qWait(300);
        emit dialog.currentChanged(good);
        QTest::qWait(100);
        dialog.grab().save(QDir(screens).filePath(QStringLiteral("open-dialog-preview.png")));
    }
}

// The open dialog lies on the screen, centred over the main window as the save dialog is, also
// when it opens a second time.
TEST_F(LayoutOpenDialog, OpensCentredOverTheMainWindowLikeTheSaveDialog)
{
    ASSERT_TRUE(Window->isVisible());
    const QRect main = Window->frameGeometry();
    const QRect screen = Window->screen()->availableGeometry();
    // The save dialog sets the standard; the open dialog then follows twice, to catch a position
    // that only goes wrong on reopening.
    for (const bool save : {true, false, false}) {
        TLayoutFileDialog request;
        request.Save = save;
        request.Title = save ? QStringLiteral("Speichern unter ...") : QStringLiteral("Datei / Layout öffnen ...");
        request.Filters = {QStringLiteral("Layout-Dateien (*.bzr)")};
        request.Folder = Folder.path();
        QRect shown;
        // Has to be started before LayoutFileDialog, which blocks until its dialog closes. The
        // timer fires inside that modal loop, notes the frame and rejects the dialog, which makes
        // the call return an empty result. Capturing shown by reference works because the call is
        // still running then.
        QTimer::singleShot(200, [&shown] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                shown = dialog->frameGeometry();
                dialog->reject();
            }
        });
        EXPECT_TRUE(LayoutFileDialog(Window.get(), request).isEmpty());
        SCOPED_TRACE(request.Title.toStdString());
        // Still empty if the timer met no active file dialog.
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(screen.contains(shown));
        // Horizontal and vertical distance are added: 25 across and 15 down just passes, 30 and 15
        // does not.
        EXPECT_LE((shown.center() - main.center()).manhattanLength(), 40);
    }
}

} // namespace
