/*
 * Drives the picture dialog through its real widgets and checks both what it shows and what it
 * leaves in the picture record passed to it. A test usually fills a record, hands an action to the
 * fixture's Run, and compares the record's fields once the dialog has been accepted or discarded.
 * The action runs inside the dialog's own event loop, so it can move sliders, send mouse events
 * and grab preview boxes as a user would see them. Picture folder, clipboard, scanner object and
 * edit state are shared globals, which the fixture sets before a test and resets after it. Preview
 * checks work on grabbed pixels, located by the same centred fit the previews use and compared
 * with a tolerance.
 */
#include "BilderDlg.h"

#include "../../foundation/ui/HelpRecorder.h"

#include "BilderPool.h"
#include "ColorStuff.h"
#include "EditState.h"
#include "EditorDialogs.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GifStuff.h"
#include "MyGDIPOBJ.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "MyUpDown.h"
#include "NumInput.h"
#include "NumUpDown.h"
#include "PictureDialogTestSupport.h"
#include "QpkStuff.h"
#include "ScreenCursors.h"
#include "Stream.h"
#include "TwainStuff.h"
#include "ZoomTrackBar.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Left half Left, right half Right.
QString WritePicture(const QString &FileName, int Width, int Height, ARGB Left, ARGB Right)
{
    // Creates missing parent folders, so a name such as "anders/blau.png" can be passed without
    // preparing its folder first.
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    // The split uses integer division: at width 40, columns 0 to 19 get Left and 20 to 39 get
    // Right. With an odd width the extra column goes to Right.
    TGPBitmap picture(Width, Height, PixelFormat32bppARGB);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.SetPixel(x, y, x < Width / 2 ? Left : Right);
    // EXPECT and not ASSERT, because a fatal assertion needs a void function. The name is returned
    // even when saving failed, and the test then goes on with a file that may not exist.
    EXPECT_EQ(SaveBitmapByExt(FileName, &picture), Ok);
    return FileName;
}

// Compares red, green and blue one by one and ignores alpha, so a test that cares about opacity
// has to check it separately. With the default tolerance 0xFFFA0505 counts as near 0xFFFF0000,
// since no channel differs by more than 5.
bool Near(QRgb C, QRgb Want, int Tol = 12)
{
    return std::abs(qRed(C) - qRed(Want)) <= Tol && std::abs(qGreen(C) - qGreen(Want)) <= Tol &&
           std::abs(qBlue(C) - qBlue(Want)) <= Tol;
}

// True for either of the two greys expected where a preview shows transparency, 192 or 169 per
// channel, give or take 6. The two ranges, 186 to 198 and 163 to 175, do not overlap.
bool IsChecker(QRgb C)
{
    return Near(C, 0xFFC0C0C0, 6) || Near(C, 0xFFA9A9A9, 6);
}

// Serialises the record to bytes, so that two states can be compared as a whole instead of field
// by field.
QByteArray Record(TBildInfo &Bild)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Bild.Write(writer);
    // The writer buffers its output; without the flush the bytes read from the stream could lack
    // the end of the record.
    writer.FlushBuffer();
    return stream.Bytes();
}

// Button is the one that caused the event, Buttons are those held after it. A drag therefore
// passes NoButton with LeftButton held for a move, and LeftButton with NoButton held for the
// release.
void SendMouse(QWidget *W, QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons)
{
    QMouseEvent event(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Button, Buttons, Qt::NoModifier);
    // sendEvent delivers synchronously: the widget has handled the event when this returns, so a
    // test can check the result on the next line.
    QApplication::sendEvent(W, &event);
}

// Where a picture of Size sits fitted into a box of Box (as the previews place it).
QRect Fitted(QSize Size, QSize Box)
{
    // Scales up as well as down. A 40 x 20 picture in a 100 x 100 box becomes 100 x 50 and is
    // placed at (0, 25).
    const QSize s = Size.scaled(Box, Qt::KeepAspectRatio);
    return QRect(QPoint((Box.width() - s.width()) / 2, (Box.height() - s.height()) / 2), s);
}

// Closes the next message window once it shows (polled: it runs its own event loop) and
// keeps its title.
void CloseNextMessage(QString *Title, int Tries = 6000)
{
    // Must be called before the message is opened, because the opening call blocks until the
    // message is closed. Title is kept as a raw pointer across the timer calls, so the string has
    // to outlive the polling.
    QTimer::singleShot(5, [Title, Tries] {
        QWidget *window = QApplication::activeModalWidget();
        // The class is matched by its meta-object name, and the visibility test keeps the poll
        // from closing a window that is not shown yet.
        if (window && window->inherits("TExtDlgForm") && window->isVisible()) {
            *Title = window->windowTitle();
            // Closing the window without pressing one of its buttons is what the caller relies on
            // as a refusal.
            window->close();
            return;
        }
        // Each try waits 5 ms, so the default of 6000 gives up after roughly 30 seconds. Title
        // then stays as it was, which a caller can detect as an empty string.
        if (Tries > 0)
            CloseNextMessage(Title, Tries - 1);
    });
}

