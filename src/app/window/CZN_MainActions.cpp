/*
 * Builds the main window's commands and the menus, tool bar, left column, card view and popup
 * menus that offer them. Commands are QAction objects registered under their object name; the
 * building methods that follow look them up by that name, so CreateActions has to run before the
 * rest. CreateCentre sets the central widget and its row layout, into which CreateLeftColumn and
 * CreatePropertyStrip then insert their columns, and CreatePopupMenus needs the card view made
 * there. A triggered command goes through Guarded to its handler, and the editing commands pass
 * through EditCommand as well. The last methods keep shared state in step with the user: file
 * history, drawing mode, the field menu and cloning.
 */
#include "CZN_Main.h"
#include "AccelText.h"
#include "CaptionFit.h"
#include "FormFont.h"
#include "MainBackup.h"
#include "MainDataFolder.h"

#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Infobox.h"
#include "CZN_LayoutBlatt.h"
#include "DMZentral.h"
#include "EigenschaftenFra.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "MainFieldDialogs.h"
#include "FelderBasis.h"
#include "GraphicFonts.h"
#include "Hilfslinien.h"
#include "GraphicsFontsVerwDlg.h"
#include "KlonenDlg.h"
#include "Layers.h"
#include "LayoutWindow.h"
#include "MainDialogs.h"
#include "Optionen.h"
#include "PanelWheel.h"
#include "TextInfo.h"
#include "ProgUpdate.h"
#include "ScreenCursors.h"
#include "TextureDownloadDlg.h"
#include "Zentral.h"
#include "ZentralImages.h"
#include "ZentralStartup.h"
#include "ZoomTrackBar.h"
#include "ZovPanel.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The status line: the text of the status line service, "~" switching to bold and back.
class TStatusPanel : public QWidget
{
public:
    explicit TStatusPanel(QWidget *Parent) : QWidget(Parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The height-for-width flag tells the parent layout to ask heightForWidth() for the width
        // it is about to give, instead of relying on the fixed height of sizeHint().
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // The whole text, in as many lines as it needs; room for two at least, so that the column
    // above does not move for the usual texts.
    bool hasHeightForWidth() const override { return true; }
    // The largest of three values wins. With a font height of 16, two lines come to 36, so a text
    // of one or two lines leaves the panel at 36 and a longer text raises it. The 22 counts for
    // fonts less than 9 pixels high. The text is read from the service at each call, so a change
    // of text needs updateGeometry() as well as a repaint.
    int heightForWidth(int Width) const override
    {
        const int two = 2 * fontMetrics().height() + 4;
        return std::max({22, two, StatusTextHeight(font(), Width, StatusText())});
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    // A least width of 0 keeps a long status text from widening the column above; the text wraps
    // into more height instead.
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter canvas(this);
        PaintStatusText(canvas, rect(), palette().color(QPalette::Window), StatusText());
    }
};

// The property panel while it is collapsed: a narrow strip with its name turned upright.
class TPropertyStrip : public QWidget
{
public:
    // The width is the switch between the two states: at the 20 pixels set here the button and the
    // caption show, above 30 both give way to the panel docked in this widget.
    explicit TPropertyStrip(QWidget *Parent) : QWidget(Parent)
    {
        setObjectName(QStringLiteral("PnEigenschaften"));
        setFixedWidth(20);
        FBtnAusklappen = new QToolButton(this);
        FBtnAusklappen->setObjectName(QStringLiteral("BtnAusklappen"));
        FBtnAusklappen->setToolTip(QStringLiteral("Ausklappen"));
        FBtnAusklappen->setText(QStringLiteral("<"));
        FBtnAusklappen->setGeometry(0, 0, 20, 22);
        connect(FBtnAusklappen, &QToolButton::clicked, this, [] {
            // Without a property panel the click does nothing.
            if (TFraEigenschaften *panel = FraEigenschaften())
                panel->Expand();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Qt ignores setVisible() when the state does not change, so calling it from the paint
        // event does not set off one repaint after another.
        FBtnAusklappen->setVisible(width() < 30);
        if (width() > 30)
            return;
        QPainter canvas(this);
        canvas.setRenderHint(QPainter::TextAntialiasing);
        canvas.setFont(TahomaFormFont(12));
        canvas.setPen(Qt::black);
        // The caption's area begins below the button, which ends at 22.
        const QRect area(0, 24, width(), height() - 24);
        // Turned by 90 degrees clockwise, so that it reads from the top down, centred along the
        // strip; the tops of its letters face the strip's right edge.
        canvas.translate(area.right() + 1, area.top());
        canvas.rotate(90);
        // After the turn x runs down the strip and y runs to the left, so width and height change
        // places. For a strip of 20 by 400 the area is 20 by 376, the origin lies at (20, 24) and
        // the text gets a rectangle 376 wide and 20 high.
        canvas.drawText(QRect(0, 0, area.height(), area.width()), Qt::AlignHCenter | Qt::AlignTop,
                        QStringLiteral("Objekt-Eigenschaften"));
    }

private:
    QToolButton *FBtnAusklappen;
};

// Removes the mnemonic marks for places that show plain text: "Neuer &Text" becomes "Neuer Text".
// A doubled "&&" would vanish as well.
QString PlainCaption(const QString &Caption)
{
    QString plain = Caption;
    plain.remove(u'&');
    return plain;
}

} // namespace

// Creates a command, registers it under Name and returns it, so that a caller can go on to disable
// or tick it. The window owns the action. An empty Handler leaves the action unconnected, for
// ConnectEditCommands or ConnectDQCommands to connect later. Names have to be unique: a second
// action of the same name would take the place of the first in FActions.
QAction *TFrmMain::AddAction(const QString &Name, const QString &Caption, const QString &Hint,
                             const QKeySequence &Shortcut, const std::function<void()> &Handler,
                             bool Checkable)
{
    auto *action = new QAction(Caption, this);
    action->setObjectName(Name);
    action->setShortcut(Shortcut);
    action->setCheckable(Checkable);
    QString hint = Hint;
    // ShowHint works on a local copy, while the "hint" property keeps the wording as it was
    // passed. CreateFieldActions reads that property to find out whether a command has a hint of
    // its own.
    TextPool().ShowHint(hint);
    action->setProperty("hint", Hint);
    // Tool tips break lines at "\n" only.
    action->setToolTip(
        QString(hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    // The status line takes the hint in one run, so a line break becomes a space: "Neuer
    // Text\r\nmit Variablen" turns into "Neuer Text mit Variablen".
    action->setStatusTip(QString(hint).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    // The connection holds its own copy of Handler, so callers may pass temporary lambdas. It ends
    // with the window, which is the context object.
    if (Handler)
        connect(action, &QAction::triggered, this, [this, Handler] { Guarded(Handler); });
    FActions[Name] = action;
    return action;
}

// The edit commands are connected last, because ConnectEditCommands finds by name the actions that
// the edit and group methods have created without a handler.
void TFrmMain::CreateActions()
{
    CreateFileActions();
    CreateEditActions();
    CreateViewActions();
    CreateGroupActions();
    CreateFieldActions();
    CreateToolActions();
    CreateExtrasActions();
    ConnectEditCommands();
}

namespace {

// Copies made by Command are a change of the layout; the helper's copying commands leave the
// mark to their caller.
void MarkFieldsAdded(const std::function<void()> &Command)
{
    // The layer is fetched once, so both counts come from the same one even if Command makes
    // another layer current. It has to outlive Command.
    TLayer *layer = GetAktLayer();
    const int32_t before = layer ? layer->Count() : 0;
    Command();
    // With 3 fields before and 5 after, the layout is marked as changed. An equal count, as after
    // a command that copied nothing, leaves LayoutModified as it was rather than clearing it.
    // Without a layer no mark is set.
    if (layer && layer->Count() != before)
        LayoutModified = true;
}

} // namespace

// Gives the handlerless actions of the edit and group tables their work. Most of them use the
// local helper below, which wraps the call in EditCommand; the three that call a method of the
// window connect directly.
void TFrmMain::ConnectEditCommands()
{
    // The outer lambda keeps a copy of Handler for as long as the connection lasts. The inner one
    // refers to that copy, so it may be called no later than Guarded's return.
    const auto command = [this](const char *Name, std::function<void()> Handler) {
        connect(Action(QString::fromUtf8(Name)), &QAction::triggered, this,
                [this, Handler] { Guarded([this, &Handler] { EditCommand(Handler); }); });
    };
    command("AcEditCut", [] { EditHelper().EditCut(); });
    command("AcEditCopy", [] { EditHelper().EditCopy(); });
    // AktEditBereich is read when the command is triggered, so the paste goes to the area that is
    // current then.
    command("AcEditPaste", [] { EditHelper().EditPaste(AktEditBereich); });
    command("AcEditDelete", [] { EditHelper().EditDelete(); });
    // Duplicating needs the wrapper because the helper leaves the change mark to its caller;
    // cloning gets the same wrapper inside EditClone.
    command("AcEditDuplicate", [] { MarkFieldsAdded([] { EditHelper().EditDuplicate(); }); });
    // Cloning first asks for its settings in a dialog and enters EditCommand by itself once they
    // are confirmed, so it must not be wrapped here a second time.
    connect(Action(QStringLiteral("AcEditClone")), &QAction::triggered, this,
            [this] { Guarded([this] { EditClone(); }); });
    command("AcGruppeHLeft", [] { EditHelper().GruppeHLeft(); });
    command("AcGruppeHCenter", [] { EditHelper().GruppeHCenter(); });
    command("AcGruppeHCentered", [] { EditHelper().GruppeHCentered(); });
    command("AcGruppeHSame", [] { EditHelper().GruppeHSame(); });
    command("AcGruppeHRight", [] { EditHelper().GruppeHRight(); });
    command("AcGruppeVTop", [] { EditHelper().GruppeVTop(); });
    command("AcGruppeVCenter", [] { EditHelper().GruppeVCenter(); });
    command("AcGruppeVCentered", [] { EditHelper().GruppeVCentered(); });
    command("AcGruppeVSame", [] { EditHelper().GruppeVSame(); });
    command("AcGruppeVBottom", [] { EditHelper().GruppeVBottom(); });
    command("ACGruppeBreite", [] { EditHelper().GruppeBreite(); });
    command("AcGruppeHoehe", [] { EditHelper().GruppeHoehe(); });
    // The Shift key is read at the moment the command runs, not when it is connected. The lambda
    // has no state and is captured by value, as this local is gone by then.
    const auto shift = [] { return QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
    command("AcPosBereichLeft", [shift] { EditHelper().PosBereichLeft(shift()); });
    command("AcPosBereichHCenter", [shift] { EditHelper().PosBereichHCenter(shift()); });
    command("AcPosBereichRight", [shift] { EditHelper().PosBereichRight(shift()); });
    command("AcPosBereichTop", [shift] { EditHelper().PosBereichTop(shift()); });
    command("AcPosBereichVCenter", [shift] { EditHelper().PosBereichVCenter(shift()); });
    command("AcPosBereichBottom", [shift] { EditHelper().PosBereichBottom(shift()); });
    command("AcPosBereichHAuto", [] { EditHelper().PosBereichHAuto(); });
    command("AcPosBereichVAuto", [] { EditHelper().PosBereichVAuto(); });
    connect(Action(QStringLiteral("AcGruppeGruppiert")), &QAction::triggered, this,
            [this] { Guarded([this] { GruppeGruppiert(); }); });
    connect(Action(QStringLiteral("AcEditPasteBild")), &QAction::triggered, this,
            [this] { Guarded([this] { EditPasteBild(); }); });
}

void TFrmMain::CreateFileActions()
{
    AddAction(QStringLiteral("AcDateiNeu"), QStringLiteral("&Neu ..."), QStringLiteral("Neu"),
              QKeySequence(Qt::CTRL | Qt::Key_N), [this] { DateiNeu(); });
    AddAction(QStringLiteral("AcDateiOeffnen"), QStringLiteral("&Öffnen ..."), QStringLiteral("Öffnen"),
              QKeySequence(Qt::CTRL | Qt::Key_O), [this] { DateiOeffnen(); });
    // Both save commands share one routine: false for "Speichern", true for "Speichern unter".
    AddAction(QStringLiteral("AcDateiSpeichern"), QStringLiteral("&Speichern"), QStringLiteral("Speichern"),
              QKeySequence(Qt::CTRL | Qt::Key_S), [this] { FLayoutFile.WriteLayoutFile(false); });
    AddAction(QStringLiteral("AcDateiSpeichernUnter"), QStringLiteral("Speichern &unter ..."),
              QStringLiteral("Speichern unter"), {}, [this] { FLayoutFile.WriteLayoutFile(true); });
    // Templates come from the content server.
    AddAction(QStringLiteral("AcDateiVorlagen"), QStringLiteral("Visitenkarten-Vorlage auswählen ..."),
              QStringLiteral("Visitenkarten-Vorlage\r\nauswählen und verwenden"), {}, [this] { DateiVorlagen(); });
    // Printing and printer setup start disabled, so other code has to enable them before they can
    // be used.
    AddAction(QStringLiteral("AcDateiDrucken"), QStringLiteral("&Drucken"), QString(),
              QKeySequence(Qt::CTRL | Qt::Key_P), [this] { DateiDrucken(); })
        ->setEnabled(false);
    AddAction(QStringLiteral("AcDruckerEinrichten"), QStringLiteral("Drucker &einrichten..."),
              QStringLiteral("Drucker einrichten"), {}, [this] { DruckerEinrichten(); })
        ->setEnabled(false);
    // Goes through close(), so quitting from the menu raises the same close event as the window's
    // own close button.
    AddAction(QStringLiteral("AcDateiBeenden"), QStringLiteral("&Beenden"), QStringLiteral("Beenden"), {},
              [this] { close(); });
}

// The table rows get neither a handler nor an enabled state here: their names are the link to the
// code that connects them, so renaming a row means renaming it there too. The actions added below
// the loop bring their own handlers, and the two layout commands can be used from the start.
void TFrmMain::CreateEditActions()
{
    // The editing operations themselves come with the edit helper and the undo history.
    struct TRow
    {
        const char16_t *Name;
        const char16_t *Caption;
        const char16_t *Hint;
        QKeySequence Shortcut;
        bool Checkable;
    };
    const TRow rows[] = {
        {u"AcEditUndo", u"&Rückgängig", u"", QKeySequence(Qt::CTRL | Qt::Key_Z), false},
        {u"AcEditRedo", u"Wiederherstellen", u"", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z), false},
        {u"AcEditCut", u"&Ausschneiden", u"Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X), false},
        {u"AcEditCopy", u"&Kopieren", u"Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C), false},
        {u"AcEditPaste", u"&Einfügen", u"Einfügen", QKeySequence(Qt::CTRL | Qt::Key_V), false},
        {u"AcEditDelete", u"&Löschen", u"Löschen", QKeySequence(Qt::CTRL | Qt::Key_L), false},
        {u"AcEditDuplicate", u"&Duplizieren", u"Duplizieren", QKeySequence(Qt::CTRL | Qt::Key_D), false},
        {u"AcEditClone", u"&Klonen", u"Klonen", QKeySequence(Qt::CTRL | Qt::Key_K), false},
        {u"AcEditTextPath", u"Textpfad bearbeiten", u"Pfad des gebogenen Textes\r\nbearbeiten", {}, true},
        {u"AcEditTextRect",
         u"Text-Rechteck bearbeiten",
         u"Ausgabe-Rechteck für die\r\nText-Ausgabe und -Ausrichtung\r\nbearbeiten",
         {},
         true},
        {u"AcEditPasteBild", u"Bild aus Zwischenablage einfügen", u"Erzeugt ein neues Bildfeld", {}, false},
    };
    // The empty braces in the call stand for the missing handler. Checkable is true for the two
    // text editing modes, whose tick CreateCentre's drop handler later reads to refuse files.
    for (const TRow &row : rows)
        AddAction(QString::fromUtf16(row.Name), QString::fromUtf16(row.Caption), QString::fromUtf16(row.Hint),
                  row.Shortcut, {}, row.Checkable)
            ->setEnabled(false);
    AddAction(QStringLiteral("AcEditClipCopy"), QStringLiteral("In Zwischenablage kopieren"),
              QStringLiteral("Kopiert die ausgewählten Felder"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
              [] { EditHelper().ClipboardCopy(QStringLiteral("QZS: CZN-Field")); })
        ->setEnabled(false);
    AddAction(QStringLiteral("AcEditClipPaste"), QStringLiteral("Aus Zwischenablage einfügen"),
              QStringLiteral("Fügt die Felder aus der Zwischenablage"),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), [this] { EditClipPaste(); })
        ->setEnabled(false);
    AddAction(QStringLiteral("AcLayoutBlatt"), QStringLiteral("&Visitenkarten-Blatt"),
              QStringLiteral("Eigenschaften des kompletten Visitenkarten-Blatts"), {},
              [this] { LayoutBlatt(); });
    AddAction(QStringLiteral("AcLayoutBereich"), QStringLiteral("&Einzelne Visitenkarte"),
              QStringLiteral("Eigenschaften der aktuellen Visitenkarte"), {}, [this] { LayoutBereich(); });
}

// The view commands change either DraftView or a flag in the options and tick their action to
// match. Qt flips the tick of a checkable action before its handler runs, so the handlers have to
// set the tick from the real state.
void TFrmMain::CreateViewActions()
{
    AddAction(
        QStringLiteral("AcAnzeigeVorschau"), QStringLiteral("&Vorschau"), QStringLiteral("Vorschauansicht"),
        {},
        [this] {
            // Preview and draft exclude each other, so each handler sets both ticks. Clicking the
            // mode that is already active would otherwise untick it and leave neither marked.
            DraftView = false;
            Action(QStringLiteral("AcAnzeigeVorschau"))->setChecked(true);
            Action(QStringLiteral("AcAnzeigeEntwurf"))->setChecked(false);
            RepaintLayout();
        },
        true);
    AddAction(
        QStringLiteral("AcAnzeigeEntwurf"), QStringLiteral("&Entwurf"), QStringLiteral("Entwurfsansicht"), {},
        [this] {
            DraftView = true;
            Action(QStringLiteral("AcAnzeigeVorschau"))->setChecked(false);
            Action(QStringLiteral("AcAnzeigeEntwurf"))->setChecked(true);
            RepaintLayout();
        },
        true);
    // The lambdas refer to the options object itself, not to this local name, so Optionen() has to
    // return an object that lives as long as the actions do.
    TOptionen &o = Optionen();
    AddAction(
        QStringLiteral("AcAnzeigeMarkI"), QStringLiteral("&Innere Markierungen"),
        QStringLiteral("Innere Markierungen anzeigen"), {},
        [this, &o] { SetViewFlag(o.MarkInnere, QStringLiteral("AcAnzeigeMarkI")); }, true);
    AddAction(
        QStringLiteral("AcAnzeigeMarkB"), QStringLiteral("&Unbedruckbarer Bereich"),
        QStringLiteral("Unbedruckbarer Bereich anzeigen"), {},
        [this, &o] { SetViewFlag(o.MarkDruBereich, QStringLiteral("AcAnzeigeMarkB")); }, true);
    // The three cut guide commands differ in their index: 0 for the inner marks, 1 for the outer
    // marks and 2 for the lines.
    AddAction(
        QStringLiteral("AcAnzeigeSMarkenI"), QStringLiteral("Schnittmarken (innen)"),
        QStringLiteral("Schnittmarken innen anzeigen"), {}, [this] { SetCutGuide(0); }, true);
    AddAction(
        QStringLiteral("AcAnzeigeSMarkenA"), QStringLiteral("Schnittmarken (außen)"),
        QStringLiteral("Schnittmarken außen anzeigen"), {}, [this] { SetCutGuide(1); }, true);
    AddAction(
        QStringLiteral("AcAnzeigeSchnittL"), QStringLiteral("Schnittlinien"),
        QStringLiteral("Schnittlinien anzeigen"), {}, [this] { SetCutGuide(2); }, true);
    AddAction(
        QStringLiteral("AcAnzeigeAnschnitte"), QStringLiteral("Anschnitte"),
        QStringLiteral("Anschnittlinien anzeigen"), {},
        [this, &o] { SetViewFlag(o.Anschnitte, QStringLiteral("AcAnzeigeAnschnitte")); }, true);
    AddAction(
        QStringLiteral("AcAnzeigeFalzLinie"), QStringLiteral("Falzlinie"),
        QStringLiteral("Zeigt die Falzlinie an"), {},
        [this, &o] { SetViewFlag(o.MarkTrenner, QStringLiteral("AcAnzeigeFalzLinie")); }, true);
    AddAction(
        QStringLiteral("AcAnzeigeLineal"), QStringLiteral("Lineal"), QStringLiteral("Lineale anzeigen"), {},
        [this, &o] {
            SetViewFlag(o.Lineal, QStringLiteral("AcAnzeigeLineal"));
            // The ruler state is read after SetViewFlag has dealt with the option, so the card
            // view gets the new value. The other view flags need no such second step here.
            FLWPreview->SetShowRuler(o.Lineal);
        },
        true);
    AddAction(QStringLiteral("AcAnzeigeFeld"), QStringLiteral("zum &aktuellen Objekt verschieben"),
              QStringLiteral("Verschiebt die Anzeige zum aktuellen Objekt"), {},
              [this] { ShowFeldAction(); });
    AddAction(
        QStringLiteral("AcAnzeigeZoomOpt"), QStringLiteral("Zoom: Optimal"),
        QStringLiteral("Stellt den Zomm so, dass das aktuelle\r\nEtikett möglichst groß angezeigt wird."), {},
        [this] { ZoomOptimal(); });
    AddAction(QStringLiteral("AcAnzeigeAktualisieren"), QStringLiteral("&Aktualisieren"), QString(),
              QKeySequence(Qt::CTRL | Qt::Key_A), [this] { RepaintLayout(); });
}

void TFrmMain::CreateGroupActions()
{
    // Aligning and grouping belong to the edit helper.
    const char16_t *const rows[][3] = {
        {u"AcGruppeHLeft", u"&Linksbündig", u"Linksbündig"},
        {u"AcGruppeHCenter", u"&Zentriert, horizontal", u"&Horizontal zentriert"},
        {u"AcGruppeHCentered", u"&Horizontal im Bereich zentriert", u"Horizontal im Bereich zentriert"},
        {u"AcGruppeHSame", u"&Gleicher horizontaler Abstand", u"Gleicher horizontaler Abstand"},
        {u"AcGruppeHRight", u"&Rechtsbündig", u"Rechtsbündig"},
        {u"AcGruppeVTop", u"Nach &oben", u"Nach oben"},
        {u"AcGruppeVCenter", u"&Zentriert, vertikal", u"Vertikal zentriert"},
        {u"AcGruppeVCentered", u"&Vertikal im Bereich zentriert", u"Vertikal im Bereich zentriert"},
        {u"AcGruppeVSame", u"&Gleicher vertikaler Abstand", u"Gleicher vertikaler Abstand"},
        {u"AcGruppeVBottom", u"Nach &unten", u"Nach &unten"},
        {u"ACGruppeBreite", u"Gleiche &Breite", u"Gleiche Breite"},
        {u"AcGruppeHoehe", u"Gleiche H&öhe", u"Gleiche Höhe"},
        {u"AcGruppeGruppiert", u"&Gruppiert", u"Gruppieren / Gruppierung aufheben"},
        {u"AcPosBereichLeft", u"&Linksbündig", u"Linksbündig"},
        {u"AcPosBereichHCenter", u"&Horizontal zentriert", u"Horizontal zentriert"},
        {u"AcPosBereichRight", u"&Rechtsbündig", u"Rechtsbündig"},
        {u"AcPosBereichHAuto", u"Automatische &Breite", u"Automatische Breite"},
        {u"AcPosBereichTop", u"Nach &oben", u"Nach oben ausgerichtet"},
        {u"AcPosBereichVCenter", u"&Vertikal zentriert", u"Vertikal zentriert"},
        {u"AcPosBereichBottom", u"Nach &unten", u"Nach unten ausgerichtet"},
        {u"AcPosBereichVAuto", u"Automatische &Höhe", u"Automatische Höhe"},
    };
    // Grouping is the one row with a tick, as it is a state of the selection; the others are
    // one-time operations. All start disabled and without a handler.
    for (const auto &row : rows)
        AddAction(QString::fromUtf16(row[0]), QString::fromUtf16(row[1]), QString::fromUtf16(row[2]), {}, {},
                  QString::fromUtf16(row[0]) == QStringLiteral("AcGruppeGruppiert"))
            ->setEnabled(false);
    // The side is passed as an index: 0 is the front and 1 the back.
    AddAction(QStringLiteral("AcPosBereichVS"), QStringLiteral("Zur Vorderseite verschieben"),
              QStringLiteral("Zur Vorderseite verschieben"), {}, [this] { MoveToSide(0); })
        ->setEnabled(false);
    AddAction(QStringLiteral("AcPosBereichRS"), QStringLiteral("Zur Rückseite verschieben"),
              QStringLiteral("Zur Rückseite verschieben"), {}, [this] { MoveToSide(1); })
        ->setEnabled(false);
    const char16_t *const arrange[][2] = {
        {u"AcAnordnenVorne", u"Nach &vorne"},
        {u"AcAnordnenHinten", u"Nach &hinten"},
        {u"AcAnordnen1Vorne", u"&Eins nach vorn"},
        {u"AcAnordnen1Hinten", u"E&ins nach hinten"},
    };
    // The shortcuts belong to the rows above by position, so both tables must keep the same order.
    const QKeySequence keys[] = {
        QKeySequence(Qt::SHIFT | Qt::Key_PageUp), QKeySequence(Qt::SHIFT | Qt::Key_PageDown),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
    // The row index is also the value of TArrange, so the order of the rows must follow the order
    // of its enumerators. Row 2, for example, joins "AcAnordnen1Vorne", Ctrl+PageUp and the
    // enumerator with value 2. An added row needs a key, an enumerator and a higher loop limit.
    for (int i = 0; i < 4; ++i) {
        const auto how = static_cast<TArrange>(i);
        AddAction(QString::fromUtf16(arrange[i][0]), QString::fromUtf16(arrange[i][1]), QString(), keys[i],
                  [this, how] { Arrange(how); })
            ->setEnabled(false);
    }
}

// Makes the command that starts drawing one kind of field. Its caption stays empty here and is
// filled in by CreateFieldActions.
void TFrmMain::NewFieldAction(const QString &Name, TFeldType Kind, int32_t Cursor)
{
    // The text with variables is the one kind with a hint of its own; an empty hint lets
    // CreateFieldActions derive one from the caption.
    const QString hint =
        Name == QStringLiteral("AcFelderVarText") ? QStringLiteral("Neuer Text\r\nmit Variablen") : QString();
    QAction *action = AddAction(
        Name, QString(), hint, {},
        [this, Kind, Cursor] {
            // Graphic text takes a detour, because its mode may be entered only if there are
            // graphic fonts to draw with.
            if (Kind == ftGrafikText)
                NewGrafikText(Cursor);
            else
                SetNeuesFeld(Kind, Cursor);
        },
        true);
    // The "kind" property marks the action as a drawing mode. SetNeuesFeld goes by it when it
    // moves the tick, so an action without it would not take part.
    action->setProperty("kind", static_cast<int>(Kind));
}

void TFrmMain::CreateFieldActions()
{
    // The selection mode has no "kind" property and is ticked separately in SetNeuesFeld. Ticking
    // it here shows the starting mode without running the handler, since setChecked() does not
    // emit triggered.
    AddAction(
        QStringLiteral("AcFelderPfeil"), QStringLiteral("&Auswahl-Modus"), QStringLiteral("Auswahlmodus"), {},
        [this] { FelderPfeil(); }, true)
        ->setChecked(true);
    // Cursor is the number handed to ScreenCursor while that kind of field is being drawn.
    const struct
    {
        const char16_t *Name;
        const char16_t *Caption;
        TFeldType Kind;
        int32_t Cursor;
    } rows[] = {
        {u"AcFelderText", u"Neuer &Text", ftText, 301},
        {u"AcFelderVarText", u"Neuer Text mit Variablen", ftVarText, 321},
        {u"AcFelderGrafikText", u"Neuer Grafiktext", ftGrafikText, 318},
        {u"AcFelderRahmen", u"Neuer &Rahmen", ftDynRahmen, 309},
        {u"AcFelderBild", u"Neues &Bild", ftBild, 303},
        {u"AcFelderGrafik", u"Neue &Grafik", ftGrafik, 307},
        {u"AcFelderFlaeche", u"Neue &Fläche", ftFlaeche, 304},
        {u"AcFelderForm", u"Neue F&orm", ftForm, 305},
        {u"AcFelderShape", u"Neues Shape", ftShape, 317},
        {u"AcFelderLinie", u"Neue &Linie", ftLinie, 306},
        {u"AcFelderQRCode", u"Neuer QR-Code", ft2DBarcode, 320},
    };
    for (const auto &row : rows) {
        const QString name = QString::fromUtf16(row.Name);
        NewFieldAction(name, row.Kind, row.Cursor);
        QAction *action = Action(name);
        action->setText(QString::fromUtf16(row.Caption));
        // A command that came without a hint uses its caption without the mnemonic mark, so "Neue
        // &Linie" gives the tool tip "Neue Linie". The text with variables keeps its two-line
        // hint.
        if (action->property("hint").toString().isEmpty()) {
            action->setProperty("hint", PlainCaption(action->text()));
            action->setToolTip(PlainCaption(action->text()));
        }
    }
    AddAction(QStringLiteral("AcFelderEigenschaft"), QStringLiteral("&Eigenschaften"),
              QStringLiteral("Eigenschaften"), {}, [this] { FelderEigenschaft(); });
    // Turning a text into a variable text comes with the variable-text field's editing.
    AddAction(QStringLiteral("AcFeldTextZuVarText"), QStringLiteral("Ändern zu \"Variabler Text\""),
              QStringLiteral("Ändert das Text-Objekt zu einem\r\nObjekt \"Variabler Text\""), {},
              [this] { FeldTextZuVarText(); })
        ->setEnabled(false);
    const char16_t *const dq[][3] = {
        {u"AcDQNeu", u"&Neue Datenquelle anlegen", u"Neue Datenquelle anlegen"},
        {u"AcDQVorhanden", u"&Vorhandene Datenquelle verwenden", u"Vorhandene Datenquell-Datei auswählen"},
        {u"AcDQBearbeiten", u"&Datenquelle bearbeiten", u"Datenquelle bearbeiten"},
        {u"AcDQEditModus", u"&Datenquellen-Vorschau", u"Schaltet zwischen Feld- und Vorschau-Anzeige um"},
        {u"AcDQFirst", u"&Erster Datensatz", u"Erster Datensatz"},
        {u"AcDQPrev", u"&Vorheriger Datensatz", u"Vorheriger Datensatz"},
        {u"AcDQNext", u"&Nächster Datensatz", u"Nächster Datensatz"},
        {u"AcDQLast", u"&Letzter Datensatz", u"Letzter Datensatz"},
        {u"AcDQTrennen", u"&Von Datenquelle trennen", u""},
    };
    // The preview switch is the one data source command with a tick. The rows get no handler here,
    // which is why ConnectDQCommands follows the loop: the actions must exist by then.
    for (const auto &row : dq)
        AddAction(QString::fromUtf16(row[0]), QString::fromUtf16(row[1]), QString::fromUtf16(row[2]), {}, {},
                  QString::fromUtf16(row[0]) == QStringLiteral("AcDQEditModus"))
            ->setEnabled(false);
    ConnectDQCommands();
}

void TFrmMain::CreateToolActions()
{
    // The two step sizes share one handler: false selects steps of 1/10 mm, true steps of 1/100
    // mm.
    AddAction(
        QStringLiteral("AcWZZehntel"), QStringLiteral("1/10 mm Schritte"),
        QStringLiteral("Lage- und Größen-Veränderungen mit\r\nden Cursortasten in 1/10 mm Schritten"), {},
        [this] { ZehntelClicked(false); }, true);
    AddAction(
        QStringLiteral("AcWZHundertstel"), QStringLiteral("1/100 mm Schritte"),
        QStringLiteral("Lage- und Größen-Veränderungen mit\r\nden Cursortasten in 1/100 mm Schritten"), {},
        [this] { ZehntelClicked(true); }, true);
    AddAction(
        QStringLiteral("AcGitterAnzeigen"), QStringLiteral("Gitterlinien anzeigen"),
        QStringLiteral("Schaltet die Anzeige der Gitterlininen an bzw. aus."), {},
        [this] {
            // The click turns over the grid's own flag rather than reading the tick.
            // UpdateGridActions runs even without a grid, because Qt has already flipped the tick
            // of the action by now.
            if (AktGitter)
                AktGitter->SetSichtbar(!AktGitter->Sichtbar());
            UpdateGridActions();
            RepaintLayout();
        },
        true);
    AddAction(
        QStringLiteral("AcGitterEinfangen"), QStringLiteral("Gitterlinien: Objekte einfangen "),
        QStringLiteral(
            "Objekte deren Einrastpunkt in die Nähe einer Gitterlinie kommen\r\nwerden von dieser dann "
            "eingefangen. "),
        {},
        [this] {
            // Catching and snapping affect how objects move and not what is drawn, so unlike the
            // visibility command these two do without a repaint.
            if (AktGitter)
                AktGitter->SetEinfangen(!AktGitter->Einfangen());
            UpdateGridActions();
        },
        true);
    AddAction(
        QStringLiteral("AcGitterEinrasten"), QStringLiteral("Gitterlinien: Objekte einrasten"),
        QStringLiteral("Objekte rasten mit ihrem Einrastpunkt\r\nan dem festgelegten Raster ein. "), {},
        [this] {
            if (AktGitter)
                AktGitter->SetEinrasten(!AktGitter->Einrasten());
            UpdateGridActions();
        },
        true);
    AddAction(QStringLiteral("AcGitterBearbeiten"), QStringLiteral("Gitterlinien bearbeiten"),
              QStringLiteral("Bearbeiten der Gitterlinien und der Rasterung."), {},
              [this] { GitterBearbeiten(); });
    AddAction(
        QStringLiteral("AcFLinienAnzeigen"), QStringLiteral("Führungslinien anzeigen"),
        QStringLiteral("Schaltet die Anzeige der Führungslinien an bzw. aus.\r\n(Die Objekte können an den "
                       "Führungslinien ausgerichtet werden.)"),
        {},
        [this] {
            // The guide lines are fetched at each click and may be absent; the actions are brought
            // up to date in either case.
            if (TFuehrungslinien *linien = AktFLinien())
                linien->SetSichtbar(!linien->Sichtbar());
            UpdateGuideActions();
            RepaintLayout();
        },
        true);
    AddAction(
        QStringLiteral("AcFLinienEinfangen"), QStringLiteral("Führungslinien: Objekte einfangen"),
        QStringLiteral(
            "Objekte die in die Nähe einer Führungslinie kommen\r\nwerden von dieser dann eingefangen. "),
        {},
        [this] {
            if (TFuehrungslinien *linien = AktFLinien())
                linien->SetEinfangen(!linien->Einfangen());
            UpdateGuideActions();
        },
        true);
    AddAction(QStringLiteral("AcFLinienBearbeiten"), QStringLiteral("Führungslinien bearbeiten"),
              QStringLiteral("Bearbeiten der Führungslinien."), {}, [this] { FLinienBearbeiten(); });
    AddAction(QStringLiteral("AcVerwGraphicFonts"), QStringLiteral("Grafik-Schriften ..."), QString(), {},
              [] { TDlgGraphicsFontVerw::Instance()->Execute(); });
}

// Builds a flat menu from a list in which "-" is a separator and a registered name stands for its
// action. Other strings become the text of a disabled item, so a misspelt action name shows up as
// a greyed entry bearing that name. The menu is returned for callers that add submenus or further
// items.
QMenu *TFrmMain::AddMenu(const QString &Title, const QStringList &Items)
{
    QMenu *menu = menuBar()->addMenu(Title);
    for (const QString &item : Items) {
        if (item == QStringLiteral("-"))
            menu->addSeparator();
        else if (QAction *action = Action(item))
            menu->addAction(action);
        else
            // Commands of windows still to come: shown, not yet usable.
            menu->addAction(item)->setEnabled(false);
    }
    return menu;
}

void TFrmMain::CreateMenus()
{
    const auto S = [](const char *Text) { return QString::fromUtf8(Text); };
    AddMenu(S("&Datei"),
            {S("AcDateiNeu"), S("AcDateiOeffnen"), S("AcDateiSpeichern"), S("AcDateiSpeichernUnter"), S("-"),
             S("AcDateiVorlagen"), S("-"), S("MIJpegErzeugen"), S("-"), S("AcDateiDrucken"),
             S("AcDruckerEinrichten"), S("MIDruckExport"), S("-"), S("AcDateiBeenden")});
    AddMenu(S("&Bearbeiten"),
            {S("AcEditUndo"), S("AcEditRedo"), S("-"), S("AcEditCut"), S("AcEditCopy"), S("AcEditPaste"),
             S("-"), S("AcEditDuplicate"), S("AcEditClone"), S("-"), S("AcEditPasteBild"), S("-"),
             S("AcEditClipCopy"), S("AcEditClipPaste"), S("-"), S("AcEditDelete")});
    AddMenu(S("&Visitenkarten"), {S("AcLayoutBlatt"), S("AcLayoutBereich")});
    // The arranging submenu is appended after the listed items, since AddMenu knows no nesting.
    QMenu *objekte = AddMenu(S("&Objekte"), {S("AcFelderBild"), S("AcFelderFlaeche"), S("AcFelderForm"),
                                             S("AcFelderGrafik"), S("AcFelderGrafikText"), S("AcFelderLinie"),
                                             S("AcFelderQRCode"), S("AcFelderRahmen"), S("AcFelderShape"),
                                             S("AcFelderText"), S("AcFelderVarText"), S("-"),
                                             S("AcFelderPfeil"), S("-"), S("AcFelderEigenschaft")});
    QMenu *anordnen = objekte->addMenu(S("&Anordnen"));
    for (const char *name : {"AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"})
        anordnen->addAction(Action(S(name)));
    AddMenu(S("&Position"),
            {S("AcPosBereichLeft"), S("AcPosBereichHCenter"), S("AcPosBereichRight"), S("AcPosBereichHAuto"),
             S("-"), S("AcPosBereichTop"), S("AcPosBereichVCenter"), S("AcPosBereichBottom"),
             S("AcPosBereichVAuto"), S("-"), S("AcPosBereichVS"), S("AcPosBereichRS")});
    // The group menu consists mainly of submenus and is therefore put together by hand. Here the
    // actions are added without a check, so their names must be registered.
    QMenu *gruppe = menuBar()->addMenu(S("&Gruppe"));
    QMenu *horz = gruppe->addMenu(S("&Horizontale Ausrichtung"));
    for (const char *name :
         {"AcGruppeHLeft", "AcGruppeHCenter", "AcGruppeHCentered", "AcGruppeHSame", "AcGruppeHRight"})
        horz->addAction(Action(S(name)));
    QMenu *vert = gruppe->addMenu(S("&Vertikale Ausrichtung"));
    for (const char *name :
         {"AcGruppeVTop", "AcGruppeVCenter", "AcGruppeVCentered", "AcGruppeVSame", "AcGruppeVBottom"})
        vert->addAction(Action(S(name)));
    gruppe->addSeparator();
    gruppe->addAction(Action(S("ACGruppeBreite")));
    gruppe->addAction(Action(S("AcGruppeHoehe")));
    AddMenu(S("&Werkzeuge"),
            {S("AcWZZehntel"), S("AcWZHundertstel"), S("-"), S("AcGitterEinfangen"), S("AcGitterEinrasten"),
             S("AcGitterBearbeiten"), S("-"), S("AcFLinienEinfangen"), S("AcFLinienBearbeiten")});
    QMenu *anzeige =
        AddMenu(S("&Anzeige"),
                {S("AcAnzeigeVorschau"), S("AcAnzeigeEntwurf"), S("-"), S("AcAnzeigeLineal"),
                 S("AcAnzeigeMarkB"), S("AcAnzeigeAnschnitte"), S("AcAnzeigeMarkI"), S("AcAnzeigeFalzLinie"),
                 S("AcAnzeigeSMarkenI"), S("AcAnzeigeSMarkenA"), S("AcAnzeigeSchnittL"), S("-"),
                 S("AcGitterAnzeigen"), S("AcFLinienAnzeigen"), S("-"), S("AcAnzeigeFeld"), S("-")});
    // Makes a menu item for a fixed zoom in percent. The value is captured for the handler and
    // also stored as the item's data, which lets other code tell which zoom an item stands for.
    const auto zoomItem = [this, anzeige](const QString &Caption, int32_t Tag) {
        QAction *item = anzeige->addAction(Caption);
        item->setData(Tag);
        connect(item, &QAction::triggered, this, [this, Tag] { Guarded([this, Tag] { SetZoom(Tag); }); });
        return item;
    };
    zoomItem(S("&Normal (100% Zoom)"), 100);
    // The optimal zoom is a registered action placed between 100% and 150%, which is why this part
    // of the menu is not written as a list for AddMenu.
    anzeige->addAction(Action(S("AcAnzeigeZoomOpt")));
    zoomItem(S("Zoom: 1&50%"), 150);
    zoomItem(S("Zoom: &200%"), 200);
    zoomItem(S("Zoom: &300%"), 300);
    zoomItem(S("Zoom: &400%"), 400);
    anzeige->addSeparator();
    anzeige->addAction(Action(S("AcAnzeigeAktualisieren")));
    AddMenu(S("Daten&quelle"),
            {S("AcDQNeu"), S("AcDQVorhanden"), S("AcDQBearbeiten"), S("-"), S("AcDQEditModus"),
             S("AcDQFirst"), S("AcDQPrev"), S("AcDQNext"), S("AcDQLast"), S("-"), S("AcDQTrennen")});
    QMenu *verwaltung =
        AddMenu(S("Verwaltung"), {S("AcVerwGraphicFonts"), S("-"), S("Download: Füllmuster ...")});
    // AddMenu has put in the download entry as a disabled item because its text is no action name.
    // It is found again by that text, enabled and connected, so the string has to be the same in
    // both places.
    for (QAction *item : verwaltung->actions())
        if (item->text() == S("Download: Füllmuster ...")) {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this,
                    [this] { Guarded([this] { TDlgTextureDownload::Execute(false, this); }); });
        }
    QMenu *extras = menuBar()->addMenu(S("&Extras"));
    QMenu *sicherung = extras->addMenu(S("&Datensicherung"));
    // The three backup entries differ in caption and dialog type alone. The capture "type = type"
    // makes a copy of its own, because a structured binding cannot be captured by name before
    // C++20.
    for (const auto &[item, type] : {std::pair{"Automatische Sicherung ...", dtAutoBackup},
                                     std::pair{"Daten sichern ...", dtBackup},
                                     std::pair{"Daten wiederherstellen ...", dtRestore}})
        connect(sicherung->addAction(S(item)), &QAction::triggered, this,
                [this, type = type] {
                    Guarded([this, type] {
                        // Both values are taken before the dialog opens, so that ReloadRestored
                        // receives the data source and preview state from before the restore,
                        // whatever the dialog has changed since.
                        const QString attached = DatenquelleDatei;
                        const bool preview = DatenquellenVorschau;
                        // The dialog opens for all three types, as its call stands first in the
                        // condition. The reload follows a restore that was carried through and is
                        // left out after a mere backup or a cancelled dialog.
                        if (OpenBackupDialog(type) && type == dtRestore)
                            ReloadRestored(attached, preview);
                    });
                });
    extras->addSeparator();
    connect(extras->addAction(S("&Standard-Verzeichnis verschieben ...")), &QAction::triggered, this,
            [this] {
                Guarded([this] {
                    MoveDataFolder(this);
                    // The data-source label names the file where it lies now.
                    UpdateDQControls(false);
                });
            });
    extras->addSeparator();
    // Both update items are kept in members, so that their state can change later without a search
    // through the menu.
    FMIUpdateSuchen = extras->addAction(S("Nach Updates suchen ..."));
    connect(FMIUpdateSuchen, &QAction::triggered, this, [this] { Guarded([this] { UpdateSuchen(); }); });
    FMIUpdateEinst = extras->addAction(S("Update-Einstellungen ..."));
    connect(FMIUpdateEinst, &QAction::triggered, this, [this] {
        Guarded([] {
            // EditSettings is a replaceable callback. If none is set, the command does nothing.
            if (UpdateDialogs().EditSettings)
                UpdateDialogs().EditSettings();
        });
    });
    UpdateUpdateItems();
    QMenu *hilfe = menuBar()->addMenu(S("&?"));
    ConnectHelpMenu(hilfe);
}

void TFrmMain::CreateToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Werkzeugleiste"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    FToolBarHost = bar;
    // Adds a group of commands and closes it with a separator. The names must be registered
    // already, as the result of the lookup is not checked.
    const auto add = [this, bar](std::initializer_list<const char *> Names) {
        for (const char *name : Names)
            bar->addAction(Action(QString::fromUtf8(name)));
        bar->addSeparator();
    };
    bar->addAction(Action(QStringLiteral("AcDateiNeu")));
    bar->addAction(Action(QStringLiteral("AcDateiVorlagen")));
    FPMHistory = new QMenu(this);
    FPMHistory->setObjectName(QStringLiteral("PMHistory"));
    // The four history entries are created once with placeholder texts; UpdateHistoryMenu later
    // names, shows or hides them. Their number counts from 1, as in the menu, while the array
    // counts from 0.
    for (int32_t n = 1; n <= 4; ++n) {
        QAction *item = FPMHistory->addAction(QStringLiteral("Item&%1").arg(n));
        item->setData(n);
        connect(item, &QAction::triggered, this,
                [this, n] { Guarded([this, n] { HistoryItemClicked(n); }); });
        FHistoryItems[static_cast<size_t>(n - 1)] = item;
    }
    // The open button is a widget of its own rather than a plain action on the bar, because
    // UpdateHistoryMenu attaches and removes its drop-down menu.
    FBtnOeffnen = new QToolButton(bar);
    FBtnOeffnen->setObjectName(QStringLiteral("BtnOeffnen"));
    FBtnOeffnen->setDefaultAction(Action(QStringLiteral("AcDateiOeffnen")));
    bar->addWidget(FBtnOeffnen);
    bar->addAction(Action(QStringLiteral("AcDateiSpeichern")));
    FPMDrucken = new QMenu(this);
    FPMDrucken->setObjectName(QStringLiteral("PMDrucken"));
    FPrintSeparator = FPMDrucken->addSeparator();
    FPrintSeparator->setData(-1);
    // The value goes onto the shared action, so the entry in the file menu carries it too.
    Action(QStringLiteral("AcDruckerEinrichten"))->setData(-1);
    FPMDrucken->addAction(Action(QStringLiteral("AcDruckerEinrichten")));
    FBtnDrucken = new QToolButton(bar);
    FBtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    FBtnDrucken->setDefaultAction(Action(QStringLiteral("AcDateiDrucken")));
    FBtnDrucken->setMenu(FPMDrucken);
    // This mode splits the button: the main part triggers the print command, the arrow opens the
    // menu.
    FBtnDrucken->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addWidget(FBtnDrucken);
    bar->addSeparator();
    add({"AcEditUndo", "AcEditRedo"});
    add({"AcEditCut", "AcEditCopy", "AcEditPaste"});
    add({"AcEditDelete"});
    add({"AcEditDuplicate", "AcEditClone"});
    add({"AcGruppeGruppiert"});
    add({"AcEditPasteBild"});
    add({"AcLayoutBlatt", "AcLayoutBereich"});
    add({"AcWZZehntel", "AcWZHundertstel"});
    add({"AcAnzeigeLineal", "AcAnzeigeMarkB", "AcAnzeigeAnschnitte", "AcAnzeigeMarkI", "AcAnzeigeFalzLinie",
         "AcGitterAnzeigen", "AcFLinienAnzeigen"});
    add({"AcAnzeigeSMarkenA", "AcAnzeigeSMarkenI", "AcAnzeigeSchnittL"});
    add({"AcAnzeigeFeld"});
    // The two text editing modes end the bar and are therefore added without the helper, which
    // would leave a separator behind them.
    bar->addAction(Action(QStringLiteral("AcEditTextPath")));
    bar->addAction(Action(QStringLiteral("AcEditTextRect")));
    // Comes last because it needs both the button and the four entries.
    UpdateHistoryMenu();
}

// Lays out the tabs above the card view and forwards the view's events to the window's methods. It
// has to run before the two side columns are made, as they rely on the central widget having a
// QHBoxLayout.
void TFrmMain::CreateCentre()
{
    auto *centre = new QWidget(this);
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto *middle = new QWidget(centre);
    middle->setObjectName(QStringLiteral("PnLayout"));
    // The card view keeps room for the card and for rulers whose labels stand apart: where the
    // window is narrow (a large font on a small screen), the property panel gives way instead.
    middle->setMinimumWidth(CardViewLeastWidth);
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FTCPreview = new TZovTabControl(middle);
    FTCPreview->setObjectName(QStringLiteral("TCPreview"));
    FTCPreview->SetImages(ZentralImageList(TImageListKind::ILMenue22));
    FTCPreview->OnGetImageIndex = [this](int Index) { return ViewTabImage(Index); };
    connect(FTCPreview, &QTabBar::currentChanged, this, [this](int Index) {
        // Adding or removing tabs emits currentChanged as well. FTabsUpdating keeps such changes
        // made by the program from being taken for a choice of the user.
        if (!FTabsUpdating)
            Guarded([this, Index] { TabChanged(Index); });
    });
    FLWPreview = new TLayoutWindow(middle);
    FLWPreview->setObjectName(QStringLiteral("LWPreview"));
    FLWPreview->SetUnitText(QStringLiteral("cm"));
    FLWPreview->SetAcceptFiles(true);
    // Painting is passed on directly, without Guarded, unlike the mouse, scroll and drop events
    // below.
    FLWPreview->OnPaint = [this](QPainter &Canvas) { LWPreviewPaint(Canvas); };
    FLWPreview->OnClick = [this] { Guarded([this] { LWPreviewClick(); }); };
    // The inner lambda refers to the parameters of this call, so it may run no later than
    // Guarded's return. The same holds for the other handlers written with "[&]".
    FLWPreview->OnLayoutMouseDown = [this](Qt::MouseButton B, Qt::KeyboardModifiers S, int32_t X, int32_t Y) {
        Guarded([&] { LWPreviewLayoutMouseDown(B, S, X, Y); });
    };
    FLWPreview->OnLayoutMouseMove = [this](Qt::MouseButton, Qt::KeyboardModifiers S, int32_t X, int32_t Y) {
        Guarded([&] { LWPreviewLayoutMouseMove(S, X, Y); });
    };
    FLWPreview->OnLayoutMouseUp = [this](Qt::MouseButton B, Qt::KeyboardModifiers S, int32_t X, int32_t Y) {
        Guarded([&] { LWPreviewLayoutMouseUp(B, S, X, Y); });
    };
    FLWPreview->OnLayoutDblClick = [this] { Guarded([this] { LWPreviewLayoutDblClick(); }); };
    FLWPreview->OnLayoutMouseLeaving = [this] { Guarded([this] { LWPreviewLayoutMouseLeaving(); }); };
    FLWPreview->OnHorzScroll = [this](int32_t) { Guarded([this] { LWPreviewScrolled(); }); };
    FLWPreview->OnVertScroll = [this](int32_t) { Guarded([this] { LWPreviewScrolled(); }); };
    FLWPreview->OnResize = [this] { Guarded([this] { LWPreviewResize(); }); };
    // Files are refused while the text path or the text rectangle is being edited, so a drop
    // cannot add something in the middle of such an edit.
    FLWPreview->OnAcceptFiles = [this](QWidget *, const QStringList &, bool &Accept) {
        Accept = !Action(QStringLiteral("AcEditTextPath"))->isChecked() &&
                 !Action(QStringLiteral("AcEditTextRect"))->isChecked();
    };
    FLWPreview->OnDropFiles = [this](QWidget *, const QStringList &Files, TPoint Pos) {
        Guarded([&] {
            // Ten times the origin is taken off the drop position to get a position relative to
            // that origin. With an OriginX() of 12 and a Pos.X of 500, 380 is passed on.
            LWPreviewDropFiles(Files, Pos.X - FLWPreview->OriginX() * 10, Pos.Y - FLWPreview->OriginY() * 10);
        });
    };
    column->addWidget(FTCPreview);
    column->addWidget(FLWPreview, 1);
    // The middle takes the spare width of the row, while the side columns keep their own.
    row->addWidget(middle, 1);
    setCentralWidget(centre);
}

// Fills the column from top to bottom: mouse position, object buttons, zoom, data source,
// position, alignment, overview and details of the current object. The column then goes into a
// scroll area with the status line below it.
void TFrmMain::CreateLeftColumn()
{
    auto *left = new QWidget(centralWidget());
    left->setObjectName(QStringLiteral("PnLinks"));
    // A starting width, from which the button groups work out how much room half a row has. It may
    // grow once the groups are filled.
    left->setFixedWidth(250);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(4);

    auto *pos = new QWidget(left);
    auto *posRow = new QHBoxLayout(pos);
    posRow->setContentsMargins(0, 0, 0, 0);
    posRow->addWidget(new QLabel(QStringLiteral("Position (mm)  X: "), pos));
    FTxtPosX = new QLabel(pos);
    FTxtPosX->setObjectName(QStringLiteral("TxtPosX"));
    posRow->addWidget(FTxtPosX);
    posRow->addWidget(new QLabel(QStringLiteral("Y:"), pos));
    FTxtPosY = new QLabel(pos);
    FTxtPosY->setObjectName(QStringLiteral("TxtPosY"));
    posRow->addWidget(FTxtPosY);
    column->addWidget(pos);

    const auto buttonGroup = [this, left, column](const QString &Title,
                                                  const std::vector<std::vector<const char *>> &Rows,
                                                  int FirstRow = 0) {
        auto *box = new TZovGroupBox(Title, left);
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setSpacing(1);
        // Two buttons a row, their captions beside the pictures. A button whose caption needs
        // more than half the column takes a row of its own; each grid column is at least as wide
        // as its captions need, so no caption has to be made smaller.
        const QMargins frame = box->contentsMargins();
        // Takes margins, frame and the gap between the columns off the column's width. With 250 in
        // all, 2 on each side and a frame of 0, this gives (250 - 4 - 0 - 4 - 1) / 2, which rounds
        // down to 120.
        const int half =
            (left->width() - column->contentsMargins().left() - column->contentsMargins().right() -
             frame.left() - frame.right() - 2 * 2 - grid->horizontalSpacing()) /
            2;
        // FirstRow leaves grid rows free at the top for content the caller adds itself.
        int row = FirstRow, col = 0;
        int need[2] = {0, 0};
        int wideNeed = 0;
        // The inner lists give the order and nothing more: the buttons run on from one list to the
        // next without a new row.
        for (const auto &names : Rows)
            for (const char *name : names) {
                auto *button = new QToolButton(box);
                button->setDefaultAction(Action(QString::fromUtf8(name)));
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // The larger of the two sizes counts, so a button is not squeezed below what its
                // style asks for even if its caption is short.
                const int room = std::max(CaptionRoom(button).width(), button->sizeHint().width());
                if (room > half) {
                    // Moves on to the next row if a button already stands alone in the left cell.
                    // For a narrow, a wide and a narrow button, the first gets row 0, the wide one
                    // all of row 1, and the last starts row 2 on the left.
                    row += col;
                    grid->addWidget(button, row++, 0, 1, 2);
                    wideNeed = std::max(wideNeed, room);
                    col = 0;
                    continue;
                }
                grid->addWidget(button, row, col);
                need[col] = std::max(need[col], room);
                // The order of these two lines matters: the row advances by the old column value,
                // so it stays after a left button and moves on after a right one.
                row += col;
                col = 1 - col;
            }
        // A button across both columns needs their sum.
        const int across = need[0] + need[1] + grid->horizontalSpacing();
        // Shares the shortfall between both columns, the odd pixel going to the left. With needs
        // of 90 and 80 and a gap of 1, the columns span 171; a wide button of 200 lacks 29, so
        // they become 105 and 94, which with the gap make 200.
        if (wideNeed > across) {
            need[0] += (wideNeed - across + 1) / 2;
            need[1] += (wideNeed - across) / 2;
        }
        grid->setColumnMinimumWidth(0, need[0]);
        grid->setColumnMinimumWidth(1, need[1]);
        column->addWidget(box);
        // The box is returned for the data source group, whose caller adds to its grid.
        return box;
    };
    buttonGroup(QStringLiteral("Objekte: "), {{"AcFelderPfeil", "AcFelderEigenschaft"},
                                              {"AcFelderText", "AcFelderVarText", "AcFelderGrafikText"},
                                              {"AcFelderRahmen", "AcFelderBild", "AcFelderGrafik"},
                                              {"AcFelderFlaeche", "AcFelderForm", "AcFelderShape"},
                                              {"AcFelderLinie", "AcFelderQRCode"}});

    auto *zoom = new TZovGroupBox(QStringLiteral("Zoom: "), left);
    auto *zoomColumn = new QVBoxLayout(zoom);
    zoomColumn->setContentsMargins(2, 2, 2, 2);
    FZTBZoom = new TZoomTrackBar(zoom);
    FZTBZoom->setObjectName(QStringLiteral("ZTBZoom"));
    FZTBZoom->SetMin(100);
    FZTBZoom->SetMax(400);
    FZTBZoom->SetPageSize(50);
    // A tick every fifty percent, labelled every hundred, under a short thumb; no bevel of its
    // own inside the group box, and a small narrow face so that the scale fits the column.
    FZTBZoom->SetFrequency(50);
    FZTBZoom->SetThumbLength(15);
    FZTBZoom->SetTickMarks(tmBottomRight);
    FZTBZoom->SetBevelOuter(bvNone);
    QFont scaleFont = FZTBZoom->font();
    scaleFont.setPointSize(8);
    scaleFont.setStretch(QFont::Condensed);
    FZTBZoom->setFont(scaleFont);
    // One label for each tick from 100 to 400 in steps of 50, seven in all; those at the half
    // hundreds are empty. Changing range or frequency means changing this list.
    FZTBZoom->SetLabels({QStringLiteral("100"), QString(), QStringLiteral("200"), QString(),
                         QStringLiteral("300"), QString(), QStringLiteral("400")});
    // The scale's labels stand below the track, whole.
    FZTBZoom->setMinimumHeight(
        std::max(40, FZTBZoom->TrackBar()->height() + FZTBZoom->fontMetrics().height() + 6));
    FZTBZoom->OnScroll = [this](QObject *, TScrollCode Code, int32_t &Position) {
        // Position is a reference that belongs to this call, so its value is copied before it goes
        // into the lambda.
        const int32_t value = Position;
        FTxtZoom->setText(QString::number(value) + u'%');
        // While the thumb moves, the number alone follows; the layout is zoomed once, when the
        // scrolling ends.
        if (Code == scEndScroll)
            Guarded([this, value] { ZoomScrolled(value); });
    };
    zoomColumn->addWidget(FZTBZoom);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(QStringLiteral("Aktuell:"), zoom));
    FTxtZoom = new QLabel(QStringLiteral("100%"), zoom);
    FTxtZoom->setObjectName(QStringLiteral("TxtZoom"));
    zoomRow->addWidget(FTxtZoom);
    auto *opt = new QToolButton(zoom);
    opt->setDefaultAction(Action(QStringLiteral("AcAnzeigeZoomOpt")));
    // Must follow setDefaultAction(), which copies the action's tool tip onto the button and would
    // overwrite this one.
    opt->setToolTip(QStringLiteral(
        "Stellt den Zomm so, dass die aktuelle\r\nVisitenkarte möglichst groß angezeigt wird."));
    zoomRow->addWidget(opt);
    zoomColumn->addLayout(zoomRow);
    column->addWidget(zoom);

    // The file and the record tool bar head the group; the commands follow below them.
    QGroupBox *dq = buttonGroup(QStringLiteral("Datenquelle:"),
                                {{"AcDQNeu", "AcDQVorhanden"}, {"AcDQBearbeiten", "AcDQTrennen"}}, 2);
    FTxtDQDatei = new QLabel(dq);
    FTxtDQDatei->setObjectName(QStringLiteral("TxtDQDatei"));
    // The cast relies on buttonGroup giving its box a QGridLayout. The group was built from row 2
    // on, so row 0 takes the file name and row 1 is still free when the record box is added.
    auto *dqGrid = static_cast<QGridLayout *>(dq->layout());
    dqGrid->addWidget(new QLabel(QStringLiteral("Datei:"), dq), 0, 0);
    dqGrid->addWidget(FTxtDQDatei, 0, 1);
    CreateDQRecordBox(dq, dqGrid);
    buttonGroup(QStringLiteral("Position: "),
                {{"AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight", "AcPosBereichHAuto"},
                 {"AcPosBereichTop", "AcPosBereichVCenter", "AcPosBereichBottom", "AcPosBereichVAuto"},
                 {"AcPosBereichVS", "AcPosBereichRS"}});
    buttonGroup(QStringLiteral("Ausrichten / Größe: "),
                {{"AcGruppeHLeft", "AcGruppeHCenter", "AcGruppeHCentered", "AcGruppeHSame", "AcGruppeHRight",
                  "ACGruppeBreite"},
                 {"AcGruppeVTop", "AcGruppeVCenter", "AcGruppeVCentered", "AcGruppeVSame", "AcGruppeVBottom",
                  "AcGruppeHoehe"}});

    // Captions wider than the column widen it: the groups ask for their captions' room.
    left->setFixedWidth(std::max(left->width(), column->minimumSize().width()));

    // The object overview docks here once it exists.
    auto *inspektor = new QWidget(left);
    inspektor->setObjectName(QStringLiteral("PnInspektor"));
    // The overview takes the spare height, so the details below it stay at the bottom of the
    // column.
    column->addWidget(inspektor, 1);

    // Two pages in a fixed order: index 0 describes a single object, index 1 lists a selection of
    // several. Code that switches pages by index depends on the order in which they are added
    // here.
    FPCFeldInfo = new QStackedWidget(left);
    FPCFeldInfo->setObjectName(QStringLiteral("PCFeldInfo"));
    auto *single = new TZovGroupBox(QStringLiteral("Aktuelles Objekt: "), FPCFeldInfo);
    auto *grid = new QGridLayout(single);
    grid->setContentsMargins(2, 2, 2, 2);
    const QString captions[4] = {QStringLiteral("Art: "), QStringLiteral("auf:"),
                                 QStringLiteral("Position: "), QStringLiteral("Größe: ")};
    // Captions and values are kept in parallel arrays by row: 0 kind, 1 side, 2 position and 3
    // size. The object name carries the same number, as in "TxtFeldInfo2" for the position.
    for (int i = 0; i < 4; ++i) {
        FFeldInfoCaptions[static_cast<size_t>(i)] = new QLabel(captions[i], single);
        FFeldInfoValues[static_cast<size_t>(i)] = new QLabel(single);
        FFeldInfoValues[static_cast<size_t>(i)]->setObjectName(QStringLiteral("TxtFeldInfo%1").arg(i));
        grid->addWidget(FFeldInfoCaptions[static_cast<size_t>(i)], i, 0);
        grid->addWidget(FFeldInfoValues[static_cast<size_t>(i)], i, 1);
    }
    FPCFeldInfo->addWidget(single);
    auto *many = new QWidget(FPCFeldInfo);
    auto *manyColumn = new QVBoxLayout(many);
    manyColumn->setContentsMargins(2, 2, 2, 2);
    FTxtSelCount = new QLabel(many);
    FTxtSelCount->setObjectName(QStringLiteral("TxtSelCount"));
    FLBSelection = new QListWidget(many);
    FLBSelection->setObjectName(QStringLiteral("LBSelection"));
    manyColumn->addWidget(FTxtSelCount);
    manyColumn->addWidget(FLBSelection);
    FPCFeldInfo->addWidget(many);
    // A fixed height keeps the column from jumping when the pages change or the list grows.
    FPCFeldInfo->setFixedHeight(110);
    column->addWidget(FPCFeldInfo);

    // The status line stands below the column, in sight however far the column is scrolled.
    auto *side = new QWidget(centralWidget());
    side->setObjectName(QStringLiteral("PnLinksSeite"));
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
    auto *scroll = new QScrollArea(side);
    scroll->setObjectName(QStringLiteral("SBLinks"));
    scroll->setWidget(left);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 18 pixels beyond the column leave room for the vertical scroll bar. Without it the bar
    // would take its width from the column, whose right edge could not be reached because the
    // horizontal bar is switched off.
    scroll->setFixedWidth(left->width() + 18);
    scroll->setFrameShape(QFrame::NoFrame);
    GuardPanelWheel(scroll);
    sideColumn->addWidget(scroll, 1);
    FStatusPanel = new TStatusPanel(side);
    FStatusPanel->setObjectName(QStringLiteral("PnStatus"));
    sideColumn->addWidget(FStatusPanel);
    // Position 0 puts the column to the left of the card view, which CreateCentre has already
    // added.
    static_cast<QHBoxLayout *>(centralWidget()->layout())->insertWidget(0, side);
}

void TFrmMain::CreatePropertyStrip()
{
    // The strip becomes the last item of the row, to the right of the card view, and is handed to
    // the property panel as the place to dock.
    FPropertyPanel = new TPropertyStrip(centralWidget());
    static_cast<QHBoxLayout *>(centralWidget()->layout())->addWidget(FPropertyPanel);
    TFraEigenschaften::DockTo(FPropertyPanel);
    FFieldPropsPanel = std::make_unique<TCZNFieldPropsPanel>();
    FFieldPropsPanel->CreateGroups(this);
    // The callbacks hold the window through a QPointer, which turns null when the window is
    // destroyed, so a late call from the panel does nothing. Without a current field the command
    // keeps its state.
    FFieldPropsPanel->OnUpdateTextRect = [self = QPointer<TFrmMain>(this)] {
        if (self && AktFeld)
            self->Action(QStringLiteral("AcEditTextRect"))->setEnabled(AktFeld->CanEditTextRect());
    };
    FFieldPropsPanel->OnUpdateTextPath = [self = QPointer<TFrmMain>(this)] {
        if (self && AktFeld)
            self->Action(QStringLiteral("AcEditTextPath"))->setEnabled(AktFeld->CanEditTextPath());
    };
    // A record step or the preview switch in a frame of the panel: the window's record box and
    // every data-bound field follow.
    FFieldPropsPanel->OnSerTextChanged = [self = QPointer<TFrmMain>(this)](QObject *) {
        if (!self)
            return;
        self->UpdateDQControls(false);
        self->SerialStateChanged();
    };
    FFieldPropsPanel->OnLageGroesseChanged = [self = QPointer<TFrmMain>(this)] {
        if (self)
            self->ShowFeldInfos();
    };
    // Passes a plain pointer; the panel stays owned by the window's member, and the registered
    // view is valid for as long as that member holds it.
    SetFieldPropsView(FFieldPropsPanel.get());
}

// Builds the menus for a field and for the empty sheet. PMFeldPopup adapts the field menu before
// it opens and partly goes by position: the four alignments and the separator after them must stay
// the first five items.
void TFrmMain::CreatePopupMenus()
{
    FPMFeld = new QMenu(this);
    FPMFeld->setObjectName(QStringLiteral("PMFeld"));
    const char *const alignments[] = {"Text linksbündig", "Text zentriert", "Text rechtbündig", "Blocksatz"};
    for (int32_t i = 0; i < 4; ++i) {
        QAction *item = FPMFeld->addAction(QString::fromUtf8(alignments[i]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { Guarded([this, i] { TextAusrichtung(i); }); });
    }
    FPMFeld->addSeparator();
    for (const char *name : {"AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight"})
        FPMFeld->addAction(Action(QString::fromUtf8(name)));
    FPMFeld->addSeparator();
    QMenu *anordnen = FPMFeld->addMenu(QStringLiteral("&Anordnen"));
    for (const char *name : {"AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"})
        anordnen->addAction(Action(QString::fromUtf8(name)));
    FPMFeld->addSeparator();
    FPMFeld->addAction(Action(QStringLiteral("AcPosBereichVS")));
    FPMFeld->addAction(Action(QStringLiteral("AcPosBereichRS")));
    FPMFeld->addSeparator();
    FPMEigenschaften = FPMFeld->addMenu(QStringLiteral("&Eigenschaften"));
    QAction *last = FPMEigenschaften->addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    // The value -1 stands for the page used last, so that it cannot be mistaken for a page index,
    // which the other entries carry.
    last->setData(-1);
    FPMEigenschaften->setDefaultAction(last);
    // The first item and every page item the field's dialog adds carry their page index.
    connect(FPMEigenschaften, &QMenu::triggered, this, [this](QAction *Item) {
        const int32_t page = Item->data().toInt();
        Guarded([this, page] { DoEigenschaften(page); });
    });
    // PMFeldPopup recognises this entry by its text, so a new wording has to be entered there as
    // well.
    connect(FPMFeld->addAction(QStringLiteral("&Bild-Eigenschaften")), &QAction::triggered, this,
            [this] { Guarded([this] { BildEigenschaften(); }); });
    FPMFeld->addAction(Action(QStringLiteral("AcFeldTextZuVarText")));

    // With this policy Qt reports the request as a signal instead of opening a menu, which lets
    // the window choose between its two menus.
    FLWPreview->Preview()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FLWPreview->Preview(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &Pos) { Guarded([this, Pos] { LayoutContextMenu(Pos); }); });

    FPMBlatt = new QMenu(this);
    FPMBlatt->setObjectName(QStringLiteral("PMBlatt"));
    FPMBlatt->addAction(Action(QStringLiteral("AcLayoutBlatt")));
    FPMBlatt->addAction(Action(QStringLiteral("AcLayoutBereich")));
    FPMBlatt->addSeparator();
    FPMBlatt->addAction(Action(QStringLiteral("AcEditPasteBild")));
}

void TFrmMain::UpdateHistoryMenu()
{
    // Does nothing until the tool bar exists, so it can be called at any time while the window is
    // being set up.
    if (!FBtnOeffnen)
        return;
    const QStringList &history = History();
    // Shows as many entries as there are files, four at most. With two files the first two entries
    // are named and the last two hidden. The number in front serves as the mnemonic, and
    // EscapeAccel is there to keep an "&" in a file name from becoming another.
    for (int32_t n = 1; n <= 4; ++n) {
        QAction *item = FHistoryItems[static_cast<size_t>(n - 1)];
        const bool shown = history.size() >= n;
        item->setVisible(shown);
        if (shown)
            item->setText(u'&' + QString::number(n) + u' ' + EscapeAccel(history[n - 1]));
    }
    if (history.isEmpty()) {
        // Without a menu the button loses its arrow and merely opens the file dialog.
        FBtnOeffnen->setMenu(nullptr);
        FBtnOeffnen->setPopupMode(QToolButton::DelayedPopup);
    } else {
        FBtnOeffnen->setMenu(FPMHistory);
        FBtnOeffnen->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Opens the file behind a history entry; Tag counts from 1.
void TFrmMain::HistoryItemClicked(int32_t Tag)
{
    const QStringList &history = History();
    // The list can have become shorter since the menu was filled. The entry is then hidden instead
    // of reading past the end.
    if (history.size() < Tag) {
        FHistoryItems[static_cast<size_t>(Tag - 1)]->setVisible(false);
        return;
    }
    // The name is copied because history refers to the live list: if that changes while
    // CheckSaveChanges runs, the chosen file is still the one that opens.
    const QString name = history[Tag - 1];
    // Unsaved changes are dealt with before the new file is loaded; a false result leaves the
    // current layout open.
    if (!FLayoutFile.CheckSaveChanges())
        return;
    FLayoutFile.OpenLayoutFile(name);
}

// Switches the drawing mode; ftKeins returns to selecting and ignores Cursor. The ticks of the
// mode actions are set from Kind, so that one is marked at a time and a click on the active mode
// does not untick it. As setChecked() does not emit triggered, the handlers do not call back into
// this method.
void TFrmMain::SetNeuesFeld(TFeldType Kind, int32_t Cursor)
{
    // Drawing the new field with the mouse belongs to the layout window's input handling.
    FNeuesFeld = Kind;
    // Actions without a "kind", such as the grid and view commands, keep their own ticks.
    for (const auto &[name, action] : FActions)
        if (action->property("kind").isValid())
            action->setChecked(action->property("kind").toInt() == static_cast<int>(Kind));
    Action(QStringLiteral("AcFelderPfeil"))->setChecked(Kind == ftKeins);
    if (Kind == ftKeins)
        FLWPreview->unsetCursor();
    else
        FLWPreview->setCursor(ScreenCursor(Cursor));
}

void TFrmMain::LayoutContextMenu(const QPoint &Pos)
{
    const QPoint global = FLWPreview->Preview()->mapToGlobal(Pos);
    // The field menu belongs to a press that hit a field.
    if (FHitFeld) {
        PMFeldPopup();
        FPMFeld->popup(global);
    } else {
        // A picture pasted from this menu lands where the menu was asked for.
        FPasteAtMouse = true;
        FPMBlatt->popup(global);
        // The menu hides before its chosen action runs, so clearing the flag at once would be too
        // early for the paste. The zero timer waits for the next turn of the event loop. The
        // connection removes itself after one use; otherwise one more would be added each time the
        // menu opens.
        connect(
            FPMBlatt, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { FPasteAtMouse = false; }); },
            Qt::SingleShotConnection);
    }
}

void TFrmMain::PMFeldPopup()
{
    // The field that was hit comes before the current one; the latter serves when no field was
    // hit.
    const TFeldBasis *feld = FHitFeld ? FHitFeld : AktFeld;
    // The entry counts as false when there is no field or its kind has no dialog. Otherwise the
    // dialog fills in its own pages.
    if (const TFieldDialogEntry dialog = feld ? FieldDialogOf(*feld) : TFieldDialogEntry()) {
        dialog.FillPageMenu(FPMEigenschaften);
    } else {
        // Removes the pages of an earlier field and keeps item 0, the page used last. The list is
        // a copy, so deleting actions does not disturb the loop, and a deleted action leaves the
        // menu by itself.
        const QList<QAction *> pages = FPMEigenschaften->actions();
        for (int i = 1; i < pages.size(); ++i)
            delete pages[i];
    }
    // Keeps the ID and not a pointer, which could outlive its field; 0 stands for no field.
    FMenuFeldID = feld ? feld->ID() : 0;
    // The kind is tested before the cast, so a field of another kind does not count as plain text
    // even if its class derives from TFeldText.
    const auto *textFeld = feld && feld->FeldType() == ftText ? dynamic_cast<const TFeldText *>(feld) : nullptr;
    const bool text = textFeld != nullptr;
    const bool bild = feld && feld->FeldType() == ftBild;
    const TTextInfo *info = text ? textFeld->TextInfo() : nullptr;
    // The ticks follow the new model's justification or the old model's horizontal alignment,
    // which the text info reports alike.
    const TBTJustification justification = info ? info->AktJustification() : btjustLeft;
    const TBTJustification ticks[4] = {btjustLeft, btjustCenter, btjustRight, btjustFull};
    const TCZNLayout *layout = GetLayout();
    // Without a layout there is no back. The two side commands are shared actions, so the
    // visibility set below also applies to their entries in the position menu.
    const bool back = layout && layout->HatRueckseite();
    const QList<QAction *> items = FPMFeld->actions();
    // Goes through the whole menu and sets what depends on the field; items that match no case
    // stay as they are. For a picture field, for instance, the alignments and their separator
    // disappear and the picture properties appear.
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = items[i];
        const QString caption = item->text();
        if (i < 4) {
            // The block alignment belongs to the new text model.
            item->setVisible(text && (i < 3 || info->NeueAusricht()));
            item->setChecked(text && justification == ticks[i]);
        } else if (i == 4)
            item->setVisible(text);
        else if (item == Action(QStringLiteral("AcPosBereichVS")) ||
                 item == Action(QStringLiteral("AcPosBereichRS")))
            item->setVisible(back);
        else if (caption == QStringLiteral("&Bild-Eigenschaften"))
            item->setVisible(bild);
        else if (item == Action(QStringLiteral("AcFeldTextZuVarText"))) {
            // Only a text that shows its own text, not a data-source field.
            const bool own = text && textFeld->FeldQuelle() == fqText && !textFeld->Gruppe();
            // The action was created disabled, so showing it is not enough. Setting both also
            // blocks it for a text that does not qualify.
            item->setVisible(own);
            item->setEnabled(own);
        }
    }
}

void TFrmMain::NewGrafikText(int32_t Cursor)
{
    const TGraphicsFontsPool *fonts = GraphicsFontsPool();
    // A missing pool and an empty one are treated alike. In both cases the mode is not entered,
    // and the tick that the click has set on the action must be taken back.
    if (fonts && fonts->Count() > 0) {
        SetNeuesFeld(ftGrafikText, Cursor);
        return;
    }
    // The mode stays as it was.
    Action(QStringLiteral("AcFelderGrafikText"))->setChecked(false);
    // Answer 2 of the dialog leads on to the management of graphic fonts; any other answer ends
    // the attempt.
    if (MainDialog(mdKeineGrafikSchriften).Execute() == 2)
        RunAction(QStringLiteral("AcVerwGraphicFonts"));
}

// Asks for number, distance and direction, makes the copies as one edit command and reports
// afterwards if the helper says so.
void TFrmMain::EditClone()
{
    TDlgKlonen *dialog = TDlgKlonen::Instance();
    // FKomplett is tested first, so the dialog does not even open in that state. A cancelled
    // dialog leaves the layout untouched.
    if (FKomplett || !dialog->Execute())
        return;
    // Read before the command runs, because cloning may change the selection and the message must
    // match what was selected at the start.
    const bool mehrere = EditHelper().SelCount() > 1;
    int32_t kopiert = 0;
    bool weniger = false;
    // The outer call treats all copies as one editing step, the inner one marks the layout as
    // changed if fields were added. Both results come back through references to these locals, so
    // the lambdas must have run by the time EditCommand returns.
    EditCommand([dialog, &kopiert, &weniger] {
        MarkFieldsAdded([dialog, &kopiert, &weniger] {
            weniger = EditHelper().EditClone(dialog->Kopien, static_cast<float>(dialog->Abstand),
                                             dialog->Horizontal, kopiert);
        });
    });
    // The message comes after the command is complete, so the copies made are already in place
    // when it opens. It receives their number: with three copies made, the parameter is 3.
    if (weniger)
        MainDialog(mehrere ? mdKlonenGruppe : mdKlonenFeld).ExecuteParams({kopiert});
}
