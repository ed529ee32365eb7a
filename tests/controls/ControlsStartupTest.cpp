#include "ControlsStartup.h"

#include "ExtDlg.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "Progress.h"

#include "../foundation/ui/ExtDlgTestSupport.h"

#include <QApplication>
#include <QTest>

namespace {

// The message dialog with the control library's buttons, check box and symbols in it.
class ControlsStartupTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitControls(); }
    static void TearDownTestSuite() { DoneControls(); }
    void SetUp() override { SetExtDlgBeeper(nullptr); }
};

TEST_F(ControlsStartupTest, DialogShowsImageButtonsOfEqualWidth)
{
    TExtDialog dialog;
    dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
    dialog.SetDialogType(mtConfirmation);
    dialog.SetInfo(QStringLiteral("Änderungen speichern?"));
    WhenShown([](QWidget *form) {
        const auto buttons = ButtonsOf(form);
        ASSERT_EQ(buttons.size(), 3u);
        for (QPushButton *b : buttons) {
            auto *image = qobject_cast<TImgButton *>(b);
            ASSERT_TRUE(image);
            EXPECT_EQ(b->width(), buttons[0]->width());
            // caption + image 18 + 8 + spacing 4 + 8
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 38);
        }
        EXPECT_EQ(qobject_cast<TImgButton *>(buttons[2])->Cancel(), true);
        EXPECT_EQ(qobject_cast<TImgButton *>(buttons[1])->Cancel(), false);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Execute(), mrCancel);
}

TEST_F(ControlsStartupTest, SymbolOfTheTypeIsDrawnInItsBox)
{
    // Colours of the program's own symbols, read in the middle of a coloured part.
    struct Case { TMsgDlgType Type; QPoint At; QColor Colour; };
    // The box stands at (10, 8) beside a single line of text.
    const Case cases[] = {{mtError, {5, 16}, QColor(200, 50, 40)},
                          {mtInformation, {5, 16}, QColor(40, 100, 200)},
                          {mtWarning, {8, 26}, QColor(240, 190, 30)}};
    for (const Case &c : cases) {
        TExtDialog dialog;
        dialog.SetDialogType(c.Type);
        dialog.SetInfo(QStringLiteral("Text"));
        WhenShown([&c](QWidget *form) {
            const QImage image = form->grab().toImage();
            const QColor pixel = image.pixelColor(QPoint(10, 8) + c.At);
            EXPECT_NEAR(pixel.red(), c.Colour.red(), 60) << int(c.Type);
            EXPECT_NEAR(pixel.green(), c.Colour.green(), 60) << int(c.Type);
            EXPECT_NEAR(pixel.blue(), c.Colour.blue(), 60) << int(c.Type);
            ButtonsOf(form)[0]->click();
        });
        dialog.Execute();
    }
}

TEST_F(ControlsStartupTest, DialogCheckBoxIsTheLibrarys)
{
    TExtDialog dialog;
    dialog.SetCheckBoxCaption(QStringLiteral("Nicht mehr anzeigen"));
    dialog.SetCheckBoxChecked(true);
    WhenShown([](QWidget *form) {
        auto *box = form->findChild<TMyCheckBox *>(QStringLiteral("CheckBox"));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isChecked());
        box->click();
        ButtonsOf(form)[0]->click();
    });
    EXPECT_EQ(dialog.Execute(), mrOk);
    EXPECT_FALSE(dialog.CheckBoxChecked());
}

} // namespace

ZV_DIALOG_TEST_MAIN()

TEST_F(ControlsStartupTest, TheProgressLineOfTheRunIsTheLibrarys)
{
    auto *line = dynamic_cast<TProgressLine *>(&ProgressLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, &MainProgressLine());
    // Without the status window a counted line is drawn along the active window's top edge.
    QWidget window;
    window.resize(200, 50);
    window.show();
    QApplication::setActiveWindow(&window);
    ProgressLine().InitLine(8);
    ProgressLine().PaintLine(3);
    EXPECT_EQ(line->RelPos(), 38);
    EXPECT_EQ(line->Control(), &window);
    ProgressLine().RemoveLine();
    EXPECT_EQ(line->RelPos(), 0);
    EXPECT_EQ(line->Control(), nullptr);
}
