/*
 * Tests the pool that shares pictures, the renderings made from them and the slot that passes a
 * bitmap between threads. The fixture opens the pool before each of its tests and closes it
 * afterwards, since MemBilder, MemImages and MemBildSwapLimit are global. Pictures enter as files,
 * streams, bitmaps or stored records, and equal content has to come back as the same entry with
 * one more reference. Stores and references are compared with literal bytes, which pins the saved
 * format. A reference carries just size and hash, so a store must be read before references into
 * it can be resolved.
 */
#include "GdiPStuffTestSupport.h"

#include "BilderPool.h"
#include "Exceptions.h"
#include "Filer.h"
#include "GifStuff.h"
#include "QpkStuff.h"
#include "Stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <thread>

namespace {

// googletest takes ownership of the environment, so it must not be deleted here. Initialising a
// namespace-scope variable registers it before the tests run; nothing reads the variable itself.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

// 140 bytes 00, 01, ... 8B: long enough that the hash is the 8 bytes at offset 128.
QByteArray Counting140()
{
    QByteArray bytes;
    // Each byte equals its offset, so offsets 128 to 135 hold 80 to 87. Read as a little-endian
    // number they give the 0x8786858483828180 used below.
    for (int i = 0; i < 140; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// The picture record of Counting140 as stored: true; size 140 (Int16 8C 00); hash 0x8786858483828180
// (Int64, negative as a signed value); byte count 140; the raw bytes.
const char *const CountingRecordHead = "09" "038C00" "138081828384858687" "038C00";
// Its reference: true, size, hash.
const char *const CountingReference = "09" "038C00" "138081828384858687";

QByteArray Bytes(const TMemoryStream &s)
{
    return s.Bytes();
}

TMemoryStream StreamOf(const QByteArray &bytes)
{
    TMemoryStream s;
    s.WriteBuffer(bytes);
    // Writing leaves the position at the end; a reader put on the stream would otherwise find
    // nothing.
    s.SetPosition(0);
    return s;
}

// Gives each test an open pool, a scratch directory and the swap limit as the pool's start left
// it.
class BilderPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitBilderPool();
        // Saved after InitBilderPool, so that the value put back later is the one in force once
        // the pool is open.
        FOldLimit = MemBildSwapLimit;
    }
    void TearDown() override
    {
        // The limit is a global; a test that lowers it would otherwise change where later tests
        // keep their pictures.
        MemBildSwapLimit = FOldLimit;
        DoneBilderPool();
    }
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = FDir.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns one. The file is closed when f goes out of scope,
        // so the content is complete before a caller loads the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray StoreBytes()
    {
        TMemoryStream s;
        TWriter w(s);
        MemBilder->Write(w);
        // Taken while w still exists, so this counts on everything having reached s by the time
        // Write returns.
        return s.Bytes();
    }

    QTemporaryDir FDir;
    int64_t FOldLimit = 0;
};

} // namespace

TEST_F(BilderPoolTest, SamePictureLoadedTwiceIsOneEntryWithTwoReferencesWrittenOnce)
{
    const QString path = WriteFile("foto.dat", Counting140());
    TMemBild *a = MemBilder->AddBild(path);
    TMemBild *b = MemBilder->AddBild(path);
    ASSERT_EQ(a, b);
    // The second load adds a reference instead of an entry. The store therefore holds one record,
    // and the final 08 (false) says that no further record follows.
    EXPECT_EQ(MemBilder->Count(), 1);
    EXPECT_EQ(a->RefCount(), 2);
    EXPECT_EQ(StoreBytes(), Hex(CountingRecordHead) + Counting140() + Hex("08"));
}

TEST_F(BilderPoolTest, ReferenceIsWrittenAndFoundByteExactly)
{
    TMemoryStream src = StreamOf(Counting140());
    TMemBild *bild = MemBilder->AddBild(src);
    TMemoryStream s;
    {
        TWriter w(s);
        TMemBild::WriteID(w, bild);
        // A null picture is written as the single byte 08, which GetBild below turns back into
        // nullptr.
        TMemBild::WriteID(w, nullptr);
    }
    EXPECT_EQ(Bytes(s), Hex(CountingReference) + Hex("08"));
    s.SetPosition(0);
    TReader r(s);
    EXPECT_EQ(MemBilder->GetBild(r), bild);
    // Resolving a reference counts as holding the picture: one from AddBild and one from GetBild.
    EXPECT_EQ(bild->RefCount(), 2);
    EXPECT_EQ(MemBilder->GetBild(r), nullptr);
}

