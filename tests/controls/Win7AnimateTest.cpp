/*
 * Tests the animation control and the AVI reader beneath it. Small clips are assembled byte by
 * byte as nested RIFF chunks, so that their pixels and header offsets are known; they go straight
 * to the reader or through a temporary file into the control. The control tests set a source,
 * which may be a file, a module folder or a standard clip, then check open state, frame count,
 * size and grabbed pixels. Playing, seeking and stopping are followed through the current frame
 * and the events, and the Qt event loop needs a turn before a timer can advance a clip.
 */
#include "Win7Animate.h"

#include "AviClip.h"
#include "ControlTestMain.h"
#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Renders the whole control anew for a single pixel, so it gives the current frame without a
// window on screen.
QColor At(TWin7Animate &A, int X, int Y)
{
    return A.grab().toImage().pixelColor(X, Y);
}

// Each channel may be off by 23 at most: for an expected red of 214, the values 191 to 237 pass.
bool Near(const QColor &C, int R, int G, int B)
{
    return std::abs(C.red() - R) < 24 && std::abs(C.green() - G) < 24 && std::abs(C.blue() - B) < 24;
}

TEST(Win7AnimateTest, TheCopyClipOpensWithItsFramesAndSize)
{
    TWin7Animate a;
    int opened = 0;
    a.OnOpen = [&](QObject *) { ++opened; };
    a.SetCommonAVI(aviCopyFiles);
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(a.FrameCount(), 31);
    // Frames count from 1, so after opening the stop frame equals the frame count.
    EXPECT_EQ(a.StopFrame(), 31);
    EXPECT_EQ(a.size(), QSize(272, 60));
}

TEST(Win7AnimateTest, PlayWithoutClipRaises)
{
    TWin7Animate a;
    EXPECT_THROW(a.Play(1, 0, 0), EInvalidOperation);
    EXPECT_FALSE(a.Active());
}

// Takes the lowest byte first, so the result is little-endian on any machine, as RIFF wants it:
// 100000, hex 0186a0, becomes a0 86 01 00.
QByteArray Le32(uint32_t V)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((V >> (8 * i)) & 0xFF));
    return b;
}

// The length leaves out the 8 bytes of tag and length themselves. RIFF starts chunks at even
// offsets and no pad byte is added here, so Data must have an even length. A LIST carries its
// four-letter type as the first part of Data, and further chunks follow inside it.
QByteArray Chunk(const char *Tag, const QByteArray &Data)
{
    return QByteArray(Tag, 4) + Le32(uint32_t(Data.size())) + Data;
}

// Two frames of 2 x 2 pixels, 24 bits, bottom-up rows of 8 bytes: the first frame blue and white
// above red and green, the second black above white.
QByteArray HandBuiltClip()
{
    // Ten integers and 16 spare bytes: the first is the frame time in microseconds, the fifth the
    // frame count, the ninth and tenth are width and height.
    const QByteArray avih = Le32(100000) + Le32(0) + Le32(0) + Le32(0) + Le32(2) + Le32(0) + Le32(1) + Le32(0) +
                            Le32(2) + Le32(2) + QByteArray(16, '\0');
    const QByteArray strh = QByteArray("vids", 4) + QByteArray(52, '\0');
    const QByteArray strf = Le32(40) + Le32(2) + Le32(2) + QByteArray::fromHex("0100" "1800") + Le32(0) + Le32(16) +
                            QByteArray(16, '\0');
    // Pixels are stored blue, green, red, so 0000ff is red. The lower row comes first, and its 6
    // bytes are filled up to 8 because bitmap rows end on a multiple of 4.
    const QByteArray frame1 = QByteArray::fromHex("0000ff" "00ff00" "0000" "ff0000" "ffffff" "0000");
    const QByteArray frame2 = QByteArray::fromHex("ffffff" "ffffff" "0000" "000000" "000000" "0000");
    const QByteArray hdrl = QByteArray("hdrl", 4) + Chunk("avih", avih) +
                            Chunk("LIST", QByteArray("strl", 4) + Chunk("strh", strh) + Chunk("strf", strf));
    // The 01wb chunk is sound between the two frames; the reader has to pass over it without
    // counting it as a frame.
    const QByteArray movi = QByteArray("movi", 4) + Chunk("00db", frame1) + Chunk("01wb", "ab") + Chunk("00db", frame2);
    return Chunk("RIFF", QByteArray("AVI ", 4) + Chunk("LIST", hdrl) + Chunk("LIST", movi));
}

