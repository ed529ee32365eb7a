// The main window where it meets the file system and the clipboard in their failure states: a
// folder nobody may write into, a disk that fills up, a folder that vanished; a clipboard holding
// only a web page, a picture of no pixels, or bytes that mean nothing under the program's own
// format names. Each command shows one German message or does its job, reports nothing as done
// that was not, keeps the open work, and works again once the outside is back.

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "FileTestSupport.h"
#include "FolderFailure.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "MainWindowTestFixture.h"
#include "MyIniFile.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("outside-failure-test"));

// Every message dialog shown while it lives: its title and text; each is answered with its
// first button.
class TMessages
{
public:
    TMessages()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(5);
    }
    QStringList Titles;
    QStringList Texts;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const QWidget *info = modal->findChild<QWidget *>(QStringLiteral("Info"));
        Titles << modal->windowTitle();
        Texts << (info ? info->accessibleName() : QString());
        PressFirstButtonOrClose(modal);
    }
    QTimer FTimer;
};

class OutsideFailure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_TRUE(Dir.isValid());
        Folder = Dir.filePath(QStringLiteral("Karten"));
        ASSERT_TRUE(QDir().mkpath(Folder));
        LayoutFileDialog = nullptr;
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        CloseMainWindow(Window);
        LayoutFileBase.clear();
        LayoutName.clear();
        ResetEditState();
    }
    QAction *Act(const char *Name) const { return Window->findChild<QAction *>(QString::fromLatin1(Name)); }
    void Trigger(const char *Name) const
    {
        QAction *action = Act(Name);
        ASSERT_NE(action, nullptr) << Name;
        action->setEnabled(true);
        action->trigger();
    }
    TLayer *Layer() const { return GetLayout()->Vorderseite()->Layers()->AktLayer(); }
    TFeldBasis *AddArea(float X)
    {
        return AddFilledArea(GetLayout()->GetBereich(0), Layer(), X, 100, 200, 120, 0xFF2060C0);
    }
    // What lies in the folder, so that a failed command can be seen to leave nothing behind.
    QStringList Entries() const
    {
        return QDir(Folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<TFrmMain> Window;
    QTemporaryDir Dir;
    QString Folder;
};

// "Speichern" into a folder that fails: "Fehler!", the old file whole, no temporary file, the
// layout still marked changed with its fields; saved again once the folder is back.
TEST_F(OutsideFailure, SavingALayout)
{
    std::string unmade;
    for (const TFolderCase &c : FolderCases) {
        SCOPED_TRACE(c.Name);
        AddArea(100);
        LayoutFileBase = Folder + QStringLiteral("/Karte");
        LayoutName = QStringLiteral("Karte");
        LayoutModified = true;
        Trigger("AcDateiSpeichern");
        ASSERT_FALSE(LayoutModified);
        const QString file = LayoutFileBase + QStringLiteral(".bzr");
        const QByteArray saved = FileBytes(file);
        AddArea(400);
        LayoutModified = true;
        const int32_t fields = GetFelder()->Count();
        const QStringList before = Entries();
        {
            TFolderFailure failure(Folder, c.Fault);
            if (!failure.Valid()) {
                NoteUnmade(unmade, c.Name);
                continue;
            }
            TMessages messages;
            Trigger("AcDateiSpeichern");
            EXPECT_EQ(messages.Titles, QStringList{QStringLiteral("Fehler!")});
            EXPECT_TRUE(messages.Texts.value(0).contains(QStringLiteral("konnte nicht gespeichert werden!")))
                << messages.Texts.value(0).toStdString();
        }
        EXPECT_TRUE(LayoutModified);
        EXPECT_EQ(GetFelder()->Count(), fields);
        EXPECT_EQ(LayoutName, QStringLiteral("Karte"));
        if (c.Fault != ffVanished) {
            EXPECT_EQ(FileBytes(file), saved);
            EXPECT_EQ(Entries(), before);
        } else {
            EXPECT_TRUE(Entries().isEmpty());
        }

        TMessages again;
        Trigger("AcDateiSpeichern");
        EXPECT_TRUE(again.Titles.isEmpty()) << again.Titles.join(u'|').toStdString();
        EXPECT_FALSE(LayoutModified);
        const QByteArray now = FileBytes(file);
        EXPECT_NE(now, saved);
        EXPECT_NE(now, QByteArray("<fehlt>"));
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
    }
    if (!unmade.empty())
        GTEST_SKIP() << "cannot be made here: " << unmade;
}

// "JPEG erzeugen" beside a layout whose folder fails: a message naming the picture, no picture
// or part of one; written once the folder is back.
TEST_F(OutsideFailure, TheCardPicture)
{
    std::string unmade;
    AddArea(100);
    for (const TFolderCase &c : FolderCases) {
        SCOPED_TRACE(c.Name);
        LayoutFileBase = Folder + QStringLiteral("/Karte");
        LayoutName = QStringLiteral("Karte");
        LayoutModified = false;
        const QString picture = LayoutFileBase + QStringLiteral(".jpg");
        {
            TFolderFailure failure(Folder, c.Fault);
            if (!failure.Valid()) {
                NoteUnmade(unmade, c.Name);
                continue;
            }
            TMessages messages;
            Trigger("MIJpegErzeugen");
            ASSERT_EQ(messages.Titles.size(), 1);
            EXPECT_TRUE(messages.Texts.value(0).contains(QStringLiteral("Karte.jpg")))
                << messages.Texts.value(0).toStdString();
        }
        EXPECT_TRUE(Entries().isEmpty()) << Entries().join(u'|').toStdString();
        EXPECT_FALSE(LayoutModified);

        TMessages again;
        Trigger("MIJpegErzeugen");
        EXPECT_TRUE(again.Titles.isEmpty());
        EXPECT_EQ(QImageReader(picture).format(), QByteArray("jpeg"));
        QFile::remove(picture);
    }
    if (!unmade.empty())
        GTEST_SKIP() << "cannot be made here: " << unmade;
}

// The options file (settings and recent files) written into a folder that fails keeps its old
// contents whole, and takes the new ones once the folder is back.
TEST_F(OutsideFailure, TheOptionsFile)
{
    std::string unmade;
    const QString name = Folder + QStringLiteral("/CZN.opt");
    for (const TFolderCase &c : FolderCases) {
        SCOPED_TRACE(c.Name);
        TMyMemIniFile options(name);
        options.WriteString(QStringLiteral("Status"), QStringLiteral("History"), QStringLiteral("alt.bzr"));
        ASSERT_TRUE(options.UpdateFile());
        const QByteArray old = FileBytes(name);
        options.WriteString(QStringLiteral("Status"), QStringLiteral("History"),
                            QStringLiteral("neu.bzr|") + QString(400, u'x'));
        {
            TFolderFailure failure(Folder, c.Fault);
            if (!failure.Valid()) {
                NoteUnmade(unmade, c.Name);
                continue;
            }
            EXPECT_FALSE(options.UpdateFile());
        }
        EXPECT_EQ(FileBytes(name), c.Fault == ffVanished ? QByteArray("<fehlt>") : old);
        EXPECT_EQ(Entries(), c.Fault == ffVanished ? QStringList() : QStringList{QStringLiteral("CZN.opt")});
        ASSERT_TRUE(options.UpdateFile());
        EXPECT_TRUE(TMyMemIniFile(name)
                        .ReadString(QStringLiteral("Status"), QStringLiteral("History"), QString())
                        .startsWith(QStringLiteral("neu.bzr|")));
        QFile::remove(name);
    }
    if (!unmade.empty())
        GTEST_SKIP() << "cannot be made here: " << unmade;
}

// What foreign programs leave on the clipboard, pasted with each paste command: nothing is
// pasted, nothing is lost, at most one message; with the program's own fields on the clipboard
// the same command pastes them.
TEST_F(OutsideFailure, ForeignClipboardContents)
{
    struct TClip
    {
        const char *Name;
        std::function<void(QMimeData &)> Fill;
    };
    const QString ownFields = QStringLiteral("application/x-zovan-QZS%3A%20CZN-Field");
    const QString otherFields = QStringLiteral("application/x-zovan-QZS%3A%20QWN-Field");
    const QByteArray garbage = [] {
        QByteArray b;
        for (int i = 0; i < 700; ++i)
            b.append(char((i * 151 + 17) % 256));
        return b;
    }();
    const TClip clips[] = {
        {"nur HTML", [](QMimeData &m) { m.setHtml(QStringLiteral("<p>Hallo <b>Welt</b></p>")); }},
        {"Bild ohne Pixel", [](QMimeData &m) { m.setImageData(QImage()); }},
        {"leeres PNG", [](QMimeData &m) { m.setData(QStringLiteral("image/png"), QByteArray()); }},
        {"Unsinn als Felder", [&](QMimeData &m) { m.setData(ownFields, garbage); }},
        {"Unsinn als fremde Felder", [&](QMimeData &m) { m.setData(otherFields, garbage); }},
        {"abgeschnittene Felder", [&](QMimeData &m) { m.setData(ownFields, garbage.left(3)); }},
        {"Unsinn als Formtext",
         [&](QMimeData &m) { m.setData(QStringLiteral("application/x-zovan-QZS%3A%20FormText"), garbage); }},
    };
    TFeldBasis *area = AddArea(100);
    ASSERT_NE(area, nullptr);
    // The program's own fields, as "In Zwischenablage kopieren" puts them there.
    EditHelper().AddSelBuffer(area, true);
    AktFeld = area;
    Trigger("AcEditClipCopy");
    std::unique_ptr<QMimeData> own(new QMimeData);
    {
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        for (const QString &format : copied->formats())
            own->setData(format, copied->data(format));
    }
    // A plain area goes there under the older of the two names.
    ASSERT_TRUE(own->hasFormat(otherFields)) << own->formats().join(u' ').toStdString();

    for (const char *command : {"AcEditClipPaste", "AcEditPasteBild"})
        for (const TClip &clip : clips) {
            SCOPED_TRACE(std::string(command) + ": " + clip.Name);
            auto data = std::make_unique<QMimeData>();
            clip.Fill(*data);
            QGuiApplication::clipboard()->setMimeData(data.release());
            const int32_t fields = GetFelder()->Count();
            LayoutModified = false;
            TMessages messages;
            Trigger(command);
            EXPECT_EQ(GetFelder()->Count(), fields);
            EXPECT_FALSE(LayoutModified) << "nothing was pasted";
            EXPECT_LE(messages.Titles.size(), 1);
            EXPECT_GE(Layer()->IndexOf(area), 0) << "the field already there stays";
        }

    // Back: the program's own fields paste.
    auto back = std::make_unique<QMimeData>();
    for (const QString &format : own->formats())
        back->setData(format, own->data(format));
    QGuiApplication::clipboard()->setMimeData(back.release());
    const int32_t fields = GetFelder()->Count();
    TMessages messages;
    Trigger("AcEditClipPaste");
    EXPECT_TRUE(messages.Titles.isEmpty());
    EXPECT_EQ(GetFelder()->Count(), fields + 1);
    EXPECT_TRUE(LayoutModified);
}

} // namespace