TEST_F(BilderPoolTest, StoreReadsBackAndReferencesResolve)
{
    TMemoryStream s;
    s.WriteBuffer(Hex(CountingRecordHead) + Counting140() + Hex("08"));
    s.SetPosition(0);
    TReader r(s);
    MemBilder->Read(r);
    ASSERT_EQ(MemBilder->Count(), 1);
    TMemBild *bild = MemBilder->Items(0);
    // A picture just read belongs to nobody. Holders appear as the references that follow the
    // store are resolved, as with GetBild below.
    EXPECT_EQ(bild->RefCount(), 0);
    EXPECT_EQ(bild->Bytes(), Counting140());

    TMemoryStream ref;
    ref.WriteBuffer(Hex(CountingReference));
    ref.SetPosition(0);
    TReader rr(ref);
    EXPECT_EQ(MemBilder->GetBild(rr), bild);
}

TEST_F(BilderPoolTest, UnreferencedPictureIsNotWritten)
{
    TMemoryStream src = StreamOf(Counting140());
    TMemBild *bild = MemBilder->AddBild(src);
    // The last Release leaves the entry in the pool, where it can still be found, but Write skips
    // it: the store is nothing but the end mark.
    EXPECT_EQ(TMemBild::Release(bild), 0);
    EXPECT_EQ(MemBilder->Count(), 1);
    EXPECT_EQ(StoreBytes(), Hex("08"));
    EXPECT_EQ(TMemBild::Release(nullptr), -1);
    EXPECT_EQ(TMemBild::AddRef(nullptr), -1);
}

TEST_F(BilderPoolTest, SameSizeAndSampleButOtherContentStaysApartAndSurvivesSaving)
{
    QByteArray first = Counting140();
    QByteArray second = first;
    // Offset 0 lies outside the 8 sampled bytes at 128, so both pictures have the same size and
    // the same MemBildHashCode. The pool has to give one of them a different hash, since a saved
    // reference could not tell them apart otherwise.
    second[0] = 'X';
    TMemoryStream s1 = StreamOf(first);
    TMemoryStream s2 = StreamOf(second);
    TMemBild *a = MemBilder->AddBild(s1);
    TMemBild *b = MemBilder->AddBild(s2);
    ASSERT_NE(a, b);
    EXPECT_EQ(MemBilder->Count(), 2);
    EXPECT_EQ(a->RefCount(), 1);
    EXPECT_EQ(b->RefCount(), 1);
    EXPECT_NE(a->HashCode(), b->HashCode());
    // Loading either again finds its own entry.
    EXPECT_EQ(MemBilder->AddBild(s2), b);
    // Neither stream was rewound after its first load, so the result must not depend on where that
    // load left the position.
    EXPECT_EQ(MemBilder->AddBild(s1), a);

    TMemoryStream file;
    {
        TWriter w(file);
        MemBilder->Write(w);
        a->WriteID(w);
        b->WriteID(w);
    }
    file.SetPosition(0);
    TReader r(file);
    // From here on the test compares with the byte arrays and leaves a and b alone, as Read fills
    // the pool anew from the file.
    MemBilder->Read(r);
    TMemBild *ra = MemBilder->GetBild(r);
    TMemBild *rb = MemBilder->GetBild(r);
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->Bytes(), first);
    EXPECT_EQ(rb->Bytes(), second);
}

TEST_F(BilderPoolTest, EmbeddedPictureJoinsAPooledOneWithTheSameBytes)
{
    TMemoryStream src = StreamOf(Counting140());
    TMemBild *pooled = MemBilder->AddBild(src);
    TMemoryStream s;
    s.WriteBuffer(Hex(CountingRecordHead) + Counting140() + Hex("08"));
    s.SetPosition(0);
    TReader r(s);
    EXPECT_EQ(MemBilder->AddBild(r), pooled);
    EXPECT_EQ(pooled->RefCount(), 2);
    // The reader now stands on the closing 08, which an embedded picture uses to say that there is
    // none.
    EXPECT_EQ(MemBilder->AddBild(r), nullptr);
    EXPECT_EQ(MemBilder->Count(), 1);
}

