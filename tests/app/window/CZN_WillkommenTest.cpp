// The welcome window: each choice, Escape, the preset and the last file's caption.

#include "CZN_Willkommen.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "AccelShown.h"
#include "ControlColors.h"
#include "Label3D.h"
#include "WindowComposition.h"
#include "Zentral.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class WillkommenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // The layouts folder is a global setting, so TearDown must take it back before Dir deletes
        // the folder.
        SetLayoutsFolder(Dir.path());
        // Empty files are enough, as only their existence matters here. The two longer names have
        // 14 and 15 characters, the lengths on either side of the point where the caption breaks
        // into two lines.
        for (const char *name : {"Karte", "Vierzehn-Zeich", "Fünfzehn-Zeiche"}) {
            QFile f(Dir.filePath(QString::fromUtf8(name) + QStringLiteral(".bzr")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override { SetLayoutsFolder(QString()); }

    QTemporaryDir Dir;
};

QRadioButton *Choice(QWidget *Form, const char *Name)
{
    // Gives null when the window has no radio button of that name.
    return Form->findChild<QRadioButton *>(QString::fromUtf8(Name));
}

TEST_F(WillkommenTest, EachChoiceStartsAtOnce)
{
    // The order matters: a name's index is the start value its choice must return, from 0 for the
    // last layout to 3 for a template.
    const char *const names[] = {"RBLastLayout", "RBOldLayout", "RBNewLayout", "RBNeuVorlage"};
    for (int32_t i = 0; i < 4; ++i) {
        // With 2 as the preset, RBNewLayout is already checked when the window opens. Its turn in
        // the loop therefore shows that clicking the checked choice starts as well.
        int32_t progStart = 2;
        // The callback is set up before ExecuteWillkommen, which returns only when the window has
        // closed. The locals it captures by reference live until then.
        WhenShown([&](QWidget *form) {
            EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
            QRadioButton *rb = Choice(form, names[i]);
            ASSERT_TRUE(rb);
            rb->click();
        });
        EXPECT_TRUE(ExecuteWillkommen(QStringLiteral("Karte"), progStart)) << names[i];
        EXPECT_EQ(progStart, i) << names[i];
    }
}

TEST_F(WillkommenTest, EscapeAndBeendenQuit)
{
    for (const bool escape : {true, false}) {
        // Quitting must return false and leave this value as it was; a written default or another
        // choice would show as a change from 3.
        int32_t progStart = 3;
        WhenShown([&](QWidget *form) {
            if (escape)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->findChild<QPushButton *>(QStringLiteral("BtnBeenden"))->click();
        });
        EXPECT_FALSE(ExecuteWillkommen(QStringLiteral("Karte"), progStart));
        EXPECT_EQ(progStart, 3);
    }
}

TEST_F(WillkommenTest, PresetAndLastFile)
{
    struct Case
    {
        const char *LastFile;
        // The start value passed in, which selects the choice the window opens with.
        int32_t Preset;
        const char *Checked;
        bool LastEnabled;
        const char *Caption; // empty: the fixed caption
        // The start value handed back when the start button is pressed without touching the
        // choices. It differs from Preset where the preset cannot be used as it is.
        int32_t Started;
    };
    // Two rows leave their preset: 3 opens with the last layout and returns 0, and a last file
    // that no longer exists disables its choice, so preset 0 moves on to RBOldLayout and returns
    // 1. The rows with 14 and 15 characters differ in a line break before the quoted name.
    const Case cases[] = {
        {"Karte", 0, "RBLastLayout", true,
         "... mit der zuletzt gespeicherten Layout-Datei \"Karte\" starten?", 0},
        {"Karte", 1, "RBOldLayout", true, nullptr, 1},
        {"Karte", 2, "RBNewLayout", true, nullptr, 2},
        {"Karte", 3, "RBLastLayout", true, nullptr, 0},
        {"Vierzehn-Zeich", 0, "RBLastLayout", true,
         "... mit der zuletzt gespeicherten Layout-Datei \"Vierzehn-Zeich\" starten?", 0},
        {"Fünfzehn-Zeiche", 0, "RBLastLayout", true,
         "... mit der zuletzt gespeicherten Layout-Datei\n\"Fünfzehn-Zeiche\" starten?", 0},
        {"Verschwunden", 0, "RBOldLayout", false,
         "... das Programm mit der zuletzt verwendete Layoutdatei starten?", 1},
        {"", 2, "RBNewLayout", false, nullptr, 2},
    };
    for (const Case &c : cases) {
        int32_t progStart = c.Preset;
        WhenShown([&](QWidget *form) {
            QRadioButton *last = Choice(form, "RBLastLayout");
            EXPECT_EQ(last->isEnabled(), c.LastEnabled) << c.LastFile;
            if (c.Caption)
                EXPECT_EQ(last->text(), QString::fromUtf8(c.Caption));
            EXPECT_TRUE(Choice(form, c.Checked)->isChecked()) << c.LastFile << " " << c.Preset;
            // The start button takes whatever is checked, so the value returned confirms the
            // preselected choice and not a click of the test.
            form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
        });
        EXPECT_TRUE(ExecuteWillkommen(QString::fromUtf8(c.LastFile), progStart));
        EXPECT_EQ(progStart, c.Started) << c.LastFile << " " << c.Preset;
    }
}

// A last layout named with "&" shows its name as it stands in its choice, short or long, in a
// window opened twice.
TEST_F(WillkommenTest, ALastLayoutNamedWithAnAmpersandShowsAsItStands)
{
    // Qt reads a single & in a button's text as a shortcut mark and does not draw it. The raw text
    // must therefore differ from the file name, and the test compares the text as it is shown. The
    // first name has 9 characters and stays on the first line; the second has 28 and moves to a
    // line of its own.
    for (const char *name : {"Weiß & Co", "Visitenkarte Weiß & Söhne Ü2"}) {
        const QString last = QString::fromUtf8(name);
        QFile f(Dir.filePath(last + QStringLiteral(".bzr")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The second round would reveal a mark that is doubled again each time the window opens.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(testing::Message() << name << ", round " << round);
            int32_t progStart = 0;
            // Kept outside the callback, because the choice's text is to be checked after the
            // window has closed.
            QString shown;
            WhenShown([&](QWidget *form) {
                shown = AccelShown(Choice(form, "RBLastLayout")->text());
                form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
            });
            EXPECT_TRUE(ExecuteWillkommen(last, progStart));
            EXPECT_TRUE(shown.contains(u'"' + last + u'"')) << shown.toStdString();
        }
    }
}

TEST_F(WillkommenTest, LongNameIsShortenedToFit)
{
    const QString name =
        QStringLiteral("Visitenkarte-der-Firma-mit-einem-sehr-langen-Namen-und-noch-mehr-Text");
    // The file has to exist, or the choice would be disabled and show a different caption.
    QFile f(Dir.filePath(name + QStringLiteral(".bzr")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    int32_t progStart = 0;
    WhenShown([&](QWidget *form) {
        QRadioButton *last = Choice(form, "RBLastLayout");
        const QStringList lines = last->text().split(u'\n');
        // An ASSERT, because lines[1] is read below.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei"));
        ASSERT_TRUE(lines[1].startsWith(u'"') && lines[1].endsWith(QStringLiteral("\" starten?")));
        // Cuts the name out of its quotes: one character for the opening quote and ten for the
        // closing quote, the blank and "starten?" make the 11 subtracted.
        const QString shown = lines[1].mid(1, lines[1].size() - 11);
        // 0x2026 is the ellipsis character that stands for the part left out.
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(last->fontMetrics().horizontalAdvance(shown), 400);
        // The beginning of the name must survive the shortening: its first five characters,
        // "Visit", are compared.
        EXPECT_TRUE(name.startsWith(shown.left(5)));
        form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
    });
    EXPECT_TRUE(ExecuteWillkommen(name, progStart));
    EXPECT_EQ(progStart, 0);
}

TEST_F(WillkommenTest, VersionLabel)
{
    // Without a last layout, preset 2 is a choice that can start at once, so the start button
    // closes the window normally.
    int32_t progStart = 2;
    WhenShown([&](QWidget *form) {
        auto *version = form->findChild<TLabel3D *>(QStringLiteral("LbVersion"));
        ASSERT_TRUE(version);
        EXPECT_EQ(version->text(), QStringLiteral("Version 4.04"));
        EXPECT_TRUE(version->Transparent());
        form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
    });
    EXPECT_TRUE(ExecuteWillkommen(QString(), progStart));
}

TEST_F(WillkommenTest, TheProgramPictureSpansTheWholeWindow)
{
    int32_t progStart = 2;
    // The picture and the label positions are collected while the window is open and checked after
    // it has closed. The starting values of -1 would fail the comparisons if the callback never
    // ran.
    QImage shown;
    int versionRight = -1;
    int makerRight = -1;
    WhenShown([&](QWidget *form) {
        shown = form->grab().toImage();
        const auto *version = form->findChild<TLabel3D *>(QStringLiteral("LbVersion"));
        const auto *maker = form->findChild<TLabel3D *>(QStringLiteral("LbHersteller"));
        // The point lies just past the label's last column. Expecting w - 13 thus puts the last
        // column at w - 14 and leaves 12 columns free before the border at w - 1.
        versionRight = version->mapTo(form, QPoint(version->width(), 0)).x();
        makerRight = maker->mapTo(form, QPoint(maker->width(), 0)).x();
        form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
    });
    EXPECT_TRUE(ExecuteWillkommen(QString(), progStart));
    ASSERT_FALSE(shown.isNull());
    // The program's own picture: the top card's paper and the red of its sign, the deep blue at
    // the left edge, and its right edge's blue going on to the window's right edge.
    const auto near = [&](QPoint At, QColor Want, int Tolerance) {
        // The channels are compared one by one, so a tolerance of 4 around 0x1D, which is 29,
        // accepts red values from 25 to 33. The points on drawn details get more room than those
        // on the plain blue edge.
        const QColor c = shown.pixelColor(At);
        EXPECT_NEAR(c.red(), Want.red(), Tolerance) << At.x() << ", " << At.y();
        EXPECT_NEAR(c.green(), Want.green(), Tolerance) << At.x() << ", " << At.y();
        EXPECT_NEAR(c.blue(), Want.blue(), Tolerance) << At.x() << ", " << At.y();
    };
    const int w = shown.width();
    near({98, 58}, QColor(0xF1, 0xF4, 0xF8), 12);
    near({65, 42}, QColor(0xE2, 0x57, 0x4C), 12);
    near({1, 110}, QColor(0x0E, 0x27, 0x50), 6);
    // Column w - 2 is the last one inside the border, so these points fail if the picture stops
    // short of the window's edge.
    for (const QPoint at : {QPoint(w - 2, 4), QPoint(w - 2, 60), QPoint(w - 2, 116), QPoint(w - 6, 50)})
        near(at, QColor(0x1D, 0x45, 0x83), 4);
    // The title stands in white between the cards and the version.
    int white = 0;
    // The area searched is 216 by 28 pixels, 6048 in all. Requiring more than 300 nearly white
    // ones, about a twentieth, proves that there is lettering without depending on the exact shape
    // of the letters.
    for (int y = 62; y < 90; ++y)
        for (int x = 184; x < 400; ++x)
            white += shown.pixelColor(x, y).lightness() > 240;
    EXPECT_GT(white, 300);
    // Version and maker keep to the picture's right edge, inside the window's one-pixel border.
    EXPECT_EQ(versionRight, w - 13);
    EXPECT_EQ(makerRight, w - 13);
    // The pop-up's border in the window-frame colour.
    for (const QPoint at : {QPoint(0, 60), QPoint(w - 1, 60), QPoint(w / 2, shown.height() - 1)})
        EXPECT_EQ(shown.pixelColor(at), QtColor(clWindowFrame)) << at.x() << ", " << at.y();
}

// Where a compositor draws the windows the pop-up casts its shadow to the right and below, into a
// see-through margin, darkest along the window; elsewhere the window ends at its border. Shown
// twice each way.
TEST_F(WillkommenTest, TheDropShadowShowsWhereWindowsAreComposed)
{
    // Taken from the window class, so the positions below follow a change of the shadow's size.
    constexpr int S = TFrmWillkommen::ShadowSize;
    // The two states alternate so that each one also follows the other; a margin or border kept
    // from the previous opening would show.
    for (const bool composed : {true, false, true, false}) {
        SCOPED_TRACE(composed ? "composed" : "not composed");
        // Set before the window is created, so that the window is built for this state from the
        // start.
        SetWindowsComposed(composed);
        QImage shown;
        WhenShown([&](QWidget *form) {
            shown = form->grab().toImage();
            form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
        });
        int32_t progStart = 2;
        EXPECT_TRUE(ExecuteWillkommen(QString(), progStart));
        ASSERT_FALSE(shown.isNull());
        const int w = shown.width();
        const int h = shown.height();
        const QColor frame = QtColor(clWindowFrame);
        if (!composed) {
            // Without a shadow there is no margin, so the border lies in the very last column and
            // row of the picture.
            for (const QPoint at : {QPoint(w - 1, 1), QPoint(w - 1, h / 2), QPoint(1, h - 1), QPoint(w / 2, h - 1)})
                EXPECT_EQ(shown.pixelColor(at), frame) << at.x() << ", " << at.y();
            continue;
        }
        // The border runs round the window inside the margin.
        for (const QPoint at : {QPoint(0, h / 2), QPoint(w - S - 1, h / 2), QPoint(w / 2, h - S - 1)})
            EXPECT_EQ(shown.pixelColor(at), frame) << at.x() << ", " << at.y();
        // The shadow starts below the top and right of the left edge.
        for (const QPoint at : {QPoint(w - 1, 1), QPoint(w - S, S - 2), QPoint(1, h - 1), QPoint(S - 2, h - S)})
            EXPECT_EQ(shown.pixelColor(at).alpha(), 0) << at.x() << ", " << at.y();
        // Each pair holds the first and the last pixel of the margin on one side, beginning
        // directly beside the border: to the right at half height, and below at half width.
        for (const auto &[inner, outer] : {std::pair{QPoint(w - S, h / 2), QPoint(w - 1, h / 2)},
                                           std::pair{QPoint(w / 2, h - S), QPoint(w / 2, h - 1)}}) {
            const QColor near = shown.pixelColor(inner);
            const QColor far = shown.pixelColor(outer);
            // The shadow is nearly black and gets its strength from alpha alone. With an inner
            // alpha of 80, the outer pixel may have 1 to 39: still visible, but less than half as
            // strong.
            EXPECT_LE(std::max({near.red(), near.green(), near.blue()}), 10) << inner.x() << ", " << inner.y();
            EXPECT_GE(near.alpha(), 80) << inner.x() << ", " << inner.y();
            EXPECT_GT(far.alpha(), 0) << outer.x() << ", " << outer.y();
            EXPECT_LT(far.alpha(), near.alpha() / 2) << outer.x() << ", " << outer.y();
        }
    }
    // Removes the forced state, so that later tests no longer run with the last value of the loop.
    SetWindowsComposed(std::nullopt);
}

// Where the system animates its tooltips the window opens from its centre and fades out before it
// closes; elsewhere (as here by default) it shows and goes at once.
TEST_F(WillkommenTest, WithAnimationsOnItOpensFromTheCentreAndFadesOut)
{
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
    // Qt reports a single effect as enabled only while the general effects are on too, so both
    // have to be switched.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, true);
    int32_t progStart = 2;
    QRect opening;
    QRect whole;
    bool openedWhole = false;
    bool shownWhileFading = false;
    double fadingOpacity = 1.0;
    bool goneAfterFading = false;
    WhenShown([&](QWidget *form) {
        // The size is noted as the window appears, together with the mask's extent at that moment,
        // since the mask grows as the window opens.
        whole = form->rect();
        opening = form->mask().boundingRect();
        // A widget without a mask reports an empty region, so an empty mask means that the whole
        // window is shown. The wait ends after about 1 s at the latest.
        for (int i = 0; i < 100 && !form->mask().isEmpty(); ++i)
            QTest::qWait(10);
        openedWhole = form->mask().isEmpty();
        form->findChild<QPushButton *>(QStringLiteral("BtnStarten"))->click();
        // Read directly after the click, before events are processed again: a window that closed
        // at once would already be hidden.
        shownWhileFading = form->isVisible();
        // Looks every 5 ms, so as to catch the window while it is partly faded. The loop also
        // stops when the window is hidden, or after about half a second.
        for (int i = 0; i < 100 && form->isVisible() && form->windowOpacity() > 0.9; ++i)
            QTest::qWait(5);
        fadingOpacity = form->windowOpacity();
        // Gives the rest of the fading up to about 1 s to end with the window hidden.
        for (int i = 0; i < 100 && form->isVisible(); ++i)
            QTest::qWait(10);
        goneAfterFading = !form->isVisible();
    });
    // The result is kept for later, so that the tooltip effect is off again before anything is
    // checked.
    const bool started = ExecuteWillkommen(QString(), progStart);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    EXPECT_TRUE(started);
    EXPECT_EQ(progStart, 2);
    // A small rectangle about the centre at first, the whole window in the end.
    EXPECT_LT(opening.width(), whole.width() / 2);
    EXPECT_LT(opening.height(), whole.height() / 2);
    // Halving odd widths and heights can move a centre by a pixel, so a total distance of 2 is
    // accepted.
    EXPECT_LE((opening.center() - whole.center()).manhattanLength(), 2);
    EXPECT_TRUE(openedWhole);
    EXPECT_TRUE(shownWhileFading);
    // The opacity starts at 1.0, so this also fails if the window was hidden without ever becoming
    // see-through.
    EXPECT_LT(fadingOpacity, 0.9);
    EXPECT_TRUE(goneAfterFading);
}

} // namespace

ZV_DIALOG_TEST_MAIN()