// Gives each test a fresh temporary directory, an empty clipboard and an installed dialog.
// TearDown undoes the global settings, since the tests run one after another in the same process.
class BilderDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ResetEditState();
        // The trailing separator matters: tests append a bare file name to BilderPfad, and the
        // dialog's stored paths are expected to end in a separator too.
        BilderPfad = QDir::toNativeSeparators(FDir.filePath(QStringLiteral("Bilder"))) + QDir::separator();
        QDir().mkpath(BilderPfad);
        // A scanner object whose library name is meant not to be found, so the outcome does not
        // depend on what is installed on the machine running the tests.
        FNoScanner =
            std::make_unique<TTwain32>(QStringLiteral("Test"), QStringLiteral("libsane-not-there.so.1"));
        SetTwain32(FNoScanner.get());
        InstallPictureDialog();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The dialog goes first, while the scanner object and the other globals it may use still
        // exist.
        FreeDlgBilder();
        SetPictureDialog({});
        SetColorDialog({});
        // The global pointer is cleared before the object is destroyed; the other way round it
        // would briefly point at freed memory.
        SetTwain32(nullptr);
        FNoScanner.reset();
        QGuiApplication::clipboard()->clear();
        MemBilder->Clear();
        ResetEditState();
    }

    // Opens the dialog for Bild, runs Action on it and closes it with "Übernehmen" or "Verwerfen".
    bool Run(TBildBasis &Bild, bool Accept, const std::function<void(TDlgBilder *)> &Action, bool Feld = true)
    {
        // The timer is queued before the blocking call below and fires once that call runs its
        // event loop. The lambda refers to Run's own parameters, which works because Run is still
        // waiting in ExecutePictureDialog at that moment. A failing ASSERT inside Action leaves
        // only Action, so the button is still clicked and the dialog does not hang.
        QTimer::singleShot(0, [&] {
            TDlgBilder *dlg = TDlgBilder::Instance();
            Action(dlg);
            (Accept ? dlg->BtnUebernehmen : dlg->BtnVerwerfen)->click();
        });
        // The tests expect true after "Übernehmen" and false after "Verwerfen". Feld reaches the
        // dialog unchanged and decides whether the frame controls are enabled.
        return ExecutePictureDialog(Bild, Feld, false);
    }

    // Writes a test picture into the temporary directory, not into BilderPfad, so its folder
    // counts as a foreign one. By default it is 40 x 20, red on the left and blue on the right.
    QString Picture(const QString &Name, int W = 40, int H = 20, ARGB Left = 0xFFFF0000,
                    ARGB Right = 0xFF0000FF)
    {
        return WritePicture(FDir.filePath(Name), W, H, Left, Right);
    }

    QTemporaryDir FDir;
    std::unique_ptr<TTwain32> FNoScanner;
};

// A file below BilderPfad is stored by name with an empty path, while any other keeps its absolute
// folder with a separator at the end. The text field shows the same two parts joined.
TEST_F(BilderDlgTest, AFileFromThePictureFolderIsStoredWithoutFolder)
{
    const QString inFolder =
        WritePicture(BilderPfad + QStringLiteral("rot.png"), 8, 8, 0xFFFF0000, 0xFFFF0000);
    const QString elsewhere = Picture(QStringLiteral("anders/blau.png"));
    const struct
    {
        QString File;
        QString Pfad;
    } cases[] = {
        {inFolder, QString()},
        {elsewhere, QDir::toNativeSeparators(QFileInfo(elsewhere).absolutePath()) + QDir::separator()}};
    for (const auto &c : cases) {
        TBild bild;
        EXPECT_TRUE(Run(bild, true, [&](TDlgBilder *dlg) {
            dlg->SelectFile(c.File);
            EXPECT_EQ(dlg->TxtBQDatei->text(), c.Pfad + QFileInfo(c.File).fileName());
        }));
        EXPECT_EQ(bild.Pfad(), c.Pfad);
        EXPECT_EQ(bild.Datei(), QFileInfo(c.File).fileName());
        EXPECT_EQ(bild.Quelle(), bqDatei);
        EXPECT_FALSE(bild.Empty());
        EXPECT_TRUE(LayoutModified);
        // Cleared so that the second case has to set the flag itself instead of inheriting it from
        // the first.
        LayoutModified = false;
    }
}

