/*
 * Drives a texture picker, a combo box with swatches beside an add button, the way a user would:
 * by keys, clicks and the file dialog that the button opens. Every test starts with a library of
 * three one-coloured tiles in a temporary folder and a visible box whose callbacks count changes
 * and clicks. Modal windows block the code that opens them, so a polling timer is armed before the
 * click and answers the window from inside its event loop. The last tests paint an entry and the
 * closed list and read single pixels back.
 */
#include "GPMusterBox.h"

#include "Exceptions.h"
#include "GPTextureStuff.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "../GdiPStuffTestSupport.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

// Encodes a 4 x 4 tile of one colour as PNG in memory, so the tests need no picture files of their
// own.
QByteArray TileBytes(ARGB color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(color));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Creates missing parent folders first, which the subfolder case relies on. A failed ASSERT leaves
// just this helper: the test is marked as failed, but its caller carries on.
void WriteFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs Action on the next modal window; the watch ends with Owner, so an unused one never
// reaches a later test.
void WhenModal(QObject *Owner, std::function<void(QWidget *)> Action)
{
    // Being a child of Owner, the timer is deleted along with it, even if no window ever appeared.
    auto *poll = new QTimer(Owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, Action] {
        QWidget *modal = QApplication::activeModalWidget();
        // Without a visible modal window the timer keeps running and looks again 5 ms later.
        if (!modal || !modal->isVisible())
            return;
        // Stopped before Action runs, because Action may itself lead to another event loop in
        // which the timer would fire a second time. Deletion is deferred since this code runs
        // inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        Action(modal);
    });
    poll->start();
}

class MusterBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Shared.isValid() && User.isValid() && Elsewhere.isValid());
        // The texture module is set up before the library is loaded into it, and TearDown closes
        // it after the box is gone.
        InitGPTextureStuff();
        WriteFile(Shared.path() + QStringLiteral("/Blau.png"), TileBytes(Blue));
        WriteFile(Shared.path() + QStringLiteral("/rot.png"), TileBytes(Red));
        WriteFile(Shared.path() + QStringLiteral("/Grün.png"), TileBytes(Green));
        LoadTextureLibrary(Shared.path(), TileSuffixes());
        Box = std::make_unique<TGPMusterBox>();
        // The callbacks capture the fixture, which outlives the box: TearDown destroys the box
        // while these counters still exist.
        Box->OnChange = [this](TGPMusterBox *box) {
            ++Changes;
            Picked = box->Texture();
        };
        Box->OnBtnClick = [this](TGPMusterBox *) { ++Clicks; };
        Box->show();
    }
    void TearDown() override
    {
        // The box goes first, since it works with textures of the library that the next call
        // closes.
        Box.reset();
        DoneGPTextureStuff();
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < Box->ComboBox()->count(); ++i)
            captions << Box->ComboBox()->itemText(i);
        return captions;
    }
    void Key(Qt::Key key) { QTest::keyClick(Box->ComboBox(), key); }
    // Presses the add button; Chosen picks the file in the dialog (empty: cancel).
    void AddThroughButton(const QString &Chosen)
    {
        // Armed before the click, because mouseClick does not return until the dialog has been
        // answered.
        WhenModal(Box.get(), [this, Chosen](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // The captions are copied while the dialog is open; the tests read them after it has
            // gone.
            DialogTitle = dialog->windowTitle();
            AcceptText = dialog->labelText(QFileDialog::Accept);
            RejectText = dialog->labelText(QFileDialog::Reject);
            if (Chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(Chosen);
            // QFileDialog declares accept as protected. Through the QDialog base it is public, and
            // as a virtual call it still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(Box->ImgButton(), Qt::LeftButton);
    }

    // Three separate folders: Shared holds the library, User the user's own textures, and
    // Elsewhere stands for any place outside both. They are removed with the fixture.
    QTemporaryDir Shared, User, Elsewhere;
    std::unique_ptr<TGPMusterBox> Box;
    int Changes = 0;
    int Clicks = 0;
    TGPTexture *Picked = nullptr;
    QString DialogTitle, AcceptText, RejectText;
};

TEST_F(MusterBoxTest, KeepsItsHeightAndMinimumWidth)
{
    // A new box is 241 x 33 with the image button's own width of 125.
    EXPECT_EQ(Box->size(), QSize(241, 33));
    EXPECT_EQ(Box->BtnWidth(), 125);
    // The margins and the gap are 4 pixels: 4 + 104 + 4 puts the button at 112, and 112 + 125 + 4
    // makes 241.
    EXPECT_EQ(Box->ImgButton()->geometry(), QRect(112, 4, 125, 25));
    EXPECT_EQ(Box->ComboBox()->geometry(), QRect(4, 4, 104, 25));

    Box->resize(100, 80);
    // The asked height of 80 falls back to 33 and the width of 100 is raised to 162. That is the
    // button's 125, three times 4 pixels of spacing and 25 left for the list.
    EXPECT_EQ(Box->size(), QSize(162, 33));

    Box->resize(370, 33);
    Box->SetBtnWidth(85);
    EXPECT_EQ(Box->BtnWidth(), 85);
    // The button keeps to the right edge: 370 - 4 - 85 = 281. The list takes the rest: 281 - 4 - 4
    // = 273.
    EXPECT_EQ(Box->ImgButton()->geometry(), QRect(281, 4, 85, 25));
    EXPECT_EQ(Box->ComboBox()->geometry(), QRect(4, 4, 273, 25));
    EXPECT_EQ(Box->ImgButton()->text(), QStringLiteral("Hinzufügen ..."));
}

TEST_F(MusterBoxTest, EmptyListAnswersNothingChosen)
{
    EXPECT_EQ(Box->Text(), QString());
    // No choice is answered with the NoTexture() object, the value callers have to compare with.
    EXPECT_EQ(Box->Texture(), NoTexture());
}

TEST_F(MusterBoxTest, ReloadShowsTheLibraryInNameOrder)
{
    Box->Reload();
    EXPECT_EQ(Captions(),
              (QStringList{QStringLiteral("Blau"), QStringLiteral("Grün"), QStringLiteral("rot")}));
    EXPECT_EQ(Box->Text(), QStringLiteral("Blau"));
    EXPECT_EQ(Box->Texture(), TextureLibrary()->FindTexture(QStringLiteral("Blau")));
    EXPECT_EQ(Changes, 0);
}

TEST_F(MusterBoxTest, SettersSelectWithoutNotifying)
{
    Box->Reload();
    // The name is found without regard to case, and Text answers with the entry's own spelling.
    Box->SetText(QStringLiteral("ROT"));
    EXPECT_EQ(Box->Text(), QStringLiteral("rot"));
    EXPECT_EQ(Box->ItemIndex(), 2);

    // An unknown name leaves the selection alone, as NoTexture() and the index -1 do further down.
    Box->SetText(QStringLiteral("Gelb"));
    EXPECT_EQ(Box->Text(), QStringLiteral("rot"));
    EXPECT_EQ(Box->ItemIndex(), 2);

    TGPTexture *gruen = TextureLibrary()->FindTexture(QStringLiteral("Grün"));
    Box->SetTexture(gruen);
    EXPECT_EQ(Box->Texture(), gruen);
    EXPECT_EQ(Box->ItemIndex(), 1);
    Box->SetTexture(NoTexture());
    EXPECT_EQ(Box->Texture(), gruen);

    Box->SetItemIndex(-1);
    EXPECT_EQ(Box->ItemIndex(), 1);
    Box->SetItemIndex(0);
    EXPECT_EQ(Box->Text(), QStringLiteral("Blau"));
    EXPECT_EQ(Changes, 0);
}

TEST_F(MusterBoxTest, OnlyAPickOfAnotherEntryNotifies)
{
    Box->Reload();
    Box->SetItemIndex(1);
    // Reload shows the first entry but keeps the index the box last took.
    Box->Reload();
    EXPECT_EQ(Box->Text(), QStringLiteral("Blau"));
    EXPECT_EQ(Box->ItemIndex(), 1);

    // The shown entry moves from 0 to 1, which is the index the box still remembers, so this
    // counts as no change.
    Key(Qt::Key_Down);
    EXPECT_EQ(Box->Text(), QStringLiteral("Grün"));
    EXPECT_EQ(Changes, 0);

    // Index 2 differs from the remembered 1, so now the box notifies and remembers 2. That is why
    // the step back to 1 below notifies as well.
    Key(Qt::Key_Down);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Picked, TextureLibrary()->FindTexture(QStringLiteral("rot")));
    EXPECT_EQ(Box->ItemIndex(), 2);

    Key(Qt::Key_Up);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Picked, TextureLibrary()->FindTexture(QStringLiteral("Grün")));
}

