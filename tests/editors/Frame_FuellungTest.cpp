/*
 * Checks the frame that picks one kind of fill and edits it. SetFillInfos hands the frame pointers
 * to four working fills, and the controls then write straight into them, while OnChange reports
 * each accepted change. The picture and colour dialogs are replaced by callbacks, so a test
 * decides the user's answer without opening a window. The older interface, SetFuellung and
 * GetFuellung, works on a plain hatch record instead and leaves the bound fills alone. Adding a
 * pattern goes through a real file chooser, which a timer answers.
 */
#include "Frame_Fuellung.h"

#include "BilderBasis.h"
#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "GPControls.h"
#include "GPMusterBox.h"
#include "MyButtonControls.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// One fill of each editable kind. The frame gets their addresses and edits these objects
// themselves, so tests read results here.
struct TWorkingFills
{
    TFillImage Image;
    TFillBlending Blending{bfVert, 0xFFFF0000, 0xFF0000FF};
    TFillTexture Texture;
    TFillHatch Hatch{int32_t(HatchStyleCross), 0xFF000000, 0xFFFFFFFF};
};

class FrameFuellungTest : public ::testing::Test
{
protected:
    // The dialog callbacks are set globally, not per frame, and those in the tests capture local
    // variables by reference. Clearing them before and after each test keeps a callback from being
    // called once its locals are gone.
    void SetUp() override
    {
        SetPictureDialog(nullptr);
        SetColorAlphaDialog(nullptr);
    }
    void TearDown() override
    {
        SetPictureDialog(nullptr);
        SetColorAlphaDialog(nullptr);
    }

    void Bind(TFillType Kind, bool BildErlaubt = true)
    {
        Frame.SetFillInfos(Kind, &Fills.Image, &Fills.Blending, &Fills.Texture, &Fills.Hatch, BildErlaubt);
    }

    // Declared before the frame, so it is destroyed after it and the frame's pointers stay valid
    // for its whole life.
    TWorkingFills Fills;
    TFraFuellung Frame;
    std::vector<TFillType> Reports;
};

TEST_F(FrameFuellungTest, ShowingReportsNothingAndKeepsTheTexture)
{
    // Installed before SetFillInfos, unlike in the tests that call Bind first, so that a report
    // made during binding would be caught.
    Frame.OnChange = [this](QObject *) { Reports.push_back(Frame.FillType()); };
    TFillTexture missing(QStringLiteral("Gibt es nicht"));
    TGPTexture *before = missing.Texture();
    int pictureCalls = 0;
    // The comma expression counts the call and then returns false, the answer of a cancelled
    // dialog.
    SetPictureDialog([&](TBildBasis &, bool, bool) { return ++pictureCalls, false; });
    Frame.SetFillInfos(ftImage, &Fills.Image, &Fills.Blending, &missing, &Fills.Hatch, true);
    EXPECT_TRUE(Reports.empty());
    EXPECT_EQ(pictureCalls, 0);
    EXPECT_EQ(missing.Texture(), before);
    EXPECT_EQ(Frame.FillType(), ftImage);
    EXPECT_TRUE(Frame.RBBild->isChecked());
}

TEST_F(FrameFuellungTest, EmptyPictureAsksTheDialogAndFallsBackToKeine)
{
    Bind(ftBlending);
    Frame.OnChange = [this](QObject *) { Reports.push_back(Frame.FillType()); };
    int calls = 0;
    bool fieldMode = true;
    SetPictureDialog([&](TBildBasis &, bool Feld, bool) {
        ++calls;
        fieldMode = Feld;
        return false;
    });
    Frame.RBBild->click();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fieldMode);
    EXPECT_TRUE(Frame.RBKeine->isChecked());
    EXPECT_EQ(Frame.FillType(), ftNone);
    // A single report is expected, made once the outcome is known: no ftImage first and then
    // ftNone.
    EXPECT_EQ(Reports, std::vector<TFillType>{ftNone});
}

TEST_F(FrameFuellungTest, PictureChosenInTheDialogStays)
{
    Bind(ftNone);
    Frame.OnChange = [this](QObject *) { Reports.push_back(Frame.FillType()); };
    const QString file = WriteSamplePicture(QDir::temp().filePath(QStringLiteral("zv-frame-picture.png")));
    // The result of loading serves as the dialog's answer, so true means that the picture is now
    // filled.
    SetPictureDialog([&](TBildBasis &Bild, bool, bool) { return Bild.LoadFromFile(file); });
    Frame.RBBild->click();
    EXPECT_TRUE(Frame.RBBild->isChecked());
    EXPECT_EQ(Frame.FillType(), ftImage);
    EXPECT_FALSE(Fills.Image.Bild()->Empty());
    EXPECT_EQ(Reports, std::vector<TFillType>{ftImage});
}