TEST(AviClipTest, TheMainHeaderGivesFramesAndSizeAtItsOffsets)
{
    const QByteArray clip = HandBuiltClip();
    // Guards the fixed offsets used below. The data of avih begins at 32, so the fifth field, the
    // frame count, is at 32 + 16 = 48, the width at 64 and the height at 68. A cut at 71 therefore
    // loses the last byte of the height.
    ASSERT_EQ(clip.mid(48, 4), Le32(2));
    struct Row
    {
        const char *Case;
        QByteArray Bytes;
        bool Ok;
    };
    // Overwrites one 32-bit field in a copy; clip itself stays whole for the later checks.
    auto patched = [&clip](int At, uint32_t V) { return QByteArray(clip).replace(At, 4, Le32(V)); };
    const Row rows[] = {
        {"whole", clip, true},
        {"not RIFF", QByteArray(clip).replace(0, 4, "RIFX"), false},
        {"not AVI", QByteArray(clip).replace(8, 4, "WAVE"), false},
        {"cut in the header", clip.left(71), false},
        {"no frames", patched(48, 0), false},
        {"too wide", patched(64, MaxAviSide + 1), false},
        {"no height", patched(68, 0), false},
        {"wider, within bounds", patched(64, 640), true},
    };
    for (const Row &r : rows) {
        TAviHeader h;
        EXPECT_EQ(ReadAviHeader(r.Bytes, h), r.Ok) << r.Case;
    }
    TAviHeader h;
    ASSERT_TRUE(ReadAviHeader(clip, h));
    EXPECT_EQ(h.FrameCount, 2);
    EXPECT_EQ(h.Width, 2);
    EXPECT_EQ(h.Height, 2);
    EXPECT_EQ(h.MicroSecPerFrame, 100000);

    const std::vector<QImage> frames = ReadAviFrames(clip);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(frames[0].pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(frames[0].pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(frames[0].pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(frames[1].pixel(0, 1), qRgb(255, 255, 255));
    // A frame cut short is left out; the header still counts it.
    EXPECT_EQ(ReadAviFrames(clip.left(clip.size() - 3)).size(), 1u);
    // Past the 8 bytes of tag and length, the compression field lies 16 bytes into the bitmap
    // header. The value 1 means run-length coding with 8 bits, which does not fit these 24-bit
    // frames.
    EXPECT_TRUE(ReadAviFrames(patched(clip.indexOf("strf") + 8 + 16, 1)).empty()) << "compressed frames";
}

// The hand-built clip as the file Name in Dir; empty when it could not be written.
QString WriteClip(const QTemporaryDir &Dir, const QString &Name)
{
    QFile f(Dir.filePath(Name));
    if (!f.open(QIODevice::WriteOnly) || f.write(HandBuiltClip()) < 0)
        return QString();
    // The file is closed and flushed when f goes out of scope, before the caller can open it.
    return f.fileName();
}

// Three frames of 4 x 2 pixels, run-length encoded with the palette black, red, green, blue. The
// first draws a run and a literal row; the second a padded literal run of three, then jumps up a
// line to change one pixel, keeping the rest; the third is empty and repeats the second.
QByteArray RleClip(int32_t Height = 2)
{
    const QByteArray avih = Le32(100000) + Le32(0) + Le32(0) + Le32(0) + Le32(3) + Le32(0) + Le32(1) +
                            Le32(0) + Le32(4) + Le32(2) + QByteArray(16, '\0');
    const QByteArray strh = QByteArray("vids", 4) + QByteArray(52, '\0');
    // Only the bitmap header takes Height; the main header keeps 2. A negative height, stored as
    // two's complement, marks rows that run top-down. Compression 1 with 8 bits is run-length
    // coding, and the palette entries that follow are blue, green, red and a zero byte.
    const QByteArray strf = Le32(40) + Le32(4) + Le32(uint32_t(Height)) + QByteArray::fromHex("01000800") +
                            Le32(1) + Le32(0) + Le32(0) + Le32(0) + Le32(4) + Le32(0) +
                            QByteArray::fromHex("00000000" "0000ff00" "00ff0000" "ff000000");
    // 0301 is three pixels of colour 1, 0102 one of colour 2, 0000 ends the line, 0004 announces
    // four literal pixels and 0001 ends the frame. That gives red, red, red, green below and blue,
    // green, red, black above.
    const QByteArray frame1 = QByteArray::fromHex("0301" "0102" "0000" "0004" "03020100" "0001");
    // The three literal bytes need a 00 to reach an even length. The jump 0002 0001 goes 0 right
    // and 1 up, from x = 3 in the lower row to x = 3 in the upper one, where 0101 puts red over
    // black. The fourth pixel of the lower row is skipped and stays green.
    const QByteArray frame2 = QByteArray::fromHex("0003" "020202" "00" "0002" "0001" "0101" "0001");
    const QByteArray hdrl = QByteArray("hdrl", 4) + Chunk("avih", avih) +
                            Chunk("LIST", QByteArray("strl", 4) + Chunk("strh", strh) + Chunk("strf", strf));
    const QByteArray movi =
        QByteArray("movi", 4) + Chunk("00dc", frame1) + Chunk("00dc", frame2) + Chunk("00dc", QByteArray());
    return Chunk("RIFF", QByteArray("AVI ", 4) + Chunk("LIST", hdrl) + Chunk("LIST", movi));
}

TEST(AviClipTest, RunLengthFramesDrawOverTheFrameBefore)
{
    const std::vector<QImage> frames = ReadAviFrames(RleClip());
    ASSERT_EQ(frames.size(), 3u);
    const QRgb k = qRgb(0, 0, 0), r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), b = qRgb(0, 0, 255);
    const QRgb expected[3][2][4] = {
        {{b, g, r, k}, {r, r, r, g}}, {{b, g, r, r}, {g, g, g, g}}, {{b, g, r, r}, {g, g, g, g}}};
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(frames[size_t(f)].pixel(x, y), expected[f][y][x]) << f << ' ' << x << ',' << y;
    // Run-length frames are bottom-up only; top-down ones are no clip.
    EXPECT_TRUE(ReadAviFrames(RleClip(-2)).empty());
    // Codes cut off in the middle of a frame leave the rest of it as it was.
    QByteArray cut = RleClip();
    // Finds the 00 of the code 0004 in the first frame, so the byte after it is the pixel count.
    const qsizetype literal = cut.indexOf(QByteArray::fromHex("000403020100"));
    ASSERT_GT(literal, 0);
    cut[literal + 1] = char(0x40); // 64 literal pixels announced, far more than the chunk holds
    const std::vector<QImage> clipped = ReadAviFrames(cut);
    ASSERT_EQ(clipped.size(), 3u);
    // The lower row was drawn before the damaged code and stays red.
    EXPECT_EQ(clipped[0].pixel(0, 1), r);
}

TEST(Win7AnimateTest, ClipsOpenFromAFileAResourceNameAndNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString &name : {QStringLiteral("klip.avi"), QStringLiteral("7.avi")})
        ASSERT_FALSE(WriteClip(dir, name).isEmpty()) << name.toStdString();
    TWin7Animate a;
    // Without transparency the blue first pixel is painted too and can be compared.
    a.SetTransparent(false);
    int opened = 0;
    a.OnOpen = [&opened](QObject *) { ++opened; };
    a.SetFileName(dir.filePath(QStringLiteral("klip.avi")));
    ASSERT_TRUE(a.Open());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(a.FrameCount(), 2);
    EXPECT_EQ(a.StopFrame(), 2);
    EXPECT_EQ(a.size(), QSize(2, 2));
    EXPECT_EQ(At(a, 0, 0), QColor(0, 0, 255));
    EXPECT_EQ(At(a, 1, 1), QColor(0, 255, 0));
    a.Seek(2);
    EXPECT_EQ(At(a, 0, 1), QColor(255, 255, 255));

    // A resource module is a folder; the name comes with or without ".avi".
    a.SetResHandle(dir.path());
    // Naming one kind of source clears the other: the module drops the file name here, the number
    // drops the resource name below.
    EXPECT_TRUE(a.FileName().isEmpty());
    EXPECT_FALSE(a.Open()) << "a module alone names no clip";
    a.SetResName(QStringLiteral("klip"));
    EXPECT_TRUE(a.Open());
    // Number 7 finds 7.avi in the folder.
    a.SetResId(7);
    EXPECT_TRUE(a.ResName().isEmpty());
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(a.ResHandle(), dir.path());
    // The refused name raises and also leaves no clip open, so a valid number has to be set again.
    EXPECT_THROW(a.SetResName(QStringLiteral("../klip")), EInvalidOperation) << "names stay in the module";
    EXPECT_FALSE(a.Open());
    a.SetResId(7);
    EXPECT_TRUE(a.Open());

    // The program's own module holds the standard clips by number.
    a.SetParams(TWin7AnimateParams{QString(), aviNone, QString(), QString(), 160});
    EXPECT_TRUE(a.Open());
    EXPECT_EQ(a.FrameCount(), 31);
    EXPECT_EQ(a.size(), QSize(272, 60));

    // A file that is no clip leaves the previous source.
    QFile junk(dir.filePath(QStringLiteral("junk.avi")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF but nothing more");
    junk.close();
    // The file exists but has no usable header; the control raises and keeps number 160 open.
    EXPECT_THROW(a.SetFileName(junk.fileName()), EInvalidOperation);
    EXPECT_TRUE(a.FileName().isEmpty());
    EXPECT_EQ(a.ResId(), 160);
    EXPECT_TRUE(a.Open());

    // Setting a standard clip resets ResId to 0; the parameters saved before bring it back.
    const TWin7AnimateParams saved = a.Params();
    a.SetCommonAVI(aviDeleteFile);
    EXPECT_EQ(a.ResId(), 0);
    a.SetParams(saved);
    EXPECT_EQ(a.ResId(), 160);
    EXPECT_TRUE(a.Open());
}

// The hand-built clip in a file, and a green parent for a clip control to stand on.
class Win7AnimateOnParent : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on FClip naming
    // a written clip.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FClip = WriteClip(FDir, QStringLiteral("klip.avi"));
        ASSERT_FALSE(FClip.isEmpty());
        FParent.setAutoFillBackground(true);
        QPalette pal = FParent.palette();
        pal.setColor(QPalette::Window, QColor(10, 200, 10));
        FParent.setPalette(pal);
        FParent.resize(20, 20);
    }

    QTemporaryDir FDir;
    QString FClip;
    QWidget FParent;
};

TEST_F(Win7AnimateOnParent, TheKeyColourShowsTheBackgroundThrough)
{
    // Being local to the test, the control is destroyed before FParent and leaves its list of
    // children; otherwise the parent would delete an object on the stack.
    TWin7Animate a(&FParent);
    a.SetFileName(FClip);
    ASSERT_TRUE(a.Transparent());
    const QImage shown = FParent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(10, 200, 10)) << "blue, the first pixel, is the key";
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(0, 1), QColor(255, 0, 0));
}

