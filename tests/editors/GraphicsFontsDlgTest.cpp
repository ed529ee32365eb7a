// The picture-font editor: a new font named and saved, an installed font changed, the question
// before changes are thrown away, pictures refused, and a save that fails.

#include "../foundation/ui/HelpRecorder.h"
#include "FieldSessionSupport.h"
#include "GraphicFontCharsSupport.h"

#include "GraphicFontCharsDlg.h"
#include "GraphicsFontCharFra.h"
#include "ImageButtons.h"
#include "MyImgList.h"
#include "NumInput.h"
#include "Optionen.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QScrollArea>
#include <QTest>

#include <unistd.h>

namespace {

// Runs the real modal editor and works it from inside through its buttons, inputs and frames. The
// file dialogues are replaced by chooser functions, and messages are answered by FAnswerer, whose
// list of titles shows what was asked and how often. Results are judged in three places: the open
// editor, the font object and the file in the fonts folder. The choosers, the fonts folder and the
// pool outlive a single test, so the fixture resets them around it.
const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

class GraphicsFontsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program makes its stock pictures at start; the buttons take theirs from them.
        InitMyImgList();
        // Starts from the plain set of fonts, so nothing saved by an earlier test is found.
        GFTestInstall();
        FPictures.reset(new QTemporaryDir);
    }
    // Cleans up in an order that also copes with a test that ended halfway.
    void TearDown() override
    {
        FAnswerer.Stop = true;
        // The choosers are kept outside the fixture and hold lambdas that refer to local variables
        // of the test, so they must not survive it.
        SetGFNameChooser({});
        SetGFPictureChooser({});
        // A test takes the write permission away; the fonts folder has to be writable again before
        // the installation below.
        QFile::setPermissions(GraphicFontsFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GFTestInstall();
    }

    // Writing the same name again replaces the file, so tests may reuse names. The default of 40 ×
    // 80 is also the size GFTestSaveFont uses when given none.
    QString Picture(const QString &Name, QRgb Colour, int W = 40, int H = 80)
    {
        return GFTestWrite(FPictures->path() + u'/' + Name, GFTestPng(W, H, Colour));
    }
    // Runs the editor on Font; Action runs inside it.
    bool RunEditor(TGraphicFont *Font, std::function<void(TDlgGraphicFonts *)> Action)
    {
        // Has to be registered first, because Execute returns only when the editor is closed. For
        // the same reason Action must close the editor itself, by a button or by done().
        modaltest::WhenModal<TDlgGraphicFonts>(std::move(Action));
        return TDlgGraphicFonts::Execute(Font);
    }

    std::unique_ptr<QTemporaryDir> FPictures;
    TGFMessageAnswerer FAnswerer;
};