TEST_F(FrameFuellungTest, PictureNotAllowedShowsKeine)
{
    // The bound kind is ftImage, but with pictures not allowed the frame falls back to no fill and
    // hides both picture controls.
    Bind(ftImage, false);
    EXPECT_TRUE(Frame.RBKeine->isChecked());
    EXPECT_EQ(Frame.FillType(), ftNone);
    EXPECT_TRUE(Frame.RBBild->isHidden());
    EXPECT_TRUE(Frame.BtnBild->isHidden());
}

TEST_F(FrameFuellungTest, DisablingDisablesAllAndEnablingOnlyTheCheckedKind)
{
    Bind(ftHatched);
    Frame.SetEnabled(false);
    const std::vector<QWidget *> all = {Frame.RBKeine,
                                        Frame.RBBild,
                                        Frame.BtnBild,
                                        Frame.RBFarbe,
                                        Frame.CBFarbe->ComboBox(),
                                        Frame.RBMuster,
                                        Frame.MBMuster->ComboBox(),
                                        Frame.RBSchraffur,
                                        Frame.CBSchraffur,
                                        Frame.CBVGFarbe->Button()};
    for (QWidget *w : all)
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    Frame.SetEnabled(true);
    // Enabling brings back the kind options and the controls of the checked kind only. Here that
    // is the hatch, so the picture, colour and pattern controls stay disabled.
    EXPECT_TRUE(Frame.RBKeine->isEnabled());
    EXPECT_TRUE(Frame.CBSchraffur->isEnabled());
    EXPECT_TRUE(Frame.CBHGFarbe->Button()->isEnabled());
    EXPECT_FALSE(Frame.BtnBild->isEnabled());
    EXPECT_FALSE(Frame.CBFarbe->ColorBox1()->Button()->isEnabled());
    EXPECT_FALSE(Frame.MBMuster->ComboBox()->isEnabled());
}

TEST_F(FrameFuellungTest, HatchControlsWriteIntoTheWorkingHatch)
{
    Bind(ftHatched);
    int reports = 0;
    Frame.OnChange = [&](QObject *) { ++reports; };
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        Color = 0x0000FF; // red as TColor
        Alpha = 128;
        return true;
    });
    Frame.CBVGFarbe->BtnClick();
    // TColor keeps red in its low byte, the fill uses ARGB. 0x0000FF with alpha 128 (0x80)
    // therefore becomes 0x80FF0000.
    EXPECT_EQ(Fills.Hatch.HatchInfo().ForeColor(), 0x80FF0000u);
    EXPECT_EQ(Frame.CBSchraffur->GetForeground(), 0x80FF0000u);
    // QComboBox sends activated only for a user's choice, so the test emits it by hand. The stored
    // style is compared with the box's own Value(), not with the index.
    emit Frame.CBSchraffur->activated(5);
    EXPECT_EQ(Fills.Hatch.HatchInfo().HatchStyle(), Frame.CBSchraffur->Value());
    EXPECT_EQ(reports, 2);
    // A refused colour dialog must leave the colour as it was and add no report, so the count
    // stays at 2.
    SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
    Frame.CBHGFarbe->BtnClick();
    EXPECT_EQ(Fills.Hatch.HatchInfo().BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(reports, 2);
}

