// One character of the assignment: its current picture, pictures dropped on it from files or
// moved from other characters, the question before a picture is replaced, removing, and what
// the font receives.

#include "FieldSessionSupport.h"
#include "GraphicFontCharsSupport.h"

#include "GraphicsFontCharFra.h"
#include "GraphicsFontCharsInfo.h"
#include "GraphicsFontFileFra.h"
#include "MyGDIPOBJ.h"
#include "SpeedButtons.h"

#include <QLabel>

namespace {

// Drives character frames as a user would: pictures reach them by simulated drops, the delete
// button is clicked, and the outcome is read back from the frame, from the file frame it came from
// and from the font. The fixture puts all frames in one window over one folder and one font, and
// counts the change reports and questions. A change stays in the frame as new info until
// GetNewInfo hands it to the font, so the tests of what the font received call that first.
// GoogleTest takes ownership of the environment registered here.
const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

// The same number indexes FChars, is the frame's Index() and names the slot in FFont, so the three
// must stay in step.
constexpr int32_t SlotA = 0;
constexpr int32_t SlotB = 1;
constexpr int32_t SlotC = 2;

// Three characters A, B, C and the files of a folder in one window, as the dialog holds them.
class GraphicsFontCharFraTest : public ::testing::Test
{
protected:
    // The order matters: the files have to exist before the folder is listed, the frames need
    // their infos, and the font's pictures come last. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        FRed = GFTestPicture(FDir, QStringLiteral("rot.png"), 0xFFD02020);
        FBlue = GFTestPicture(FDir, QStringLiteral("blau.png"), 0xFF2020D0);
        // Listed like the others because listing goes by the name alone; that it cannot be decoded
        // shows only when something tries to load it.
        GFTestWrite(FDir.path() + QStringLiteral("/kaputt.png"), GFDamagedPng());
        // Shared by all tests of the program, hence cleared in TearDown. It decides the outline: a
        // picture from this folder gets green, one from elsewhere blue.
        GFShownFolder() = FDir.path() + u'/';
        ASSERT_TRUE(FInfos.CreateInfos(GFShownFolder()));
        for (int32_t i = 0; i < FInfos.Count(); ++i) {
            auto *file = new TFraGraphicFontFile(&FWindow);
            file->setObjectName(QStringLiteral("FraGraphicFontFile%1").arg(i));
            file->SetInfo(i, FInfos.Items(i));
            FFiles.push_back(file);
        }
        for (int32_t i = 0; i < 3; ++i) {
            auto *frame = new TFraGraphicFontChar(&FWindow);
            frame->setObjectName(QStringLiteral("FraGraphicFontChar%1").arg(i));
            frame->move(i * 120, 200);
            frame->SetInfo(i, GFChars().at(i));
            // Counts the reports of all three frames together, so an expected number is the sum
            // over the whole test.
            frame->OnChanged = [this](QObject *) { ++FChanges; };
            // Stands in for the user's answer: it records which character was asked about and
            // answers with FAccept, which a test may switch between drops.
            frame->OnDropAccept = [this](QObject *, QChar Ch, bool &Accept) {
                FAsked << Ch;
                Accept = FAccept;
            };
            FChars.push_back(frame);
        }
        // A has a picture of the font; B and C have none.
        TMemoryStream bytes;
        bytes.WriteBuffer(GFTestPng(20, 40, 0xFF10A010));
        // Writing left the position behind the last byte; the character info is read from the
        // stream, so it has to start at the front.
        bytes.SetPosition(0);
        FFont.SetCharInfo(SlotA, std::make_unique<TGFCharInfo>(bytes));
        // Outside the temporary folder on purpose, so that A starts with the blue outline.
        FFont.CharInfo(SlotA)->SetFilename(QStringLiteral("/anderswo/a.png"));
        // A value other than zero, so that a move which loses the base line is noticed.
        FFont.CharInfo(SlotA)->SetBaseLine(12.5f);
        for (TFraGraphicFontChar *frame : FChars)
            frame->SetCharInfo(FFont.CharInfo(frame->Index()));
        // Showing the window is needed for the visibility checks: in Qt a child of a hidden window
        // reports isVisible() as false.
        FWindow.resize(400, 400);
        FWindow.show();
    }
    void TearDown() override { GFShownFolder().clear(); }

