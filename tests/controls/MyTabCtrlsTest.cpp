#include "MyTabCtrls.h"

#include "ControlTestMain.h"
#include "MyImgList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <initializer_list>
#include <tuple>
#include <vector>

namespace {

TEST(MyTabCtrlsTest, TabHeightFollowsTheImages)
{
    TMyPageControl pages;
    pages.AddPage(new TMyTabSheet, QStringLiteral("Füllung"));
    const int automatic = pages.Tabs()->tabRect(0).height();
    TMyImageList images(16, 16);
    pages.SetImages(&images);
    EXPECT_EQ(pages.Tabs()->TabHeight(), 24);
    EXPECT_EQ(pages.Tabs()->tabSizeHint(0).height(), 24);
    pages.SetImages(nullptr);
    EXPECT_EQ(pages.Tabs()->TabHeight(), 0);
    EXPECT_EQ(pages.Tabs()->tabSizeHint(0).height(), automatic);
}

TEST(MyTabCtrlsTest, PaneBorderCanBeHidden)
{
    for (bool border : {true, false}) {
        TMyPageControl pages;
        auto *sheet = new TMyTabSheet;
        QPalette pal = sheet->palette();
        pal.setColor(QPalette::Window, Qt::green);
        sheet->setPalette(pal);
        pages.AddPage(sheet, QStringLiteral("Linie"));
        pages.resize(200, 150);
        pages.SetShowBorder(border);
        pages.show();
        const QImage img = pages.grab().toImage();
        EXPECT_EQ(img.pixelColor(0, 120) == QColor(Qt::green), !border) << border;
    }
}

TEST(MyTabCtrlsTest, CheckTabsToggleWithoutActivating)
{
    TCheckPageControl pages;
    auto *first = new TCheckTabSheet, *second = new TCheckTabSheet;
    auto *edit = new QLineEdit(second);
    pages.AddPage(first, QStringLiteral("Linienfüllung"));
    pages.AddPage(second, QStringLiteral("Inverse Füllung"));
    pages.resize(400, 200);
    second->UpdateContentsEnabled();
    EXPECT_FALSE(edit->isEnabled()) << "an unchecked sheet starts with its contents off";
    pages.show();
    int clicks = 0;
    second->OnClickCheck = [&clicks] { ++clicks; };
    const QPoint box = pages.Tabs()->CheckBoxRect(1).center();
    ASSERT_FALSE(pages.Tabs()->CheckBoxRect(1).isEmpty());
    QTest::mouseClick(pages.Tabs(), Qt::LeftButton, {}, box);
    EXPECT_EQ(pages.currentIndex(), 0) << "the tab is not selected by its check box";
    EXPECT_TRUE(second->Checked());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(clicks, 1);

    second->SetAllowGrayed(true);
    second->SetChecked(false);
    second->ToggleClickCheck();
    EXPECT_EQ(second->CheckBoxState(), Qt::PartiallyChecked);
    second->ToggleClickCheck();
    EXPECT_EQ(second->CheckBoxState(), Qt::Checked);
}

TEST(MyTabCtrlsTest, CheckBoxesSitInTheMiddleOfTheirTabsActiveOrNot)
{
    // The box is 14 x 14, centred in the tab's height: the active tab is 2 pixels taller at
    // top and bottom, so its box stands level with the others; the active caption alone moves
    // up a pixel.
    TCheckPageControl pages;
    pages.AddPage(new TCheckTabSheet, QStringLiteral("Linienfüllung"));
    pages.AddPage(new TCheckTabSheet, QStringLiteral("Inverse Füllung"));
    pages.AddPage(new TCheckTabSheet, QStringLiteral("Überlagerte Linien"));
    pages.resize(420, 150);
    pages.show();
    for (int active : {0, 1}) {
        pages.setCurrentIndex(active);
        for (int i = 0; i < 3; ++i) {
            QRect t = pages.Tabs()->tabRect(i);
            if (i == active)
                t.adjust(0, -2, 0, 2);
            const QRect box = pages.Tabs()->CheckBoxRect(i);
            EXPECT_EQ(box.size(), QSize(14, 14));
            EXPECT_EQ(box.top(), t.top() + (t.height() - 14) / 2) << "tab " << i << ", active " << active;
            const int textLeft = pages.Tabs()->TabTextRect(i).left();
            EXPECT_EQ(box.left(), textLeft + 3) << "tab " << i;
            const int captionTop = pages.Tabs()->TabTextRect(i).top();
            EXPECT_EQ(captionTop, i == active ? t.top() - 1 : t.top()) << "tab " << i;
        }
    }
}

TEST(MyTabCtrlsTest, TheActiveTabIsWiderAndItsGradientReachesThePage)
{
    // The active tab grows by 2 pixels on every side; its inside, 2 pixels in from the left,
    // top and right of that and down to its bottom, runs from white to the panel colour: it
    // covers the tab's own width and reaches 2 pixels below it, over the page's edge.
    TMyPageControl pages;
    QPalette pal = pages.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    pages.setPalette(pal);
    for (const char *caption : {"Füllung", "Linie", "Schatten"})
        pages.AddPage(new TMyTabSheet, QString::fromUtf8(caption));
    pages.resize(420, 150);
    pages.show();
    for (int active : {0, 1}) {
        pages.setCurrentIndex(active);
        const QImage shot = pages.Tabs()->grab().toImage();
        const QRect tab = pages.Tabs()->tabRect(active);
        const int reference = tab.left() + 3; // left of the caption, inside the gradient
        for (int y = tab.top(); y <= std::min(tab.bottom() + 2, shot.height() - 1); ++y)
            for (int x : {tab.left(), tab.left() + 1, tab.right() - 1, tab.right()})
                EXPECT_EQ(shot.pixelColor(x, y), shot.pixelColor(reference, y))
                    << "x " << x << ", y " << y << ", active " << active;
        EXPECT_GE(shot.pixelColor(reference, tab.top()).red(), 240) << "white at the top";
        if (tab.bottom() + 2 < shot.height())
            EXPECT_LT(shot.pixelColor(reference, tab.bottom() + 2).red(), 40)
                << "the panel colour at the bottom";
    }
}

TEST(MyTabCtrlsTest, ImageAndCaptionMoveRightByHalfTheRoomLeft)
{
    // Image from the tab's left + 3, caption from left + image width + 6; both then move right by
    // (tab width + image left - caption right) div 2.
    TMyPageControl pages;
    TMyImageList images(22, 22);
    QImage cell(22, 22, QImage::Format_ARGB32);
    cell.fill(Qt::red);
    for (int i = 0; i < 3; ++i)
        images.AddPngImage(cell);
    pages.SetImages(&images);
    for (const char *caption : {"Visitenkarte", "Komplettes Blatt", "Farbkreis"})
        pages.AddPage(new TMyTabSheet, QString::fromUtf8(caption));
    pages.resize(600, 150);
    pages.show();
    for (int active : {0, 1}) {
        pages.setCurrentIndex(active);
        for (int i = 0; i < 3; ++i) {
            QRect t = pages.Tabs()->tabRect(i);
            if (i == active)
                t.adjust(-2, -2, 2, 2);
            const int textWidth = pages.Tabs()->TabTextRect(i).width();
            const int imageLeft = t.left() + 3;
            const int textLeft = t.left() + 22 + 6;
            const int textRight = textLeft + textWidth; // one past its last column
            const int shift = (t.width() + imageLeft - textRight) / 2;
            EXPECT_EQ(pages.Tabs()->TabTextRect(i).left(), textLeft + shift)
                << "tab " << i << ", active " << active;
        }
    }
}

TEST(MyTabCtrlsTest, HiddenPagesAreSkipped)
{
    TCheckPageControl pages;
    std::vector<TCheckTabSheet *> sheets;
    for (const char *name : {"Linienfüllung", "Inverse Füllung", "Überlagerte Linien"}) {
        sheets.push_back(new TCheckTabSheet);
        pages.AddPage(sheets.back(), QString::fromUtf8(name));
    }
    EXPECT_EQ(pages.tabText(0), QStringLiteral("     Linienfüllung"));
    pages.setTabVisible(1, false);
    EXPECT_EQ(pages.GetTabSheet(1), sheets[2]);
    pages.setTabVisible(0, false);
    EXPECT_EQ(pages.GetTabSheet(0), sheets[2]);
}

// Ctrl+Tab and Ctrl+Shift+Tab, pressed on a control of the page, go to the next and the previous
// page whose tab is shown and enabled, round the end; a hidden tab is passed by as a disabled one.
TEST(MyTabCtrlsTest, CtrlTabStepsOnlyThroughTabsThatAreShown)
{
    TMyPageControl pages;
    std::vector<QLineEdit *> edits;
    for (const char *name : {"Farbe", "Verlauf", "Muster", "Textur", "Bild"}) {
        auto *sheet = new TMyTabSheet;
        edits.push_back(new QLineEdit(sheet));
        pages.AddPage(sheet, QString::fromUtf8(name));
    }
    pages.setTabVisible(1, false);
    pages.setTabEnabled(3, false);
    const struct
    {
        const char *Keys;
        Qt::Key Key;
        Qt::KeyboardModifiers Held;
        std::vector<int> Visits; // from page 0, one press each
    } cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, {2, 4, 0, 2, 4, 0}},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, {4, 2, 0, 4, 2, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Keys);
        pages.setCurrentIndex(0);
        std::vector<int> visits;
        for (size_t i = 0; i < c.Visits.size(); ++i) {
            QTest::keyClick(edits[size_t(pages.currentIndex())], c.Key, c.Held);
            visits.push_back(pages.currentIndex());
        }
        EXPECT_EQ(visits, c.Visits);
    }
    // Plain Tab stays the focus key of the page.
    pages.setCurrentIndex(0);
    QTest::keyClick(edits[0], Qt::Key_Tab);
    EXPECT_EQ(pages.currentIndex(), 0);
    // The arrow keys on the tab strip pass the hidden tab by as well.
    QTest::keyClick(pages.Tabs(), Qt::Key_Right);
    EXPECT_EQ(pages.currentIndex(), 2);
    QTest::keyClick(pages.Tabs(), Qt::Key_Left);
    EXPECT_EQ(pages.currentIndex(), 0);
}