TEST_F(GraphicsFontsDlgTest, NewFontShowsDefaultsAndEveryCharacterInGreyAndStaysOpenWithoutAName)
{
    TGraphicFont font;
    int asked = 0;
    // An empty name stands for a cancelled dialogue.
    SetGFNameChooser([&asked](QWidget *, const QString &) {
        ++asked;
        return QString();
    });
    bool stillOpen = false;
    QString caption;
    QString space;
    QString gap;
    std::vector<int> greyPixels;
    int folderPixels = 0;
    const bool saved = RunEditor(&font, [&](TDlgGraphicFonts *d) {
        caption = d->windowTitle();
        space = d->FISpaceSize->Edit()->text();
        gap = d->FICharSpace->Edit()->text();
        // Outside the usable area the frame has to show the colour of the current palette, so it
        // is taken from there and not written as a number.
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (int32_t i = 0; i < 90; ++i) {
            TFraGraphicsFonts *frame = d->Frame(i);
            const QImage image = frame->PBZeichen->grab().toImage();
            // Grey glyph pixels inside the usable area, the button face outside it.
            greyPixels.push_back(GFCountPixels(image, frame->OutRect(), qRgb(0x80, 0x80, 0x80), 12));
            EXPECT_EQ(QColor(image.pixel(2, 100)), face) << i;
        }
        // "Grafiken zuordnen ..." shows the stock folder picture beside its caption.
        const QImage folder =
            DMStdImages()->StdImages22->CreateImage(35).convertToFormat(QImage::Format_ARGB32);
        // The colour of a transparent pixel would say nothing, so the sample taken from the stock
        // picture has to be opaque.
        ASSERT_EQ(qAlpha(folder.pixel(11, 3)), 255);
        const QImage zuordnen = d->BtnZuordnen->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        folderPixels = GFCountPixels(zuordnen, zuordnen.rect(), folder.pixel(11, 3), 16);
        // The chooser gives no name, so nothing can be saved and the editor has to stay.
        d->BtnUebernehmen->click();
        stillOpen = d->isVisible();
        // Nothing was changed, so this closes at once; no answerer is running here that could deal
        // with a question.
        d->BtnVerwerfen->click();
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(caption, QStringLiteral("Neue Grafikschrift festlegen ..."));
    // Shown with a decimal comma and one decimal place.
    EXPECT_EQ(space, QStringLiteral("100,0"));
    EXPECT_EQ(gap, QStringLiteral("10,0"));
    for (size_t i = 0; i < greyPixels.size(); ++i)
        EXPECT_GT(greyPixels[i], 20) << "character " << i;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(font.Filename().isEmpty());
    EXPECT_GE(folderPixels, 6);
}

TEST_F(GraphicsFontsDlgTest, NameInAnotherFolderIsRefusedThenTheFontIsSavedAndReadsBackEqual)
{
    const QString png = Picture(QStringLiteral("a.png"), 0xFF2040C0);
    // The first answer lies outside the fonts folder, the second inside. value() gives an empty
    // string past the end, so an unexpected third question would count as cancelled.
    QStringList answers{FPictures->path() + QStringLiteral("/Fremd.qtn"),
                        GraphicFontsFolder() + QStringLiteral("Neu.qtn")};
    int asked = 0;
    SetGFNameChooser([&](QWidget *, const QString &Folder) {
        EXPECT_EQ(Folder, GraphicFontsFolder());
        return answers.value(asked++);
    });
    FAnswerer.Start();
    TGraphicFont font;
    const bool saved = RunEditor(&font, [&](TDlgGraphicFonts *d) {
        EXPECT_TRUE(d->Frame(0)->LoadImage(png));
        d->FICharSpace->SetValue(25.0);
        d->BtnUebernehmen->click();
    });
    EXPECT_TRUE(saved);
    // A single click on the button asks twice: after the refused name the chooser comes again.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(FAnswerer.Titles, QStringList{QStringLiteral("Falscher Ordner!")});
    // The font keeps only the bare name, without folder and extension; LoadFromFile below takes it
    // in the same form.
    EXPECT_EQ(font.Filename(), QStringLiteral("Neu"));
    EXPECT_FALSE(QFile::exists(FPictures->path() + QStringLiteral("/Fremd.qtn")));

    TGraphicFont back;
    ASSERT_TRUE(back.LoadFromFile(QStringLiteral("Neu")));
    EXPECT_FLOAT_EQ(back.SpaceSize(), 100.0f);
    EXPECT_FLOAT_EQ(back.CharSpace(), 25.0f);
    ASSERT_NE(back.CharInfo(0), nullptr);
    EXPECT_EQ(back.CharInfo(0)->Stream().Bytes(), GFTestRead(png));
    // The path of the picture is stored in the font file along with its bytes.
    EXPECT_EQ(back.CharInfo(0)->Filename(), png);
    EXPECT_FLOAT_EQ(back.CharInfo(0)->BaseLine(), 0.0f);
    for (int32_t slot = 1; slot < 90; ++slot)
        EXPECT_EQ(back.CharInfo(slot), nullptr) << slot;
    // Only the slots with a picture count: one of width 40 gives 40, whereas dividing by all 90
    // slots would give about 0.44.
    EXPECT_FLOAT_EQ(back.AvgWidth(), 40.0f);
}

TEST_F(GraphicsFontsDlgTest, ReplacedPictureOfAnInstalledFontIsSavedAndTakenByThePoolFont)
{
    // The fonts saved by the function are in the pool once the installation is done, so FindFont
    // can return them.
    GFTestInstall([] { GFTestSaveFont(QStringLiteral("Alt"), {{0, 0xFFFF0000}, {1, 0xFF00FF00}}); });
    TGraphicFont *font = GraphicsFontsPool()->FindFont(QStringLiteral("Alt"));
    ASSERT_NE(font, nullptr);
    TGFCharInfo *first = font->CharInfo(0);
    // Another size than the 40 × 80 of the saved font, so that a width left over from the old
    // picture would show.
    const QString blue = Picture(QStringLiteral("blau.png"), 0xFF0000FF, 30, 60);
    QString caption;
    const bool saved = RunEditor(font, [&](TDlgGraphicFonts *d) {
        caption = d->windowTitle();
        EXPECT_TRUE(d->Frame(0)->LoadImage(blue));
        d->BtnUebernehmen->click();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(caption, QStringLiteral("Grafikschrift \"Alt\" verwalten ..."));
    TGraphicFont back;
    ASSERT_TRUE(back.LoadFromFile(QStringLiteral("Alt")));
    ASSERT_NE(back.CharInfo(0), nullptr);
    EXPECT_EQ(back.CharInfo(0)->Stream().Bytes(), GFTestRead(blue));
    ASSERT_NE(back.CharInfo(1), nullptr);
    // The slot that was not edited is written back byte for byte.
    EXPECT_EQ(back.CharInfo(1)->Stream().Bytes(), GFTestPng(40, 80, 0xFF00FF00));
    // The pool's font took the picture in place, its size decoded anew.
    EXPECT_EQ(font->CharInfo(0), first);
    EXPECT_EQ(first->Stream().Bytes(), GFTestRead(blue));
    EXPECT_FLOAT_EQ(first->GetImgWidth(), 30.0f);
}

TEST_F(GraphicsFontsDlgTest, UnchangedEditorClosesWithoutAskingAndARemovalAsksBeforeDiscarding)
{
    GFTestInstall([] { GFTestSaveFont(QStringLiteral("Alt"), {{0, 0xFFFF0000}}); });
    TGraphicFont *font = GraphicsFontsPool()->FindFont(QStringLiteral("Alt"));
    FAnswerer.Start();
    // The answerer is already running, so a needless question would not block the test but appear
    // among the titles.
    EXPECT_FALSE(RunEditor(font, [](TDlgGraphicFonts *d) { d->BtnVerwerfen->click(); }));
    EXPECT_TRUE(FAnswerer.Titles.isEmpty());

    int verwerfen = 0;
    // The answer is the number of the button to press; the counter makes the second "Verwerfen?"
    // end differently from the first.
    FAnswerer.Answer = [&verwerfen](const QString &Title) {
        // "Entfernen?": Yes. "Verwerfen?": No the first time, Yes after.
        if (Title == QStringLiteral("Verwerfen?"))
            return verwerfen++ == 0 ? 1 : 0;
        return 0;
    };
    bool keptOpen = false;
    bool removed = false;
    EXPECT_FALSE(RunEditor(font, [&](TDlgGraphicFonts *d) {
        d->Frame(0)->BtnLoeschen->Click();
        // A removed picture counts as a change although the frame is empty.
        removed = !d->Frame(0)->HasPicture() && d->Frame(0)->Changed();
        d->BtnVerwerfen->click();
        // Read between the two clicks: the first was answered with No, so the editor must still be
        // there.
        keptOpen = d->isVisible();
        d->BtnVerwerfen->click();
    }));
    EXPECT_TRUE(removed);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(FAnswerer.Titles, (QStringList{QStringLiteral("Entfernen?"), QStringLiteral("Verwerfen?"),
                                             QStringLiteral("Verwerfen?")}));
    // Discarded: the font keeps its character.
    EXPECT_NE(font->CharInfo(0), nullptr);
}

// A font made and saved, then opened again in the same run: closing it unchanged asks nothing,
// also after a picture was replaced and saved; a real change still asks.
TEST_F(GraphicsFontsDlgTest, EditorOpenedAgainAfterASaveClosesUnchangedWithoutAsking)
{
    const QString red = Picture(QStringLiteral("rot.png"), 0xFFFF0000);
    const QString blue = Picture(QStringLiteral("blau.png"), 0xFF0000FF);
    // Gives the same name whenever it is asked, so both saves go to one file.
    SetGFNameChooser(
        [](QWidget *, const QString &) { return GraphicFontsFolder() + QStringLiteral("Neu.qtn"); });
    FAnswerer.Start();
    TGraphicFont font;
    ASSERT_TRUE(RunEditor(&font, [&](TDlgGraphicFonts *d) {
        EXPECT_TRUE(d->Frame(0)->LoadImage(red));
        d->BtnUebernehmen->click();
    }));
    // The same font object is opened again, so change marks left over from the save would lead to
    // a question here.
    EXPECT_FALSE(RunEditor(&font, [](TDlgGraphicFonts *d) { d->BtnVerwerfen->click(); }));
    EXPECT_TRUE(FAnswerer.Titles.isEmpty());
    ASSERT_TRUE(RunEditor(&font, [&](TDlgGraphicFonts *d) {
        EXPECT_TRUE(d->Frame(1)->LoadImage(blue));
        d->BtnUebernehmen->click();
    }));
    EXPECT_FALSE(RunEditor(&font, [](TDlgGraphicFonts *d) { d->BtnVerwerfen->click(); }));
    // Still empty after four runs, two of them with a save.
    EXPECT_TRUE(FAnswerer.Titles.isEmpty());

    // A picture loaded asks; Yes throws it away.
    EXPECT_FALSE(RunEditor(&font, [&](TDlgGraphicFonts *d) {
        EXPECT_TRUE(d->Frame(2)->LoadImage(blue));
        d->BtnVerwerfen->click();
    }));
    EXPECT_EQ(FAnswerer.Titles, QStringList{QStringLiteral("Verwerfen?")});
    // The loaded picture lived only in the editor's frame and never reached the font.
    EXPECT_EQ(font.CharInfo(2), nullptr);
}

// A new font closed at once by a click on "Verwerfen": the click takes the focus from the space
// width's input, which reports its unchanged value; that asks nothing, each time. A new value
// asks. F1 in the editor shows its topic, as its "Hilfe" button does.
TEST_F(GraphicsFontsDlgTest, AnInputLeftUnchangedAsksNothingOnClosingAndF1ShowsTheTopic)
{
    THelpRecorder help({89});
    FAnswerer.Start();
    // Two rounds without typing show that the first closing leaves nothing behind that makes the
    // second one ask; the third is the counter-check.
    for (const bool typed : {false, false, true}) {
        SCOPED_TRACE(typed);
        TGraphicFont font;
        bool closed = false;
        EXPECT_FALSE(RunEditor(&font, [&](TDlgGraphicFonts *d) {
            // A widget gets the keyboard focus only in an active window, and the test depends on
            // the input having it.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QWidget *edit = d->FISpaceSize->Edit();
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_F1);
            if (typed) {
                // Selects the old text so that the typed number replaces it and is not added to
                // it.
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, QStringLiteral("120"));
            }
            // A real mouse click, because click() would press the button without moving the focus,
            // and the input would not be left.
            QTest::mouseClick(d->BtnVerwerfen, Qt::LeftButton);
            closed = !d->isVisible();
        }));
        EXPECT_TRUE(closed);
    }
    EXPECT_EQ(FAnswerer.Titles, QStringList{QStringLiteral("Verwerfen?")});
    // F1 was pressed once in each of the three rounds.
    EXPECT_EQ(help.Shown(), (std::vector<int>{89, 89, 89}));
}

// A space width below its range and a click on "Übernehmen": one "Fehlerhafter Wert!" while the
// editor is open, which stays open on the width and saves nothing; a width in range then saves.
TEST_F(GraphicsFontsDlgTest, AWidthOutOfRangeKeepsTheEditorOpenAndSavesNothing)
{
    SetGFNameChooser([](QWidget *, const QString &) { return GraphicFontsFolder() + QStringLiteral("Breit.qtn"); });
    FAnswerer.Start();
    TGraphicFont font;
    QStringList whileOpen;
    bool openAfterRefusal = false;
    const bool taken = RunEditor(&font, [&](TDlgGraphicFonts *d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QWidget *edit = d->FISpaceSize->Edit();
        // Twice, so that a value refused once is not let through on the second try.
        for (int round = 0; round < 2; ++round) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("10"));
            d->BtnUebernehmen->click();
            // The message may come only after the click has returned, so this waits up to two
            // seconds for the first title in round 0 and the second in round 1.
            QTest::qWaitFor([&] { return FAnswerer.Titles.size() > round; }, 2000);
            openAfterRefusal = d->isVisible();
            EXPECT_TRUE(openAfterRefusal) << round;
            EXPECT_FALSE(QFile::exists(GraphicFontsFolder() + QStringLiteral("Breit.qtn"))) << round;
        }
        // Copied before the valid width is entered, so that later messages can be told apart.
        whileOpen = FAnswerer.Titles;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("30"));
        d->BtnUebernehmen->click();
    });
    // Lets anything still waiting in the event queue run, so that a late message would be counted
    // below.
    QApplication::processEvents();
    EXPECT_TRUE(taken);
    EXPECT_EQ(whileOpen, (QStringList{QStringLiteral("Fehlerhafter Wert!"), QStringLiteral("Fehlerhafter Wert!")}));
    // Nothing more after the editor closed.
    EXPECT_EQ(FAnswerer.Titles, whileOpen);
    // 10 is refused and 30 taken, so the lower limit lies somewhere between them.
    EXPECT_FLOAT_EQ(font.SpaceSize(), 30.0f);
}

