#include "ExtClipbrd.h"

#include "Stream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ClipboardEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "clipboard-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override
    {
        DoneExtClipboard();
        FApp.reset();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ClipboardEnvironment);

const uint16_t FieldFormat = RegisterClipboardFormat(QStringLiteral("QZS: CZN-Field"));
const uint16_t TextFormat = RegisterClipboardFormat(QStringLiteral("QZS: FormText"));

TMemoryStream StreamOf(const QByteArray &Bytes)
{
    TMemoryStream s;
    s.WriteBuffer(Bytes);
    return s;
}

// Puts data on the clipboard the way another program would.
void PutForeign(QMimeData *Data)
{
    QGuiApplication::clipboard()->setMimeData(Data);
}

void PutFiles(const QStringList &Names)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &n : Names)
        urls.append(n.startsWith(QLatin1String("http")) ? QUrl(n) : QUrl::fromLocalFile(n));
    data->setUrls(urls);
    PutForeign(data);
}

TEST(ExtClipbrdTest, NamedFormatsKeepTheirNumberAndTravelUnderTheirName)
{
    EXPECT_GE(FieldFormat, 0xC000);
    EXPECT_NE(FieldFormat, TextFormat);
    EXPECT_EQ(RegisterClipboardFormat(QStringLiteral("qzs: czn-field")), FieldFormat);
    EXPECT_EQ(RegisterClipboardFormat(QString()), 0);
    EXPECT_EQ(ClipboardFormatMimeType(FieldFormat), QStringLiteral("application/x-zovan-QZS%3A%20CZN-Field"));
    EXPECT_EQ(ClipboardFormatMimeType(0xFFFF), QString());
    EXPECT_EQ(ClipboardFormatMimeType(CF_HDROP), QStringLiteral("text/uri-list"));
}

TEST(ExtClipbrdTest, MemoryStreamRoundTripThroughTheSystemClipboard)
{
    const QByteArray bytes = QByteArray::fromHex("00FF0102000010");
    ExtClipboard()->SetMemoryStream(FieldFormat, StreamOf(bytes));
    const QMimeData *system = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->data(ClipboardFormatMimeType(FieldFormat)), bytes);

    TMemoryStream read = StreamOf("old content");
    ASSERT_TRUE(ExtClipboard()->GetMemoryStream(FieldFormat, read));
    EXPECT_EQ(read.Bytes(), bytes);
    EXPECT_EQ(read.Position(), 0);
    EXPECT_TRUE(ExtClipboard()->HasFormat(FieldFormat));
    EXPECT_FALSE(ExtClipboard()->HasFormat(TextFormat));
}

TEST(ExtClipbrdTest, AbsentFormatLeavesTheStreamEmpty)
{
    ExtClipboard()->SetAsText(QStringLiteral("nur Text"));
    TMemoryStream read = StreamOf("old content");
    EXPECT_FALSE(ExtClipboard()->GetMemoryStream(FieldFormat, read));
    EXPECT_EQ(read.Size(), 0);
    EXPECT_FALSE(ExtClipboard()->GetMemoryStream(0x1234, read));
    EXPECT_EQ(ExtClipboard()->AsText(), QStringLiteral("nur Text"));
}