// Tab and Shift+Tab go through the page's controls and on past the page control, round the
// window, whether its tab strip is shown (a stop of its own) or hidden; hidden a second time
// after being shown again.
TEST(MyTabCtrlsTest, TabAndShiftTabPassAPageControlWhoseTabsAreHidden)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    before->setObjectName(QStringLiteral("before"));
    auto *pages = new TMyPageControl(&window);
    pages->Tabs()->setObjectName(QStringLiteral("tabs"));
    auto *sheet = new TMyTabSheet;
    for (const char *name : {"first", "second"}) {
        auto *edit = new QLineEdit(sheet);
        edit->setObjectName(QString::fromLatin1(name));
        edit->move(0, sheet->children().size() * 30);
    }
    pages->AddPage(sheet, QStringLiteral("Sicherung"));
    pages->AddPage(new TMyTabSheet, QStringLiteral("Wiederherstellen"));
    pages->setGeometry(0, 30, 300, 120);
    auto *after = new QLineEdit(&window);
    after->setObjectName(QStringLiteral("after"));
    after->move(0, 160);
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto walk = [before](Qt::Key Key) {
        before->setFocus();
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Key);
            seen << QApplication::focusWidget()->objectName();
        }
        return seen.join(u' ').toStdString();
    };
    const struct
    {
        bool Hidden;
        const char *Forward, *Back;
    } cases[] = {
        {true, "first second after before first", "after second first before after"},
        {false, "tabs first second after before", "after second first tabs before"},
        {true, "first second after before first", "after second first before after"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Hidden ? "tabs hidden" : "tabs shown");
        pages->Tabs()->setVisible(!c.Hidden);
        EXPECT_EQ(walk(Qt::Key_Tab), c.Forward);
        EXPECT_EQ(walk(Qt::Key_Backtab), c.Back);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab switch the pages from every kind of control on a page, also a
// drop-down box that takes typed letters for its search, and from a control on an inner page
// control without tabs, whose pages another choice of the window picks: that one keeps its page.
TEST(MyTabCtrlsTest, CtrlTabSwitchesPagesFromEveryKindOfControl)
{
    TMyPageControl pages;
    auto *sheet = new TMyTabSheet;
    auto *list = new QComboBox(sheet);
    list->addItems({QStringLiteral("Rechteck"), QStringLiteral("Oval")});
    auto *editable = new QComboBox(sheet);
    editable->setEditable(true);
    auto *check = new QCheckBox(QStringLiteral("Linien:"), sheet);
    auto *edit = new QLineEdit(sheet);
    auto *inner = new TMyPageControl(sheet);
    inner->Tabs()->hide();
    auto *innerSheet = new TMyTabSheet;
    auto *innerBox = new QComboBox(innerSheet);
    innerBox->addItems({QStringLiteral("Gerade"), QStringLiteral("Gebogen")});
    auto *innerCheck = new QCheckBox(QStringLiteral("oben links"), innerSheet);
    innerCheck->move(0, 30);
    inner->AddPage(innerSheet, QStringLiteral("TSSimply"));
    inner->AddPage(new TMyTabSheet, QStringLiteral("TSPolygon"));
    pages.AddPage(sheet, QStringLiteral("Form"));
    pages.AddPage(new TMyTabSheet, QStringLiteral("Schatten"));
    pages.AddPage(new TMyTabSheet, QStringLiteral("Text"));
    pages.resize(400, 300);
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pages));
    const struct
    {
        const char *Control;
        QWidget *Widget;
    } controls[] = {{"drop-down box", list},
                    {"editable box", editable},
                    {"check box", check},
                    {"input", edit},
                    {"drop-down box on a page without tabs", innerBox},
                    {"check box on a page without tabs", innerCheck}};
    for (const auto &c : controls) {
        SCOPED_TRACE(c.Control);
        for (const auto &[key, held, page] :
             {std::tuple{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier), 1},
              std::tuple{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                         2}}) {
            pages.setCurrentIndex(0);
            c.Widget->setFocus();
            const QString text = list->currentText();
            QTest::keyClick(QApplication::focusWidget(), key, held);
            EXPECT_EQ(pages.currentIndex(), page);
            EXPECT_EQ(list->currentText(), text) << "the key picked no entry";
            EXPECT_EQ(inner->currentIndex(), 0) << "the page without tabs keeps its page";
        }
    }
}