TEST_F(GraphicsFontsDlgTest, AssignedPicturesComeBackIntoTheFramesAndARemovalThereAsksBeforeDiscarding)
{
    GFTestInstall([] { GFTestSaveFont(QStringLiteral("Alt"), {{0, 0xFFFF0000}, {1, 0xFF00FF00}}); });
    TGraphicFont *font = GraphicsFontsPool()->FindFont(QStringLiteral("Alt"));
    ASSERT_NE(font, nullptr);
    const QString blue = Picture(QStringLiteral("blau.png"), 0xFF0000FF, 30, 60);
    // The option is global; it is put back at the end so that later tests find their old folder.
    const QString oldStart = Optionen().GSPath;
    // The assignment opens on this folder, which holds blau.png as its only picture.
    Optionen().GSPath = FPictures->path() + u'/';
    FAnswerer.Answer = [](const QString &) { return 0; };
    bool taken = false;
    bool removalOnly = false;
    RunEditor(font, [&](TDlgGraphicFonts *d) {
        // First only a removal: it comes back without a change mark of its own, yet it is a change.
        modaltest::WhenModal<TDlgGraphicsFontChars>([](TDlgGraphicsFontChars *c) {
            c->CharFrame(1)->BtnDelete->Click();
            c->BtnOK->click();
        });
        // The click opens a second modal dialogue and returns when that is closed, so the action
        // for it had to be registered before.
        d->BtnZuordnen->click();
        // Frame 0 came back untouched and has no mark of its own, so only the editor as a whole
        // can know of the removal.
        removalOnly = !d->Frame(1)->HasPicture() && d->Frame(0)->HasPicture() && !d->Frame(0)->Changed() &&
                      d->Changed();
        modaltest::WhenModal<TDlgGraphicsFontChars>([&](TDlgGraphicsFontChars *c) {
            // The file frames may appear only after the dialogue is open, so this waits up to ten
            // seconds for the single one.
            EXPECT_TRUE(QTest::qWaitFor([c] { return c->FileFrameCount() == 1; }, 10000));
            // The frames' state went in: B is empty there too.
            EXPECT_FALSE(c->CharFrame(1)->HasPicture());
            taken = GFSendDrop(c->CharFrame(2), c->FileFrame(0)).Dropped;
            c->BtnOK->click();
        });
        d->BtnZuordnen->click();
        EXPECT_TRUE(d->Frame(2)->HasPicture());
        // Unlike the removal, a picture that comes back is marked as a change in its frame.
        EXPECT_TRUE(d->Frame(2)->Changed());
        EXPECT_EQ(d->Frame(2)->Filename(), blue);
        // Started only now: the steps before are expected to go without any message.
        FAnswerer.Start();
        d->BtnVerwerfen->click();
    });
    TDlgGraphicsFontChars::Done();
    Optionen().GSPath = oldStart;
    EXPECT_TRUE(removalOnly);
    EXPECT_TRUE(taken);
    EXPECT_EQ(FAnswerer.Titles, QStringList{QStringLiteral("Verwerfen?")});
    // Discarded: the font is as it was.
    ASSERT_NE(font->CharInfo(1), nullptr);
    // Neither the removal from slot 1 nor the new picture in slot 2 has reached the font.
    EXPECT_EQ(font->CharInfo(2), nullptr);
}

