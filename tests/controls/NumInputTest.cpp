#include "NumInput.h"

#include "CaptionFit.h"
#include "ControlTestMain.h"
#include "ExtDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Last: Xlib's macros.
#include "RealKeyboard.h"

namespace {

// A dialog-like window with one input, a second field to move to and a cancel button.
struct TForm
{
    QWidget Window;
    TFloatInput *Input = new TFloatInput(&Window);
    QLineEdit *Other = new QLineEdit(&Window);
    QPushButton *Cancel = new QPushButton(QStringLiteral("Abbrechen"), &Window);
    TForm()
    {
        Input->setGeometry(10, 10, 80, 24);
        Other->setGeometry(10, 50, 80, 24);
        Cancel->setGeometry(10, 90, 80, 24);
        Input->SetMax(180);
        Input->SetMin(-180);
        Input->SetPrecision(1);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Input->Edit()->setFocus();
    }
    void Type(const QString &Text)
    {
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
    }
};

TEST(NumInputTest, OutOfRangeKeepsTheFocus)
{
    QStringList seen;
    TForm form;
    form.Input->OnRangeError = [&seen](QObject *, const QString &Min, const QString &Max,
                                       const QString &New) {
        seen = {Min, Max, New};
    };
    form.Type(QStringLiteral("200"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen,
              QStringList({QStringLiteral("-180,0"), QStringLiteral("180,0"), QStringLiteral("200,0")}));
    EXPECT_TRUE(form.Input->Edit()->hasFocus());
    EXPECT_EQ(form.Input->Edit()->selectedText(), form.Input->Edit()->text());
}

TEST(NumInputTest, AutoRangeWithoutHandlerTakesTheBound)
{
    TForm form;
    form.Input->SetAutoRange(true);
    form.Type(QStringLiteral("200"));
    form.Other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Input->Text(), QStringLiteral("180,0"));
    EXPECT_TRUE(form.Other->hasFocus());
}

TEST(NumInputTest, EventsOnLeaving)
{
    struct TCase
    {
        const char *Typed;
        int Values, After;
    };
    for (const TCase &c : {TCase{"", 1, 0}, TCase{"12", 2, 1}}) {
        int values = 0, after = 0;
        TForm form;
        form.Input->OnChangeValue = [&values] { ++values; };
        form.Input->OnAfterChanging = [&after] { ++after; };
        if (*c.Typed)
            form.Type(QString::fromLatin1(c.Typed));
        form.Other->setFocus();
        EXPECT_EQ(values, c.Values) << c.Typed;
        EXPECT_EQ(after, c.After) << c.Typed;
    }
}

TEST(NumInputTest, EscapeRestoresTheProgramsValue)
{
    TForm form;
    form.Input->SetValue(12.5);
    form.Input->Edit()->setFocus();
    form.Type(QStringLiteral("33"));
    form.Other->setFocus();
    form.Input->Edit()->setFocus();
    form.Type(QStringLiteral("44"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Escape);
    EXPECT_EQ(form.Input->Text(), QStringLiteral("12,5")) << "not the value at entry";
}

// Return commits without leaving: a changed, valid value fires once and becomes the value that
// Escape returns to; an unchanged or out-of-range one fires nothing.
TEST(NumInputTest, ReturnCommitsTheValueInTheField)
{
    // Declared before the form: closing it checks the refused value once more.
    bool rangeError = false;
    int values = 0;
    double seen = 0;
    TForm form;
    form.Input->SetValue(10);
    form.Input->OnChangeValue = [&] {
        ++values;
        seen = form.Input->Value();
    };
    form.Input->Edit()->setFocus();
    form.Type(QStringLiteral("12,5"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Return);
    EXPECT_EQ(values, 1);
    EXPECT_DOUBLE_EQ(seen, 12.5);
    EXPECT_DOUBLE_EQ(form.Input->OrgValue(), 12.5);
    EXPECT_TRUE(form.Input->Edit()->hasFocus());
    EXPECT_EQ(form.Input->Edit()->selectedText(), form.Input->Edit()->text());

    form.Type(QStringLiteral("44"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Escape);
    EXPECT_EQ(form.Input->Text(), QStringLiteral("12,5"));

    form.Input->OnRangeError = [&](QObject *, const QString &, const QString &, const QString &) {
        rangeError = true;
    };
    form.Type(QStringLiteral("200"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Return);
    EXPECT_TRUE(rangeError);
    EXPECT_EQ(values, 1);
    EXPECT_DOUBLE_EQ(form.Input->OrgValue(), 12.5);
}

// Return takes the value with the field's decimals, as Tab does, each time it is pressed.
TEST(NumInputTest, ReturnTakesTheValueAsTheFieldShowsIt)
{
    struct TCase
    {
        TPrecision Precision;
        const char *Typed, *Shown;
        int Values; // per Return
    };
    for (const TCase &c : {TCase{1, "0,205", "0,2", 1}, TCase{1, "14,567", "14,6", 1}, TCase{2, "3,14159", "3,14", 1},
                           TCase{1, "10,04", "10,0", 0}}) {
        std::vector<double> seen; // before the form: closing it leaves the field
        TForm form;
        form.Input->SetPrecision(c.Precision);
        form.Input->SetValue(10);
        form.Other->setFocus();
        form.Input->Edit()->setFocus();
        form.Input->OnChangeValue = [&] { seen.push_back(form.Input->Value()); };
        const double shown = QLocale().toDouble(QString::fromLatin1(c.Shown));
        for (int n = 1; n <= 2; ++n) {
            form.Type(QString::fromLatin1(c.Typed));
            QTest::keyClick(form.Input->Edit(), Qt::Key_Return);
            EXPECT_EQ(form.Input->Text().toStdString(), c.Shown) << c.Typed << " Return " << n;
            EXPECT_EQ(form.Input->Edit()->selectedText(), form.Input->Text()) << c.Typed;
            EXPECT_DOUBLE_EQ(form.Input->OrgValue(), shown) << c.Typed;
        }
        EXPECT_EQ(seen, std::vector<double>(2 * c.Values, shown)) << c.Typed;
        form.Input->OnChangeValue = nullptr;
    }
}

// A field that takes Return as leaving: one Return on a value out of range reports it once, as
// Tab does; the next Return reports it again.
TEST(NumInputTest, OneReturnOnAValueOutOfRangeReportsItOnce)
{
    int errors = 0;
    TForm form;
    form.Input->SetAcceptReturn(true);
    form.Input->OnRangeError = [&errors](QObject *, const QString &, const QString &, const QString &) {
        ++errors;
    };
    form.Type(QStringLiteral("200"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, 1) << "Tab";
    form.Input->Edit()->setFocus();
    for (int n = 1; n <= 2; ++n) {
        errors = 0;
        form.Type(QStringLiteral("200"));
        QTest::keyClick(form.Input->Edit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(errors, 1) << "Return " << n;
        EXPECT_TRUE(form.Input->Edit()->hasFocus());
    }
    // A valid value after Return is taken, and leaving finds nothing wrong.
    errors = 0;
    form.Type(QStringLiteral("20"));
    QTest::keyClick(form.Input->Edit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(form.Input->Value(), 20.0);
    form.Other->setFocus();
    EXPECT_EQ(errors, 0);
}

// As the frames answer a value out of range: a modal message, which takes the focus from the
// field while it shows. One Return on a real keyboard shows it once, whether the key's release
// leaves the field or not; and so does the next Return.
TEST(NumInputXcbTest, OneReturnOnAValueOutOfRangeShowsOneMessage)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys pressed on an X server reach only the xcb platform's windows";
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    for (const bool acceptReturn : {false, true}) {
        int messages = 0;
        TForm form;
        form.Input->SetAcceptReturn(acceptReturn);
        form.Input->OnRangeError = [&](QObject *, const QString &Min, const QString &Max, const QString &) {
            ++messages;
            TExtDialog message(&form.Window);
            message.SetTitle(QStringLiteral("Fehlerhafter Wert!"));
            message.SetInfo({QStringLiteral("Der eingegebene Wert muss"),
                             QStringLiteral("zwischen %1 und %2 liegen!").arg(Min, Max)});
            message.Execute();
        };
        // The user reads each message and closes it; until then it is the active window.
        QTimer reader;
        reader.setInterval(400);
        QObject::connect(&reader, &QTimer::timeout, [] {
            if (QWidget *message = QApplication::activeModalWidget())
                message->close();
        });
        reader.start();
        for (int n = 1; n <= 2; ++n) {
            messages = 0;
            form.Input->Edit()->selectAll();
            keyboard.Type(QStringLiteral("999"));
            QTest::qWait(50);
            // Held for a moment, as a finger holds it.
            keyboard.Key(XK_Return, true);
            QTimer::singleShot(60, [&keyboard] { keyboard.Key(XK_Return, false); });
            QTest::qWait(1500);
            EXPECT_EQ(messages, 1) << "Return " << n << (acceptReturn ? " taken as leaving" : "");
            // Without a window manager nobody hands the X focus back once the message is gone.
            form.Window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form.Window));
            EXPECT_TRUE(form.Input->Edit()->hasFocus()) << "the field keeps the focus";
            EXPECT_EQ(form.Input->Edit()->selectedText(), QStringLiteral("999"));
        }
        // Closing the window leaves the field once more.
        form.Input->OnRangeError = nullptr;
    }
}

TEST(NumInputTest, CancelButtonSkipsTheCheck)
{
    int errors = 0, values = 0, exits = 0;
    TForm form;
    form.Input->SetCancelButton(form.Cancel);
    form.Input->OnRangeError = [&errors](QObject *, const QString &, const QString &, const QString &) {
        ++errors;
    };
    form.Input->OnChangeValue = [&values] { ++values; };
    form.Input->OnExit = [&exits] { ++exits; };
    form.Type(QStringLiteral("500"));
    form.Cancel->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(values, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(form.Cancel->property("Tag").value<QObject *>(), form.Input);
    EXPECT_TRUE(form.Cancel->hasFocus());
}

TEST(NumInputTest, CommitActiveInput)
{
    int errors = 0, values = 0;
    TForm form;
    form.Input->OnRangeError = [&errors](QObject *, const QString &, const QString &, const QString &) {
        ++errors;
    };
    form.Type(QStringLiteral("300"));
    EXPECT_FALSE(CommitActiveInput(form.Input->Edit()));
    EXPECT_EQ(errors, 0) << "the message comes after the caller returned";
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(form.Input->Edit()->hasFocus());

    form.Type(QStringLiteral("30"));
    form.Input->OnChangeValue = [&values] { ++values; };
    EXPECT_TRUE(CommitActiveInput(form.Input->Edit()));
    EXPECT_GE(values, 1) << "committed at once";
    EXPECT_TRUE(CommitActiveInput(form.Other));
}

TEST(NumInputTest, BarPercent)
{
    TIntInput input;
    input.SetMax(10);
    input.SetValue(3);
    EXPECT_EQ(input.GetBarPercent(), 30);
    input.SetMax(2147483647);
    input.SetMin(-2147483647 - 1);
    input.SetValue(2147483647);
    EXPECT_EQ(input.GetBarPercent(), 100) << "no overflow over the full range";
    input.SetValue(0);
    EXPECT_EQ(input.GetBarPercent(), 50);

    TIntInput flat;
    flat.SetMax(5);
    flat.SetMin(5);
    EXPECT_EQ(flat.GetBarPercent(), 0);
    flat.resize(62, 24);
    QTest::mouseClick(&flat, Qt::LeftButton, {}, flat.ScrollRect().center());
    EXPECT_EQ(flat.Value(), 5) << "dragging sets Min";
}

TEST(NumInputTest, MouseOfThePartsReachesTheInput)
{
    QWidget window;
    auto *input = new TIntInput(&window);
    input->setGeometry(20, 20, 80, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::pair<char, QPoint>> seen;
    input->OnMouseDown = [&](QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
        EXPECT_EQ(Sender, input);
        EXPECT_EQ(Button, Qt::LeftButton);
        seen.emplace_back('d', QPoint(X, Y));
    };
    input->OnMouseUp = [&](QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
        seen.emplace_back('u', QPoint(X, Y));
    };
    QWidget *parts[] = {input->Edit(), input->UpDown()->findChild<TSpinBtn *>()};
    for (QWidget *part : parts) {
        seen.clear();
        QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(3, 4));
        const QPoint expected = part->mapTo(input, QPoint(3, 4));
        ASSERT_EQ(seen.size(), 2u) << part->metaObject()->className();
        EXPECT_EQ(seen[0], std::make_pair('d', expected)) << "in the input's coordinates";
        EXPECT_EQ(seen[1], std::make_pair('u', expected));
    }
}

TEST(NumInputTest, BarColourRunsFromMinToMax)
{
    TIntInput input;
    input.resize(110, 24);
    input.SetValue(100);
    const QImage img = input.grab().toImage();
    const QRect bar = input.ScrollRect();
    EXPECT_EQ(img.pixelColor(bar.center()), QColor(Qt::red));
    input.SetValue(0);
    const QImage empty = input.grab().toImage();
    EXPECT_NE(empty.pixelColor(bar.center()), QColor(Qt::red));
}

TEST(NumInputTest, ValueSetOutOfRange)
{
    TIntInput input;
    input.SetValue(500);
    EXPECT_EQ(input.Value(), 100) << "the button part clamps";
    EXPECT_TRUE(input.Changed());
    input.SetBlankAllowed(true);
    input.SetBlankIsMaxInt(true);
    input.SetValue(2147483647);
    EXPECT_TRUE(input.Text().isEmpty());
    EXPECT_EQ(input.Value(), 2147483647);
}

} // namespace

ZV_CONTROL_TEST_MAIN()

namespace {

// Columns of a grabbed edit: runs of dark glyph columns (the caret's single column left out) and
// the columns that carry the mark's light cyan.
struct TColumns
{
    std::vector<std::pair<int, int>> Glyphs;
    std::vector<bool> Marked;
};

TColumns ReadColumns(const QImage &Image)
{
    TColumns c;
    int runStart = -1;
    for (int x = 0; x <= Image.width(); ++x) {
        bool dark = false, mark = false;
        for (int y = 0; x < Image.width() && y < Image.height(); ++y) {
            const QColor p = Image.pixelColor(x, y);
            dark = dark || (p.red() < 128 && p.green() < 128);
            mark = mark || p == QColor(224, 255, 255);
        }
        if (x < Image.width())
            c.Marked.push_back(mark);
        if (dark && runStart < 0)
            runStart = x;
        if (!dark && runStart >= 0) {
            if (x - runStart > 1)
                c.Glyphs.emplace_back(runStart, x - 1);
            runStart = -1;
        }
    }
    return c;
}

// The mark covers exactly the cell of the digit one step changes, in fields of several widths, and
// the dots left of a short number.
TEST(NumInputTest, MarkSitsOnTheDigitTheStepChanges)
{
    struct TCase
    {
        int Width, Increment, Value;
        int MarkedGlyph; // index among the drawn glyphs (digits and dots), from the left
    };
    for (const TCase &t :
         {TCase{62, 1, 1234, 3}, TCase{62, 10, 1234, 2}, TCase{80, 100, 1234, 1}, TCase{80, 1000, 1234, 0},
          TCase{120, 10, 42, 0}, TCase{120, 1, 98765, 4}, TCase{80, 100, 5, 0}, TCase{62, 1000, 42, 0}}) {
        QWidget window;
        auto *input = new TIntInput(&window);
        input->setGeometry(0, 0, t.Width, 24);
        input->SetMax(100000);
        input->SetIncrement(t.Increment);
        input->SetValue(t.Value);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        input->Edit()->setFocus();
        input->Edit()->deselect();
        // The caret at the end and at the start of the number: the mark stays on its digit. Read-only,
        // the edit draws no caret that could pass for a glyph.
        input->SetReadOnly(true);
        for (const int caret : {int(input->Text().size()), 0}) {
            input->Edit()->setCursorPosition(caret);
            const TColumns c = ReadColumns(input->Edit()->grab().toImage());
            const std::string what = "width " + std::to_string(t.Width) + ", increment " +
                                     std::to_string(t.Increment) + ", value " + std::to_string(t.Value) +
                                     ", caret " + std::to_string(caret);
            ASSERT_LT(t.MarkedGlyph, int(c.Glyphs.size())) << what;
            for (int g = 0; g < int(c.Glyphs.size()); ++g)
                for (int x = c.Glyphs[g].first; x <= c.Glyphs[g].second; ++x)
                    EXPECT_EQ(c.Marked[x], g == t.MarkedGlyph) << what << ", glyph " << g << ", x " << x;
        }
    }
}

} // namespace

namespace {

// A number field squeezed for a moment while it is shown (its window laid out anew) keeps its
// font: it gives its edit part the height that font needs once it has its room again.
TEST(NumInputTest, AFieldSqueezedForAMomentKeepsItsFont)
{
    FitCaptionsOnShow();
    QWidget window;
    window.resize(200, 100);
    QFont font = window.font();
    font.setPointSizeF(12.5);
    window.setFont(font);
    auto *input = new TIntInput(&window);
    input->SetMax(1000);
    input->SetValue(250);
    input->setGeometry(10, 10, 90, input->minimumSizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit *edit = input->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    const QFont shown = edit->font();
    for (int round = 0; round < 2; ++round) {
        input->setGeometry(10, 10, 90, 18);
        QApplication::processEvents();
        input->setGeometry(10, 10, 90, input->minimumSizeHint().height());
        QApplication::processEvents();
        EXPECT_EQ(edit->font().pointSizeF(), shown.pointSizeF()) << "round " << round;
        EXPECT_FALSE(CaptionShrunk(edit)) << "round " << round;
    }
}

} // namespace