// A window with an input before a page control of three pages, shown and active.
struct TPagesWindow
{
    QWidget Window;
    QLineEdit *Outside = new QLineEdit(&Window);
    TMyPageControl *Pages = new TMyPageControl(&Window);

    explicit TPagesWindow(std::initializer_list<const char *> Names)
    {
        for (const char *name : Names)
            Pages->AddPage(new TMyTabSheet, QString::fromUtf8(name));
        Pages->setGeometry(0, 30, 400, 150);
        Window.resize(420, 200);
        Window.show();
    }
};

// A click on a tab gives the strip the focus: Ctrl+Tab then goes on from the page clicked, also
// when the focus was outside the page control before; twice.
TEST(MyTabCtrlsTest, AClickedTabTakesTheFocus)
{
    TPagesWindow shown({"Hintergrundfüllung", "Musterfüllung", "Blumen"});
    QLineEdit *outside = shown.Outside;
    TMyPageControl *pages = shown.Pages;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.Window));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pages->setCurrentIndex(0);
        outside->setFocus();
        QTest::mouseClick(pages->Tabs(), Qt::LeftButton, {}, pages->Tabs()->tabRect(1).center());
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), pages->Tabs());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 2);
    }
}

TEST(MyTabCtrlsTest, TheFocusedStripFramesItsActiveTab)
{
    // Tab stops on the strip: its active tab shows it, on every page and every time.
    TPagesWindow shown({"Effekte", "Umrisslinien", "Füllung"});
    QLineEdit *before = shown.Outside;
    TMyPageControl *pages = shown.Pages;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.Window));
    const auto changed = [pages](const QImage &A, const QImage &B) {
        const QRect tab = pages->Tabs()->tabRect(pages->currentIndex());
        int n = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x)
                n += A.pixel(x, y) != B.pixel(x, y);
        return n;
    };
    for (int round = 0; round < 2; ++round) {
        for (int page : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", page " << page);
            pages->setCurrentIndex(page);
            before->setFocus();
            QApplication::processEvents();
            const QImage plain = pages->Tabs()->grab().toImage();
            QTest::keyClick(before, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), pages->Tabs());
            const QImage focused = pages->Tabs()->grab().toImage();
            EXPECT_GE(changed(plain, focused), 20);
            before->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(changed(plain, pages->Tabs()->grab().toImage()), 0);
        }
    }
}