TEST_F(GraphicsFontsDlgTest, PicturesShowWithTheirLinesWhileTheOtherCharactersStayGrey)
{
    GFTestInstall([] {
        GFTestSaveFont(QStringLiteral("Bunt"), {{0, 0xFFC02020}, {1, 0xFF20A020}, {2, 0xFF2020C0}}, 30, 60);
    });
    TGraphicFont *font = GraphicsFontsPool()->FindFont(QStringLiteral("Bunt"));
    {
        // The font belongs to the pool, which is shared, so its characters are changed under the
        // lock.
        std::lock_guard lock(GraphicFontsLock());
        // Three different values, so that lines which are mixed up would be noticed.
        font->CharInfo(1)->SetBaseLine(20.0f);
        font->CharInfo(1)->SetLOffset(10.0f);
        font->CharInfo(1)->SetROffset(15.0f);
    }
    FAnswerer.Start();
    RunEditor(font, [](TDlgGraphicFonts *d) {
        d->show();
        QApplication::processEvents();
        // 30 × 60 in (10, 0)–(124, 95): 47.5 × 95 from 43.25, rounded to (43, 0)–(91, 95).
        TFraGraphicsFonts *b = d->Frame(1);
        EXPECT_EQ(b->ImgRect(), QRect(43, 0, 48, 95));
        // The settings act as percentages of the shown picture: 20 % of the height 95 is 19, so
        // row 76; 10 % of the width 48 is about 5, so column 48; 15 % is about 7, so column 84.
        EXPECT_EQ(b->BLine(), 95 - 19);
        EXPECT_EQ(b->LLine(), 43 + 5);
        EXPECT_EQ(b->RLine(), 91 - 7);
        const QImage image = b->PBZeichen->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(60, 40)), QColor(0x20, 0xA0, 0x20));
        // The line inverts what lies beneath it: 20 A0 20 turns into DF 5F DF. The three sample
        // points use the positions just worked out.
        EXPECT_EQ(QColor(image.pixel(60, 76)), QColor(0xDF, 0x5F, 0xDF)) << "base line inverted";
        EXPECT_EQ(QColor(image.pixel(48, 40)), QColor(0xDF, 0x5F, 0xDF)) << "left border inverted";
        EXPECT_EQ(QColor(image.pixel(84, 40)), QColor(0xDF, 0x5F, 0xDF)) << "right border inverted";
        EXPECT_EQ(QColor(image.pixel(48, 99)), QColor(Qt::black)) << "grip of the left border";
        Screenshot(d, QStringLiteral("grafikschrift-editor.png"));
        // Closes the editor past its buttons, so no question is expected.
        d->done(0);
    });
    EXPECT_TRUE(FAnswerer.Titles.isEmpty());
}

