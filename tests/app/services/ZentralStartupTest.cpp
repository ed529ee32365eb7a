#include "ZentralStartup.h"

#include "../../controls/ControlTestMain.h"
#include "Exceptions.h"
#include "ScreenCursors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <new>

namespace {

TEST(ZentralStartupTest, ExceptionDialogValues)
{
    const QStringList memory = ExceptionDialogValues(std::bad_alloc(), QString());
    ASSERT_EQ(memory.size(), 2);
    EXPECT_TRUE(memory[0].endsWith(QStringLiteral("\rGrund: Kein Arbeitsspeicher mehr verfügbar.")));
    EXPECT_EQ(memory[1], QStringLiteral("Es wird empfohlen, das Programm zu beenden!"));

    const QStringList invalid = ExceptionDialogValues(
        EPrinter(QStringLiteral("Ausgewählter Drucker ist ungültig")), QStringLiteral("PDF"));
    ASSERT_EQ(invalid.size(), 3);
    EXPECT_EQ(invalid[0], QStringLiteral("PDF"));
    EXPECT_TRUE(invalid[2].startsWith(
        QStringLiteral("\r\rVermutlich ist der ausgewählte Drucker ein Netzwerk-Drucker")));
    const QStringList other =
        ExceptionDialogValues(EPrinter(QStringLiteral("Papierstau")), QStringLiteral("PDF"));
    EXPECT_TRUE(other[2].isEmpty());

    const QStringList plain =
        ExceptionDialogValues(EReadError(QStringLiteral("Stream-Lesefehler")), QString());
    EXPECT_EQ(plain, QStringList({QStringLiteral("Stream-Lesefehler"),
                                  QStringLiteral("Es wird empfohlen, das Programm zu beenden!")}));
}

TEST(ZentralStartupTest, SharedFoldersOnFirstStartOnly)
{
    QTemporaryDir installed, shared;
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_TRUE(QDir(shared.path()).isEmpty()) << "nothing installed: nothing happens";
    for (const char *folder : {"Füllmuster", "Strukturen", "R-Symbole"}) {
        const QString dir = installed.filePath(QString::fromUtf8(folder));
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/a.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_TRUE(QFileInfo::exists(shared.filePath(QStringLiteral("R-Symbole/a.png"))));
    QFile::remove(shared.filePath(QStringLiteral("R-Symbole/a.png")));
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_FALSE(QFileInfo::exists(shared.filePath(QStringLiteral("R-Symbole/a.png"))))
        << "an existing fill-pattern folder means it was done before";
}

TEST(ZentralStartupTest, EditCursorsAreRegistered)
{
    RegisterEditCursors();
    for (int id : {crAddCtrlPtr, crLineVMove, crFeldFirst, crFeldLast})
        EXPECT_EQ(ScreenCursor(id).shape(), Qt::BitmapCursor) << id;
    FreeScreenCursors();
}

TEST(ZentralStartupTest, SymbolFontsAreSortedWithoutDuplicates)
{
    EnumSymbolFonts();
    QStringList sorted = SymbolFonts();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(SymbolFonts(), sorted);
    sorted.removeDuplicates();
    EXPECT_EQ(SymbolFonts().size(), sorted.size());
}

} // namespace

ZV_CONTROL_TEST_MAIN()