TEST_F(BilderPoolTest, DamagedStoresRaiseAGermanReadError)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // Each case is a record of size 5 and hash 1 with a bad byte count: 100 with 10 bytes left,
    // -1, and 0x80000000, one more than a signed 32-bit number holds.
    const Case cases[] = {
        {"count beyond the end", Hex("09" "0205" "0201" "0264") + QByteArray(10, 'a')},
        {"negative count", Hex("09" "0205" "0201" "02FF") + QByteArray(10, 'a')},
        {"count above any picture", Hex("09" "0205" "0201" "13000000800000000000")},
    };
    for (const Case &c : cases) {
        TMemoryStream s = StreamOf(c.bytes);
        TReader r(s);
        try {
            MemBilder->Read(r);
            // Reached when Read accepts the damaged bytes without raising.
            ADD_FAILURE() << c.name;
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt"))) << c.name;
        }
    }
}

TEST_F(BilderPoolTest, LargePictureLivesInItsPrivateTempFile)
{
    // 140 bytes exceed this limit, so the picture is in its file as soon as AddBild returns, and
    // none of it counts as memory.
    MemBildSwapLimit = 100;
    TMemoryStream src = StreamOf(Counting140());
    TMemBild *bild = MemBilder->AddBild(src);
    EXPECT_TRUE(bild->Swapped());
    EXPECT_EQ(bild->MemorySize(), 0);
    const QFileInfo info(bild->Filename());
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("~CZN-")));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(info.absolutePath()).constData(), &st), 0);
    // The mask keeps the permission bits: the directory is open to its owner and to nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The count goes from 1 to 0 and back three times; the file has to survive each moment without
    // a holder.
    for (int i = 0; i < 3; ++i) {
        TMemBild::Release(bild);
        TMemBild::AddRef(bild);
    }
    EXPECT_EQ(bild->Bytes(), Counting140());
    EXPECT_EQ(StoreBytes(), Hex(CountingRecordHead) + Counting140() + Hex("08"));
    // Reading the bytes and saving the store must not bring the picture back into memory for good.
    EXPECT_EQ(bild->MemorySize(), 0);
}

TEST_F(BilderPoolTest, PicturesMadeTogetherNeverShareATempFile)
{
    QByteArray first = Counting140();
    QByteArray second = first;
    // Offset 1 is not sampled either, so a file name derived from size and sample alone would be
    // the same for both pictures.
    second[1] = 'Y';
    TMemoryStream s1 = StreamOf(first);
    TMemoryStream s2 = StreamOf(second);
    TMemBild *a = MemBilder->AddBild(s1);
    TMemBild *b = MemBilder->AddBild(s2);
    TMemBild::Release(a);
    TMemBild::Release(b);
    // The limit is untouched here, yet a picture without a holder is expected to have a file name
    // too.
    ASSERT_FALSE(a->Filename().isEmpty());
    EXPECT_NE(a->Filename(), b->Filename());
    {
        // A copy's clean-up removes only its own file.
        TMemBild copy(a);
        EXPECT_NE(copy.Filename(), a->Filename());
        EXPECT_EQ(copy.Bytes(), first);
    }
    EXPECT_EQ(a->Bytes(), first);
    EXPECT_EQ(b->Bytes(), second);
}

TEST_F(BilderPoolTest, BmpFilesAreStoredAsPngOthersByteForByte)
{
    auto red = SolidBitmap(2, 2, 0xFFFF0000);
    TMemoryStream bmp;
    ASSERT_EQ(SaveBitmapAsBmp(red.get(), bmp), Ok);
    // The upper-case extension checks that the file type is recognised whatever its case.
    const QString bmpPath = WriteFile("rot.BMP", bmp.Bytes());
    TMemBild *fromBmp = MemBilder->AddBild(bmpPath);
    // These are the first four bytes of the PNG signature.
    EXPECT_EQ(fromBmp->Bytes().left(4), Hex("89504E47"));

    TMemoryStream jpg;
    ASSERT_EQ(SaveBitmapAsJpegStream(red.get(), jpg, 90), Ok);
    const QString jpgPath = WriteFile("rot.jpg", jpg.Bytes());
    EXPECT_EQ(MemBilder->AddBild(jpgPath)->Bytes(), jpg.Bytes());
}