TEST_F(GraphicsFontsDlgTest, FiveFilesChosenOnFrame88FillTheLastTwoFramesInNameOrder)
{
    // Deliberately out of order and in mixed case: the frames have to sort the names themselves,
    // and without regard to case, or "B" would come before "a".
    QStringList files;
    for (const char *name : {"e.png", "B.png", "a.png", "D.png", "c.png"})
        files << Picture(QString::fromLatin1(name), 0xFF808000);
    SetGFPictureChooser([&files](QWidget *, QString &) { return files; });
    FAnswerer.Start();
    TGraphicFont font;
    RunEditor(&font, [](TDlgGraphicFonts *d) {
        // Frames run from 0 to 89, so from 88 on there is room for two: "a" and "B" go in and the
        // remaining three files are left out.
        d->Frame(88)->BtnDatei->Click();
        // The files are not moved to the front to make room.
        EXPECT_TRUE(d->Frame(87)->Filename().isEmpty());
        EXPECT_TRUE(d->Frame(88)->Filename().endsWith(QStringLiteral("/a.png")));
        EXPECT_TRUE(d->Frame(89)->Filename().endsWith(QStringLiteral("/B.png")));
        EXPECT_TRUE(d->Frame(89)->HasPicture());
        d->done(0);
    });
}