TEST_F(Win7AnimateOnParent, ColorFillsAroundTheFrameAndUnderTheKeyColour)
{
    TWin7Animate a(&FParent);
    // With its 6 x 6 size kept and the 2 x 2 frame at the top left, the control has free space at
    // (5, 5).
    a.SetAutoSize(false);
    a.SetCenter(false);
    a.resize(6, 6);
    a.SetFileName(FClip);
    ASSERT_TRUE(a.ParentColor());
    EXPECT_EQ(a.Color(), QColor(10, 200, 10));
    int opened = 0;
    // Attached after the clip is set, so the count covers SetColor alone.
    a.OnOpen = [&opened](QObject *) { ++opened; };
    a.SetColor(QColor(200, 20, 20));
    EXPECT_FALSE(a.ParentColor());
    EXPECT_EQ(opened, 1) << "a new colour takes the clip up anew";
    QImage shown = FParent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(200, 20, 20)) << "under the key colour";
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(200, 20, 20)) << "beside the frame";
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(255, 255, 255));
    a.SetParentColor(true);
    shown = FParent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(10, 200, 10));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(10, 200, 10));
}

TEST(Win7AnimateTest, PlayingKeepsTheClipsTimeUnlessTimersStepIt)
{
    for (const bool timers : {false, true}) {
        SCOPED_TRACE(timers);
        TWin7Animate a;
        a.SetTimers(timers);
        a.SetCommonAVI(aviCopyFiles);
        a.Play(1, 0, 0);
        // The program is busy for six frame times, then the timer comes once.
        QThread::msleep(6 * 67);
        QCoreApplication::processEvents();
        // When timers step the clip, one event is one frame, from 1 to 2, however late it comes.
        // Otherwise the elapsed 402 ms decide, about six frames past the first, and asking for 5
        // leaves some slack.
        if (timers)
            EXPECT_EQ(a.CurrentFrame(), 2);
        else
            EXPECT_GE(a.CurrentFrame(), 5);
    }
}