TEST_F(BilderPoolTest, GifFilesKeepTheirBytesQpkFilesAreDecoded)
{
    // With the program's picture classes registered, as at start-up.
    InitGifStuff();
    InitQpkStuff();
    // An animated 1 x 1 GIF89a of two frames (red, then blue).
    const QByteArray gif = Hex("474946383961" "01000100" "800000" "FF0000" "0000FF"
                               "21F904000A000000" "2C000000000100010000" "0202440100"
                               "21F904000A000000" "2C000000000100010000" "02024C0100" "3B");
    const QString gifPath = WriteFile("Zwei Bilder.GIF", gif);
    TMemBild *fromGif = MemBilder->AddBild(gifPath);
    EXPECT_EQ(fromGif->Bytes(), gif);
    const std::unique_ptr<TGPBitmap> shown = fromGif->CreateBitmap();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetWidth(), 1u);

    // The bytes of a QPK file cannot be shown without its class: it is kept as PNG.
    auto red = SolidBitmap(2, 2, 0xFFFF0000);
    TQPKImage qpk;
    qpk.Assign(red.get());
    TMemoryStream qpkBytes;
    qpk.SaveToStream(qpkBytes);
    TMemBild *fromQpk = MemBilder->AddBild(WriteFile("rot.qpk", qpkBytes.Bytes()));
    EXPECT_EQ(fromQpk->Bytes().left(4), Hex("89504E47"));

    // A saved store brings the GIF's bytes back unchanged, a second time too.
    for (int round = 0; round < 2; ++round) {
        // In the first round the pictures are held through the AddBild calls above, in the second
        // through the AddRef calls that end the first round. Without those, the second store would
        // be the byte 08 alone and Count would be 0.
        const QByteArray store = StoreBytes();
        TMemoryStream s = StreamOf(store);
        TReader r(s);
        MemBilder->Read(r);
        ASSERT_EQ(MemBilder->Count(), 2);
        const TMemBild *back = MemBilder->FindBild(gif);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Bytes(), gif);
        // Read pictures have no holder yet; the next save writes only held ones.
        for (int32_t i = 0; i < MemBilder->Count(); ++i)
            MemBilder->Items(i)->AddRef();
    }
    DoneQpkStuff();
    DoneGifStuff();
}

TEST_F(BilderPoolTest, SwapLimitFollowsFreeMemory)
{
    // The results are 8388, 1024 and 4294967 times 1014. An input of 0 still gives a usable limit,
    // and the last product, 4355096538, does not fit in 32 bits, hence the int64_t.
    EXPECT_EQ(ComputeMemBildSwapLimit(2048), 8505432);
    EXPECT_EQ(ComputeMemBildSwapLimit(0), 1038336);
    EXPECT_EQ(ComputeMemBildSwapLimit(1024 * 1024), int64_t(4294967) * 1014);
}

TEST(MemBildHashCode, SampleAtOffset128OrASumOfShortData)
{
    // Compared as unsigned because the top byte 87 makes the signed value negative.
    EXPECT_EQ(static_cast<uint64_t>(MemBildHashCode(Counting140())), 0x8786858483828180ull);
    const QByteArray shortA(20, 'a');
    // Two separate buffers: the hash depends on the content, not on where it lies.
    EXPECT_EQ(MemBildHashCode(shortA), MemBildHashCode(QByteArray(20, 'a')));
    EXPECT_NE(MemBildHashCode(shortA), MemBildHashCode(QByteArray(20, 'b')));
}

TEST(TransparencyRange, ToleranceAroundTheKeyColour)
{
    struct Case
    {
        ARGB color;
        int32_t tolerance;
        ARGB low, high;
    };
    // A tolerance of 0 or less returns the colour unchanged, alpha included. Otherwise alpha
    // becomes FF and each channel is widened and clamped: with 10, red 02 gives 00 to 0C and green
    // FE gives F4 to FF.
    const Case cases[] = {
        {0x80102030, 0, 0x80102030, 0x80102030},
        {0x80102030, -3, 0x80102030, 0x80102030},
        {0x80102030, 4, 0xFF0C1C2C, 0xFF142434},
        {0xFF02FEFF, 10, 0xFF00F4F5, 0xFF0CFFFF},
    };
    for (const Case &c : cases) {
        ARGB low = 0, high = 0;
        TransparencyRange(c.color, c.tolerance, low, high);
        EXPECT_EQ(low, c.low) << std::hex << c.color;
        EXPECT_EQ(high, c.high) << std::hex << c.color;
    }
}