TEST_F(GraphicsFontsDlgTest, DroppedFilesGoIntoTheFrameOrFromItOnward)
{
    const QString one = Picture(QStringLiteral("eins.png"), 0xFF102030);
    const QString two = Picture(QStringLiteral("zwei.png"), 0xFF405060);
    TGraphicFont font;
    FAnswerer.Start();
    RunEditor(&font, [&](TDlgGraphicFonts *d) {
        d->Frame(20)->DropFileTarget->DropFiles({one});
        EXPECT_EQ(d->Frame(20)->Filename(), one);
        // Not a picture type the frame takes: nothing happens.
        d->Frame(30)->DropFileTarget->DropFiles({FPictures->path() + QStringLiteral("/notiz.txt")});
        EXPECT_FALSE(d->Frame(30)->HasPicture());
        // Dropped in the order zwei, eins; the frames are filled by name, so eins goes to 40 and
        // zwei to 41.
        d->Frame(40)->DropFileTarget->DropFiles({two, one});
        EXPECT_EQ(d->Frame(40)->Filename(), one);
        EXPECT_EQ(d->Frame(41)->Filename(), two);
        d->done(0);
    });
}

// Hand-built BMP headers of a 0 × 0 picture: file header, then the 40-byte info header.
QByteArray EmptyBitmap()
{
    return QByteArray::fromHex("424d360000000000000036000000"
                               "28000000000000000000000001001800"
                               "000000000000000000000000000000000000000000000000");
}

