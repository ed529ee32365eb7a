/*
 * Watches the events of the whole application and holds the texts behind the short hint IDs. While
 * it lives, TDMZentral sees events before their receivers do: status tips go to the status line,
 * and arrow keys with Shift or Ctrl change the selected fields through EditHelper(). KeyDown notes
 * such a change in FKeySizeChange or FKeyPosChange, and KeyUp reads the notes to end the run when
 * the modifier is released. TTextPool stands apart from this: TextPool() fills it on first use,
 * and ShowHint turns an ID into its text.
 */
#include "DMZentral.h"

#include "CZN_LayoutBlattDlg.h"
#include "EditServices.h"
#include "EditState.h"
#include "FieldProps.h"
#include "FontInfo.h"
#include "MainWindowView.h"
#include "RichEditFontDlg.h"
#include "SchriftenDlg.h"
#include "SonderzeichenDlg.h"
#include "Zentral.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWidget>

#include <exception>

namespace {

// The direction of an arrow key; false for any other key.
bool ArrowDirection(int Key, int32_t &DirX, int32_t &DirY)
{
    // Cleared first, so that other keys leave 0/0 behind. Y grows downwards: Up gives 0/-1, Down
    // 0/1.
    DirX = 0;
    DirY = 0;
    switch (Key) {
    case Qt::Key_Left:
        DirX = -1;
        return true;
    case Qt::Key_Right:
        DirX = 1;
        return true;
    case Qt::Key_Up:
        DirY = -1;
        return true;
    case Qt::Key_Down:
        DirY = 1;
        return true;
    default:
        return false;
    }
}

} // namespace

void TTextPool::AddText(const QString &ID, const QString &Text)
{
    // emplace leaves an entry that is already there untouched, which keeps the first text.
    FTexts.emplace(ID, Text);
}

QString TTextPool::GetText(const QString &ID) const
{
    const auto it = FTexts.find(ID);
    return it == FTexts.end() ? QStringLiteral("<?\?\?>") : it->second;
}

void TTextPool::ShowHint(QString &HintStr) const
{
    if (HintStr.isEmpty())
        return;
    if (HintStr.startsWith(u'#'))
        HintStr = GetText(HintStr);
    // Done after the lookup, since the pool's texts hold "~" too; a plain hint that is no ID gets
    // its breaks here as well.
    HintStr.replace(u'~', u'\n');
}

TTextPool &TextPool()
{
    static TTextPool pool = [] {
        TTextPool p;
        const char *const texts[][2] = {
            {"#Ende", "Programm beenden!"},
            {"#Zurück", "Aktuelles Fenster verlassen~Zurück zum vorherigen Fenster"},
            {"#Hilfe", "Zeigt Hilfe an"},
            {"#BtnOK", "Übernimmt die Änderungen/Eingaben"},
            {"#BtnNein", "Verwirft die Änderungen/Eingaben"},
            {"#KassNeu", "Es wird eine neue Datei mit Medium-Informationen angelegt"},
            {"#KassOeffnen", "Öffnen einer vorhandenen Datei mit Medium-Informationen"},
            {"#KassEdit", "Ändern der aktuellen Medium-Informationen"},
            {"#KassLoechen", "Löscht die Datei der aktuellen Medium-Informationen"},
            {"#NavKasNrFirst", "Zeigt das Medium mit der kleinsten Nummer an."},
            {"#NavKasNrPrior", "Zeigt das Medium mit der nächst niedrigen Nummer an."},
            {"#NavKasNrNext", "Zeigt das Medium mit der nächst höheren Nummer an."},
            {"#NavKasNrLast", "Zeigt das Medium mit der höchsten Nummer an."},
            {"#NavKasPraeFirst",
             "Zeigt das Medium mit der kleinsten Nummer~innerhalb des angezeigten Präfix an."},
            {"#NavKasPraeLast",
             "Zeigt das Medium mit der höchsten Nummer~innerhalb des angezeigten Präfix an."},
        };
        for (const auto &t : texts)
            p.AddText(QString::fromUtf8(t[0]), QString::fromUtf8(t[1]));
        return p;
    }();
    return pool;
}