    // kaputt.png, rot.png, blau.png in name order: blau, kaputt, rot.
    TFraGraphicFontFile *File(const QString &Name) const
    {
        // Reads the info of the frames it passes, so it must not be called once a frame in FFiles
        // was cleared or deleted. An unknown name gives nullptr.
        for (TFraGraphicFontFile *file : FFiles)
            if (QFileInfo(file->CharInfo()->Filename()).fileName() == Name)
                return file;
        return nullptr;
    }
    QByteArray NewBytes(int32_t Slot) const
    {
        // An empty array stands for a character without new info, so comparing with a file's bytes
        // also proves that new info is there.
        const TGFCharInfo *info = FChars[size_t(Slot)]->NewInfo();
        return info ? info->Stream().Bytes() : QByteArray();
    }

    QTemporaryDir FDir;
    QString FRed;
    QString FBlue;
    TGraphicsFontCharsInfos FInfos;
    // Owns the frames as their Qt parent. Declared after FInfos and so destroyed before it, which
    // lets the file frames go while their infos still exist.
    QWidget FWindow;
    std::vector<TFraGraphicFontFile *> FFiles;
    std::vector<TFraGraphicFontChar *> FChars;
    TGraphicFont FFont;
    int FChanges = 0;
    QList<QChar> FAsked;
    bool FAccept = true;
};

TEST_F(GraphicsFontCharFraTest, CurrentCharacterShowsItsThumbnailAndTheDeleteButton)
{
    TFraGraphicFontChar *a = FChars[SlotA];
    ASSERT_NE(a->Image(), nullptr);
    EXPECT_TRUE(a->BtnDelete->isVisible());
    // Not from the shown folder: blue; no picture: grey.
    EXPECT_EQ(a->OutlineColour(), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(a->CurrentFilename(), QStringLiteral("/anderswo/a.png"));
    const QImage shown = a->PaintBox1->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(50, 50)), QColor(0x10, 0xA0, 0x10));
    // 20 × 40 fitted into 100 × 100: 50 wide, white beside it.
    EXPECT_EQ(QColor(shown.pixel(10, 50)), QColor(Qt::white));

    TFraGraphicFontChar *b = FChars[SlotB];
    EXPECT_EQ(b->Image(), nullptr);
    EXPECT_FALSE(b->BtnDelete->isVisible());
    EXPECT_EQ(b->OutlineColour(), QColor(0x80, 0x80, 0x80));
    const QImage empty = b->PaintBox1->grab().toImage();
    // The letter's shape depends on the font of the system, so only a minimum of grey pixels is
    // asked for.
    EXPECT_GT(GFCountPixels(empty, empty.rect(), qRgb(0x80, 0x80, 0x80), 12), 50);
}

TEST_F(GraphicsFontCharFraTest, FileDroppedOnAnEmptyCharacterIsAssignedWithoutAQuestion)
{
    TFraGraphicFontFile *red = File(QStringLiteral("rot.png"));
    const TGFDropResult result = GFSendDrop(FChars[SlotB], red);
    EXPECT_TRUE(result.Entered);
    EXPECT_TRUE(result.Dropped);
    EXPECT_TRUE(FAsked.isEmpty());
    EXPECT_EQ(FChanges, 1);
    // The new info holds the file's bytes as they are, not a picture encoded anew.
    EXPECT_EQ(NewBytes(SlotB), GFTestRead(FRed));
    EXPECT_EQ(red->Ch(), u'B');
    EXPECT_EQ(FChars[SlotB]->Source(), red);
    EXPECT_EQ(FChars[SlotB]->CurrentFilename(), FRed);
    EXPECT_EQ(FChars[SlotB]->OutlineColour(), QColor(0x00, 0x80, 0x00));
    EXPECT_TRUE(FChars[SlotB]->BtnDelete->isVisible());
    EXPECT_EQ(QColor(FChars[SlotB]->PaintBox1->grab().toImage().pixel(50, 50)), QColor(0xD0, 0x20, 0x20));
}

