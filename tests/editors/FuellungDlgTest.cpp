/*
 * Runs the fill dialog on many kinds of fill and checks that opening and closing it keeps the
 * fill's bytes, that edits reach the controls and the preview, and that OK hands them back.
 * RunDialog arms an action that works on the modal dialog; the fill itself is examined after it
 * returns. The tests share the structure library, which SetUp rebuilds each time, and the texture
 * library, to which LibraryTexture adds one picture per process. Answers to file, message and
 * colour windows are prepared before the click that opens them.
 */
#include "FuellungDlg.h"

#include "ColorCtrls.h"
#include "ColorStuff.h"
#include "ColourBlendSupport.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "ExpandBox.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FillTypes.h"
#include "Frame_Fuellung.h"
#include "Frame_PatternFill.h"
#include "GPControls.h"
#include "GPMusterBox.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "StockPictureSupport.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternFlower.h"
#include "PatternTexture.h"
#include "SpeedButtons.h"
#include "StructureGrid.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>

namespace {

// These are ARGB with alpha on top. The TColor values given to colour hooks and to SetColor1 are
// BGR, so red is 0x0000FF there.
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Green = 0xFF00FF00;

// The folder is static, so it lasts until the process ends and files written by one test stay
// readable for later ones. The trailing slash lets callers append a file name directly.
QString TempFolder()
{
    static QTemporaryDir dir;
    return dir.path() + u'/';
}

// Three structures of one colour each, in name order red, green, blue.
void UseStructures(bool WithFiles)
{
    // The folder is emptied first, so files from an earlier test can't change the count or the
    // order. Load runs in either case; without files it leaves the library empty, which is how a
    // test gets a dialog with no structures.
    const QString folder = StructureFolder();
    QDir(folder).removeRecursively();
    if (WithFiles) {
        WriteSamplePicture(folder + QStringLiteral("a-rot.png"), Red, Red, 8, 8);
        WriteSamplePicture(folder + QStringLiteral("b-gruen.png"), Green, Green, 8, 8);
        WriteSamplePicture(folder + QStringLiteral("c-blau.png"), Blue, Blue, 8, 8);
    }
    StructureLibrary()->Load(folder, TileSuffixes());
}

// The lambda runs on the first call only, so the picture enters the library once and later calls
// return the same item. A second entry would break the test that expects this to be the library's
// only texture.
TGPTexture *LibraryTexture()
{
    static TGPTexture *texture = [] {
        const QString file = WriteSamplePicture(UserFillPatternFolder() + QStringLiteral("holz.png"));
        return TextureLibrary()->AddItem(file);
    }();
    return texture;
}

// Written once per process. The bitmaps test expects the dialog to report this picture as 24 by 16
// pixels.
QString TexturePicture()
{
    static const QString file =
        WriteSamplePicture(TempFolder() + QStringLiteral("kachel.png"), 0xFF4169E1, 0xFFFFD700);
    return file;
}

// Runs Execute with Action on the shown dialog; a dialog the action left open is cancelled.
bool RunDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    // Has to be armed before Execute, which blocks until the dialog ends; the action then runs
    // inside the dialog's event loop, and what it captures by reference stays alive meanwhile.
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

// Has the signature of an action, so it can be the whole action for RunDialog or the last step of
// a longer one.
void PressOK(TDlgFuellung *d)
{
    d->BtnOK->click();
}

// Make is a factory rather than a finished fill, so each use starts from a fresh object and looks
// up its structure in the library as loaded at that moment.
struct TFixture
{
    QString Name;
    std::function<std::unique_ptr<TFillInfo>()> Make;
};

// Index must be 0 to 2, the structures that UseStructures(true) loads. Every fixture gets a
// structure because the dialog gives a fill without one the first of the library, and OK would
// then change the bytes even without an edit.
std::unique_ptr<TFillInfo> WithStructure(std::unique_ptr<TFillInfo> Fill, int Index, bool Draw)
{
    Fill->SetStructure(StructureLibrary()->Items(Index));
    Fill->SetDrawStructure(Draw);
    return Fill;
}

// One fill for each background kind, then one for each pattern kind. The list is meant for round
// trips, so it mixes drawn and undrawn structures, transparent colours and a texture name that the
// library doesn't know.
std::vector<TFixture> Fixtures()
{
    std::vector<TFixture> fixtures = {
        {"kein Hintergrund",
         [] { return WithStructure(std::make_unique<TFillInfo>(true, frtReadFirst), 1, false); }},
        {"Farbe",
         [] { return WithStructure(std::make_unique<TFillInfo>(0x80336699u, true, frtReadFirst), 0, true); }},
        {"Verlauf",
         [] {
             return WithStructure(std::make_unique<TFillInfo>(bfVert, Red, Blue, true, frtReadLast), 2,
                                  false);
         }},
        {"Schraffur",
         [] {
             return WithStructure(std::make_unique<TFillInfo>(int32_t(HatchStyleDiagonalCross), Red,
                                                              0x40FFFFFFu, true, frtReadFirst),
                                  1, true);
         }},
        {"Textur",
         [] {
             // Calling LibraryTexture here also makes sure the texture is in the library before
             // the fill refers to it by name.
             return WithStructure(std::make_unique<TFillInfo>(LibraryTexture()->Name(), true, frtReadFirst),
                                  0, false);
         }},
        {"fehlende Textur",
         [] {
             // No library texture has this name. The fill must still keep it through the dialog,
             // instead of having it replaced by a texture that exists.
             return WithStructure(
                 std::make_unique<TFillInfo>(QStringLiteral("Gibt es nicht"), true, frtReadFirst), 0, false);
         }},
        {"Bild",
         [] {
             auto fill = std::make_unique<TFillInfo>(true, frtReadFirst);
             fill->ChangeBGTo(TFillPtr(new TFillImage(TexturePicture())));
             return WithStructure(std::move(fill), 2, true);
         }},
        {"Bitmaps mit Kachel",
         [] {
             auto fill = std::make_unique<TFillInfo>(bfHorz, Green, Blue, true, frtReadFirst);
             TPatternTexture texture;
             texture.SetTextureFile(TexturePicture());
             texture.SetTileSize(0.75f);
             texture.SetTextBri(150);
             texture.SetTextFaerben(true);
             fill->SetPattern(&texture);
             return WithStructure(std::move(fill), 1, false);
         }},
    };
    // Every pattern kind with its defaults, the element kinds with a hatch inside.
    for (int kind = ptFlower; kind < PatternTypeCount; ++kind) {
        fixtures.push_back({QStringLiteral("Muster %1").arg(kind), [kind] {
                                auto fill = std::make_unique<TFillInfo>(0xFFFFFFF0u, true, frtReadFirst);
                                const TPatternPtr pattern =
                                    CreatePatternOfKind(static_cast<TPatternType>(kind), *PatternNone());
                                fill->SetPattern(pattern.get());
                                // Only kinds that show an element fill get the hatch.
                                if (PatternShowsElementFill(static_cast<TPatternType>(kind)))
                                    fill->ChangePFTo(TFillHatch(int32_t(HatchStyleWeave), Blue, Green));
                                // The kind number spreads the structures over the patterns: kind 4
                                // gets index 1, as 4 % 3 is 1, and is drawn because 4 is even;
                                // kind 5 gets index 2 and is not drawn.
                                return WithStructure(std::move(fill), kind % 3, kind % 2 == 0);
                            }});
    }
    return fixtures;
}

class FuellungDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program makes its stock pictures at start; the buttons take theirs from them.
        InitMyImgList();
        // Done before each test because some tests empty the folder or add files to it.
        UseStructures(true);
        SetPictureDialog(nullptr);
    }
};