// The file name is kept in the record although nothing could be decoded; what stays empty is the
// picture, both in the dialog and in the accepted record.
TEST_F(BilderDlgTest, AFileThatIsNoPictureLeavesNoSourcePicture)
{
    const QString file = FDir.filePath(QStringLiteral("kaputt.png"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG kein Bild");
    // Closing flushes the bytes to disk before the dialog reads the file.
    f.close();
    TBild bild;
    Run(bild, true, [&](TDlgBilder *dlg) {
        dlg->SelectFile(file);
        EXPECT_EQ(dlg->OrgBitmap(), nullptr);
        EXPECT_EQ(dlg->OutBitmap(), nullptr);
        EXPECT_EQ(dlg->BmpRect(), TRect{});
    });
    EXPECT_EQ(bild.Datei(), QStringLiteral("kaputt.png"));
    EXPECT_TRUE(bild.Empty());
}

// Switching transparency on changes the size mode in one of the cases: ppFullSize becomes
// ppMaxSize, while ppOrgSize and ppFullWidth stay as they were.
TEST_F(BilderDlgTest, TransparencyOnFullSizeSwitchesToBestSize)
{
    const struct
    {
        TPicSize Before;
        TPicSize After;
    } cases[] = {{ppFullSize, ppMaxSize}, {ppOrgSize, ppOrgSize}, {ppFullWidth, ppFullWidth}};
    for (const auto &c : cases) {
        TBild bild;
        bild.SetPicSize(c.Before);
        Run(bild, true, [](TDlgBilder *dlg) { dlg->CBTransparent->click(); });
        EXPECT_TRUE(bild.Transparent());
        EXPECT_EQ(bild.PicSize(), c.After) << int(c.Before);
    }
}

// The sliders work in percent, the record on scales of 255 or 256. Saturation is centred on 256,
// so stored 512 shows as 100 and position 0 is stored as 256.
TEST_F(BilderDlgTest, SlidersStoreTheirConvertedValues)
{
    TBild bild;
    bild.SetSaettigung(512);
    bild.SetDeckungsgrad(255);
    Run(bild, true, [](TDlgBilder *dlg) {
        EXPECT_EQ(dlg->TBSaettigung->Position(), 100);
        dlg->TBSaettigung->SetPosition(0);
        dlg->TBDeckung->SetPosition(50);
        dlg->TBRot->SetPosition(33);
        dlg->TBHelligkeit->SetPosition(-50);
        dlg->TBKontrast->SetPosition(-1);
        EXPECT_EQ(dlg->LblDeckung->text(), QStringLiteral("50"));
    });
    EXPECT_EQ(bild.Saettigung(), 256);
    // Half of 255 is 127.5 and is stored as 127, so the fraction is cut, not rounded up.
    EXPECT_EQ(bild.Deckungsgrad(), 127);
    EXPECT_EQ(bild.AnteilRot(), 84);
    EXPECT_EQ(bild.Helligkeit(), -128);
    // One percent of 256 is 2.56; the expected -2 shows that negative values are cut towards zero
    // and not down to -3.
    EXPECT_EQ(bild.Kontrast(), -2);
}

// The way back to slider positions is rounded: 200 of 255 is 78.4 and shows as 78, and saturation
// 100 gives (100 - 256) / 256 = -60.9 %, shown as -61. Frame thickness is stored in tenths, so 25
// shows as 2.5.
TEST_F(BilderDlgTest, StoredValuesShowAsSliderPositions)
{
    TBild bild;
    bild.SetDeckungsgrad(200);
    bild.SetAnteilBlau(-100);
    bild.SetSaettigung(100);
    bild.SetRahmenDicke(25);
    Run(bild, false, [](TDlgBilder *dlg) {
        EXPECT_EQ(dlg->TBDeckung->Position(), 78);
        EXPECT_EQ(dlg->LblDeckung->text(), QStringLiteral("78"));
        EXPECT_EQ(dlg->TBBlau->Position(), -39);
        EXPECT_EQ(dlg->TBSaettigung->Position(), -61);
        EXPECT_DOUBLE_EQ(dlg->FIRahmenDicke->Value(), 2.5);
    });
    // Values the sliders cannot show exactly stay as stored when nothing is moved.
    Run(bild, true, [](TDlgBilder *) {});
    // Converting the shown 78 back would give 198, not 200. The values survive only if the dialog
    // leaves a field alone whose slider was not moved.
    EXPECT_EQ(bild.Deckungsgrad(), 200);
    EXPECT_EQ(bild.AnteilBlau(), -100);
    EXPECT_EQ(bild.Saettigung(), 100);
    EXPECT_FLOAT_EQ(bild.RahmenDicke(), 25.0f);
}

// Without a picture field the frame controls are disabled, yet the record's frame values are not
// dropped. The last case sets the disabled field from code, and 2.0 is still stored as 20.
TEST_F(BilderDlgTest, TheFrameIsOfferedOnlyForPictureFields)
{
    const struct
    {
        bool Feld;
        double Dicke;
        float Stored;
    } cases[] = {{true, 3.4, 34.0f}, {true, 0.0, 0.0f}, {true, 30.0, 300.0f}, {false, 2.0, 20.0f}};
    for (const auto &c : cases) {
        TBild bild;
        bild.SetRahmen(true);
        Run(
            bild, true,
            [&](TDlgBilder *dlg) {
                EXPECT_EQ(dlg->GBRahmen->Enabled(), c.Feld);
                EXPECT_EQ(dlg->RBMitRahmen->isEnabled(), c.Feld);
                EXPECT_EQ(dlg->FIRahmenDicke->isEnabled(), c.Feld);
                dlg->FIRahmenDicke->SetValue(c.Dicke);
            },
            c.Feld);
        EXPECT_FLOAT_EQ(bild.RahmenDicke(), c.Stored) << c.Dicke;
        EXPECT_TRUE(bild.Rahmen());
    }
}

// The neutral values are 256 for saturation and 0 for the others, with greyscale off. Every field
// starts away from its neutral value, so one that the button missed would show up.
TEST_F(BilderDlgTest, OriginalValuesResetTheColourCorrections)
{
    TBild bild;
    bild.SetSaettigung(40);
    bild.SetHelligkeit(99);
    bild.SetKontrast(-77);
    bild.SetAnteilRot(10);
    bild.SetAnteilGruen(-200);
    bild.SetAnteilBlau(256);
    bild.SetGraustufen(true);
    Run(bild, true, [](TDlgBilder *dlg) { dlg->BtnOriginalwerte->click(); });
    EXPECT_EQ(bild.Saettigung(), 256);
    EXPECT_EQ(bild.Helligkeit(), 0);
    EXPECT_EQ(bild.Kontrast(), 0);
    EXPECT_EQ(bild.AnteilRot(), 0);
    EXPECT_EQ(bild.AnteilGruen(), 0);
    EXPECT_EQ(bild.AnteilBlau(), 0);
    EXPECT_FALSE(bild.Graustufen());
}

// The zoom of both picture pages is a stepper of its own, 1 to 10 and 1 to 4, shown as "%d x",
// and back at 1 on every opening; the serial-print page's two numbers are spin fields from 1.
TEST_F(BilderDlgTest, ZoomSteppersSizeThePicturesAndStartAtOneOnEveryOpening)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("zoom.png"), 40, 20));
    // The first opening leaves the steppers one below their maximum, at 9 and 3, so the second one
    // proves that they are set back to 1.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Run(bild, false, [](TDlgBilder *dlg) {
            dlg->show();
            for (const char *name : {"NUAusFeld", "NUDateiVerz"}) {
                // Looked up by object name below the serial-print page, so renaming or moving the
                // control makes this check fail.
                auto *number = dlg->TSSerDru->findChild<TNumUpDown *>(QLatin1String(name));
                EXPECT_NE(number, nullptr) << name;
                if (!number)
                    continue;
                EXPECT_EQ(number->Min(), 1) << name;
                EXPECT_EQ(number->Value(), 1) << name;
                EXPECT_FALSE(number->Thousands()) << name;
            }
            const struct
            {
                const char *Name;
                TDlgBilder::TBildPage Page;
                int Max;
                QLabel *Shown;
                QWidget *Box;
            } steppers[] = {{"UDOrgZoom", TDlgBilder::bpOriginal, 10, dlg->LblOrgZoom, dlg->PBOriginal},
                            {"UDTransZoom", TDlgBilder::bpTransparent, 4, dlg->LblTransZoom, dlg->PBTransparent}};
            for (const auto &z : steppers) {
                SCOPED_TRACE(z.Name);
                dlg->PCBild->setCurrentIndex(z.Page);
                // Lets the newly chosen page be laid out, so that the width taken below is that of
                // the visible box.
                QApplication::processEvents();
                auto *zoom = dlg->findChild<TMyUpDown *>(QLatin1String(z.Name));
                EXPECT_NE(zoom, nullptr);
                if (!zoom)
                    continue;
                // On its own: no buddy edit, not the buttons of a number field.
                EXPECT_EQ(zoom->Associate(), nullptr);
                EXPECT_EQ(qobject_cast<TNumUpDown *>(zoom->parentWidget()), nullptr);
                EXPECT_EQ(std::make_pair(zoom->Min(), zoom->Max()), std::make_pair(1, z.Max));
                EXPECT_EQ(zoom->Position(), 1);
                EXPECT_EQ(z.Shown->text(), QStringLiteral("1 x"));
                const int before = z.Box->width();
                // Two clicks more than the range needs: from 1, twelve clicks would lead to 13,
                // and the stepper has to stop at 10.
                for (int i = 0; i < z.Max + 2; ++i)
                    QTest::mouseClick(zoom->BtnUp(), Qt::LeftButton);
                EXPECT_EQ(zoom->Position(), z.Max);
                EXPECT_EQ(z.Shown->text(), QStringLiteral("%1 x").arg(z.Max));
                // The transparent box follows the picture exactly, 40 pixels times the zoom plus
                // 4, which is 164 at zoom 4. The original's box is only required to be more than
                // Max - 1 times its width at zoom 1.
                if (z.Page == TDlgBilder::bpTransparent)
                    EXPECT_EQ(z.Box->width(), 40 * z.Max + 4);
                else
                    EXPECT_GT(z.Box->width(), before * (z.Max - 1));
                QTest::mouseClick(zoom->BtnDown(), Qt::LeftButton);
                EXPECT_EQ(z.Shown->text(), QStringLiteral("%1 x").arg(z.Max - 1));
            }
        });
    }
}