TEST_F(GraphicsFontCharFraTest, ReplacingAPictureIsAskedAndARefusalChangesNothing)
{
    TFraGraphicFontFile *red = File(QStringLiteral("rot.png"));
    FAccept = false;
    EXPECT_FALSE(GFSendDrop(FChars[SlotA], red).Dropped);
    EXPECT_EQ(FAsked, QList<QChar>{u'A'});
    EXPECT_EQ(FChanges, 0);
    EXPECT_EQ(FChars[SlotA]->NewInfo(), nullptr);
    // The frame still shows the font's own object, not a copy put back after the refusal.
    EXPECT_EQ(FChars[SlotA]->CharInfo(), FFont.CharInfo(SlotA));
    EXPECT_TRUE(red->Ch().isNull());

    FAccept = true;
    EXPECT_TRUE(GFSendDrop(FChars[SlotA], red).Dropped);
    // One question from the refused drop and one from this one: an earlier refusal is not
    // remembered.
    EXPECT_EQ(FAsked.size(), 2);
    EXPECT_EQ(red->Ch(), u'A');
    EXPECT_EQ(NewBytes(SlotA), GFTestRead(FRed));
}

TEST_F(GraphicsFontCharFraTest, NewPictureMovedToAnotherCharacterLeavesTheFirstEmptyAndMarksTheFileAnew)
{
    TFraGraphicFontFile *red = File(QStringLiteral("rot.png"));
    ASSERT_TRUE(GFSendDrop(FChars[SlotB], red).Dropped);
    const TGFDropResult moved = GFSendDrop(FChars[SlotC], FChars[SlotB]);
    EXPECT_TRUE(moved.Dropped);
    EXPECT_FALSE(FChars[SlotB]->HasPicture());
    EXPECT_FALSE(FChars[SlotB]->BtnDelete->isVisible());
    EXPECT_EQ(FChars[SlotB]->Source(), nullptr);
    EXPECT_EQ(NewBytes(SlotC), GFTestRead(FRed));
    EXPECT_EQ(FChars[SlotC]->Source(), red);
    EXPECT_EQ(red->Ch(), u'C');
    // One report for the drop from the file and one for the move, although the move alters two
    // characters.
    EXPECT_EQ(FChanges, 2);
    // Onto itself it does not go.
    EXPECT_FALSE(GFSendDrop(FChars[SlotC], FChars[SlotC]).Entered);
    // An empty character has nothing to move.
    EXPECT_FALSE(GFSendDrop(FChars[SlotC], FChars[SlotB]).Entered);
}

TEST_F(GraphicsFontCharFraTest, MovedCurrentCharacterArrivesAsACopyAndLeavesItsSlotEmptyInTheFont)
{
    ASSERT_TRUE(GFSendDrop(FChars[SlotB], FChars[SlotA]).Dropped);
    EXPECT_FALSE(FChars[SlotA]->HasPicture());
    ASSERT_NE(FChars[SlotB]->NewInfo(), nullptr);
    // A's picture never came from a file that exists, so the bytes can only have been copied from
    // its current info.
    EXPECT_EQ(NewBytes(SlotB), GFTestPng(20, 40, 0xFF10A010));
    EXPECT_FLOAT_EQ(FChars[SlotB]->NewInfo()->BaseLine(), 12.5f);

    // Every frame hands over, also the emptied one: a removal reaches the font only through
    // GetNewInfo.
    for (TFraGraphicFontChar *frame : FChars)
        frame->GetNewInfo(FFont);
    EXPECT_EQ(FFont.CharInfo(SlotA), nullptr);
    ASSERT_NE(FFont.CharInfo(SlotB), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotB)->Stream().Bytes(), GFTestPng(20, 40, 0xFF10A010));
    EXPECT_TRUE(FFont.CharInfo(SlotB)->Changed());
    EXPECT_EQ(FFont.CharInfo(SlotC), nullptr);
    // Handing over leaves the frame with neither new info nor thumbnail; SetCharInfo has to fill
    // it again before further use.
    EXPECT_EQ(FChars[SlotB]->NewInfo(), nullptr);
    EXPECT_EQ(FChars[SlotB]->Image(), nullptr);
}

