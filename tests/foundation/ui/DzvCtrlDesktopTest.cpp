// A help request that finds nothing to show says so, naming the file it looked for.

#include "DzvCtrlDesktop.h"

#include "DzvCtrl.h"
#include "ExtDlgTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DzvCtrlDesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetHelpFolder(FDir.path());
        SetApplicationHelpFile(QStringLiteral("/opt/zovan/zovan.chm"));
        InitDzvCtrl();
        InstallDesktopHelpViewer();
    }
    void TearDown() override
    {
        RemoveDesktopHelpViewer();
        DoneDzvCtrl();
        SetHelpFolder({});
        SetApplicationHelpFile({});
    }
    void Write(const QString &Name, const char *Text)
    {
        QDir(FDir.path()).mkpath(QFileInfo(Name).path());
        QFile file(QDir(FDir.path()).filePath(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    // The title and text of the message a help request for Context shows, empty when none.
    QStringList Request(int32_t Context)
    {
        QStringList seen;
        WhenShown([&](QWidget *form) {
            seen << form->windowTitle();
            if (auto *info = form->findChild<QWidget *>(QStringLiteral("Info")))
                seen << info->accessibleName();
            ButtonsOf(form).front()->click();
        });
        EXPECT_FALSE(AppHelpContext(Context));
        return seen;
    }
    QString Path(const char *Name) const
    {
        return QDir::toNativeSeparators(QDir(FDir.path()).filePath(QString::fromUtf8(Name)));
    }

    QTemporaryDir FDir;
};

TEST_F(DzvCtrlDesktopTest, WithoutInstalledHelpTheRequestNamesTheFileItLookedFor)
{
    const QStringList seen = Request(17);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral("Hilfe nicht verfügbar"));
    EXPECT_TRUE(seen[1].contains(u'"' + Path("zovan/contexts.txt") + u'"')) << seen[1].toStdString();
    EXPECT_TRUE(seen[1].contains(QStringLiteral("wurde nicht gefunden. Die Hilfe ist nicht installiert.")));
}

TEST_F(DzvCtrlDesktopTest, AMissingTopicOrPageIsNamedToo)
{
    Write(QStringLiteral("zovan/contexts.txt"), "17=drucken.htm\n");
    // A context the map does not list.
    QStringList seen = Request(18);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[1].contains(Path("zovan/contexts.txt")));
    EXPECT_TRUE(seen[1].contains(QStringLiteral("enthält keine Seite zu diesem Thema.")));
    // A listed page that is not there.
    seen = Request(17);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[1].contains(u'"' + Path("zovan/drucken.htm") + u'"')) << seen[1].toStdString();
    EXPECT_TRUE(seen[1].contains(QStringLiteral("wurde nicht gefunden.")));
}

TEST_F(DzvCtrlDesktopTest, WithoutViewerTheMessageSaysSo)
{
    UnloadHtmlHelp();
    SetHtmlHelpFinder({});
    const QStringList seen = Request(17);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[1].contains(QStringLiteral("Es ist kein Programm zum Anzeigen der Hilfe-Seiten vorhanden.")));
}

} // namespace

ZV_DIALOG_TEST_MAIN()