// The cut-out is given in picture pixels but dragged in widget pixels. In a 40 x 20 picture the
// far corner may reach 45 and 25, 5 beyond the edge, while the near corner stops at 1 and not at
// 0.
TEST_F(BilderDlgTest, CutOutDragsStopBeyondTheEdgesAndAtPixelOne)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("schnitt.png"), 40, 20));
    bild.SetPicFull(false);
    bild.SetPicPart(TRect{10, 5, 30, 15});
    Run(bild, true, [](TDlgBilder *dlg) {
        dlg->show();
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpOriginal);
        QApplication::processEvents();
        // Painted before the geometry is read, so that PicRect and PicFrame describe the box as it
        // is now shown.
        dlg->PBOriginal->repaint();
        ASSERT_GT(dlg->PicRect().Width(), 0);
        QWidget *box = dlg->PBOriginal;
        auto drag = [&](QPoint From, QPoint To) {
            SendMouse(box, QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
            SendMouse(box, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
            SendMouse(box, QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
            box->repaint();
        };
        const TRect f = dlg->PicFrame();
        const TRect p = dlg->PicRect();
        // Bottom-right corner far out: right and bottom stop 5 pixels beyond the picture.
        drag(QPoint(f.Right, f.Bottom), QPoint(p.Right + p.Width(), p.Bottom + p.Height()));
        // The frame's corner has moved with the previous drag, so the start point is read again
        // each time; the target stays fixed. Repeating the drag shows that the limit holds and
        // does not creep further out.
        drag(QPoint(dlg->PicFrame().Right, dlg->PicFrame().Bottom),
             QPoint(p.Right + p.Width(), p.Bottom + p.Height()));
        drag(QPoint(dlg->PicFrame().Right, dlg->PicFrame().Bottom),
             QPoint(p.Right + p.Width(), p.Bottom + p.Height()));
        EXPECT_EQ(dlg->BmpRect().Right, 45);
        EXPECT_EQ(dlg->BmpRect().Bottom, 25);
        // Top-left corner far out: never above or left of pixel 1.
        drag(QPoint(dlg->PicFrame().Left, dlg->PicFrame().Top),
             QPoint(p.Left - p.Width(), p.Top - p.Height()));
        EXPECT_EQ(dlg->BmpRect().Left, 1);
        EXPECT_EQ(dlg->BmpRect().Top, 1);
    });
    // The accepted record keeps the part that lies outside the picture; it is not clipped to 40 x
    // 20.
    EXPECT_EQ(bild.PicPart(), (TRect{1, 1, 45, 25}));
    EXPECT_FALSE(bild.PicFull());
}

TEST_F(BilderDlgTest, TheCutOutFrameShowsOnAnyPictureAndIsGrabbedWhereDrawn)
{
    // How far apart two colours are, summed over the channels.
    auto apart = [](QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B)) + std::abs(qBlue(A) - qBlue(B));
    };
    // Red, white and black grounds: a frame drawn in one fixed colour could vanish on one of them.
    for (const ARGB ground : {0xFFFF0000u, 0xFFFFFFFFu, 0xFF000000u}) {
        SCOPED_TRACE(QString::number(ground, 16).toStdString());
        TBild bild;
        bild.LoadFile(Picture(QStringLiteral("rahmen-%1.png").arg(ground, 0, 16), 40, 20, ground, ground));
        bild.SetPicFull(false);
        bild.SetPicPart(TRect{10, 5, 30, 15});
        Run(bild, false, [&](TDlgBilder *dlg) {
            dlg->show();
            dlg->PCBild->setCurrentIndex(TDlgBilder::bpOriginal);
            QApplication::processEvents();
            QWidget *box = dlg->PBOriginal;
            // The row where the frame's top edge shows, searched upwards from the cut-out's middle;
            // -1 when nothing there stands apart from the picture.
            auto shownTop = [&](int X) {
                box->repaint();
                const QImage shown = box->grab().toImage();
                const TRect f = dlg->PicFrame();
                const QRgb inside = shown.pixel(X, (f.Top + f.Bottom) / 2);
                EXPECT_TRUE(Near(inside, ground)) << std::hex << inside;
                // The search goes 3 rows beyond the reported top edge, so a slightly misplaced
                // frame is still found and then judged by the distance check. A total difference
                // of 255 is, for example, that of pure red and black.
                for (int y = (f.Top + f.Bottom) / 2; y >= f.Top - 3; --y)
                    if (apart(shown.pixel(X, y), inside) >= 255)
                        return y;
                return -1;
            };
            // Twice: the frame is found and dragged down where it shows, then again where it went.
            for (int round = 0; round < 2; ++round) {
                const TRect before = dlg->BmpRect();
                // The middle of the edge is used to stay clear of the corners, where a drag would
                // move two sides at once.
                const int x = (dlg->PicFrame().Left + dlg->PicFrame().Right) / 2;
                const int y = shownTop(x);
                ASSERT_GE(y, 0) << "round " << round;
                EXPECT_LE(std::abs(y - dlg->PicFrame().Top), 1) << "round " << round;
                // A move with no button held only hovers; the vertical resize cursor shows that
                // the dialog recognises the edge exactly where it is drawn.
                SendMouse(box, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::NoButton);
                EXPECT_EQ(box->cursor().shape(), Qt::SizeVerCursor) << "round " << round;
                SendMouse(box, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
                SendMouse(box, QEvent::MouseMove, QPoint(x, y + 20), Qt::NoButton, Qt::LeftButton);
                SendMouse(box, QEvent::MouseButtonRelease, QPoint(x, y + 20), Qt::LeftButton, Qt::NoButton);
                // Only the top edge may follow the 20 pixels of mouse travel. The amount in
                // picture pixels depends on the display scale, so just the direction is checked.
                EXPECT_GT(dlg->BmpRect().Top, before.Top) << "round " << round;
                EXPECT_EQ(dlg->BmpRect().Bottom, before.Bottom) << "round " << round;
                EXPECT_EQ(dlg->BmpRect().Left, before.Left) << "round " << round;
            }
        });
    }
}

