#include "GdiPStuffTestSupport.h"

#include "GifStuff.h"
#include "PictureFiles.h"
#include "QpkStuff.h"
#include "Stream.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

const QStringList BothFilters{QStringLiteral("Graphics Interchange Format (*.gif)"),
                              QStringLiteral("Zovan's Grafik Format (*.qpk)")};

// The two classes registered as at the program's start.
class PictureFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitGifStuff();
        InitQpkStuff();
    }
    void TearDown() override
    {
        DoneQpkStuff();
        DoneGifStuff();
    }

    QString Write(const QString &Name, const QByteArray &Bytes)
    {
        const QString path = FDir.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }
    // A 2 × 1 picture, red then blue, as a QPK file.
    QByteArray QpkBytes()
    {
        auto bitmap = SolidBitmap(2, 1, 0xFFFF0000);
        bitmap->SetPixel(1, 0, 0xFF0000FF);
        TQPKImage qpk;
        qpk.Assign(bitmap.get());
        TMemoryStream stream;
        qpk.SaveToStream(stream);
        return stream.Bytes();
    }
    static void ExpectRedBlue(TGPBitmap *Bitmap)
    {
        ASSERT_NE(Bitmap, nullptr);
        ASSERT_EQ(Bitmap->GetWidth(), 2u);
        ASSERT_EQ(Bitmap->GetHeight(), 1u);
        EXPECT_TRUE(SameColor(PixelAt(*Bitmap, 0, 0), 0xFFFF0000, 0));
        EXPECT_TRUE(SameColor(PixelAt(*Bitmap, 1, 0), 0xFF0000FF, 0));
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(PictureFilesTest, TheProgramsClassesAreListedInTheOrderOfRegistration)
{
    EXPECT_EQ(PictureFileFilters(), BothFilters);
    EXPECT_EQ(PictureFilePatterns(), (QStringList{QStringLiteral("*.gif"), QStringLiteral("*.qpk")}));
}

TEST_F(PictureFilesTest, AQpkFileLoadsThroughItsClassWhateverTheCaseOfItsExtension)
{
    for (const QString &name : {QStringLiteral("karte.qpk"), QStringLiteral("KARTE.QPK")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = Write(name, QpkBytes());
        EXPECT_TRUE(HasPictureFileClass(path));
        ExpectRedBlue(LoadPictureFile(path).get());
    }
    // The built-in decoders know no such file: under another name it is no picture.
    EXPECT_EQ(LoadPictureFile(Write(QStringLiteral("karte.png"), QpkBytes())), nullptr);
}

TEST_F(PictureFilesTest, FilesThatCannotBeReadGiveNoPicture)
{
    QByteArray newer = QpkBytes();
    newer[0] = 3;
    const QString cases[] = {
        Write(QStringLiteral("neuer.qpk"), newer),
        Write(QStringLiteral("kurz.qpk"), QpkBytes().left(20)),
        Write(QStringLiteral("text.gif"), "GIF89a kein Bild"),
        FDir.filePath(QStringLiteral("fehlt.qpk")),
        Write(QStringLiteral("text.png"), "kein Bild"),
    };
    for (const QString &path : cases)
        EXPECT_EQ(LoadPictureFile(path), nullptr) << path.toStdString();
}

TEST_F(PictureFilesTest, AnUnregisteredClassIsAskedNoMoreAndComesBackWhenRegisteredAgain)
{
    const QString path = Write(QStringLiteral("karte.qpk"), QpkBytes());
    DoneQpkStuff();
    EXPECT_EQ(PictureFileFilters(), QStringList{BothFilters.front()});
    EXPECT_FALSE(HasPictureFileClass(path));
    EXPECT_EQ(LoadPictureFile(path), nullptr);

    InitQpkStuff();
    ExpectRedBlue(LoadPictureFile(path).get());

    // Registered twice, an extension keeps one entry, the later one.
    RegisterPictureFileFormat(QStringLiteral("qpk"), QStringLiteral("Anders"),
                              [](TStream &) { return SolidBitmap(1, 1, 0xFF00FF00); });
    EXPECT_EQ(PictureFileFilters(), (QStringList{BothFilters.front(), QStringLiteral("Anders (*.qpk)")}));
    ASSERT_NE(LoadPictureFile(path), nullptr);
    EXPECT_EQ(LoadPictureFile(path)->GetWidth(), 1u);
}
