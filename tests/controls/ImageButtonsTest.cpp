#include "ImageButtons.h"

#include "ControlsStartup.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "MyImgList.h"
#include "ResourceBitmaps.h"

#include "../foundation/ui/ExtDlgTestSupport.h"
#include "../support/RealKeyboard.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class ImageButtonsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitControls(); }
    static void TearDownTestSuite() { DoneControls(); }
};

TEST_F(ImageButtonsTest, KindSetsCaptionDefaultCancelAndResult)
{
    struct Case { TImgButtonKind Kind; const char *Caption; bool Default; bool Cancel; int32_t Result; };
    const Case cases[] = {
        {bkOK, "OK", true, false, 1},         {bkCancel, "Abbrechen", false, true, 2},
        {bkYes, "Ja", true, false, 6},        {bkNo, "Nein", false, true, 7},
        {bkHelp, "Hilfe", false, false, 9},   {bkAll, "Alle", false, false, 12},
        {bkErase, "Löschen", false, false, 17}, {bkColor, "Farbe", false, false, 21},
        {bkArrowUp, "", false, false, 25},    {bkSelectAll, "Alles auswählen", false, false, 89},
    };
    for (const Case &c : cases) {
        TImgButton button;
        button.setText(QStringLiteral("alt"));
        button.SetKind(c.Kind);
        EXPECT_EQ(button.Caption(), QString::fromUtf8(c.Caption)) << int(c.Kind);
        EXPECT_EQ(button.Default(), c.Default) << int(c.Kind);
        EXPECT_EQ(button.Cancel(), c.Cancel) << int(c.Kind);
        EXPECT_EQ(button.ModalResult(), c.Result) << int(c.Kind);
        EXPECT_EQ(button.Kind(), c.Kind);
    }
    TImgButton ok;
    ok.SetKind(bkOK);
    ok.SetDefault(false);
    EXPECT_EQ(ok.Kind(), bkCustom);
    EXPECT_EQ(ok.size(), QSize(125, 30));
}

TEST_F(ImageButtonsTest, LoadedButtonKeepsItsCaption)
{
    TImgButton button;
    button.BeginLoad();
    button.SetCaption(QStringLiteral("Verwerfen"));
    button.SetKind(bkCancel);
    button.EndLoad();
    EXPECT_EQ(button.Caption(), "Verwerfen");
    EXPECT_EQ(button.DefaultSize(), dsImages18);
    EXPECT_EQ(button.Kind(), bkCancel);
}

TEST_F(ImageButtonsTest, IndicesStayTogetherWhileEqual)
{
    struct Case { int Disabled; int Expected; };
    for (const Case &c : {Case{3, 7}, Case{5, 5}}) {
        TImgButton button;
        button.SetEnabledIndex(3);
        button.SetDisabledIndex(c.Disabled);
        button.SetEnabledIndex(7);
        EXPECT_EQ(button.EnabledIndex(), 7);
        EXPECT_EQ(button.DisabledIndex(), c.Expected);
    }
    TImgButton button;
    button.SetMargin(-5);
    EXPECT_EQ(button.Margin(), -1) << "margins below -1 are ignored";
}

TEST_F(ImageButtonsTest, HelpButtonOpensHelpOnlyWithAContext)
{
    std::vector<QUrl> shown;
    SetHtmlHelpFinder([&shown]() -> THtmlHelpShow { return [&shown](const QUrl &u) { shown.push_back(u); return true; }; });
    InitDzvCtrl();
    for (int32_t context : {0, 77}) {
        QDialog form;
        SetHelpContext(&form, context);
        auto *button = new TImgButton(&form);
        button->SetKind(bkHelp);
        int clicks = 0;
        button->OnClick = [&clicks] { ++clicks; };
        button->click();
        EXPECT_EQ(clicks, context == 0 ? 1 : 0) << context;
    }
    DoneDzvCtrl();
    SetHtmlHelpFinder(nullptr);
}