TEST_F(BilderDlgTest, ACutOutWithoutAreaIsTheWholePicture)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("klick.png"), 40, 20));
    bild.SetPicFull(false);
    bild.SetPicPart(TRect{10, 5, 30, 15});
    Run(bild, true, [](TDlgBilder *dlg) {
        dlg->show();
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpOriginal);
        QApplication::processEvents();
        dlg->PBOriginal->repaint();
        // The cut-out from 10 to 30 is 20 wide, which proves it was in force before the click
        // removes it.
        ASSERT_EQ(dlg->OutBitmap()->GetWidth(), 20u);
        const TRect p = dlg->PicRect();
        const QPoint at((p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2);
        // A right click without a drag.
        SendMouse(dlg->PBOriginal, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        // Press and release at the same point span no area. The output goes back to the full 40 x
        // 20, and the record gets an empty rectangle instead of a cut-out of size zero.
        SendMouse(dlg->PBOriginal, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        ASSERT_NE(dlg->OutBitmap(), nullptr);
        EXPECT_EQ(dlg->OutBitmap()->GetWidth(), 40u);
        EXPECT_EQ(dlg->OutBitmap()->GetHeight(), 20u);
    });
    EXPECT_EQ(bild.PicPart(), TRect{});
}

// Compares the serialised record, so a change to any field that is written would be noticed, not
// just to those touched here. The layout must not be marked as modified either.
TEST_F(BilderDlgTest, DiscardingAfterANewPictureLeavesTheRecordAlone)
{
    TBildInfo bild;
    bild.LoadFile(Picture(QStringLiteral("alt.png"), 12, 12, 0xFF00FF00, 0xFF00FF00));
    bild.SetPfad(QString());
    bild.SetDatei(QStringLiteral("alt.png"));
    const QByteArray before = Record(bild);
    const QString neu = Picture(QStringLiteral("neu.png"));
    EXPECT_FALSE(Run(bild, false, [&](TDlgBilder *dlg) {
        dlg->SelectFile(neu);
        dlg->TBSaettigung->SetPosition(40);
        dlg->CBTransparent->click();
        // The effect's enum value serves directly as the combo box index, so the entries have to
        // stay in the order of the enum.
        dlg->CBEffekt->setCurrentIndex(beMosaik);
    }));
    EXPECT_EQ(Record(bild), before);
    EXPECT_FALSE(LayoutModified);
}

// The first filter joins the patterns of the picture classes; the individual formats have entries
// of their own with a description and their pattern.
TEST_F(BilderDlgTest, TheFileButtonOffersTheRegisteredPictureClasses)
{
    const QStringList filters = BilderDlgFileFilters();
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.front().startsWith(QStringLiteral("Alle Dateien (")));
    for (const char *pattern : {"*.jpg", "*.png", "*.bmp", "*.gif", "*.qpk"})
        EXPECT_TRUE(filters.front().contains(QString::fromUtf8(pattern))) << pattern;
    EXPECT_TRUE(filters.contains(QStringLiteral("Graphics Interchange Format (*.gif)")));
    EXPECT_TRUE(filters.contains(QStringLiteral("Zovan's Grafik Format (*.qpk)")));
}