TEST_F(BilderPoolTest, EqualSettingsShareOneRendering)
{
    auto red = SolidBitmap(4, 4, 0xFFFF0000);
    TMemBild *bild = MemBilder->AddBild(red.get());
    TImageInfo info;
    info.SetMemBild(bild);
    TMemImage *a = MemImages->GetImage(info);
    TMemImage *b = MemImages->GetImage(info);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->RefCount(), 2);
    info.SetGraustufen(true);
    TMemImage *grey = MemImages->GetImage(info);
    EXPECT_NE(grey, a);
    // The crop rectangle counts only when neither uses the whole picture.
    info.SetGraustufen(false);
    info.SetPicPart(TRect{1, 1, 2, 2});
    // info still uses the whole picture, so the new rectangle does not lead to a third rendering.
    EXPECT_EQ(MemImages->GetImage(info), a);
    EXPECT_EQ(MemImages->Count(), 2);
    EXPECT_EQ(TMemImage::Release(grey), 0);
    // Unlike a picture, a rendering leaves its list with the last Release.
    EXPECT_EQ(MemImages->Count(), 1);
    EXPECT_EQ(TMemImage::Release(nullptr), -1);
}

TEST_F(BilderPoolTest, RenderingsFollowTheSettings)
{
    auto bitmap = SolidBitmap(4, 4, 0xFF2040C0);
    // This is the bottom-left pixel. No key colour is set below, yet this is the one that must
    // become transparent while the blue stays opaque.
    bitmap->SetPixel(0, 3, 0xFFFFFFFF);
    TMemBild *bild = MemBilder->AddBild(bitmap.get());
    TImageInfo info;
    info.SetMemBild(bild);

    auto plain = MemImages->GetImage(info)->GetOutBitmap();
    ASSERT_TRUE(plain);
    EXPECT_TRUE(SameColor(PixelAt(*plain, 1, 1), 0xFF2040C0, 2));

    info.SetTransparent(true);
    auto keyed = MemImages->GetImage(info)->GetOutBitmap();
    ASSERT_TRUE(keyed);
    EXPECT_EQ(PixelAt(*keyed, 0, 3) >> 24, 0u);
    EXPECT_EQ(PixelAt(*keyed, 1, 1) >> 24, 0xFFu);

    // info keeps its settings from step to step, so each one is undone before the next is tried.
    info.SetTransparent(false);
    info.SetDeckungsgrad(128);
    auto faded = MemImages->GetImage(info)->GetOutBitmap();
    ASSERT_TRUE(faded);
    EXPECT_NEAR(static_cast<int>(PixelAt(*faded, 1, 1) >> 24), 128, 2);

    info.SetDeckungsgrad(255);
    info.SetPicFull(false);
    // The rectangle is left, top, width, height: 1, 0, 2, 3 gives a part 2 wide and 3 high, where
    // a right edge of 2 would give a width of 1.
    info.SetPicPart(TRect{1, 0, 2, 3});
    auto part = MemImages->GetImage(info)->GetOutBitmap();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetWidth(), 2u);
    EXPECT_EQ(part->GetHeight(), 3u);
}

TEST_F(BilderPoolTest, ClearedRenderingIsMadeAgainAndOldOneStaysValidForItsHolder)
{
    auto bitmap = SolidBitmap(3, 3, 0xFF00FF00);
    TImageInfo info;
    info.SetMemBild(MemBilder->AddBild(bitmap.get()));
    TMemImage *image = MemImages->GetImage(info);
    auto first = image->GetOutBitmap();
    image->ClearBitmap();
    EXPECT_TRUE(SameColor(PixelAt(*first, 1, 1), 0xFF00FF00, 2));
    auto second = image->GetOutBitmap();
    // first still holds the old bitmap, so its address cannot be reused and different pointers do
    // mean a new rendering.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(image->GetOutBitmap().get(), second.get());
}

TEST(SharedBitmap, RenderingFromAnotherThreadIsInstalledOnTheMainThreadOnly)
{
    // Qt keeps referring to argc and argv, so they are declared before app and outlive it.
    int argc = 1;
    char name[] = "BilderPoolTest";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    TSharedBitmap slot;
    const uint64_t generation = slot.Generation();
    std::thread worker([&] { slot.Install(std::make_shared<TGPBitmap>(2, 2), generation); });
    worker.join();
    // Install has returned in the worker, but the bitmap waits in the main thread's event queue
    // until processEvents runs.
    EXPECT_TRUE(slot.Empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(slot.Empty());

    // Cleared while the other thread rendered: the late rendering is dropped.
    const uint64_t before = slot.Generation();
    std::thread late([&] { slot.Install(std::make_shared<TGPBitmap>(2, 2), before); });
    late.join();
    // Clear comes after Install was called and before its event is handled. The slot has then
    // moved on from the generation in before, so the waiting bitmap must not fill it again.
    slot.Clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(slot.Empty());
}