TEST(MyTabCtrlsTest, TabHints)
{
    TZovTabControl tabs;
    tabs.addTab(QStringLiteral("Vorderseite"));
    tabs.addTab(QStringLiteral("Rückseite"));
    tabs.resize(tabs.sizeHint());
    tabs.show();
    EXPECT_EQ(tabs.HintTabAt(QPoint(5, 5)), -2) << "without a handler the control's own hint";
    tabs.OnGetTabHint = [](TZovTabControl *, int Index, QString &Hint) { Hint = QString::number(Index); };
    EXPECT_EQ(tabs.HintTabAt(tabs.tabRect(1).center()), 1);
    EXPECT_EQ(tabs.HintTabAt(QPoint(5, -3)), -1);
    EXPECT_EQ(tabs.LeftTab(), 0);
}

TEST(MyTabCtrlsTest, CaptionsAFractionWiderThanTheirRoundedWidthAreDrawnWhole)
{
    // Both captions are a fraction of a pixel wider than their rounded width in this face.
    TZovTabBar tabs;
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans")});
    font.setPixelSize(13);
    tabs.setFont(font);
    const QStringList captions = {QStringLiteral("Festgelegter Text"),
                                  QStringLiteral("Text aus Datenquelle")};
    for (const QString &caption : captions)
        tabs.addTab(caption);
    tabs.resize(tabs.sizeHint());
    tabs.show();
    for (int i = 0; i < captions.size(); ++i) {
        const QRect text = tabs.TabTextRect(i);
        EXPECT_EQ(tabs.fontMetrics().elidedText(captions[i], Qt::ElideRight, text.width()).toStdString(),
                  captions[i].toStdString())
            << "in " << text.width();
        EXPECT_GE(text.left(), tabs.tabRect(i).left()) << captions[i].toStdString();
        EXPECT_LE(text.right(), tabs.tabRect(i).right()) << captions[i].toStdString();
    }
}