// Files of the registered classes show in the preview and become the picture, chosen twice in
// one dialog and again in a second one.
TEST_F(BilderDlgTest, QpkAndGifFilesShowInThePreviewAndBecomeThePicture)
{
    auto picture = std::make_unique<TGPBitmap>(40, 20, PixelFormat32bppARGB);
    for (INT y = 0; y < 20; ++y)
        for (INT x = 0; x < 40; ++x)
            picture->SetPixel(x, y, x < 20 ? 0xFFFF0000 : 0xFF0000FF);
    const QString qpkFile = FDir.filePath(QStringLiteral("karte.qpk"));
    const QString gifFile = FDir.filePath(QStringLiteral("karte.gif"));
    {
        // Both files are written through the program's own image classes, so the test covers
        // saving as well as loading.
        TQPKImage qpk;
        qpk.Assign(picture.get());
        qpk.SaveToFile(qpkFile);
        TGifImage gif;
        gif.Assign(picture.get());
        gif.SaveToFile(gifFile);
    }
    const auto shows = [](TDlgBilder *dlg, const QString &File) {
        dlg->SelectFile(File);
        // Leaves just this lambda when it fails, which avoids using a null bitmap below while the
        // dialog can still be closed.
        ASSERT_NE(dlg->OrgBitmap(), nullptr) << File.toStdString();
        EXPECT_EQ(dlg->BmpRect(), (TRect{0, 0, 40, 20}));
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpVorschau);
        const QImage shown = dlg->PBVorschau->grab().toImage();
        const QRect r = Fitted(QSize(40, 20), dlg->PBVorschau->size());
        // Samples at a quarter and three quarters of the fitted width, well away from the colour
        // border in the middle where scaling may blend red and blue.
        const QPoint red(r.left() + r.width() / 4, r.center().y());
        const QPoint blue(r.left() + 3 * r.width() / 4, r.center().y());
        EXPECT_TRUE(Near(shown.pixel(red), 0xFFFF0000)) << std::hex << shown.pixel(red);
        EXPECT_TRUE(Near(shown.pixel(blue), 0xFF0000FF)) << std::hex << shown.pixel(blue);
    };
    for (const QString &last : {qpkFile, gifFile}) {
        SCOPED_TRACE(last.toStdString());
        TBild bild;
        EXPECT_TRUE(Run(bild, true, [&](TDlgBilder *dlg) {
            dlg->show();
            // The other format is chosen first, so the accepted picture must come from the second
            // choice, and both orders get tested.
            shows(dlg, last == qpkFile ? gifFile : qpkFile);
            shows(dlg, last);
        }));
        EXPECT_EQ(bild.Datei(), QFileInfo(last).fileName());
        ASSERT_FALSE(bild.Empty());
        auto kept = bild.MemBild()->CreateBitmap();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->GetWidth(), 40u);
        ARGB left = 0, right = 0;
        // Column 5 lies in the red half and column 35 in the blue one, so a mirrored or shifted
        // picture would fail.
        kept->GetPixel(5, 10, left);
        kept->GetPixel(35, 10, right);
        EXPECT_TRUE(Near(left, 0xFFFF0000)) << std::hex << left;
        EXPECT_TRUE(Near(right, 0xFF0000FF)) << std::hex << right;
    }
}