// Opening the dialog fills its controls from the fill, and OK writes them back. For each fixture
// that round trip must give identical bytes, so no control may round, clamp or replace a value on
// the way.
TEST_F(FuellungDlgTest, OKWithoutEditsKeepsTheBytes)
{
    for (const TFixture &fixture : Fixtures()) {
        const auto fill = fixture.Make();
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunDialog(*fill, PressOK)) << fixture.Name.toStdString();
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << fixture.Name.toStdString();
    }
}

// Edits in both frames, on "Bitmaps" and in the overlay, then "Verwerfen".
TEST_F(FuellungDlgTest, CancelAfterEditsChangesNothing)
{
    for (const TFixture &fixture : Fixtures()) {
        const auto fill = fixture.Make();
        const QByteArray before = WrittenFill(*fill);
        const bool result = RunDialog(*fill, [](TDlgFuellung *d) {
            d->FraBGFuellung->RBSchraffur->click();
            // A combo box emits activated only when the user picks an entry, so the signal is sent
            // by hand to stand for that choice.
            emit d->FraBGFuellung->CBSchraffur->activated(7);
            d->FraBGFuellung->CBVGFarbe->SetGPColor(Red);
            // Setting the colour from code is followed by the change handler, which a user's
            // choice would have run.
            d->FraBGFuellung->CBVGFarbe->OnChanged();
            d->PCMuster->setCurrentWidget(d->FPatternPages[ptFlower]);
            d->FraPFFuellung->RBFarbe->click();
            d->FraPFFuellung->CBFarbe->SetColor1(0x0000FF);
            d->PCMuster->setCurrentWidget(d->TSTexturen);
            d->IITextTileSize->SetValue(300);
            d->IITextTileSize->OnChangeValue();
            d->CPTextFaerben->CheckBox()->click();
            d->CPStruktur->CheckBox()->click();
            d->SGStruktur->setCurrentCell(0, 2);
            // Proves that the edits reached the working copy: 300 percent is a tile size of 3.0.
            // Without this check the unchanged bytes below could simply mean that nothing had been
            // edited.
            EXPECT_FLOAT_EQ(d->PatternTexture()->TileSize(), 3.0f);
            d->BtnCancel->click();
        });
        EXPECT_FALSE(result) << fixture.Name.toStdString();
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << fixture.Name.toStdString();
    }
}