TEST_F(GraphicsFontsDlgTest, RefusedFilesLeaveTheFrameAsItWasAndAreNamedInOneMessage)
{
    const QString good = Picture(QStringLiteral("gut.png"), 0xFF00A000);
    const QByteArray png = GFTestPng(40, 80, 0xFFA00000);
    // Three ways to be unreadable: cut off in the middle, without any bytes, and well-formed but
    // without a single pixel.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"kurz.png", png.left(png.size() / 2)},
        {"leer.png", QByteArray()},
        {"null.bmp", EmptyBitmap()},
    };
    FAnswerer.Start();
    TGraphicFont font;
    RunEditor(&font, [&](TDlgGraphicFonts *d) {
        TFraGraphicsFonts *frame = d->Frame(5);
        // The frame needs a good picture first, as the point is that a refused one does not push
        // it out.
        EXPECT_TRUE(frame->LoadImage(good));
        // Kept for comparison: the name could stay right while the picture area was already worked
        // out for the refused file.
        const QRect rect = frame->ImgRect();
        for (const auto &c : cases) {
            const QString path = GFTestWrite(FPictures->path() + u'/' + QString::fromLatin1(c.Name), c.Bytes);
            // The path is captured by value, since the chooser is kept beyond this pass of the
            // loop.
            SetGFPictureChooser([path](QWidget *, QString &) { return QStringList{path}; });
            frame->BtnDatei->Click();
            EXPECT_EQ(frame->Filename(), good) << c.Name;
            EXPECT_TRUE(frame->HasPicture()) << c.Name;
            EXPECT_EQ(frame->ImgRect(), rect) << c.Name;
        }
        // Several at once: the good one is taken, the bad ones named together.
        const QStringList refused = d->SetMultiChars({good, FPictures->path() + QStringLiteral("/kurz.png"),
                                                      FPictures->path() + QStringLiteral("/leer.png")},
                                                     10);
        // The return value lists the files that were not taken, here two of three.
        EXPECT_EQ(refused.size(), 2);
        EXPECT_TRUE(d->Frame(10)->HasPicture());
        // A refused file leaves its frame empty.
        EXPECT_FALSE(d->Frame(11)->HasPicture());
        EXPECT_FALSE(d->Frame(12)->HasPicture());
        FAnswerer.Answer = [](const QString &) { return 0; };
        d->done(0);
    });
    // One message for each of the three cases; the length is checked first because the loop below
    // reads by index.
    ASSERT_GE(FAnswerer.Titles.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FAnswerer.Titles[i], QStringLiteral("Grafik nicht lesbar!"));
}