TEST_F(BilderDlgTest, TheGalleryPageWithoutAPictureLeavesNone)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("da.png")));
    ASSERT_FALSE(bild.Empty());
    QString notice;
    Run(bild, true, [&notice](TDlgBilder *dlg) {
        // The gallery asks first whether to go online; declined, nothing changes.
        CloseNextMessage(&notice);
        dlg->GalleryClick();
        EXPECT_FALSE(notice.isEmpty());
        EXPECT_TRUE(dlg->Thema().isEmpty());
        // Moving to this page already drops the loaded picture. Accepting then stores the page's
        // source kind with no picture, instead of keeping the old file.
        dlg->PCQuelle->setCurrentWidget(dlg->TSXRM);
        EXPECT_EQ(dlg->OrgBitmap(), nullptr);
    });
    EXPECT_EQ(bild.Quelle(), bqXRM);
    EXPECT_TRUE(bild.Empty());
}

TEST_F(BilderDlgTest, AClipboardBitmapBecomesThePicture)
{
    TBild bild;
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(0xFF3366CC);
    // One corner differs from the rest, so the pixel checks at the end also show that the image is
    // neither flipped nor replaced by a plain fill.
    image.setPixel(0, 0, 0xFFFFFF00);
    Run(bild, true, [&](TDlgBilder *dlg) {
        EXPECT_FALSE(dlg->BtnBQZwAblage->isEnabled());
        QGuiApplication::clipboard()->setImage(image);
        // Gives the clipboard's change notice a chance to reach the dialog, which then enables or
        // disables the button while it is open.
        QApplication::processEvents();
        EXPECT_TRUE(dlg->BtnBQZwAblage->isEnabled());
        dlg->PasteClick();
        EXPECT_EQ(dlg->Datei(), QStringLiteral("(über Zwischenablage)"));
        EXPECT_TRUE(dlg->BmpInMemory());
        EXPECT_EQ(dlg->PCBild->currentIndex(), int(TDlgBilder::bpOriginal));
        EXPECT_TRUE(dlg->RBKomplett->isChecked());
        // Emptied before the dialog is accepted: the pasted picture has to live on in the dialog's
        // own memory, since the clipboard can no longer supply it.
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();
        EXPECT_FALSE(dlg->BtnBQZwAblage->isEnabled());
    });
    EXPECT_EQ(bild.Datei(), QStringLiteral("(über Zwischenablage)"));
    EXPECT_TRUE(bild.Pfad().isEmpty());
    std::unique_ptr<TGPBitmap> stored = bild.GetOrgImage();
    ASSERT_NE(stored, nullptr);
    ARGB c = 0;
    stored->GetPixel(0, 0, c);
    // Compared exactly, without a tolerance: the bitmap is expected to be stored without loss.
    EXPECT_EQ(c, 0xFFFFFF00u);
    stored->GetPixel(5, 3, c);
    EXPECT_EQ(c, 0xFF3366CCu);
}

// Relies on the scanner object from SetUp, whose library cannot be loaded; the button is then off
// and its menu has no entries.
TEST_F(BilderDlgTest, WithoutAScannerLibraryTheScannerButtonIsOff)
{
    TBild bild;
    Run(bild, false, [](TDlgBilder *dlg) {
        EXPECT_FALSE(dlg->BtnBQScanner->isEnabled());
        EXPECT_TRUE(dlg->ScannerMenu->actions().isEmpty());
    });
}

// F1 asks for the dialog's topic as its "Hilfe" button does: on the tabs of the source and the
// picture pages and on the button itself, at a second opening too.
TEST_F(BilderDlgTest, F1AsksForTheDialogsTopicAsItsHelpButtonDoes)
{
    THelpRecorder help({136});
    TBild bild;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        help.Clear();
        Run(bild, false, [](TDlgBilder *dlg) {
            dlg->show();
            for (QWidget *w :
                 {static_cast<QWidget *>(dlg->PCQuelle->tabBar()),
                  static_cast<QWidget *>(dlg->PCBild->tabBar()), static_cast<QWidget *>(dlg->BtnHilfe)})
                QTest::keyClick(w, Qt::Key_F1);
            dlg->BtnHilfe->click();
        });
        // Three F1 presses and one click make four requests, all for topic 136. The recorder is
        // cleared per opening, so requests from the first do not count in the second.
        EXPECT_EQ(help.Shown(), std::vector<int>(4, 136));
    }
}

TEST_F(BilderDlgTest, TheKeyColourIsTransparentInBothPreviews)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("key.png"), 40, 20, 0xFFFF0000, 0xFF0000FF));
    bild.SetTransparent(true);
    bild.SetTransAuto(false);
    // Close to the picture's red but not equal: each channel is off by 5, within the threshold of
    // 10. Blue is far outside it, so the left half turns transparent and the right half stays.
    bild.SetTransColor(0xFFFA0505);
    bild.SetTransSchwelle(10);
    bild.SetPicSize(ppMaxSize);
    Run(bild, false, [](TDlgBilder *dlg) {
        dlg->show();
        for (int page : {TDlgBilder::bpVorschau, TDlgBilder::bpTransparent}) {
            dlg->PCBild->setCurrentIndex(page);
            QWidget *box = page == TDlgBilder::bpVorschau ? static_cast<QWidget *>(dlg->PBVorschau)
                                                          : static_cast<QWidget *>(dlg->PBTransparent);
            const QImage shown = box->grab().toImage();
            const QRect r = Fitted(QSize(40, 20), box->size());
            const QPoint red(r.left() + r.width() / 4, r.center().y());
            const QPoint blue(r.left() + 3 * r.width() / 4, r.center().y());
            // The checker pattern stands for transparency, and either of its two greys may lie
            // under the sampled point.
            EXPECT_TRUE(IsChecker(shown.pixel(red))) << page << " " << std::hex << shown.pixel(red);
            EXPECT_TRUE(Near(shown.pixel(blue), 0xFF0000FF)) << page << " " << std::hex << shown.pixel(blue);
        }
        Screenshot(dlg, QStringLiteral("bilderdlg-transparent.png"));
    });
}