// The one case where OK without an edit changes the fill: the first structure is assigned but not
// switched on, so the drawn result has no structure as before.
TEST_F(FuellungDlgTest, FillWithoutStructureTakesTheFirstUndrawn)
{
    TFillInfo fill(Red, true, frtReadFirst);
    ASSERT_EQ(fill.Structure(), NoStructure());
    EXPECT_TRUE(RunDialog(fill, PressOK));
    EXPECT_EQ(fill.Structure(), StructureLibrary()->Items(0));
    EXPECT_FALSE(fill.DrawStructure());
}

// Switching to a background kind that the fill didn't have must start from that kind's own
// defaults, not from the blend's colours. Switching back must bring the original blend again, so
// that OK returns the same bytes.
TEST_F(FuellungDlgTest, BackgroundKindThatDidNotComeInStartsFromDefaults)
{
    TFillInfo fill(bfDiagTL, 0xC0112233u, 0xFF445566u, true, frtReadFirst);
    fill.SetStructure(StructureLibrary()->Items(2));
    const QByteArray before = WrittenFill(fill);
    EXPECT_TRUE(RunDialog(fill, [](TDlgFuellung *d) {
        d->FraBGFuellung->RBSchraffur->click();
        EXPECT_EQ(d->FillBGType(), ftHatched);
        const TFillHatch defaults;
        const auto *hatch = dynamic_cast<TFillHatch *>(d->WorkingFillBG(ftHatched));
        ASSERT_NE(hatch, nullptr);
        EXPECT_TRUE(hatch->HatchInfo() == defaults.HatchInfo());
        EXPECT_EQ(d->FraBGFuellung->CBSchraffur->Value(), defaults.HatchInfo().HatchStyle());
        d->FraBGFuellung->RBFarbe->click();
        // The colour button stands for blends as well as single colours: clicking it brings back
        // the diagonal blend with both colours and the alpha 0xC0.
        EXPECT_EQ(d->FillBGType(), ftBlending);
        TBlendInfo shown;
        d->FraBGFuellung->CBFarbe->GetBlendInfo(shown);
        EXPECT_EQ(shown.Color1(), 0xC0112233u);
        EXPECT_EQ(shown.Color2(), 0xFF445566u);
        PressOK(d);
    }));
    EXPECT_EQ(WrittenFill(fill).toHex(), before.toHex());
}

// The element fill tab is shown only for pattern kinds that have elements to fill, and the help
// context changes with the pattern page.
TEST_F(FuellungDlgTest, ElementFillTabAndHelpContextFollowThePatternPage)
{
    TFillInfo fill(Red, true, frtReadFirst);
    RunDialog(fill, [](TDlgFuellung *d) {
        const int pfTab = d->PCFuellung->indexOf(d->TSMusterFuellung);
        for (int kind = 0; kind < PatternTypeCount; ++kind) {
            d->PCMuster->setCurrentWidget(d->FPatternPages[kind]);
            const bool shown = kind == ptFlower || kind == ptStar || kind == ptCircles || kind == ptRays ||
                               kind == ptTiles || kind == ptShapes || kind == ptXmasStar;
            EXPECT_EQ(d->CurrentPatternType(), kind);
            EXPECT_EQ(d->PCFuellung->isTabVisible(pfTab), shown) << kind;
        }
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptFlower]);
        // The element fill tab is made current, then the page changes to stripes, which hide it.
        // The background tab must take over, so that no hidden tab stays current.
        d->PCFuellung->setCurrentWidget(d->TSMusterFuellung);
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptStripes]);
        EXPECT_EQ(d->PCFuellung->currentWidget(), d->TSBGFuellung);
        EXPECT_EQ(d->PCFuellung->tabText(d->PCFuellung->currentIndex()),
                  QStringLiteral("Hintergrundfüllung"));

        d->PCMuster->setCurrentWidget(d->TSOhneMuster);
        EXPECT_EQ(HelpContextOf(d), 1000);
        EXPECT_EQ(d->PCMuster->tabText(d->PCMuster->currentIndex()), QStringLiteral("Ohne Muster"));
        d->PCMuster->setCurrentWidget(d->TSTexturen);
        EXPECT_EQ(HelpContextOf(d), 202);
        EXPECT_EQ(d->PCMuster->tabText(d->PCMuster->currentIndex()), QStringLiteral("Bitmaps"));
        d->BtnCancel->click();
    });
}