// The message names the font as it stands, also a name with "&".
TEST_F(GraphicsFontsDlgTest, FailedSaveReportsKeepsTheEditorOpenAndTheOldFileWhole)
{
    FAnswerer.Answer = [](const QString &) { return 0; };
    FAnswerer.Start();
    // Qt reads "&" in captions as the mark of a shortcut key, so a name containing it could lose
    // the character on its way into a message.
    for (const char *fontName : {"Fest", "Weiß & Söhne"}) {
        SCOPED_TRACE(fontName);
        const QString name = QString::fromUtf8(fontName);
        GFTestInstall([&name] { GFTestSaveFont(name, {{0, 0xFFFF0000}}); });
        const QString file = GraphicFontsFolder() + name + QStringLiteral(".qtn");
        // Read before the attempt, to show afterwards that the failed save did not even partly
        // overwrite the file.
        const QByteArray before = GFTestRead(file);
        TGraphicFont *font = GraphicsFontsPool()->FindFont(name);
        ASSERT_NE(font, nullptr);
        const QString blue = Picture(QStringLiteral("blau.png"), 0xFF0000FF);
        // The answerer runs across both rounds, so the messages of the first must not count for
        // the second.
        FAnswerer.Titles.clear();
        FAnswerer.Texts.clear();
        bool keptOpen = false;
        bool keptChange = false;
        const bool saved = RunEditor(font, [&](TDlgGraphicFonts *d) {
            EXPECT_TRUE(d->Frame(0)->LoadImage(blue));
            // Without write permission no file can be created or replaced in the folder, while
            // reading still works.
            QFile::setPermissions(GraphicFontsFolder(), QFile::ReadOwner | QFile::ExeOwner);
            // Permissions do not stop the superuser: the save runs as nobody then.
            const bool root = geteuid() == 0;
            if (root) {
                EXPECT_EQ(seteuid(65534), 0);
            }
            d->BtnUebernehmen->click();
            // The rights come back before anything else, as the next steps work on the folder
            // again.
            if (root) {
                EXPECT_EQ(seteuid(0), 0);
            }
            QFile::setPermissions(GraphicFontsFolder(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // Taken while the editor is still open; after done() the frames could no longer be
            // asked.
            keptOpen = d->isVisible();
            keptChange = d->Frame(0)->Filename() == blue && d->Frame(0)->Changed();
            d->done(0);
        });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(keptOpen);
        EXPECT_TRUE(keptChange);
        ASSERT_GE(FAnswerer.Titles.size(), 1);
        EXPECT_EQ(FAnswerer.Titles.front(), QStringLiteral("Speichern fehlgeschlagen!"));
        EXPECT_TRUE(FAnswerer.Texts.front().startsWith(QStringLiteral("Die Grafikschrift \"") + name + u'"'))
            << FAnswerer.Texts.front().toStdString();
        // The message also has to name the file that could not be written, with its extension.
        EXPECT_TRUE(FAnswerer.Texts.front().contains(u'/' + name + QStringLiteral(".qtn")))
            << FAnswerer.Texts.front().toStdString();
        EXPECT_EQ(GFTestRead(file), before);
        // The font in memory keeps its old picture too, so it still agrees with the file after the
        // failure.
        EXPECT_EQ(font->CharInfo(0)->Stream().Bytes(), GFTestPng(40, 80, 0xFFFF0000));
    }
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