// The stored effect is drawn on the effects page, while the colour page shows the picture without
// it, so colour corrections can be judged on their own.
TEST_F(BilderDlgTest, TheEffectShowsOnItsPageButNotOnTheColourPage)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("effekt.png"), 40, 20, 0xFF0000FF, 0xFF0000FF));
    bild.SetBildEffekt(beSepiaMono);
    bild.SetEffektStaerke(100);
    Run(bild, false, [](TDlgBilder *dlg) {
        dlg->show();
        auto centre = [](QWidget *Box) {
            const QImage shown = Box->grab().toImage();
            return shown.pixel(Fitted(QSize(40, 20), Box->size()).center());
        };
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpEffekte);
        const QRgb withEffect = centre(dlg->PBEffekt);
        // A wide tolerance used in reverse: at least one channel must be more than 40 away from
        // blue, so a faint change would not pass as the effect.
        EXPECT_FALSE(Near(withEffect, 0xFF0000FF, 40)) << std::hex << withEffect;
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpFarbe);
        const QRgb without = centre(dlg->PBFarbe);
        EXPECT_TRUE(Near(without, 0xFF0000FF)) << std::hex << without;
    });
}

TEST_F(BilderDlgTest, PickingTakesTheColourUnderTheMouse)
{
    TBild bild;
    bild.LoadFile(Picture(QStringLiteral("pick.png"), 40, 20, 0xFF20C040, 0xFF0000FF));
    bild.SetTransparent(true);
    bild.SetTransAuto(false);
    // Starts as black, which does not occur in the picture, so the green found later can only come
    // from picking.
    bild.SetTransColor(0xFF000000);
    Run(bild, true, [](TDlgBilder *dlg) {
        dlg->show();
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpTransparent);
        dlg->BtnPipette->click();
        ASSERT_TRUE(dlg->Picking());
        QWidget *box = dlg->PBTransparent;
        const QRect r = Fitted(QSize(40, 20), box->size());
        const QPoint green(r.left() + r.width() / 4, r.center().y());
        // Hovering alone already updates the colour field; the press that follows ends picking and
        // leaves the colour in place.
        SendMouse(box, QEvent::MouseMove, green, Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(Near(dlg->CBTransFarbe->GPColor(), 0xFF20C040))
            << std::hex << dlg->CBTransFarbe->GPColor();
        Screenshot(dlg, QStringLiteral("bilderdlg-pipette.png"));
        SendMouse(box, QEvent::MouseButtonPress, green, Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(dlg->Picking());
    });
    EXPECT_TRUE(Near(bild.TransColor(), 0xFF20C040));
    // Near ignores alpha, so full opacity of the picked colour is checked here.
    EXPECT_EQ(bild.TransColor() >> 24, 0xFFu);
}

// Makes pictures for a person to look at and checks nothing itself; it is skipped unless
// ZV_SCREENSHOT_DIR is set.
TEST_F(BilderDlgTest, ScreenshotOfAPhotoWithItsCutOut)
{
    if (qEnvironmentVariableIsEmpty("ZV_SCREENSHOT_DIR"))
        GTEST_SKIP() << "screenshots only under a display";
    // A small "photo": a sky, a sun and a meadow.
    const QString file = FDir.filePath(QStringLiteral("foto.png"));
    QImage photo(320, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            QRgb c = y < 130 ? qRgb(90 + y / 2, 150 + y / 3, 235) : qRgb(40 + x / 8, 150 - (y - 130), 50);
            // A disc of radius 30 around (240, 50), since 900 is 30 squared. It lies wholly within
            // the cut-out from (150, 10) to (300, 120).
            if ((x - 240) * (x - 240) + (y - 50) * (y - 50) < 900)
                c = qRgb(255, 220, 60);
            photo.setPixel(x, y, c);
        }
    photo.save(file);
    TBild bild;
    bild.LoadFile(file);
    bild.SetPicFull(false);
    bild.SetPicPart(TRect{150, 10, 300, 120});
    Run(bild, false, [](TDlgBilder *dlg) {
        dlg->show();
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpOriginal);
        QApplication::processEvents();
        Screenshot(dlg, QStringLiteral("bilderdlg-ausschnitt.png"));
        dlg->PCBild->setCurrentIndex(TDlgBilder::bpVorschau);
        QApplication::processEvents();
        Screenshot(dlg, QStringLiteral("bilderdlg-vorschau.png"));
    });
}

} // namespace

int main(int argc, char **argv)
{
    // The returned value becomes the exit status of the process, so a failed run has to come back
    // from here as non-zero.
    return RunPictureDialogTests(argc, argv);
}