TEST_F(GraphicsFontCharFraTest, FontReceivesNewPicturesAndRemovalsAndKeepsTheRest)
{
    ASSERT_TRUE(GFSendDrop(FChars[SlotC], File(QStringLiteral("blau.png"))).Dropped);
    // The pointer is kept to show that an untouched slot keeps its very object, not an equal one.
    TGFCharInfo *keptA = FFont.CharInfo(SlotA);
    const QByteArray bytesA = keptA->Stream().Bytes();
    for (TFraGraphicFontChar *frame : FChars)
        frame->GetNewInfo(FFont);
    EXPECT_EQ(FFont.CharInfo(SlotA), keptA);
    EXPECT_EQ(FFont.CharInfo(SlotA)->Stream().Bytes(), bytesA);
    EXPECT_FALSE(FFont.CharInfo(SlotA)->Changed());
    EXPECT_EQ(FFont.CharInfo(SlotB), nullptr);
    ASSERT_NE(FFont.CharInfo(SlotC), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotC)->Stream().Bytes(), GFTestRead(FBlue));
    EXPECT_EQ(FFont.CharInfo(SlotC)->Filename(), FBlue);

    // The delete button empties a character and the font's slot with it.
    for (TFraGraphicFontChar *frame : FChars)
        frame->SetCharInfo(FFont.CharInfo(frame->Index()));
    TFraGraphicFontFile *blue = File(QStringLiteral("blau.png"));
    // The frames were just filled from the font, not by a drop, so the link between character and
    // file is set by hand in both directions for the button to undo.
    FChars[SlotC]->SetSource(blue);
    blue->SetChar(u'C');
    FChars[SlotC]->BtnDelete->Click();
    // One for the drop and one for the deletion; handing over and filling the frames report
    // nothing.
    EXPECT_EQ(FChanges, 2);
    EXPECT_TRUE(blue->Ch().isNull());
    for (TFraGraphicFontChar *frame : FChars)
        frame->GetNewInfo(FFont);
    EXPECT_EQ(FFont.CharInfo(SlotC), nullptr);
    EXPECT_NE(FFont.CharInfo(SlotA), nullptr);
}

TEST_F(GraphicsFontCharFraTest, DamagedPictureIsRefusedBeforeAnybodyIsAsked)
{
    TFraGraphicFontFile *damaged = File(QStringLiteral("kaputt.png"));
    ASSERT_NE(damaged, nullptr);
    // Not tried yet: the drag is let in, the drop refused.
    const TGFDropResult first = GFSendDrop(FChars[SlotA], damaged);
    EXPECT_TRUE(first.Entered);
    EXPECT_FALSE(first.Dropped);
    // A has a picture, so a question would be due; that none came shows that decoding is tried
    // first.
    EXPECT_TRUE(FAsked.isEmpty());
    EXPECT_TRUE(damaged->CharInfo()->Undecodable());
    // Known now: not even let in.
    EXPECT_FALSE(GFSendDrop(FChars[SlotB], damaged).Entered);
    // Called directly, past the drag, the assignment refuses the file as well.
    EXPECT_FALSE(FChars[SlotB]->AssignFile(damaged));
    EXPECT_EQ(FChanges, 0);
    EXPECT_TRUE(damaged->Ch().isNull());
    EXPECT_EQ(FChars[SlotA]->NewInfo(), nullptr);
}

TEST_F(GraphicsFontCharFraTest, FileWithoutEntryAndForeignDataAreNotLetIn)
{
    TFraGraphicFontFile *red = File(QStringLiteral("rot.png"));
    // Must follow the lookup by File(), which needs the info.
    red->ClearInfo();
    EXPECT_FALSE(GFSendDrop(FChars[SlotB], red).Entered);
    QWidget stranger;
    stranger.setObjectName(QStringLiteral("Fremd"));
    EXPECT_FALSE(GFSendDrop(FChars[SlotB], &stranger).Entered);
}

TEST_F(GraphicsFontCharFraTest, FreedSourceFrameIsForgotten)
{
    TFraGraphicFontFile *red = File(QStringLiteral("rot.png"));
    ASSERT_TRUE(GFSendDrop(FChars[SlotB], red).Dropped);
    // Taken out first so that File() cannot run into a dangling pointer. Deleting the frame also
    // removes it from the window, which therefore does not delete it twice.
    std::erase(FFiles, red);
    delete red;
    EXPECT_EQ(FChars[SlotB]->Source(), nullptr);
    // Clearing would normally reset the file's mark; with the source gone it has to manage
    // without.
    FChars[SlotB]->Clear();
    EXPECT_FALSE(FChars[SlotB]->HasPicture());
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