TEST_F(MusterBoxTest, LoadAndAddBitmapInsertsSortedAndNotifies)
{
    Box->Reload();
    WriteFile(User.path() + QStringLiteral("/Gelb.png"), TileBytes(0xFFFFFF00));
    // Unlike the setters this one notifies. "Gelb" sorts between "Blau" and "Grün" and so takes
    // index 1.
    Box->LoadAndAddBitmap(User.path() + QStringLiteral("/Gelb.png"));
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Blau"), QStringLiteral("Gelb"), QStringLiteral("Grün"),
                                       QStringLiteral("rot")}));
    EXPECT_EQ(Box->ItemIndex(), 1);
    EXPECT_EQ(Box->Text(), QStringLiteral("Gelb"));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Picked, TextureLibrary()->FindTexture(QStringLiteral("gelb")));

    // A missing file throws, and neither the list nor the change count moves.
    EXPECT_THROW(Box->LoadAndAddBitmap(User.path() + QStringLiteral("/fehlt.png")), EFOpenError);
    EXPECT_EQ(Box->ComboBox()->count(), 4);
    EXPECT_EQ(Changes, 1);
}

TEST_F(MusterBoxTest, ButtonWithoutFolderOrAutoLoadOnlyReportsTheClick)
{
    bool dialogShown = false;
    // Closes a dialog that should not have opened; otherwise the click would block the test
    // instead of failing it.
    WhenModal(Box.get(), [&](QWidget *modal) {
        dialogShown = true;
        modal->close();
    });
    // The first click has a folder but no automatic loading, the second has automatic loading but
    // no folder. Either lack keeps the dialog away, while both clicks are reported.
    Box->SetAutoLoad(false);
    Box->SetPath(User.path() + u'/');
    QTest::mouseClick(Box->ImgButton(), Qt::LeftButton);
    Box->SetAutoLoad(true);
    Box->SetPath(QString());
    QTest::mouseClick(Box->ImgButton(), Qt::LeftButton);
    // Leaves time for several 5 ms polls, so a dialog that opened late would still be noticed.
    QTest::qWait(30);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(MusterBoxTest, UserTextureIsCopiedIntoTheUserFolder)
{
    Box->SetAutoLoad(true);
    // This subfolder has not been created by the test, yet the copied file must be found in it
    // afterwards.
    const QString userFolder = User.path() + QStringLiteral("/Füllmuster/");
    Box->SetPath(userFolder);
    Box->Reload();
    WriteFile(Elsewhere.path() + QStringLiteral("/Sand.png"), TileBytes(0xFFC2B280));

    AddThroughButton(Elsewhere.path() + QStringLiteral("/Sand.png"));
    EXPECT_EQ(DialogTitle, QStringLiteral("Musterdatei hinzufügen:"));
    EXPECT_EQ(AcceptText, QStringLiteral("&Hinzufügen"));
    EXPECT_EQ(RejectText, QStringLiteral("&Abbrechen"));

    EXPECT_TRUE(QFile::exists(userFolder + QStringLiteral("Sand.png")));
    EXPECT_FALSE(QFile::exists(Shared.path() + QStringLiteral("/Sand.png")));
    TGPTexture *sand = TextureLibrary()->FindTexture(QStringLiteral("Sand"));
    ASSERT_NE(sand, NoTexture());
    // The texture keeps the bare file name, without the folder.
    EXPECT_EQ(sand->Filename(), QStringLiteral("Sand.png"));
    EXPECT_EQ(Box->Texture(), sand);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Clicks, 1);

    // A file from a subfolder lands in the folder itself, under a free name.
    WriteFile(userFolder + QStringLiteral("Unter/Sand.png"), TileBytes(0xFF101010));
    AddThroughButton(userFolder + QStringLiteral("Unter/Sand.png"));
    // Sand.png is taken by the first copy, so the second becomes Sand1.png and its caption follows
    // the new name.
    EXPECT_TRUE(QFile::exists(userFolder + QStringLiteral("Sand1.png")));
    EXPECT_EQ(Box->Text(), QStringLiteral("Sand1"));

    // A file already in the folder is added again without a copy.
    const int files = QDir(userFolder).entryList(QDir::Files).size();
    AddThroughButton(userFolder + QStringLiteral("Sand.png"));
    EXPECT_EQ(QDir(userFolder).entryList(QDir::Files).size(), files);
    // Adding the same file again gives a second entry with the same caption.
    EXPECT_EQ(Captions().count(QStringLiteral("Sand")), 2);
    EXPECT_EQ(Clicks, 3);

    // Cancelled: nothing changes, the click is still reported.
    const QStringList before = Captions();
    AddThroughButton(QString());
    EXPECT_EQ(Captions(), before);
    EXPECT_EQ(Clicks, 4);
    // One change for each of the three completed additions, none for the cancelled one, while the
    // clicks count all four.
    EXPECT_EQ(Changes, 3);
}