// Pixels of Image within Rect near the colour of Picture's most opaque pixel: where the picture is drawn.
int FuellungPicturePixels(const QImage &Image, const QRect &Rect, const QImage &Picture)
{
    const QImage argb = Picture.convertToFormat(QImage::Format_ARGB32);
    // Starts with alpha 0 and is replaced only by a higher alpha, so the first of several equally
    // opaque pixels wins. For a fully transparent picture it stays 0, which would match black
    // pixels; the caller checks for blank pictures separately.
    QRgb colour = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > qAlpha(colour))
                colour = argb.pixel(x, y);
    const QImage shown = Image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    // The rectangle is cut to the image, because a tab may reach beyond the grabbed strip and
    // pixel() needs valid coordinates.
    for (int y = std::max(0, Rect.top()); y <= std::min(shown.height() - 1, Rect.bottom()); ++y)
        for (int x = std::max(0, Rect.left()); x <= std::min(shown.width() - 1, Rect.right()); ++x) {
            const QRgb p = shown.pixel(x, y);
            // The comparison counts as 0 or 1. Each channel may differ by up to 20, so a value of
            // 100 matches 80 to 120, which allows for smoothed edges.
            n += std::abs(qRed(p) - qRed(colour)) <= 20 && std::abs(qGreen(p) - qGreen(colour)) <= 20 &&
                 std::abs(qBlue(p) - qBlue(colour)) <= 20;
        }
    return n;
}

// Checks the pictures in two steps: the image list must return a picture with something visible
// for each tab, and that picture must really appear on the painted tab bar.
TEST_F(FuellungDlgTest, PatternAndTilePagesAndTheStructureButtonShowTheirPictures)
{
    TFillInfo fill(Red, true, frtReadFirst);
    RunDialog(fill, [](TDlgFuellung *d) {
        // The tiles page is made current so that its inner tab bar is laid out before it is
        // grabbed; processEvents lets the pending layout run.
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptTiles]);
        QApplication::processEvents();
        for (TMyPageControl *pages : {d->PCMuster, d->PCKacheln}) {
            TZovTabBar *tabs = pages->Tabs();
            ASSERT_NE(tabs->Images(), nullptr);
            ASSERT_TRUE(static_cast<bool>(tabs->OnGetImageIndex));
            const QImage strip = tabs->grab().toImage();
            int drawn = 0;
            for (int i = 0; i < pages->count(); ++i) {
                SCOPED_TRACE(pages->tabText(i).toStdString());
                const int index = tabs->OnGetImageIndex(i);
                const QImage picture = tabs->Images()->CreateImage(index);
                ASSERT_FALSE(picture.isNull());
                bool blank = true;
                const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < argb.height() && blank; ++y)
                    for (int x = 0; x < argb.width() && blank; ++x)
                        blank = qAlpha(argb.pixel(x, y)) == 0;
                EXPECT_FALSE(blank) << index;
                // Tabs scrolled partly out of the bar, or squeezed to 30 pixels or less, have no
                // room to show their picture and are passed over.
                if (tabs->rect().contains(tabs->tabRect(i)) && tabs->tabRect(i).width() > 30) {
                    EXPECT_GE(FuellungPicturePixels(strip, tabs->tabRect(i), picture), 3) << index;
                    ++drawn;
                }
            }
            // Guards against a pass in which every tab was skipped: at least two on each bar must
            // have been checked in the painted strip.
            EXPECT_GE(drawn, 2);
        }
        // The structure list's add button shows the stock "new" picture instead of a sign.
        EXPECT_TRUE(d->BtnStrukturAdd->text().isEmpty());
        EXPECT_TRUE(ShowsStockPicture(d->BtnStrukturAdd, 14));
        d->BtnCancel->click();
    });
}

// Follows the bitmap values from pattern to controls, through edits and both reset buttons, and
// back into the fill.
TEST_F(FuellungDlgTest, BitmapsPageShowsAndStoresItsValues)
{
    TFillInfo fill(Red, true, frtReadFirst);
    TPatternTexture texture;
    texture.SetTextureFile(TexturePicture());
    texture.SetTileSize(0.75f);
    texture.SetTextBri(150);
    texture.SetTextHue(20);
    texture.SetTextSat(90);
    fill.SetPattern(&texture);
    EXPECT_TRUE(RunDialog(fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->PCMuster->currentWidget(), d->TSTexturen);
        // The tile size is a factor in the pattern but a percentage in the field, so 0.75 shows as
        // 75.
        EXPECT_EQ(d->IITextTileSize->Value(), 75);
        EXPECT_EQ(d->TxtTextOrgBreite->text(), QStringLiteral("24"));
        EXPECT_EQ(d->TxtTextOrgHoehe->text(), QStringLiteral("16"));
        EXPECT_EQ(d->IITextBri->Value(), 150);
        // The slider has a scale of its own: brightness 150 in the number field is position 100
        // here.
        EXPECT_EQ(d->CSTextBri->Value(), 100);
        EXPECT_EQ(d->IITextHue->Value(), 20);
        EXPECT_EQ(d->IITextSat->Value(), 90);

        d->IITextTileSize->SetValue(300);
        d->IITextTileSize->OnChangeValue();
        EXPECT_FLOAT_EQ(d->PatternTexture()->TileSize(), 3.0f);
        d->BtnTextTileReset->click();
        EXPECT_EQ(d->IITextTileSize->Value(), 100);
        EXPECT_FLOAT_EQ(d->PatternTexture()->TileSize(), 1.0f);

        d->CPTextFaerben->CheckBox()->click();
        EXPECT_TRUE(d->PatternTexture()->TextFaerben());
        d->BtnTextColorReset->click();
        // The reset sets fixed values, hue 180, saturation 50 and brightness 100, and doesn't go
        // back to the 20, 90 and 150 that the fill came with.
        EXPECT_EQ(d->IITextHue->Value(), 180);
        EXPECT_EQ(d->IITextSat->Value(), 50);
        EXPECT_EQ(d->IITextBri->Value(), 100);
        EXPECT_EQ(d->PatternTexture()->TextHue(), 180);
        EXPECT_EQ(d->CSTextHue->Hue(), 180);

        d->FITextOffsetX->Edit()->setText(QStringLiteral("-12,5"));
        d->FITextOffsetX->OnChangeValue();
        // The offset field takes a decimal comma and shows a tenth of the stored unit, so -12,5
        // becomes -125.
        EXPECT_FLOAT_EQ(d->PatternTexture()->OffsetX(), -125.0f);
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternTexture *>(fill.Pattern());
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->TileSize(), 1.0f);
    EXPECT_FLOAT_EQ(stored->OffsetX(), -125.0f);
    // The brightness came in as 150; 100 proves that the reset was handed back too.
    EXPECT_EQ(stored->TextBri(), 100);
}

