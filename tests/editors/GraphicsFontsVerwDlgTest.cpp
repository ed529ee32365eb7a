// The manager of the installed picture fonts: choosing, the preview, and a font added through
// the editor.

#include "FieldSessionSupport.h"
#include "GraphicFontsEditorSupport.h"

#include "DataComboBox.h"
#include "GraphicsFontsVerwDlg.h"
#include "ImageButtons.h"
#include "ScreenshotSupport.h"
#include "ZovPanel.h"

#include <QTest>

namespace {

const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

class GraphicsFontsVerwDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Beta is written first and alpha second, yet the first test expects alpha in row 0: the
        // list is sorted without regard to case, as a plain code comparison would put the capital
        // B first. Alpha has two red characters, Beta a single blue one.
        GFTestInstall([] {
            GFTestSaveFont(QStringLiteral("Beta"), {{0, 0xFF0000FF}});
            GFTestSaveFont(QStringLiteral("alpha"), {{0, 0xFFFF0000}, {1, 0xFFFF0000}});
        });
        FPictures = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override
    {
        FAnswerer.Stop = true;
        // The chooser is a global hook; clearing it keeps a test's lambda from answering in the
        // next one.
        SetGFNameChooser({});
        // The list entries carry pointers to fonts of the pool, so the dialog is dropped before
        // the pool is installed anew.
        TDlgGraphicsFontVerw::Done();
        GFTestInstall();
    }
    // Arms Action for the moment the manager shows, then blocks in Execute. Action has to close
    // the dialog itself, as nothing here does it afterwards; each test ends by clicking
    // BtnSchliessen.
    void RunManager(std::function<void(TDlgGraphicsFontVerw *)> Action)
    {
        modaltest::WhenModal<TDlgGraphicsFontVerw>(std::move(Action));
        TDlgGraphicsFontVerw::Instance()->Execute();
    }

    std::unique_ptr<QTemporaryDir> FPictures;
    TGFMessageAnswerer FAnswerer;
};

TEST_F(GraphicsFontsVerwDlgTest, EditStaysDisabledAndThePreviewSilverUntilAFontIsChosen)
{
    RunManager([](TDlgGraphicsFontVerw *d) {
        ASSERT_EQ(d->LBSchriften->count(), 2);
        EXPECT_EQ(d->LBSchriften->item(0)->text(), QStringLiteral("alpha"));
        EXPECT_FALSE(d->BtnAendern->isEnabled());
        EXPECT_EQ(d->GraphicFont(), nullptr);
        QImage preview = d->PBSchrift->grab().toImage();
        EXPECT_EQ(QColor(preview.pixel(200, 150)), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(QColor(preview.pixel(20, 20)), QColor(0xC0, 0xC0, 0xC0));

        d->LBSchriften->setCurrentRow(0);
        EXPECT_TRUE(d->BtnAendern->isEnabled());
        EXPECT_EQ(d->GraphicFont(), GraphicsFontsPool()->FindFont(QStringLiteral("alpha")));
        // The font's characters in 40-pixel cells from (4, 4): red, no silver.
        preview = d->PBSchrift->grab().toImage();
        // 4 + 40 / 2 = 24 is the middle of the first cell. The second sample lies 44 pixels
        // further right, inside the cell of alpha's second character.
        EXPECT_EQ(QColor(preview.pixel(24, 24)), QColor(Qt::red));
        EXPECT_EQ(QColor(preview.pixel(68, 24)), QColor(Qt::red));
        EXPECT_EQ(GFCountPixels(preview, preview.rect(), qRgb(0xC0, 0xC0, 0xC0), 0), 0);
        Screenshot(d, QStringLiteral("grafikschrift-verwaltung.png"));
        d->BtnSchliessen->click();
    });
}

TEST_F(GraphicsFontsVerwDlgTest, AddedFontGoesIntoThePoolTheListAndIsChosen)
{
    const QString png =
        GFTestWrite(FPictures->path() + QStringLiteral("/g.png"), GFTestPng(30, 50, 0xFF00A000));
    // The name is appended without a separator, so Folder has to end with one. The pool later
    // finds the font as "Gamma", the file name without its extension.
    SetGFNameChooser([](QWidget *, const QString &Folder) { return Folder + QStringLiteral("Gamma.qtn"); });
    bool chosen = false;
    int count = 0;
    RunManager([&](TDlgGraphicsFontVerw *d) {
        // Armed inside the running manager, before the click on BtnNeu: that click opens the
        // editor as a second modal dialog and comes back only when the editor has closed, so the
        // count taken after it already includes the new font.
        modaltest::WhenModal<TDlgGraphicFonts>([&png](TDlgGraphicFonts *e) {
            EXPECT_TRUE(e->Frame(0)->LoadImage(png));
            e->BtnUebernehmen->click();
        });
        d->BtnNeu->click();
        count = d->LBSchriften->count();
        TGraphicFont *gamma = GraphicsFontsPool()->FindFont(QStringLiteral("Gamma"));
        // Looked up while the manager is still open. The null test comes first, since a missing
        // font would otherwise compare equal to a manager with nothing chosen. The last part
        // checks that the selected row carries the very same font object.
        chosen = gamma && d->GraphicFont() == gamma && d->BtnAendern->isEnabled() &&
                 d->LBSchriften->Object(d->LBSchriften->currentRow()) == gamma;
        d->BtnSchliessen->click();
    });
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(GraphicsFontsPool()->Count(), 3);
}

TEST_F(GraphicsFontsVerwDlgTest, CancelledNewFontLeavesPoolAndList)
{
    SetGFNameChooser([](QWidget *, const QString &) { return QString(); });
    int count = 0;
    RunManager([&](TDlgGraphicsFontVerw *d) {
        // Row 1 is Beta, after alpha. Choosing it beforehand shows that discarding the new font
        // also leaves the previous choice in place.
        d->LBSchriften->setCurrentRow(1);
        modaltest::WhenModal<TDlgGraphicFonts>([](TDlgGraphicFonts *e) { e->BtnVerwerfen->click(); });
        d->BtnNeu->click();
        count = d->LBSchriften->count();
        EXPECT_EQ(d->GraphicFont(), GraphicsFontsPool()->FindFont(QStringLiteral("Beta")));
        d->BtnSchliessen->click();
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(GraphicsFontsPool()->Count(), 2);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