TDMZentral::TDMZentral(TMainWindowView &Main, QObject *Parent) : QObject(Parent), FMain(Main)
{
    // Hints on light yellow (0xE0FFFF as the platform writes colours).
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE0));
    QToolTip::setPalette(tips);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    TDlgLayoutBlatt::SetFontDialog([](const QString &Title, TFontInfo &FontInfo, const QString &Text) {
        return TDlgSchriften::Execute(Title, FontInfo, Text);
    });
}

TDMZentral::~TDMZentral()
{
    // Taken back first: the function opens TDlgSchriften, whose instance goes next. The filter
    // stays installed until the end of this destructor, so FMain must outlive this object.
    TDlgLayoutBlatt::SetFontDialog({});
    TDlgSchriften::FreeInstance();
    TDlgSonderzeichen::FreeInstance();
    TDlgRichEditFont::FreeInstance();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TDMZentral::eventFilter(QObject *Watched, QEvent *Event)
{
    try {
        switch (Event->type()) {
        case QEvent::StatusTip:
            // Status tips travel up to the window; it is the main window's own that counts.
            if (Watched == FMain.DialogParent()) {
                ApplicationEvents1Hint(static_cast<QStatusTipEvent *>(Event)->tip());
                // True ends the event here, so the window's own handling of status tips does not
                // run.
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (FMain.IsActiveMainWindow())
                return KeyDown(*static_cast<QKeyEvent *>(Event));
            break;
        case QEvent::KeyRelease:
            if (FMain.IsActiveMainWindow())
                return KeyUp(*static_cast<QKeyEvent *>(Event));
            break;
        default:
            break;
        }
    } catch (const std::exception &) {
        // A failed step leaves the key to the window; the editing code reports its own errors.
    }
    return QObject::eventFilter(Watched, Event);
}

void TDMZentral::ApplicationEvents1Hint(const QString &Hint)
{
    // An empty tip ends a hint, and the normal status comes back.
    if (Hint.isEmpty()) {
        EditHelper().UpdateStatus();
        return;
    }
    QString text = Hint;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ShowStatusText(text);
}

// Changes the selection by one step for each key press. With nothing selected, or without Shift or
// Ctrl, it returns false and the key goes on to its receiver. Shift is tested first, so
// Shift+Ctrl+Left changes the size by -1/0 and not the position.
bool TDMZentral::KeyDown(const QKeyEvent &Key)
{
    if (EditHelper().SelCount() < 1)
        return false;
    int32_t dx = 0;
    int32_t dy = 0;
    if (!ArrowDirection(Key.key(), dx, dy))
        return false;
    const Qt::KeyboardModifiers mods = Key.modifiers();
    if (mods & Qt::ShiftModifier) {
        EditHelper().ChangeSize(dx, dy);
        // Set only after the step has returned: a step that throws is not noted.
        FKeySizeChange = true;
    } else if (mods & Qt::ControlModifier) {
        EditHelper().ChangePos(dx, dy);
        FKeyPosChange = true;
    } else {
        return false;
    }
    FMain.ShowFeldInfos();
    // A key step changes position and size as a drag does: the open panel shows the new values.
    FieldProps().UpdateLageGroesse();
    FMain.CheckItems();
    FMain.SetPreviewUpdate(true);
    return true;
}

bool TDMZentral::KeyUp(const QKeyEvent &Key)
{
    // A run ends with its key also when the selection went meanwhile (Shift+click on the field).
    switch (Key.key()) {
    case Qt::Key_Shift:
        if (FKeySizeChange)
            SizeUndoDone = false;
        FKeySizeChange = false;
        return false;
    case Qt::Key_Control:
        // Example: Ctrl down, Left twice, Ctrl up. The steps set FKeyPosChange, so the release
        // clears MoveUndoDone for the next run; Ctrl pressed and released alone leaves it as it
        // was.
        if (FKeyPosChange)
            MoveUndoDone = false;
        FKeyPosChange = false;
        return false;
    default:
        break;
    }
    if (EditHelper().SelCount() < 1)
        return false;
    int32_t dx = 0;
    int32_t dy = 0;
    // With a selection, the release of an arrow is taken under the same modifiers as its press, so
    // the focused widget does not get a release without the press.
    return ArrowDirection(Key.key(), dx, dy) &&
           (Key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != Qt::KeyboardModifiers();
}