// Without structures a label takes the grid's place, and OK must leave the fill with the
// NoStructure marker rather than fail on a first entry that isn't there.
TEST_F(FuellungDlgTest, EmptyStructureLibraryShowsTheRedLabel)
{
    UseStructures(false);
    TFillInfo fill(Red, true, frtReadFirst);
    EXPECT_TRUE(RunDialog(fill, [](TDlgFuellung *d) {
        EXPECT_TRUE(d->TxtKeineStrukturen->isVisible());
        EXPECT_TRUE(d->TxtKeineStrukturen->inherits("TInfoLabel")) << "a value field";
        EXPECT_EQ(d->TxtKeineStrukturen->text(),
                  QStringLiteral("Es wurden keine Strukturen gefunden bzw. geladen!"));
        EXPECT_FALSE(d->SGStruktur->isVisible());
        EXPECT_EQ(d->Structure(), NoStructure());
        PressOK(d);
    }));
    EXPECT_EQ(fill.Structure(), NoStructure());
}

// Chooses File in the dialog's file dialog once it shows.
void ChooseInFileDialog(const QString &File)
{
    // Call it before the click that opens the file dialog, since that click returns only after the
    // dialog has closed.
    WhenModal<QFileDialog>([File](QFileDialog *f) {
        // The dialog's list may select what the name matches while its folder loads and then
        // rewrite the name relative to the folder it shows; so it shows the file's own folder
        // and keeps no selection.
        f->setDirectory(QFileInfo(File).absolutePath());
        auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(File);
        for (auto *view : f->findChildren<QAbstractItemView *>())
            if (view->selectionModel())
                view->selectionModel()->clear();
        EXPECT_EQ(f->selectedFiles().join(u'|').toStdString(), File.toStdString());
        // done is protected in QFileDialog but public in QDialog, hence the cast. It ends the
        // dialog directly, without the handling of the typed name that accept would do.
        static_cast<QDialog *>(f)->done(QDialog::Accepted);
    });
}

// The texts of the first modal window other than Skip once it shows; the window is closed.
void ReadMessage(QWidget *Skip, QStringList *Texts, int Tries = 6000)
{
    // Polls every 5 ms, for about 30 seconds at most. Only a visible TExtDlgForm counts, so a file
    // dialog that comes up first is passed over. Skip and Texts are held as plain pointers and
    // must outlive the polling.
    QTimer::singleShot(5, [Skip, Texts, Tries] {
        QWidget *window = QApplication::activeModalWidget();
        if (window && window->inherits("TExtDlgForm") && window->isVisible()) {
            // The text is read from the TExtDialog objects among Skip's children, not from the
            // window on screen, so Skip must be the dialog that owns the message.
            for (TExtDialog *message : Skip->findChildren<TExtDialog *>())
                *Texts << message->Info();
            window->close();
            return;
        }
        if (Tries > 0)
            ReadMessage(Skip, Texts, Tries - 1);
    });
}