TEST(Win7AnimateTest, ChangingTimersTakesThePlayingClipUpAnew)
{
    TWin7Animate a;
    a.SetCommonAVI(aviCopyFiles);
    int starts = 0;
    a.OnStart = [&starts](QObject *) { ++starts; };
    a.SetActive(true);
    // Moves off the start frame, so that a restart can be told from a clip that kept its place.
    a.Seek(10);
    ASSERT_EQ(a.CurrentFrame(), 10);
    a.SetTimers(true);
    EXPECT_TRUE(a.Timers());
    EXPECT_TRUE(a.Open());
    EXPECT_TRUE(a.Active());
    EXPECT_EQ(a.CurrentFrame(), 1) << "plays again from its start frame";
    EXPECT_EQ(starts, 2);
    // The clip is taken up anew after this as well, but it plays on only if it was playing before.
    a.Stop();
    a.SetTimers(false);
    EXPECT_FALSE(a.Active()) << "a stopped clip stays stopped";
    EXPECT_TRUE(a.Open());
}

TEST(Win7AnimateTest, EveryStandardClipOpensWithItsFramesAndSize)
{
    const struct
    {
        TCommonAVI Clip;
        int32_t Frames;
    } rows[] = {{aviFindFolder, 24},  {aviFindFile, 24},    {aviFindComputer, 24}, {aviCopyFiles, 31},
                {aviCopyFile, 31},    {aviRecycleFile, 24}, {aviEmptyRecycle, 24}, {aviDeleteFile, 24}};
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.Clip));
        TWin7Animate a;
        a.SetCommonAVI(r.Clip);
        ASSERT_TRUE(a.Open());
        EXPECT_EQ(a.FrameCount(), r.Frames);
        EXPECT_EQ(a.StopFrame(), r.Frames);
        EXPECT_EQ(a.size(), QSize(272, 60));
        // Something is drawn, and the frames differ as the clip runs.
        a.SetTransparent(false);
        const QImage first = a.grab().toImage();
        a.Seek(r.Frames / 2);
        const QImage middle = a.grab().toImage();
        EXPECT_NE(first, middle);
        // Every second pixel in both directions gives 136 x 30 = 4080 samples, of which more than
        // 100 must differ from light grey.
        int drawn = 0;
        for (int y = 0; y < 60; y += 2)
            for (int x = 0; x < 272; x += 2)
                drawn += first.pixelColor(x, y) != QColor(240, 240, 240);
        EXPECT_GT(drawn, 100);
    }
}

