#include "RegularFile.h"

#include "Exceptions.h"
#include "FileReadProblem.h"
#include "FileStuff.h"
#include "FifoGuard.h"
#include "MyIniFile.h"
#include "Stream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class RegularFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        MakeFifo(Fifo);
    }

    QTemporaryDir Dir;
    const QString Fifo = Dir.filePath(QStringLiteral("x.bzr"));
};

// Every way the foundation opens a named file refuses a pipe at once, and twice in a row.
TEST_F(RegularFile, EveryOpeningRefusesAPipeWithoutWaiting)
{
    const std::vector<std::pair<const char *, std::function<bool()>>> openings = {
        {"TFileStream read", [&] {
             try {
                 TFileStream s(Fifo, fmOpenRead | fmShareDenyWrite);
             } catch (const EFOpenError &e) {
                 return e.Message().contains(Fifo);
             }
             return false;
         }},
        {"TFileStream read/write", [&] {
             try {
                 TFileStream s(Fifo, fmOpenReadWrite);
             } catch (const EFOpenError &) {
                 return true;
             }
             return false;
         }},
        {"TFileStream create", [&] {
             try {
                 TFileStream s(Fifo, fmCreate);
             } catch (const EFCreateError &) {
                 return true;
             }
             return false;
         }},
        {"TMemoryStream::LoadFromFile", [&] {
             TMemoryStream m;
             try {
                 m.LoadFromFile(Fifo);
             } catch (const EFOpenError &) {
                 return true;
             }
             return false;
         }},
        {"LoadWideTextFile", [&] {
             try {
                 LoadWideTextFile(Fifo);
             } catch (const EFOpenError &) {
                 return true;
             }
             return false;
         }},
        {"TMyMemIniFile", [&] { return TMyMemIniFile(Fifo).GetStrings().isEmpty(); }},
        {"FileSize64", [&] { return FileSize64(Fifo) == 0; }},
        {"OpenRegularFile", [&] {
             QFile f(Fifo);
             return !OpenRegularFile(f, QIODevice::ReadOnly) && !f.isOpen();
         }},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto &[name, refused] : openings) {
            const TFifoGuard guard(Fifo);
            EXPECT_TRUE(refused()) << name;
            EXPECT_FALSE(guard.Fired()) << name << " waited on the pipe";
        }
    EXPECT_TRUE(IsSpecialFile(Fifo)) << "the pipe is still there, never replaced";
}

TEST_F(RegularFile, ReasonNamesThePipeAndOtherProblemsStay)
{
    const TFifoGuard guard(Fifo);
    EXPECT_EQ(FileReadProblem(Fifo), QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei, sondern "
                                                    "eine Pipe, ein Socket oder ein Gerät."));
    EXPECT_EQ(FileReadProblem(QStringLiteral("/dev/null")), FileReadProblem(Fifo)) << "a device alike";
    EXPECT_EQ(FileReadProblem(Dir.path()), QStringLiteral("Unter diesem Namen liegt ein Verzeichnis, keine Datei."));
    EXPECT_EQ(FileReadProblem(Dir.filePath(QStringLiteral("fehlt.bzr"))),
              QStringLiteral("Die Datei ist nicht vorhanden."));
    EXPECT_FALSE(guard.Fired());
}

// Regular files, and links to them, open as before in every mode and keep their name.
TEST_F(RegularFile, RegularFilesOpenInEveryModeAndKeepTheirName)
{
    const QString name = Dir.filePath(QStringLiteral("a.bzr"));
    {
        TFileStream created(name, fmCreate);
        created.WriteBuffer(QByteArray("abc"));
        EXPECT_EQ(created.FileName(), name);
    }
    const QString link = Dir.filePath(QStringLiteral("link.bzr"));
    ASSERT_TRUE(QFile::link(name, link));
    TMemoryStream m;
    m.LoadFromFile(link);
    EXPECT_EQ(m.Bytes(), QByteArray("abc"));
    {
        TFileStream rw(name, fmOpenReadWrite);
        rw.Seek(0, soEnd);
        rw.WriteBuffer(QByteArray("d"));
        EXPECT_EQ(rw.Size(), 4);
    }
    EXPECT_EQ(FileSize64(name), 4);
    EXPECT_TRUE(FileReadProblem(name).isEmpty());
    QFile f(name);
    ASSERT_TRUE(OpenRegularFile(f, QIODevice::ReadOnly));
    EXPECT_EQ(f.fileName(), name);
    EXPECT_EQ(f.readAll(), QByteArray("abcd"));
    EXPECT_FALSE(IsSpecialFile(name));
    EXPECT_FALSE(IsSpecialFile(Dir.path()));
    QFile missing(Dir.filePath(QStringLiteral("neu.bzr")));
    EXPECT_FALSE(OpenRegularFile(missing, QIODevice::ReadOnly));
    EXPECT_TRUE(OpenRegularFile(missing, QIODevice::WriteOnly | QIODevice::Truncate)) << "writing makes it";
}

} // namespace