TEST_F(FuellungDlgTest, AddedStructureTakesTheNextFreeCounter)
{
    WriteSamplePicture(StructureFolder() + QStringLiteral("stein.png"), Red, Green, 8, 8);
    WriteSamplePicture(StructureFolder() + QStringLiteral("stein1.png"), Red, Blue, 8, 8);
    UseStructures(false);
    WriteSamplePicture(StructureFolder() + QStringLiteral("stein.png"), Red, Green, 8, 8);
    WriteSamplePicture(StructureFolder() + QStringLiteral("stein1.png"), Red, Blue, 8, 8);
    // UseStructures loaded the folder while it was empty, so it is loaded again now that stein.png
    // and stein1.png are in it.
    StructureLibrary()->Load(StructureFolder(), TileSuffixes());
    // The source lies in another folder under a name already taken there. Since stein.png and
    // stein1.png both exist, the added file must become stein2.png.
    const QString source =
        WriteSamplePicture(TempFolder() + QStringLiteral("neu/stein.png"), Blue, Green, 8, 8);
    const int countBefore = StructureLibrary()->Count();
    TFillInfo fill(Red, true, frtReadFirst);
    EXPECT_TRUE(RunDialog(fill, [&](TDlgFuellung *d) {
        d->CPStruktur->CheckBox()->click();
        // Prepared first because the click on the add button runs the file dialog and returns only
        // when it has finished.
        ChooseInFileDialog(source);
        d->BtnStrukturAdd->click();
        EXPECT_EQ(d->Structure()->Name(), QStringLiteral("stein2.png"));
        // The new structure must be the dialog's choice as well as the grid's current column,
        // otherwise OK would store a different one from the one shown.
        EXPECT_EQ(d->SGStruktur->Structure(d->SGStruktur->CurrentCol()), d->Structure());
        EXPECT_EQ(d->SGStruktur->columnCount(), countBefore + 1);
        EXPECT_FALSE(d->TxtKeineStrukturen->isVisible());
        PressOK(d);
    }));
    EXPECT_TRUE(QFileInfo::exists(StructureFolder() + QStringLiteral("stein2.png")));
    EXPECT_EQ(StructureLibrary()->Count(), countBefore + 1);
    EXPECT_EQ(fill.Structure()->Name(), QStringLiteral("stein2.png"));
}

// A file that is no picture must leave no trace: no grid column, no library item and no copy in
// the structure folder, only a message.
TEST_F(FuellungDlgTest, UnreadableStructureFileGivesTheMessageAndNoColumn)
{
    const QString broken = TempFolder() + QStringLiteral("kaputt.png");
    {
        // The inner block closes the file, so the text is written out before the dialog tries to
        // read it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Bild");
    }
    const int countBefore = StructureLibrary()->Count();
    QStringList texts;
    TFillInfo fill(Red, true, frtReadFirst);
    RunDialog(fill, [&](TDlgFuellung *d) {
        d->CPStruktur->CheckBox()->click();
        ChooseInFileDialog(broken);
        // Both helpers wait at the same time. The file dialog comes first and is answered by the
        // one above; this one reacts to the message that follows.
        ReadMessage(d, &texts);
        d->BtnStrukturAdd->click();
        EXPECT_EQ(d->SGStruktur->columnCount(), countBefore);
        d->BtnCancel->click();
    });
    EXPECT_EQ(StructureLibrary()->Count(), countBefore);
    EXPECT_FALSE(QFileInfo::exists(StructureFolder() + QStringLiteral("kaputt.png")));
    EXPECT_TRUE(texts.join(u' ').contains(QStringLiteral("konnte nicht als Struktur übernommen werden.")))
        << texts.join(u'|').toStdString();
}

// The coordinates are pixels of the grabbed preview, not of the dialog.
QRgb PreviewPixel(TDlgFuellung *d, int X, int Y)
{
    return d->Preview->grab().toImage().pixel(X, Y);
}

// Alpha is ignored, and the limit applies to each channel and includes its end: with 24, a red of
// 231 still matches 255 and 230 does not.
bool Near(QRgb Pixel, QRgb Expected, int Tolerance = 24)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

TEST_F(FuellungDlgTest, PreviewShowsBlendCheckerboardAndOverlayWhenTicked)
{
    TFillInfo blend(bfVert, Red, Blue, true, frtReadFirst);
    RunDialog(blend, [](TDlgFuellung *d) {
        // Sampled close to the top and the bottom edge, not on them, so the blend has already
        // moved a little; hence the wider tolerance of 40.
        EXPECT_TRUE(Near(PreviewPixel(d, 470, 3), qRgb(255, 0, 0), 40));
        EXPECT_TRUE(Near(PreviewPixel(d, 470, 238), qRgb(0, 0, 255), 40));
        d->BtnCancel->click();
    });

    TFillInfo none(true, frtReadFirst);
    none.SetStructure(StructureLibrary()->Items(1));
    RunDialog(none, [](TDlgFuellung *d) {
        // Transparency shows the two greys of the checker board.
        const QImage image = d->Preview->grab().toImage();
        int light = 0, dark = 0;
        for (int x = 100; x < 140; ++x) {
            // The two greys are 192 and 169, only 23 apart. The default tolerance of 24 would
            // count one pixel as both, so 4 is needed to keep them separate.
            light += Near(image.pixel(x, 100), qRgb(0xC0, 0xC0, 0xC0), 4);
            dark += Near(image.pixel(x, 100), qRgb(0xA9, 0xA9, 0xA9), 4);
        }
        EXPECT_GT(light, 0);
        EXPECT_GT(dark, 0);
        // Each of the 40 samples must be one of the two greys, so no other colour shows through.
        EXPECT_EQ(light + dark, 40);
        // Structure 1 is green. It is assigned from the start but must not appear before the box
        // is ticked, which makes the check after the tick meaningful.
        EXPECT_FALSE(Near(PreviewPixel(d, 200, 120), qRgb(0, 255, 0)));
        d->CPStruktur->CheckBox()->click();
        EXPECT_TRUE(d->DrawStructure());
        EXPECT_TRUE(Near(PreviewPixel(d, 200, 120), qRgb(0, 255, 0)));
        d->BtnCancel->click();
    });
}