TEST_F(MusterBoxTest, UnreadablePictureIsReportedAndChangesNothing)
{
    Box->SetAutoLoad(true);
    Box->SetPath(User.path() + u'/');
    Box->Reload();
    // Too large for a document's byte count; sparse, so it takes no room.
    {
        QFile huge(User.path() + QStringLiteral("/riesig.png"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 3 << 30 is 3,221,225,472, more than a 32-bit int
        // can hold.
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    bool messageShown = false;
    WhenModal(Box.get(), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The second watch must be armed before the dialog is accepted: the message appears and
        // blocks before the outer mouseClick returns.
        WhenModal(Box.get(), [&](QWidget *message) {
            messageShown = true;
            message->close();
        });
        dialog->selectFile(User.path() + QStringLiteral("/riesig.png"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(Box->ImgButton(), Qt::LeftButton);
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(Box->ComboBox()->count(), 3);
    // A failed load does not report the click, unlike a cancelled dialog.
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Changes, 0);
}

TEST_F(MusterBoxTest, EntryShowsASwatchThenItsCaption)
{
    // The canvas is 120 wide but the item 100, so the pixel at 110 must keep the black fill and
    // shows that painting stays inside the item.
    QImage canvas(120, 19, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    {
        // The painter ends with this scope, before pixels are read and before a second painter
        // starts on the same image.
        QPainter painter(&canvas);
        PaintMusterItem(painter, QRect(0, 0, 100, 19), TextureLibrary()->FindTexture(QStringLiteral("rot")),
                        QStringLiteral("rot"), false, palette);
    }
    EXPECT_TRUE(SameColor(canvas.pixel(2, 9), Red));
    // Red at 55 and white at 58 put the swatch's right edge between the two; the caption's
    // background begins there.
    EXPECT_TRUE(SameColor(canvas.pixel(55, 17), Red));
    EXPECT_TRUE(SameColor(canvas.pixel(58, 9), 0xFFFFFFFF));
    EXPECT_TRUE(SameColor(canvas.pixel(98, 1), 0xFFFFFFFF));
    EXPECT_TRUE(SameColor(canvas.pixel(110, 9), 0xFF000000));

    {
        QPainter painter(&canvas);
        PaintMusterItem(painter, QRect(0, 0, 100, 19), NoTexture(), QString(), true, palette);
    }
    // Without a texture the swatch is grey, and a selected entry has the palette's highlight
    // colour behind its caption.
    EXPECT_TRUE(SameColor(canvas.pixel(2, 9), 0xFF808080));
    EXPECT_TRUE(SameColor(canvas.pixel(80, 9), 0xFF000080));
}

TEST_F(MusterBoxTest, ClosedListShowsTheChosenSwatch)
{
    Box->Reload();
    Box->SetText(QStringLiteral("rot"));
    const QImage face = Box->ComboBox()->grab().toImage();
    QStyleOptionComboBox option;
    option.initFrom(Box->ComboBox());
    option.editable = false;
    const QRect field = Box->ComboBox()->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, Box->ComboBox());
    // The style decides where the field lies inside the frame, so the probe starts from that
    // rectangle: 10 pixels in and halfway down falls within the swatch whatever the frame's
    // thickness.
    const QPoint inSwatch = field.topLeft() + QPoint(10, field.height() / 2);
    EXPECT_TRUE(SameColor(face.pixel(inSwatch), Red)) << std::hex << face.pixel(inSwatch);
}

} // namespace

ZV_DIALOG_TEST_MAIN()