TEST_F(FrameFuellungTest, TheOlderInterfaceShowsAKindAndAHatchRecordAndEditsNoFill)
{
    Bind(ftHatched);
    const TGPHatchInfo before = Fills.Hatch.HatchInfo();
    // Style 7, red with alpha 200 and green with alpha 50. As ARGB these become 0xC8FF0000 (200 is
    // 0xC8) and 0x3200FF00 (50 is 0x32).
    const THatchInfo record{7, 0x0000FF, 200, 0x00FF00, 50};
    Frame.SetFuellung(fueSchraffur, &record, false);
    EXPECT_TRUE(Frame.RBSchraffur->isChecked());
    // The shown kind is hatched, yet FillType gives ftNone because no working fill is being edited
    // in this mode.
    EXPECT_EQ(Frame.FillType(), ftNone);
    EXPECT_TRUE(Frame.RBBild->isHidden());
    EXPECT_TRUE(Frame.CBSchraffur->isEnabled());
    EXPECT_EQ(Frame.CBSchraffur->currentIndex(), 7);
    EXPECT_EQ(Frame.CBSchraffur->GetForeground(), 0xC8FF0000u);
    EXPECT_EQ(Frame.CBSchraffur->GetBackground(), 0x3200FF00u);
    EXPECT_EQ(Frame.CBVGFarbe->InnerColor(), 0x0000FFu);
    EXPECT_EQ(Frame.CBVGFarbe->InnerAlpha(), 200);
    EXPECT_EQ(Frame.CBHGFarbe->InnerColor(), 0x00FF00u);
    EXPECT_EQ(Frame.CBHGFarbe->InnerAlpha(), 50);

    // The controls change themselves only; the fill once bound stays as it was.
    int reports = 0;
    Frame.OnChange = [&](QObject *) { ++reports; };
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        Color = 0xFF0000;
        Alpha = 99;
        return true;
    });
    Frame.CBVGFarbe->BtnClick();
    Frame.CBSchraffur->setCurrentIndex(9);
    emit Frame.CBSchraffur->activated(9);
    EXPECT_TRUE(Fills.Hatch.HatchInfo() == before);
    THatchInfo back{};
    // The record is read back from the controls: style and foreground carry the new choices, the
    // background still has the values passed in.
    EXPECT_EQ(Frame.GetFuellung(&back), fueSchraffur);
    EXPECT_EQ(back.hiHatchStyle, 9);
    EXPECT_EQ(back.hiForeColor, 0xFF0000u);
    EXPECT_EQ(back.hiForeAlpha, 99);
    EXPECT_EQ(back.hiBackColor, 0x00FF00u);
    EXPECT_EQ(back.hiBackAlpha, 50);

    struct Row
    {
        TFuellung Set;
        bool BildErlaubt;
        TFuellung Get;
    };
    // Each kind comes back unchanged except a picture that is not allowed, which turns into
    // fueKeine. A null record is accepted in both directions.
    for (const Row r : {Row{fueKeine, true, fueKeine}, Row{fueVerlauf, true, fueVerlauf},
                        Row{fueMuster, true, fueMuster}, Row{fueBild, true, fueBild}, Row{fueBild, false, fueKeine}}) {
        Frame.SetFuellung(r.Set, nullptr, r.BildErlaubt);
        EXPECT_EQ(Frame.GetFuellung(nullptr), r.Get) << int(r.Set) << r.BildErlaubt;
    }
}

} // namespace

// GoogleTest registers tests during static initialisation, before main starts, so the test below
// this line runs too.
ZV_EDITOR_TEST_MAIN()

TEST_F(FrameFuellungTest, TheAddButtonOpensAFileChooserAndThePictureBecomesATexture)
{
    Bind(ftTexture);
    EXPECT_EQ(Frame.MBMuster->BtnWidth(), 85);
    Frame.OnChange = [this](QObject *) { Reports.push_back(Frame.FillType()); };
    QTemporaryDir elsewhere;
    const QString file = WriteSamplePicture(elsewhere.filePath(QStringLiteral("Sandstein.png")));
    // Done twice: the second pick of the same file is copied under a name of its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = Frame.MBMuster->ComboBox()->count();
        QString title;
        QTimer answer;
        // The click further down blocks in the chooser's own event loop, so the answer has to come
        // from a timer running inside it. It ticks every 10 ms until the chooser is the active
        // modal window, then stops itself before accepting.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            answer.stop();
            title = chooser->windowTitle();
            chooser->selectFile(file);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the chooser's own version still runs.
            static_cast<QDialog *>(chooser)->accept();
        });
        answer.start(10);
        Frame.MBMuster->ImgButton()->click();
        answer.stop();
        EXPECT_EQ(title, QStringLiteral("Musterdatei hinzufügen:"));
        EXPECT_EQ(Frame.MBMuster->ComboBox()->count(), before + 1);
        TGPTexture *added = Frame.MBMuster->Texture();
        ASSERT_NE(added, NoTexture());
        // Only the start of the name is fixed, because the second round stores its copy under a
        // different name.
        EXPECT_TRUE(added->Name().startsWith(QStringLiteral("Sandstein"))) << added->Name().toStdString();
        EXPECT_EQ(Fills.Texture.Texture(), added);
        EXPECT_EQ(Reports.size(), size_t(round + 1));
    }
    // One file per round. The count of 2 presupposes that the folder held no matching picture at
    // the start.
    EXPECT_EQ(QDir(UserFillPatternFolder()).entryList({QStringLiteral("Sandstein*.png")}, QDir::Files).size(), 2);
}