// A fill without a texture: the texture kind takes the texture the chooser shows (its first), in the
// preview and in the fill handed back, not the flat grey of the not-found texture. Done twice.
TEST_F(FuellungDlgTest, TextureKindTakesTheShownTextureNotFlatGrey)
{
    TGPTexture *const holz = LibraryTexture();
    // Counts the two colours of the sample texture and the middle grey. Grey has a narrow
    // tolerance of 2, so that blended texture pixels are not mistaken for it.
    const auto holzPixels = [](const QImage &Image) {
        int sandy = 0, green = 0, grey = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                sandy += Near(Image.pixel(x, y), qRgb(0xF4, 0xA4, 0x60), 8);
                green += Near(Image.pixel(x, y), qRgb(0x2E, 0x8B, 0x57), 8);
                grey += Near(Image.pixel(x, y), qRgb(128, 128, 128), 2);
            }
        return std::array<int, 3>{sandy, green, grey};
    };
    for (const ARGB colour : {0xFF336699u, 0xFFFFFFFFu}) {
        TFillInfo fill(colour, true, frtReadFirst);
        EXPECT_TRUE(RunDialog(fill, [&](TDlgFuellung *d) {
            ASSERT_EQ(d->FraBGFuellung->MBMuster->Texture(), holz) << "the only texture of the library";
            d->FraBGFuellung->RBMuster->click();
            EXPECT_EQ(d->FillBGType(), ftTexture);
            const QImage preview = d->Preview->grab().toImage();
            const auto [sandy, green, grey] = holzPixels(preview);
            const int all = preview.width() * preview.height();
            // The limits are shares of the area, so they hold for any preview size. For the 96 by
            // 64 image below they are more than 1536 sandy and 384 green pixels out of 6144.
            EXPECT_GT(sandy, all / 4);
            EXPECT_GT(green, all / 16);
            EXPECT_LT(grey, all / 16);
            PressOK(d);
        }));
        const auto *texture = dynamic_cast<const TFillTexture *>(fill.FillBG());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Texture(), holz);
        TGPBitmap drawn(96, 64, PixelFormat32bppARGB);
        {
            // The block ends the graphics object before the bitmap's pixels are read.
            TMyGraphics g(&drawn);
            fill.FillBG()->Fill(&g, TGPRectF{0, 0, 96, 64}, false);
        }
        QImage image(96, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x) {
                ARGB c = 0;
                drawn.GetPixel(x, y, c);
                image.setPixel(x, y, c);
            }
        const auto [sandy, green, grey] = holzPixels(image);
        EXPECT_GT(sandy, 96 * 64 / 4);
        EXPECT_GT(green, 96 * 64 / 16);
        // The fill is drawn here without the dialog, so no grey at all is accepted, while the
        // preview was allowed a small share.
        EXPECT_EQ(grey, 0);
    }
}

// A line style box writes through the pointer its callback returns, so a change is visible in
// style at once. A cancelled colour question must leave it alone.
TEST_F(FuellungDlgTest, LineStyleBoxesAskForColourAndWriteTheirStyle)
{
    TFillInfo fill(Red, true, frtReadFirst);
    TLineStyle style(0xFF000000u, 10.0f, edsSolid, true);
    RunDialog(fill, [&](TDlgFuellung *d) {
        auto *box = new TLineStyleBox(d->TSOhneMuster);
        d->BindLineStyleBox(box, [&] { return &style; });
        d->ShowLineStyle(box, style);
        SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
            Color = 0x0000FF;
            Alpha = 128;
            return true;
        });
        box->ColorButton()->Click();
        // BGR 0x0000FF is red, and alpha 128 is 0x80, which together give ARGB 0x80FF0000.
        EXPECT_EQ(style.Color(), 0x80FF0000u);
        SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
        box->ColorButton()->Click();
        EXPECT_EQ(style.Color(), 0x80FF0000u);
        // This fixture has no TearDown to clear the global colour hook, so the test does it
        // itself.
        SetColorAlphaDialog(nullptr);
        d->BtnCancel->click();
        // The box is a child of a dialog page; deleting it here, while the dialog still exists,
        // removes it from its parent and avoids a second deletion.
        delete box;
    });
}