TEST_F(ImageButtonsTest, ImageAndCaptionLayout)
{
    struct Case { TButtonLayout Layout; int Margin; int Spacing; QPoint Image; QPoint Caption; };
    const QRect client(0, 0, 125, 30);
    const Case cases[] = {
        {blGlyphLeft, 4, -2, {4, 6}, {42, 9}},    // caption in the middle of the whole button
        {blGlyphLeft, -1, 4, {32, 6}, {54, 9}},
        {blGlyphLeft, -1, -1, {22, 6}, {62, 9}},
        {blGlyphLeft, 2, -1, {2, 6}, {52, 9}},
        {blGlyphRight, -1, 4, {75, 6}, {31, 9}},
        {blGlyphTop, 0, 0, {54, 0}, {43, 18}},
    };
    for (const Case &c : cases) {
        const TButtonPlacement p = LayoutImageAndCaption(client, {18, 18}, {40, 13}, c.Layout, c.Margin, c.Spacing, {});
        EXPECT_EQ(p.ImagePos, c.Image) << int(c.Layout) << " " << c.Margin << " " << c.Spacing;
        EXPECT_EQ(p.CaptionRect.topLeft(), c.Caption) << int(c.Layout) << " " << c.Margin << " " << c.Spacing;
    }
    const TButtonPlacement shifted = LayoutImageAndCaption(QRect(5, 5, 125, 30), {18, 18}, {}, blGlyphLeft, -1, 4, {1, 1});
    EXPECT_EQ(shifted.ImagePos, QPoint(5 + 54 + 1, 5 + 6 + 1)) << "no caption: no spacing, image centred";
}

// Strongly coloured pixels: the stock images are coloured, the button face is not.
int ColouredPixels(QWidget &W)
{
    const QImage image = W.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80;
        }
    return count;
}

TEST_F(ImageButtonsTest, StockImagesByDefaultSize)
{
    struct Case { TImgButtonKind Kind; TBtnDefaultSize Size; bool Image; };
    const Case cases[] = {{bkChkMarkGreen, dsImages18, true}, {bkYellowStar, dsImages18, false},
                          {bkYellowStar, dsImages22, true}, {bkYellowStar, dsImages32, true}};
    for (const Case &c : cases) {
        TImgButton button;
        button.SetKind(c.Kind);
        button.SetDefaultSize(c.Size);
        EXPECT_EQ(ColouredPixels(button) > 20, c.Image) << int(c.Kind) << " " << int(c.Size);
        EXPECT_EQ(button.GetImageWidth(), 18);
    }
    TImgButton bare;
    EXPECT_EQ(bare.GetImageWidth(), 0);
    EXPECT_EQ(ColouredPixels(bare), 0);
}

TEST_F(ImageButtonsTest, EscapePressesTheCancelButton)
{
    QDialog form;
    auto *ok = new TImgButton(&form);
    ok->SetKind(bkOK);
    auto *cancel = new TImgButton(&form);
    cancel->SetKind(bkCancel);
    cancel->move(130, 0);
    WhenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), mrCancel);
    WhenShown([ok](QWidget *) { ok->click(); });
    EXPECT_EQ(form.exec(), mrOk);
}

// With a real window system, as the user works the keyboard: the active button follows the focus
// (the default button while the focus is on no button), Return presses the default button from a
// field, Escape the cancel button, space the focused one. Twice each, as a dialog is reopened.
TEST(ImageButtonsXcbTest, TheActiveButtonFollowsTheFocusAndKeysPressTheirButtons)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys pressed on an X server reach only the xcb platform's windows";
    InitControls();
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    QDialog form;
    form.resize(300, 80);
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(5, 5, 100, 24);
    auto *ok = new TImgButton(&form);
    ok->SetKind(bkOK);
    ok->move(5, 40);
    auto *cancel = new TImgButton(&form);
    cancel->SetKind(bkCancel);
    cancel->move(140, 40);
    struct TCase
    {
        const char *Name;
        int Tabs; // Tab presses after the field has the focus
        bool OkActive, CancelActive;
        KeySym Key;
        int Result;
    };
    const TCase cases[] = {
        {"Return in the field", 0, true, false, XK_Return, mrOk},
        {"Escape in the field", 0, true, false, XK_Escape, mrCancel},
        {"space on OK", 1, true, false, XK_space, mrOk},
        {"space on Cancel", 2, false, true, XK_space, mrCancel},
    };
    for (int round = 0; round < 2; ++round)
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.Name);
            QTimer::singleShot(0, [&] {
                form.activateWindow();
                if (!QTest::qWaitForWindowActive(&form)) {
                    ADD_FAILURE() << "the dialog did not become active";
                    form.reject();
                    return;
                }
                edit->setFocus();
                QTest::qWait(20);
                EXPECT_TRUE(ok->IsFocused()) << "the default button, the focus being on no button";
                EXPECT_FALSE(cancel->IsFocused());
                for (int i = 0; i < c.Tabs; ++i)
                    keyboard.Click(XK_Tab);
                QTest::qWait(50);
                EXPECT_EQ(ok->IsFocused(), c.OkActive);
                EXPECT_EQ(cancel->IsFocused(), c.CancelActive);
                keyboard.Click(c.Key);
                QTest::qWait(100);
                if (form.isVisible()) {
                    ADD_FAILURE() << "the key closed nothing";
                    form.reject();
                }
            });
            EXPECT_EQ(form.exec(), c.Result) << "round " << round;
        }
    DoneControls();
}