// Whatever makes the clipboard say it holds a metafile picture is what reading it gives.
TEST(ExtClipbrdTest, AMetafilePictureIsEitherKindOfMetafile)
{
    const std::pair<QString, QByteArray> cases[] = {{QStringLiteral("image/x-wmf"), QByteArray("wmf bytes")},
                                                    {QStringLiteral("image/x-emf"), QByteArray("emf bytes")}};
    for (const auto &[mime, bytes] : cases) {
        auto *data = new QMimeData;
        data->setData(mime, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_TRUE(ExtClipboard()->HasFormat(CF_METAFILEPICT)) << mime.toStdString();
        TMemoryStream read;
        ASSERT_TRUE(ExtClipboard()->GetMemoryStream(CF_METAFILEPICT, read)) << mime.toStdString();
        EXPECT_EQ(read.Bytes(), bytes);
    }
    QGuiApplication::clipboard()->clear();
}

TEST(ExtClipbrdTest, AddBufferKeepsWhatIsThereAndSetMemoryStreamEmptiesFirst)
{
    PutForeign(new QMimeData);
    QGuiApplication::clipboard()->setText(QStringLiteral("fremd"));
    const char a[] = "AB";
    const char b[] = "xyz";
    ExtClipboard()->AddBuffer(FieldFormat, a, 2);
    ExtClipboard()->AddBuffer(TextFormat, b, 3);
    TMemoryStream s;
    ASSERT_TRUE(ExtClipboard()->GetMemoryStream(FieldFormat, s));
    EXPECT_EQ(s.Bytes(), QByteArray("AB"));
    ASSERT_TRUE(ExtClipboard()->GetMemoryStream(TextFormat, s));
    EXPECT_EQ(s.Bytes(), QByteArray("xyz"));
    EXPECT_EQ(ExtClipboard()->AsText(), QStringLiteral("fremd"));

    ExtClipboard()->SetMemoryStream(FieldFormat, StreamOf("neu"));
    EXPECT_FALSE(ExtClipboard()->HasFormat(TextFormat));
    EXPECT_FALSE(ExtClipboard()->HasFormat(CF_UNICODETEXT));
    EXPECT_TRUE(ExtClipboard()->HasFormat(FieldFormat));
}

TEST(ExtClipbrdTest, OneOpenBracketPutsTextAndStreamTogether)
{
    ExtClipboard()->SetMemoryStream(FieldFormat, StreamOf("alt"));
    TExtClipboard *clip = ExtClipboard();
    clip->Open();
    clip->SetAsText(QStringLiteral("Text"));
    clip->SetMemoryStream(TextFormat, StreamOf("formatiert"));
    clip->Close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Text"));
    TMemoryStream s;
    ASSERT_TRUE(clip->GetMemoryStream(TextFormat, s));
    EXPECT_EQ(s.Bytes(), QByteArray("formatiert"));
    EXPECT_FALSE(clip->HasFormat(FieldFormat)) << "the first write emptied the clipboard";
}

TEST(ExtClipbrdTest, UnknownFormatIsRefusedAndTheClipboardStaysUsable)
{
    ExtClipboard()->SetAsText(QStringLiteral("bleibt"));
    EXPECT_THROW(ExtClipboard()->AddBuffer(0x1234, "x", 1), EClipboardError);
    EXPECT_EQ(ExtClipboard()->AsText(), QStringLiteral("bleibt"));
    ExtClipboard()->SetAsText(QStringLiteral("weiter"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("weiter"));
}

TEST(ExtClipbrdTest, CopiedFilesAreSortedAndTheFirstGoesLast)
{
    PutFiles(
        {QStringLiteral("/tmp/k/a.png"), QStringLiteral("/tmp/k/b.txt"), QStringLiteral("/tmp/k/c.jpg")});
    QStringList files;
    ExtClipboard()->ReadDroppedFiles(files);
    EXPECT_EQ(files, QStringList({"/tmp/k/b.txt", "/tmp/k/c.jpg", "/tmp/k/a.png"}));
    EXPECT_TRUE(ExtClipboard()->GetGraphicFiles(files));
    EXPECT_EQ(files, QStringList({"/tmp/k/c.jpg", "/tmp/k/a.png"}));
    EXPECT_FALSE(ExtClipboard()->GetMetaFiles(files));
    EXPECT_TRUE(files.isEmpty());
    int32_t count = -1;
    EXPECT_TRUE(ExtClipboard()->HasGraphic(count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(ExtClipboard()->HasMetafile(count));
    EXPECT_EQ(count, 0);

    PutFiles({QStringLiteral("/tmp/k/one.emf")});
    EXPECT_TRUE(ExtClipboard()->GetMetaFiles(files));
    EXPECT_EQ(files, QStringList({"/tmp/k/one.emf"}));
    EXPECT_TRUE(ExtClipboard()->HasMetafile());
    EXPECT_FALSE(ExtClipboard()->HasGraphic());

    PutFiles({QStringLiteral("http://example.org/x.png"), QStringLiteral("/tmp/k/y.bmp")});
    ExtClipboard()->ReadDroppedFiles(files);
    EXPECT_EQ(files, QStringList({"/tmp/k/y.bmp"})) << "only local files count";
}

TEST(ExtClipbrdTest, FilesCopiedInTheGnomeFormat)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("x-special/gnome-copied-files"),
                  "copy\nfile:///tmp/k/a%20b.tif\nfile:///tmp/k/z.wmf");
    PutForeign(data);
    QStringList files;
    EXPECT_TRUE(ExtClipboard()->GetGraphicFiles(files));
    EXPECT_EQ(files, QStringList({"/tmp/k/a b.tif"}));
    EXPECT_TRUE(ExtClipboard()->HasFormat(CF_HDROP));
}

TEST(ExtClipbrdTest, PictureAndMetafileExtensions)
{
    const struct
    {
        const char *name;
        bool graphic, meta;
    } cases[] = {
        {"Bild.JPEG", true, false},    {"a.gif", false, false}, {"a.emf", false, true},
        {"a.jp", true, false},         {"a.tiff", true, false}, {"ohne", false, false},
        {"/x.png/ohne", false, false}, {"A.WMF", false, true},  {"a.bmp.txt", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TExtClipboard::IsGraphicFile(QString::fromUtf8(c.name)), c.graphic) << c.name;
        EXPECT_EQ(TExtClipboard::IsMetaFile(QString::fromUtf8(c.name)), c.meta) << c.name;
    }
}

TEST(ExtClipbrdTest, BitmapCountsAsGraphicWithoutFiles)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ExtClipboard()->SetImage(image);
    int32_t count = -1;
    EXPECT_TRUE(ExtClipboard()->HasGraphic(count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ExtClipboard()->Image().size(), QSize(4, 3));
    EXPECT_EQ(ExtClipboard()->Image().pixelColor(1, 1), QColor(Qt::red));
}

TEST(ExtClipbrdTest, OneInstanceMadeOnFirstUse)
{
    TExtClipboard *first = ExtClipboard();
    EXPECT_EQ(ExtClipboard(), first);
    DoneExtClipboard();
    EXPECT_NE(ExtClipboard(), nullptr);
}

} // namespace