TEST(Win7AnimateTest, StopFiresOnStopOnceAndShowsTheStartFrame)
{
    TWin7Animate a;
    a.SetCommonAVI(aviCopyFiles);
    int stops = 0;
    a.OnStop = [&](QObject *) { ++stops; };
    a.Play(1, 0, 0);
    EXPECT_TRUE(a.Active());
    // Leaves frame 1, so the return to it below must come from Stop.
    a.Seek(20);
    a.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(a.CurrentFrame(), 1);
}

TEST(Win7AnimateTest, TheSheetFliesFromTheLeftFolderToTheRightOne)
{
    TWin7Animate a;
    a.SetCommonAVI(aviCopyFiles);
    a.Seek(1);
    EXPECT_TRUE(Near(At(a, 30, 48), 250, 214, 110));  // left folder
    EXPECT_TRUE(Near(At(a, 240, 48), 250, 214, 110)); // right folder
    EXPECT_TRUE(Near(At(a, 26, 28), 255, 255, 255));  // sheet at the start, over the left folder
    // Frame 16 is the middle of 1 to 31. The sheet must be at the top and also gone from where it
    // started.
    a.Seek(16);
    EXPECT_TRUE(Near(At(a, 122, 6), 255, 255, 255)); // half way, at the top of its arc
    EXPECT_FALSE(Near(At(a, 26, 28), 255, 255, 255));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