// Whether anything is drawn in columns Left .. Right - 1 of Img: a strip of one colour is empty.
// Two columns at each side are left to the neighbours' edges.
bool DrawnBetween(const QImage &Img, int Left, int Right)
{
    Left += 2;
    Right -= 2;
    for (int y = 0; y < Img.height(); ++y)
        for (int x = Left; x < Right; ++x)
            if (Img.pixel(x, y) != Img.pixel(Left, y))
                return true;
    return false;
}

TEST(MyTabCtrlsTest, ATabTheArrowsWouldCutIsLeftOut)
{
    TZovTabControl tabs;
    for (int i = 0; i < 8; ++i)
        tabs.addTab(QStringLiteral("Textformatierung %1").arg(i + 1));
    const int tab = tabs.tabSizeHint(0).width();
    tabs.resize(tab * 3, tabs.sizeHint().height());
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    // Widths at which a tab reaches in part under the arrows, at both ends of the strip.
    int partial = 0;
    for (int width = tab * 2; width < tab * 4; width += 7) {
        tabs.resize(width, tabs.height());
        for (int current : {0, 7}) {
            tabs.setCurrentIndex(current);
            QCoreApplication::processEvents();
            const int end = tabs.TabRoomEnd();
            ASSERT_LT(end, tabs.width()) << "the arrows are shown";
            const QImage img = tabs.grab().toImage();
            for (int i = 0; i < tabs.count(); ++i) {
                const QRect r = tabs.tabRect(i);
                if (r.right() < 0 || r.left() >= end)
                    continue;
                const int left = std::max(r.left(), 0), right = std::min(r.right() + 1, end);
                const bool whole = r.left() >= 0 && r.right() < end;
                EXPECT_EQ(tabs.TabInView(i), whole) << i;
                if (right - left < 8)
                    continue;
                EXPECT_EQ(DrawnBetween(img, left, right), whole) << "tab " << i << " at width " << width;
                partial += whole ? 0 : 1;
            }
            EXPECT_TRUE(tabs.TabInView(current)) << "the chosen tab is scrolled into view whole";
        }
    }
    EXPECT_GT(partial, 0) << "some width left a tab in part under the arrows";
}

TEST(MyTabCtrlsTest, LeftTabScrollsTheStrip)
{
    TZovTabControl tabs;
    for (int i = 0; i < 8; ++i)
        tabs.addTab(QStringLiteral("Seite %1").arg(i + 1));
    tabs.resize(tabs.tabRect(0).width() * 3, tabs.sizeHint().height());
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    ASSERT_EQ(tabs.LeftTab(), 0);
    tabs.SetLeftTab(3);
    EXPECT_EQ(tabs.LeftTab(), 3);
    EXPECT_LT(tabs.tabRect(2).left(), 0) << "the tabs before it are scrolled out";
    tabs.SetLeftTab(1);
    EXPECT_EQ(tabs.LeftTab(), 1);
    tabs.SetLeftTab(-4);
    EXPECT_EQ(tabs.LeftTab(), 0);
    tabs.SetLeftTab(99);
    EXPECT_GT(tabs.LeftTab(), 0) << "as far as the arrows go";
    EXPECT_TRUE(tabs.tabRect(7).right() <= tabs.width()) << "the last tab is in view";

    TZovTabControl few;
    few.addTab(QStringLiteral("A"));
    few.addTab(QStringLiteral("B"));
    few.resize(400, few.sizeHint().height());
    few.show();
    few.SetLeftTab(1);
    EXPECT_EQ(few.LeftTab(), 0) << "nothing to scroll when every tab fits";
}

} // namespace

ZV_CONTROL_TEST_MAIN()