// Checks when the extra options travel: ShowExtras fills the window's controls on opening, and
// TakeExtras reads them after a change made in the window.
TEST_F(FuellungDlgTest, ElementFillBoxShowsAndTakesTheExtraOptions)
{
    TFillInfo fill(Red, true, frtReadFirst);
    TPatternFlower flower;
    fill.SetPattern(&flower);
    bool taken = false;
    int takes = 0;
    RunDialog(fill, [&](TDlgFuellung *d) {
        auto *box = new TExpandBox(d->TSOhneMuster);
        box->setGeometry(10, 10, 150, 24);
        TElementFillBox options;
        // The fill is fetched through a callback from the working pattern each time it is needed,
        // so no pointer is kept in the options. The cast relies on ptFlower always standing for a
        // TPatternFlower.
        options.Fill = [d] {
            return static_cast<TPatternFlower *>(d->WorkingPattern(ptFlower))->CenterFill();
        };
        options.MultiColor = true;
        options.ShowExtras = [](TFrmPatternFill &Window) {
            // While the controls are being filled, Changing is true. Ticking the box here must not
            // count as an edit, which is why takes is still 0 once the window is open.
            EXPECT_TRUE(Window.Changing());
            Window.CheckBox1()->setText(QStringLiteral("Zeilenweise"));
            Window.CheckBox1()->setChecked(true);
            Window.CheckBox1()->show();
        };
        options.TakeExtras = [&](TFrmPatternFill &Window) {
            taken = Window.CheckBox1()->isChecked();
            ++takes;
        };
        d->BindElementFillBox(box, options);
        box->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_FALSE(window->Changing());
        EXPECT_EQ(takes, 0);
        // Any change in the frame also takes the extras, so this click reports the box as ticked.
        // The next click unticks it and raises takes to 2.
        window->Frame()->RBMehrfarbig->click();
        EXPECT_EQ(takes, 1);
        EXPECT_TRUE(taken);
        window->CheckBox1()->click();
        EXPECT_EQ(takes, 2);
        EXPECT_FALSE(taken);
        // A second open while the window shows does nothing.
        box->Click();
        box->Click();
        EXPECT_EQ(window->Control(), box);
        d->BtnCancel->click();
        delete box;
    });
}

// Writes both pages and the element-fill window to /tmp/zv-fill-*.png, to look at them: run
// with --gtest_also_run_disabled_tests, best under a real X server.
// Both fill frames and the squares' colour page place a colour blend; each sits without a frame,
// also when the dialog opens a second time.
TEST_F(FuellungDlgTest, ColourBlendsShowNoFrame)
{
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        TFillInfo fill(0xFF336699u, true, frtReadFirst);
        // The number of blends found is compared with 3, so a blend that was missed fails the
        // test. The action doesn't close the dialog; RunDialog cancels it.
        RunDialog(fill, [](TDlgFuellung *d) { EXPECT_EQ(ExpectColourBlendsUnframed(*d), 3); });
    }
}

TEST_F(FuellungDlgTest, DISABLED_WriteScreenshots)
{
    TFillInfo fill(bfDiagTL, 0xFFFFF8DCu, 0xFF87CEEBu, true, frtReadFirst);
    TPatternTexture texture;
    texture.SetTextureFile(TexturePicture());
    texture.SetTileSize(2.0f);
    fill.SetPattern(&texture);
    fill.SetStructure(StructureLibrary()->Items(1));
    RunDialog(fill, [](TDlgFuellung *d) {
        // Lets the event loop run for a moment, so that layout and painting are finished before
        // the picture is taken.
        QTest::qWait(300);
        d->grab().save(QStringLiteral("/tmp/zv-fill-bitmaps.png"));
        d->PCMuster->setCurrentWidget(d->TSOhneMuster);
        d->FraBGFuellung->RBSchraffur->click();
        d->CPStruktur->CheckBox()->click();
        QTest::qWait(300);
        d->grab().save(QStringLiteral("/tmp/zv-fill-ohne-muster.png"));

        auto *box = new TExpandBox(d->TSOhneMuster);
        box->setGeometry(10, 10, 200, 24);
        // A child created after its parent is already visible stays hidden until it is shown
        // explicitly.
        box->show();
        TElementFillBox options;
        options.Fill = [d] {
            return static_cast<TPatternFlower *>(d->WorkingPattern(ptFlower))->CenterFill();
        };
        options.MultiColor = true;
        options.RandomColors = true;
        options.ExtColorText = QStringLiteral("Randfarbe:");
        d->BindElementFillBox(box, options);
        box->Click();
        FrmPatternFill()->Frame()->RBMehrfarbig->click();
        QTest::qWait(300);
        // The element fill window is grabbed on its own, as it is not part of the dialog's
        // picture.
        FrmPatternFill()->grab().save(QStringLiteral("/tmp/zv-fill-element-window.png"));
        d->BtnCancel->click();
        delete box;
    });
}

} // namespace

ZV_EDITOR_TEST_MAIN()