TEST_F(ImageButtonsTest, AnActionSetWhileLoadingKeepsTheButtonsOwnCaptionAndHandler)
{
    QWidget parent;
    TImgButton button(&parent);
    button.BeginLoad();
    button.SetCaption(QStringLiteral("Eigen"));
    int own = 0;
    button.OnClick = [&own] { ++own; };
    QAction action(QStringLiteral("Übernehmen"));
    action.setToolTip(QStringLiteral("Werte übernehmen"));
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    button.SetAction(&action);
    button.EndLoad();
    EXPECT_EQ(button.Caption(), QStringLiteral("Eigen"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Werte übernehmen")) << "no hint of its own, so taken";
    button.Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggered, 0);
}

TEST_F(ImageButtonsTest, AnActionGivesCaptionStateHintImageAndClick)
{
    QWidget parent;
    TImgButton button(&parent);
    QAction action(QStringLiteral("Übernehmen"));
    action.setToolTip(QStringLiteral("Werte übernehmen"));
    action.setCheckable(true);
    SetActionImageIndex(&action, 5);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    button.SetAction(&action);
    EXPECT_EQ(button.Caption(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Werte übernehmen"));
    EXPECT_EQ(button.EnabledIndex(), 5);
    EXPECT_EQ(button.DisabledIndex(), 5);

    action.setText(QStringLiteral("Anwenden"));
    EXPECT_EQ(button.Caption(), QStringLiteral("Anwenden"));
    // Only what the action changes is passed on: the caption set on the button stays.
    button.SetCaption(QStringLiteral("Eigen"));
    action.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.Caption(), QStringLiteral("Eigen"));
    action.setEnabled(true);
    SetActionImageIndex(&action, 9);
    EXPECT_EQ(button.EnabledIndex(), 9);
    EXPECT_EQ(button.DisabledIndex(), 9);
    action.setVisible(false);
    EXPECT_TRUE(button.isHidden());
    action.setVisible(true);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
    action.setEnabled(false);
    button.Click();
    EXPECT_EQ(triggered, 1) << "a disabled action does not run";
    action.setEnabled(true);
    button.SetAction(nullptr);
    EXPECT_EQ(button.Action(), nullptr);
    button.Click();
    EXPECT_EQ(triggered, 1);
}

TEST_F(ImageButtonsTest, ResourceBitmapsAreKeptByNameWithoutRegardToCase)
{
    const QImage &ok = GetResourceBitmap(QStringLiteral("bbok"), QString());
    ASSERT_EQ(ok.size(), QSize(36, 18));
    const QImage enabled = DefButtonImages(true)->CreateImage(bkOK - 1);
    const QImage disabled = DefButtonImages(false)->CreateImage(bkOK - 1);
    for (const QPoint p : {QPoint(9, 9), QPoint(4, 10), QPoint(13, 6)}) {
        EXPECT_EQ(ok.pixelColor(p), enabled.pixelColor(p)) << p.x() << "," << p.y();
        EXPECT_EQ(ok.pixelColor(p + QPoint(18, 0)), disabled.pixelColor(p)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(GetResourceBitmap(QStringLiteral("BM_Exit"), QString()).size(), QSize(40, 20));

    // Loaded from the module once; later asks, in any case, get the kept bitmap.
    const QString module = QStringLiteral(":/controls/");
    const QImage &strip = GetResourceBitmap(QStringLiteral("DefButtonsE"), module);
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(&GetResourceBitmap(QStringLiteral("DEFBUTTONSE"), module), &strip);
    EXPECT_TRUE(GetResourceBitmap(QStringLiteral("NichtDa"), module).isNull());
}

} // namespace

ZV_DIALOG_TEST_MAIN()
