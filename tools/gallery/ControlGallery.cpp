// Shows one control of each kind and the status window; with a file name as argument it saves a
// screenshot of the screen there and quits.
#include "ColorStuff.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "ExpandBox.h"
#include "FormatLabel.h"
#include "InfoLabel.h"
#include "MyExtCtrls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "SpeedButtons.h"
#include "Status.h"
#include "TextBox.h"
#include "Zentral.h"
#include "ZovGrids.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>

// Builds the controls as children of one window at fixed positions, adds a separate status window
// and runs the event loop until the windows are closed, or until the screenshot is saved. The
// children are created with new and belong to the window, which lives on the stack until main
// returns.
int main(int argc, char **argv)
{
    // Set before the first widget exists, because widgets take the default locale when they are
    // created.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    InitControls();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Steuerelemente"));
    window.resize(640, 470);
    window.move(10, 10);

    auto *combo = new TDataComboBox(&window);
    combo->setGeometry(10, 10, 150, 24);
    for (const char *t : {"Arial", "Times New Roman", "Courier"})
        combo->AddItem(QString::fromLatin1(t), nullptr);
    combo->SetItemIndex(0);

    auto *list = new TMyListBox(&window);
    list->setGeometry(10, 44, 150, 90);
    for (const char *t : {"Ebene 1", "Ebene 2", "Ebene 3", "Ebene 4"})
        list->AddItem(QString::fromLatin1(t), nullptr);
    list->SetDividerIndex(1);
    list->SetItemIndex(2);

    auto *bar = new TExtProgressBar(&window);
    bar->setGeometry(10, 144, 150, 17);
    bar->SetPosition(60);

    auto *info = new TInfoLabel(&window);
    info->setGeometry(10, 170, 150, 20);
    info->SetCaption(QStringLiteral("/home/anna/Visitenkarten/Layouts/Firma.bzr"));

    auto *group = new TZovGroupBox(QStringLiteral("Drehung"), &window);
    group->setGeometry(10, 200, 150, 60);
    for (int i = 0; i < 3; ++i) {
        auto *b = new TImgSpeedBtn(group);
        b->setGeometry(10 + i * 40, 22, 34, 30);
        // The list needs one entry for each pass of the loop, as i indexes it directly.
        b->SetCaption(QStringList{QStringLiteral("0°"), QStringLiteral("45°"), QStringLiteral("90°")}[i]);
        // The three buttons share one group index, and the middle one, 45°, starts pressed.
        b->SetGroupIndex(1);
        if (i == 1)
            b->SetDown(true);
    }

    auto *check = new TZovCheckPanel(&window);
    check->setGeometry(10, 270, 150, 70);
    check->SetCaption(QStringLiteral("Schatten"));
    auto *shadowEdit = new QLineEdit(QStringLiteral("2,0 mm"), check);
    shadowEdit->setGeometry(10, 30, 120, 24);
    check->SetChecked(false);

    auto *colorBox = new TZovColorBox(&window);
    colorBox->setGeometry(180, 10, 120, 30);
    // Read as ARGB this is red at about half opacity. The box next to it gets 0, whose alpha is
    // zero as well, to show the case without a colour.
    colorBox->SetGPColor(0x80FF0000);
    auto *noColor = new TZovColorBox(&window);
    noColor->setGeometry(310, 10, 120, 30);
    noColor->SetGPColor(0);
    auto *blend = new TColorBlend(&window);
    blend->setGeometry(180, 50, 300, 34);
    blend->SetBlendFill(bfVert);

    auto *pages = new TCheckPageControl(&window);
    pages->setGeometry(180, 95, 300, 110);
    // The sheets are created without a parent and reach the page control through AddPage. Only the
    // first is checked, so both states can be seen side by side.
    auto *sheet1 = new TCheckTabSheet;
    new QLabel(QStringLiteral("Inhalt der ersten Seite"), sheet1);
    auto *sheet2 = new TCheckTabSheet;
    pages->AddPage(sheet1, QStringLiteral("Linienfüllung"));
    pages->AddPage(sheet2, QStringLiteral("Inverse Füllung"));
    sheet1->SetChecked(true);

    auto *intInput = new TIntInput(&window);
    intInput->setGeometry(180, 215, 80, 24);
    intInput->SetValue(40);
    auto *floatInput = new TFloatInput(&window);
    floatInput->setGeometry(270, 215, 90, 24);
    // The limits and the precision come before the value, so they are in place when 90 is set.
    floatInput->SetMax(180);
    floatInput->SetMin(-180);
    floatInput->SetPrecision(1);
    floatInput->SetValue(90);

    auto *expand = new TExpandBox(&window);
    expand->setGeometry(370, 215, 110, 25);
    // The callback captures nothing, so it depends on no local variable. It leaves a margin of 2
    // pixels free on each side.
    expand->OnDraw = [](QWidget *, QPainter &Canvas, const QRect &R) {
        Canvas.fillRect(R.adjusted(2, 2, -2, -2), QColor(0, 128, 255));
    };

    auto *grid = new TBitmapGrid(&window);
    grid->setGeometry(180, 250, 212, 90);
    grid->Fill({1, 2, 3, 4, 5, 6, 7});
    grid->OnDrawCell = [](TBitmapGrid *, int, int, int Data, QPainter &Canvas, const QRect &R,
                          TGridDrawState) {
        // A cell with negative Data gets no number.
        if (Data >= 0)
            Canvas.drawText(R, Qt::AlignCenter, QString::number(Data));
    };
    grid->SetItemIndex(2);

    auto *format = new TFormatLabel(&window);
    format->setGeometry(10, 350, 470, 20);
    format->SetFormat(QStringLiteral("Auf der Ebene befinden sich noch %d Objekte."));
    format->Values({3});
    auto *text = new TTextBox(&window);
    text->setGeometry(10, 375, 300, 41);
    text->SetBorderStyle(bsSingle);
    // Three copies of the sentence are too long for one line of 300 pixels, so the wrapping shows.
    text->SetText(QString(QStringLiteral("Ein längerer Text im Textfeld, der umbrochen wird. ")).repeated(3));

    auto *status = new QWidget(&window);
    status->setGeometry(10, 425, 470, 24);
    status->installEventFilter(&window);
    SetStatusPanel(status);
    SetStatusText(QStringLiteral("Objekt ~Textfeld 1~ ausgewählt"));
    // Paints the status text on a plain QWidget without a widget class of its own. It only
    // overrides a virtual method, so it needs no Q_OBJECT, which a local class could not have
    // anyway.
    struct TStatusPainter : QObject
    {
        bool eventFilter(QObject *Watched, QEvent *Event) override
        {
            if (Event->type() == QEvent::Paint) {
                // The filter is installed on a QWidget only, which is what makes this cast valid.
                auto *w = static_cast<QWidget *>(Watched);
                QPainter p(w);
                PaintStatusText(p, w->rect(), QColor(235, 235, 235), StatusText());
                // Returning true ends the handling of the paint event here; other events go on to
                // the widget. StatusText() is read at each paint, so a repaint shows the current
                // text.
                return true;
            }
            return false;
        }
    } statusPainter;
    // Qt calls the filter installed last first. It is in place before show(), so the first paint
    // already goes through it.
    status->installEventFilter(&statusPainter);

    window.show();
    TFrmStatusWindow statusWindow;
    // The main window is placed at y = 10 and is 470 high, so the status window starts at the 480
    // where that ends.
    statusWindow.move(160, 480);
    statusWindow.ShowStatus(QStringLiteral("Layout wird geladen ..."), 7);
    statusWindow.SetValue(3);

    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        // The timer fires only once exec() runs, and the 800 ms give both windows time to appear
        // and paint. The file name is captured by value because it goes out of scope before that;
        // app lives until main returns.
        QTimer::singleShot(800, [&app, file] {
            // Window 0 stands for the whole screen, so the status window is in the picture too.
            // The suffix of the file name decides the image format.
            QApplication::primaryScreen()->grabWindow(0).save(file);
            app.quit();
        });
    }
    const int result = app.exec();
    // Runs after the event loop has ended, as the counterpart of InitControls at the start.
    DoneControls();
    return result;
}
