// Every window of the program, opened as a user meets it with the default font, shows its
// captions, button texts, labels and numbers whole: no text is wider or taller than the room
// its widget gets. The painted texts (the rulers' and the zoom bar's labels, the empty sheet's
// hint) likewise, and windows without a parent open over the main window. The captions the
// fitting had to set in a smaller font are listed and kept to a bound; the main window's left
// column needs none. A dialog opened again and again looks the same every time.

#include "CZN_Main.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"

#include "BackupCopyFrm.h"
#include "BackupFrm.h"
#include "BilderDlg.h"
#include "BilderGalerieVorschauDlg.h"
#include "CZN_BereichLayoutDlg.h"
#include "CZN_DatenFirmaDlg.h"
#include "CZN_DatenPersonDlg.h"
#include "CZN_DruckExportFrm.h"
#include "CZN_DruckenDlg.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_Infobox.h"
#include "CZN_LayoutBlattDlg.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_VisiBlattLayoutDlg.h"
#include "CZN_Willkommen.h"
#include "CaptionFit.h"
#include "ColorDlg.h"
#include "DatenVerzeichnisDlg.h"
#include "EditState.h"
#include "EditTextPathFrm.h"
#include "EditTextRectFrm.h"
#include "EigenschaftenFra.h"
#include "EmptySheetHint.h"
#include "ExtDlg.h"
#include "ExtDlgInput.h"
#include "FarbenMusterDlg.h"
#include "FeldForm.h"
#include "Frame_BildAusrichtung.h"
#include "FormPlacement.h"
#include "Frame_Fuellung3.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjRahmen.h"
#include "Frame_Rahmen3.h"
#include "FuehrungslinienDlg.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "GitterlinienDlg.h"
#include "GraphicFontCharsDlg.h"
#include "GraphicFontDlg.h"
#include "GraphicsFontsDlg.h"
#include "GraphicsFontsVerwDlg.h"
#include "ImageButtons.h"
#include "InfoLabel.h"
#include "KlonenDlg.h"
#include "LayoutCheck.h"
#include "LayerLoeschenDlg.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MainLayoutFile.h"
#include "MyTabCtrls.h"
#include "NumEdit.h"
#include "PdfFileDialog.h"
#include "ProgUpdateDlg.h"
#include "ProgUpdateEinstDlg.h"
#include "ProgUpdateStartDlg.h"
#include "RahmenMusterDlg.h"
#include "RahmenZeichenDlg.h"
#include "RichEditFontDlg.h"
#include "SchriftenDlg.h"
#include "SelectDirDlg.h"
#include "SonderzeichenDlg.h"
#include "SpeedButtons.h"
#include "Status.h"
#include "TextureDownloadDlg.h"
#include "ZoomTrackBar.h"
#include "ZovPanel.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace ZvCaptionTest {

// The program's start-up with the caption fitting it installs.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("caption-test"));

// One text shown in less room than it needs.
struct TCut
{
    QString Form;
    QString Widget;
    QString Text;
    QSize Need;
    QSize Given;
};

QString Describe(const TCut &Cut)
{
    return QStringLiteral("%1 / %2 \"%3\": needs %4 x %5, gets %6 x %7")
        .arg(Cut.Form, Cut.Widget, Cut.Text)
        .arg(Cut.Need.width())
        .arg(Cut.Need.height())
        .arg(Cut.Given.width())
        .arg(Cut.Given.height());
}

QString WidgetName(const QWidget *W)
{
    QString name = W->objectName();
    for (const QWidget *p = W->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("(in %1)").arg(p->objectName());
    return QString::fromLatin1(W->metaObject()->className()) + u' ' + name;
}

// The part of W's rectangle its ancestors up to Form leave visible; a scroll area's page is
// not cut by the viewport, since scrolling shows the rest.
QSize ShownSize(QWidget *W, QWidget *Form)
{
    QRect shown(W->mapTo(Form, QPoint(0, 0)), W->size());
    for (QWidget *p = W->parentWidget(); p && p != Form; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return shown.isValid() ? shown.size() : QSize(0, 0);
        shown &= QRect(p->mapTo(Form, QPoint(0, 0)), p->size());
    }
    shown &= Form->rect();
    return shown.isValid() ? shown.size() : QSize(0, 0);
}

QSize TextSize(const QWidget *W, const QString &Text)
{
    return W->fontMetrics().size(Qt::TextShowMnemonic, Text);
}

int FrameWidth(const QWidget *W)
{
    return W->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, W);
}

// What Text needs in W, or an empty size when W shows no text of its own to measure.
struct TNeed
{
    QString Text;
    QSize Need;
    QSize Given;
};

bool LabelNeed(QLabel *L, TNeed &N)
{
    if (L->text().isEmpty() || !L->pixmap().isNull())
        return false;
    N.Text = L->text();
    N.Given = L->size();
    if (L->wordWrap()) {
        N.Need = QSize(0, L->heightForWidth(L->width()));
        return true;
    }
    N.Need = L->sizeHint();
    // Boxes that show a path shortened with "..." show what fits on purpose.
    if (qobject_cast<TInfoLabel *>(L))
        N.Need.setWidth(0);
    return true;
}

bool ButtonNeed(QAbstractButton *B, TNeed &N)
{
    if (B->text().isEmpty())
        return false;
    N.Text = B->text();
    N.Given = B->size();
    // Buttons that wrap their caption need its lines' height in their width.
    if (B->hasHeightForWidth()) {
        N.Need = QSize(0, B->heightForWidth(B->width()));
        return true;
    }
    if (qobject_cast<QCheckBox *>(B) || qobject_cast<QRadioButton *>(B)) {
        // The style's hint adds room around the mark; the caption needs its line.
        const QStyle::PixelMetric mark =
            qobject_cast<QCheckBox *>(B) ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight;
        N.Need = QSize(B->sizeHint().width(),
                       std::max(TextSize(B, B->text()).height(), B->style()->pixelMetric(mark, nullptr, B)));
        return true;
    }
    QSize text = TextSize(B, B->text());
    const int fw = FrameWidth(B);
    if (auto *push = qobject_cast<QPushButton *>(B)) {
        int inset = fw;
        if (push->autoDefault() || push->isDefault())
            inset += B->style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, B);
        if (!B->icon().isNull())
            text.rwidth() += B->iconSize().width() + 4;
        // The stock buttons draw their picture beside the caption.
        if (auto *img = qobject_cast<TImgButton *>(B); img && img->GetImageWidth() > 0)
            text.rwidth() += img->GetImageWidth() + std::max(0, img->Spacing());
        if (push->menu())
            text.rwidth() += B->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, B);
        N.Need = text + QSize(2 * inset, 2 * inset);
        return true;
    }
    if (auto *tool = qobject_cast<QToolButton *>(B)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return false;
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            text.rwidth() += tool->iconSize().width() + 4;
        if (tool->popupMode() == QToolButton::MenuButtonPopup)
            text.rwidth() += B->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, B);
        N.Need = text + QSize(2 * fw, 2 * fw);
        return true;
    }
    return false;
}

// The program's group box draws its caption itself, 8 pixels in; some of the frame's top line
// stays beside it on the right as on the left.
constexpr int GroupLineBesideCaption = 8;

bool GroupBoxNeed(QGroupBox *G, TNeed &N)
{
    if (G->title().isEmpty())
        return false;
    if (auto *own = qobject_cast<TZovGroupBox *>(G)) {
        const QRect caption = own->CaptionRect();
        N.Text = G->title();
        N.Need = QSize(caption.right() + 1 + GroupLineBesideCaption, caption.bottom() + 1);
        N.Given = G->size();
        return true;
    }
    QStyleOptionGroupBox opt;
    opt.initFrom(G);
    opt.text = G->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(G->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (G->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (G->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = G->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, G);
    N.Text = G->title();
    N.Need = QSize(label.right() + 1, std::max(label.bottom() + 1, TextSize(G, G->title()).height()));
    N.Given = G->size();
    if (label.top() < 0)
        N.Given.rheight() += label.top();
    return true;
}

bool LineEditNeed(QLineEdit *E, TNeed &N)
{
    const QMargins margins = E->textMargins();
    const int frame = E->hasFrame() ? 2 * FrameWidth(E) : 0;
    N.Text = E->text().isEmpty() ? QStringLiteral("(Zahl)") : E->text();
    N.Need = QSize(0, E->fontMetrics().height() + frame + margins.top() + margins.bottom());
    // Numbers scroll out of sight where they do not fit; other texts may be longer than the box.
    const bool numeric = qobject_cast<TNumInputEdit *>(E) || qobject_cast<QAbstractSpinBox *>(E->parentWidget());
    if (numeric && !E->text().isEmpty())
        N.Need.setWidth(E->fontMetrics().horizontalAdvance(E->text()) + 4 + frame + margins.left() +
                        margins.right());
    N.Given = E->size();
    return true;
}

bool ComboNeed(QComboBox *C, TNeed &N)
{
    if (C->isEditable())
        return false;
    QStyleOptionComboBox opt;
    opt.initFrom(C);
    opt.editable = false;
    opt.frame = C->hasFrame();
    opt.currentText = C->currentText();
    const QRect field = C->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, C);
    N.Text = C->currentText().isEmpty() ? QStringLiteral("(Auswahl)") : C->currentText();
    N.Need = QSize(0, C->fontMetrics().height());
    N.Given = QSize(C->width(), field.height());
    return true;
}

// The text a widget shows as its caption, for the reports.
QString CaptionText(QWidget *W)
{
    if (auto *label = qobject_cast<QLabel *>(W))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(W))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(W))
        return group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(W))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(W))
        return combo->currentText();
    return {};
}

// Where the tabs of Tabs end: at its scroll arrows when it shows them, else at its right edge.
int TabRoomEnd(QTabBar *Tabs)
{
    int end = Tabs->width();
    for (const QToolButton *arrow : Tabs->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (arrow->isVisibleTo(Tabs))
            end = std::min(end, arrow->x());
    return end;
}

// Whether the part of Tab that lies before the scroll arrows shows anything of a tab: a tab
// the arrows would cut may be left out, so that only whole captions are shown.
bool PartShown(QTabBar *Tabs, const QRect &Tab, int End)
{
    const QImage img = Tabs->grab().toImage();
    // Two columns at each side are left to the neighbours' edges.
    const int left = std::max(Tab.left(), 0) + 2;
    const int right = std::min(Tab.right(), End - 1) - 2;
    for (int y = std::max(Tab.top(), 0); y <= std::min(Tab.bottom(), img.height() - 1); ++y)
        for (int x = left; x <= right; ++x)
            if (img.pixel(x, y) != img.pixel(left, y))
                return true;
    return false;
}

// Every cut text of Form's visible widgets, tab captions included.
std::vector<TCut> CutsNow(QWidget *Form, const QString &Name)
{
    std::vector<TCut> cuts;
    const auto add = [&](QWidget *W, const TNeed &N) {
        QSize given = N.Given.boundedTo(ShownSize(W, Form) + (N.Given - W->size()));
        // A pixel of the advance beyond the box is the glyph's own space.
        if (N.Need.width() > given.width() + 1 || N.Need.height() > given.height() + 1)
            cuts.push_back({Name, WidgetName(W), N.Text, N.Need, given});
    };
    for (QWidget *w : Form->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(Form) || w->window() != Form->window())
            continue;
        TNeed need;
        bool measured = false;
        if (auto *label = qobject_cast<QLabel *>(w))
            measured = LabelNeed(label, need);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            measured = ButtonNeed(button, need);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            measured = GroupBoxNeed(group, need);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            measured = LineEditNeed(edit, need);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            measured = ComboNeed(combo, need);
        if (auto *speed = dynamic_cast<TCustomSpeedBtn *>(w); speed && !speed->Caption().isEmpty()) {
            need = {speed->Caption(), TextSize(w, speed->Caption()), w->size()};
            need.Need.rwidth() += 4;
            measured = true;
        }
        if (measured)
            add(w, need);
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            // The program's tab bars draw the caption 2 pixels in from the tab's sides.
            const int hspace = qobject_cast<TZovTabBar *>(tabs)
                                   ? 4
                                   : tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                QSize text = TextSize(tabs, tabs->tabText(i));
                if (!tabs->tabIcon(i).isNull())
                    text.rwidth() += tabs->iconSize().width() + 4;
                const QRect r = tabs->tabRect(i);
                // A tab out of sight is reached by the arrows; one they cover in part is cut.
                const int end = TabRoomEnd(tabs);
                if (r.right() < 0 || r.left() >= end)
                    continue;
                if ((r.left() < 0 || r.right() >= end) && PartShown(tabs, r, end)) {
                    cuts.push_back({Name, WidgetName(tabs) + QStringLiteral(" tab %1").arg(i), tabs->tabText(i),
                                    r.size(), QSize(std::min(r.right() + 1, end) - std::max(r.left(), 0), r.height())});
                    continue;
                }
                const int pad = qobject_cast<TZovTabBar *>(tabs) ? hspace : hspace / 2;
                // The program's tabs shorten a caption wider than where they draw it.
                auto *own = qobject_cast<TZovTabBar *>(tabs);
                const bool shortened =
                    own && tabs->fontMetrics().elidedText(tabs->tabText(i), Qt::ElideRight,
                                                          own->TabTextRect(i).width()) != tabs->tabText(i);
                if (shortened || text.width() + pad > r.width() + 1 || text.height() > r.height() + 1)
                    cuts.push_back({Name, WidgetName(tabs) + QStringLiteral(" tab %1").arg(i), tabs->tabText(i),
                                    QSize(text.width() + pad, text.height()), r.size()});
            }
        }
    }
    return cuts;
}

// The cuts of Form with each page of its tab controls shown in turn; each cut once.
std::vector<TCut> CutsOf(QWidget *Form, const QString &Name)
{
    std::vector<TCut> cuts = CutsNow(Form, Name);
    for (QTabWidget *tabs : Form->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(Form))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (TCut &cut : CutsNow(Form, Name))
                cuts.push_back(std::move(cut));
        }
        tabs->setCurrentIndex(current);
    }
    std::set<QString> seen;
    std::vector<TCut> unique;
    for (TCut &cut : cuts)
        if (seen.insert(cut.Widget + u'\n' + cut.Text).second)
            unique.push_back(std::move(cut));
    return unique;
}

void Report(const std::vector<TCut> &Cuts)
{
    for (const TCut &cut : Cuts)
        ADD_FAILURE() << Describe(cut).toStdString();
    std::cout << "cut captions: " << Cuts.size() << std::endl;
}

// The visible widgets of Form whose caption the fitting had to set in a smaller font; each once.
QStringList ShrunkNow(QWidget *Form)
{
    QStringList shrunk;
    for (QWidget *w : Form->findChildren<QWidget *>())
        if (w->isVisibleTo(Form) && w->window() == Form->window() && CaptionShrunk(w))
            shrunk << WidgetName(w) + QStringLiteral(" \"") + CaptionText(w) + u'"';
    return shrunk;
}

// ShrunkNow of Form with every page below it shown in turn (page controls and stacks, as the
// layout check walks them); each switch is left on the page it showed.
QStringList ShrunkOnEveryPage(QWidget *Form, QWidget *Area)
{
    QStringList shrunk;
    layoutcheck::ForEachPage(Area, true, [&](QWidget *) { shrunk << ShrunkNow(Form); });
    shrunk.removeDuplicates();
    return shrunk;
}

// How many captions are set smaller at most, so that none more comes unnoticed: each one left
// has no room for its caption in any installed face without moving its neighbours.
// The property panel: the text direction group's "Text wird der Form angepasst", whose column
// the alignment pages beside it leave no wider.
constexpr qsizetype MostShrunkInPanel = 1;
// The field dialogs: the variable text's data button "Personen-Daten", a fixed width for a
// caption padded with blanks.
constexpr qsizetype MostShrunkInFieldDialogs = 1;
// The other windows: the special characters' four font class boxes in two columns beside the
// font list, the texture box's add button, the guide lines' buttons in a row as wide as their
// list, and twelve labels and boxes of the fill dialog's pattern pages, each page looked at:
// "Umrahmung:", "gleichem Abstand:", "Abweichung:", "Musterart:", "Musterung:", the two tartan
// bands' "Überlappung*:", "Abstand vom Rand:", "Invertieren", "Jede 2. Reihe und Spalte
// versetzt", "Abrundung:" and "abgerundete".
constexpr qsizetype MostShrunkInOtherWindows = 19;

// Lists the captions Where set smaller and answers how many.
qsizetype ReportShrunk(const QString &Where, QStringList Shrunk)
{
    Shrunk.removeDuplicates();
    for (const QString &w : Shrunk)
        std::cout << "shrunk: " << Where.toStdString() << " / " << w.toStdString() << std::endl;
    std::cout << "captions shrunk in " << Where.toStdString() << ": " << Shrunk.size() << std::endl;
    return Shrunk.size();
}

// Checks every modal window that opens while Open runs, then closes it.
class ModalChecker
{
public:
    ModalChecker()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Check(); });
        FTimer.start(20);
        // A window that opens while one is checked (a page that asks as it shows) is cancelled.
        QObject::connect(&FNestedTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (FBusy && modal && modal->isVisible() && modal != FChecked) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        FNestedTimer.start(20);
    }
    std::vector<TCut> Cuts;
    QStringList Seen;
    QStringList Shrunk;
    // Whether the smaller captions are looked for on every page of a window, not just the first.
    bool EveryPage = false;

private:
    void Check()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || FBusy)
            return;
        FBusy = true;
        FChecked = modal;
        const QString name = QString::fromLatin1(modal->metaObject()->className()) + u' ' + modal->windowTitle();
        Seen << name;
        for (TCut &cut : CutsOf(modal, name))
            Cuts.push_back(std::move(cut));
        for (const QString &w : EveryPage ? ShrunkOnEveryPage(modal, modal) : ShrunkNow(modal))
            Shrunk << name + QStringLiteral(" / ") + w;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        FBusy = false;
    }

    QTimer FTimer;
    QTimer FNestedTimer;
    QWidget *FChecked = nullptr;
    bool FBusy = false;
};

// The width of the edit field a closed, non-editable combo shows its current text in.
int ComboTextRoom(QComboBox *C)
{
    QStyleOptionComboBox opt;
    opt.initFrom(C);
    opt.editable = false;
    opt.frame = C->hasFrame();
    return C->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, C).width();
}

// Every anchor choice of the position frames below Root that the closed list or its drop-down
// would show cut.
QStringList AnchorCuts(QWidget *Root)
{
    QStringList cuts;
    for (TFraLageGroesse *frame : Root->findChildren<TFraLageGroesse *>()) {
        for (QComboBox *combo : {static_cast<QComboBox *>(frame->CBRelHPos), static_cast<QComboBox *>(frame->CBRelVPos)}) {
            const int room = ComboTextRoom(combo);
            for (int i = 0; i < combo->count(); ++i) {
                const int need = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
                if (need > room)
                    cuts << QStringLiteral("%1: %2 of %3").arg(combo->itemText(i)).arg(room).arg(need);
            }
            if (combo->isVisible()) {
                combo->showPopup();
                QAbstractItemView *list = combo->view();
                if (list->viewport()->width() < list->sizeHintForColumn(0))
                    cuts << QStringLiteral("Liste: %1 of %2").arg(list->viewport()->width()).arg(list->sizeHintForColumn(0));
                combo->hidePopup();
            }
        }
    }
    return cuts;
}

// What of Qt's file dialog is cut: places, column headers, columns out of sight, the type list.
QStringList FileDialogCuts(QFileDialog &Dialog)
{
    auto *places = Dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *files = Dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *types = Dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!places || !files || !types)
        return {QStringLiteral("kein Qt-Dateidialog")};
    QStringList cuts;
    for (int r = 0; r < places->model()->rowCount(); ++r) {
        const QModelIndex index = places->model()->index(r, 0);
        if (places->sizeHintForIndex(index).width() > places->viewport()->width())
            cuts << QStringLiteral("Ort ") + index.data().toString();
    }
    const QHeaderView *header = files->header();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString name = files->model()->headerData(c, Qt::Horizontal).toString();
        if (header->sectionSize(c) < header->sectionSizeHint(c))
            cuts << QStringLiteral("Spaltenkopf ") + name;
        // A folder's type, a size, a date; a long name may be cut.
        if (c > 0 && header->sectionSize(c) < static_cast<const QAbstractItemView *>(files)->sizeHintForColumn(c))
            cuts << QStringLiteral("Einträge der Spalte ") + name;
        if (header->sectionViewportPosition(c) + header->sectionSize(c) > files->viewport()->width())
            cuts << QStringLiteral("Spalte außer Sicht ") + name;
    }
    if (types->fontMetrics().horizontalAdvance(types->currentText()) > ComboTextRoom(types))
        cuts << QStringLiteral("Dateityp ") + types->currentText();
    return cuts;
}

class CaptionFit : public NewcomerWindowTest
{
protected:

    std::vector<TCut> Form(const QString &Name, QWidget *W)
    {
        W->show();
        QTest::qWait(30);
        std::vector<TCut> cuts = CutsOf(W, Name);
        for (const QString &w : ShrunkNow(W))
            Shrunk << Name + QStringLiteral(" / ") + w;
        W->hide();
        return cuts;
    }

    template <class T> T *AddField(TFeldType Kind) { return static_cast<T *>(AddShownField(*Window, Kind)); }

    // A form of Kind, the window's current field: its form page shows that kind's settings.
    void AddForm(TFormType Kind)
    {
        auto *form = AddField<TFeldForm>(ftForm);
        form->SetFormType(Kind);
        Window->ChangeFeld(form, true, true, false);
    }

    QStringList Shrunk;
};

TEST_F(CaptionFit, TheMainWindowAndItsPropertyPanelShowEveryCaptionWhole)
{
    std::vector<TCut> cuts = CutsOf(Window.get(), QStringLiteral("Hauptfenster"));
    // The left column and the property panel give every caption room in the window's font.
    auto *left = Window->findChild<QWidget *>(QStringLiteral("PnLinks"));
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(ShrunkNow(left).isEmpty()) << ShrunkNow(left).join(u'\n').toStdString();
    QStringList shrunk = ShrunkNow(Window.get());
    QStringList panel;
    FraEigenschaften()->Expand();
    const TFeldType kinds[] = {ftText,  ftVarText, ftGrafikText, ftDynRahmen, ftBild,     ftGrafik,
                               ftFlaeche, ftForm,  ftShape,      ftLinie,     ft2DBarcode};
    for (TFeldType kind : kinds) {
        AddField<TFeldBasis>(kind);
        QTest::qWait(30);
        for (TFraEigenschaft *section : FraEigenschaften()->findChildren<TFraEigenschaft *>())
            section->FrameOpen();
        QTest::qWait(30);
        for (TCut &cut : CutsOf(Window.get(), QStringLiteral("Eigenschaften %1").arg(int(kind))))
            cuts.push_back(std::move(cut));
        shrunk << ShrunkNow(Window.get());
        panel << ShrunkNow(FraEigenschaften());
    }
    // The forms whose page has a group of corners.
    for (TFormType form : {ftRoundRect, ftAchteck}) {
        AddForm(form);
        QTest::qWait(30);
        for (TFraEigenschaft *section : FraEigenschaften()->findChildren<TFraEigenschaft *>())
            section->FrameOpen();
        QTest::qWait(30);
        for (TCut &cut : CutsOf(Window.get(), QStringLiteral("Eigenschaften Form %1").arg(int(form))))
            cuts.push_back(std::move(cut));
        shrunk << ShrunkNow(Window.get());
        panel << ShrunkNow(FraEigenschaften());
    }
    panel.removeDuplicates();
    std::cout << "captions shrunk in the property panel: " << panel.size() << std::endl;
    EXPECT_LE(panel.size(), MostShrunkInPanel) << panel.join(u'\n').toStdString();
    EXPECT_TRUE(ShrunkNow(left).isEmpty()) << ShrunkNow(left).join(u'\n').toStdString();
    EXPECT_LE(ReportShrunk(QStringLiteral("Hauptfenster"), shrunk), MostShrunkInPanel);
    std::set<QString> seen;
    std::vector<TCut> unique;
    for (TCut &cut : cuts)
        if (seen.insert(cut.Widget + u'\n' + cut.Text).second)
            unique.push_back(std::move(cut));
    Report(unique);
}

TEST_F(CaptionFit, EveryFieldDialogShowsEveryCaptionWhole)
{
    const TFeldType kinds[] = {ftText,  ftVarText, ftGrafikText, ftDynRahmen, ftBild,     ftGrafik,
                               ftFlaeche, ftForm,  ftShape,      ftLinie,     ft2DBarcode};
    ModalChecker checker;
    for (TFeldType kind : kinds) {
        AddField<TFeldBasis>(kind);
        Window->Action(QStringLiteral("AcFelderEigenschaft"))->trigger();
        QTest::qWait(30);
    }
    for (TFormType form : {ftRoundRect, ftAchteck}) {
        AddForm(form);
        Window->Action(QStringLiteral("AcFelderEigenschaft"))->trigger();
        QTest::qWait(30);
    }
    EXPECT_GE(checker.Seen.size(), 10) << checker.Seen.join(u'\n').toStdString();
    Report(checker.Cuts);
    EXPECT_LE(ReportShrunk(QStringLiteral("Objekt-Dialoge"), checker.Shrunk), MostShrunkInFieldDialogs);
}

TEST_F(CaptionFit, TheSheetAndPrintDialogsShowEveryCaptionWhole)
{
    ModalChecker checker;
    bool anders = false;
    TDlgLayoutBlatt::Execute(GetLayout(), false, anders, Window.get());
    TVisiBlatt sheet;
    TDlgVisiBlattLayout::Execute(&sheet, Window.get());
    TDlgDrucken::Execute(Window.get());
    ExecuteMessage(Window.get(), QStringLiteral("Hinweis"), mtWarning, {mbYes, mbNo, mbCancel},
                   {QStringLiteral("Aktuell ist kein Standarddrucker ausgewählt")});
    QString value = QStringLiteral("Visitenkarte");
    ExtInputQuery(QStringLiteral("Neue Ebene"), QStringLiteral("Name der neuen Ebene:"), value);
    EXPECT_GE(checker.Seen.size(), 5) << checker.Seen.join(u'\n').toStdString();
    Report(checker.Cuts);
    EXPECT_EQ(ReportShrunk(QStringLiteral("Blatt- und Druckdialoge"), checker.Shrunk), 0);
}

TEST_F(CaptionFit, EveryOtherWindowShowsEveryCaptionWhole)
{
    QWidget *main = Window.get();
    const auto forms = OtherForms(main);
    std::vector<TCut> cuts;
    ModalChecker checker;
    checker.EveryPage = true;
    for (const auto &[name, make] : forms) {
        std::unique_ptr<QWidget> form = make();
        for (TCut &cut : Form(QString::fromLatin1(name), form.get()))
            cuts.push_back(std::move(cut));
    }
    // The windows that exist only while they are shown.
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TDlgFuellung::Execute(fill, nullptr);
    TColor colour = 0;
    TDlgColors::Execute(colour, false);
    TFrmDruckExport::Instance(main).Execute();
    TFrmDruckExport::Release();
    Window->Action(QStringLiteral("AcGitterBearbeiten"))->trigger();
    Window->Action(QStringLiteral("AcFLinienBearbeiten"))->trigger();
    EXPECT_GE(checker.Seen.size(), 5) << checker.Seen.join(u'\n').toStdString();
    for (TCut &cut : checker.Cuts)
        cuts.push_back(std::move(cut));
    Report(cuts);
    EXPECT_LE(ReportShrunk(QStringLiteral("andere Fenster"), Shrunk + checker.Shrunk), MostShrunkInOtherWindows);
}

// The backup window's buttons leave some room beside their captions on each of its pages,
// the long ones ("Andere Sicherungsdatei auswählen", "Einlesen der gesicherten Daten") too.
TEST_F(CaptionFit, TheBackupWindowsButtonsLeaveRoomBesideTheirCaptions)
{
    TDlgDatensicherung backup(Window.get());
    QStringList tight;
    for (int page = 0; page < 3; ++page) {
        backup.SetPage(page);
        backup.show();
        QTest::qWait(30);
        for (QPushButton *button : backup.findChildren<QPushButton *>()) {
            if (!button->isVisibleTo(&backup))
                continue;
            const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            if ((button->width() - text) / 2 < 8)
                tight << QStringLiteral("\"%1\": %2 in %3").arg(button->text()).arg(text).arg(button->width());
        }
    }
    backup.hide();
    EXPECT_TRUE(tight.isEmpty()) << tight.join(u'\n').toStdString();
}

// The picture dialog's alignment page shows its note in the two lines it is written in: the
// page has the room.
TEST_F(CaptionFit, ThePictureDialogsAlignmentNoteStandsInItsTwoLines)
{
    AddField<TFeldBasis>(ftBild);
    int looked = 0;
    ModalWatcher watcher([&](QWidget *Modal) {
        auto *frame = Modal->findChild<TFraBildAusrichtung *>();
        auto *tabs = Modal->findChild<QTabWidget *>();
        if (!frame || !tabs)
            return;
        ++looked;
        tabs->setCurrentWidget(frame->parentWidget());
        QTest::qWait(30);
        const QLabel *note = frame->LbHinweis;
        const int lines = 2 * note->fontMetrics().lineSpacing() + 2;
        EXPECT_LE(note->heightForWidth(note->width()), lines) << note->width() << " pixels wide";
        EXPECT_TRUE(frame->parentWidget()->rect().contains(frame->geometry()));
        EXPECT_TRUE(frame->rect().contains(note->geometry()));
    });
    Window->Action(QStringLiteral("AcFelderEigenschaft"))->trigger();
    EXPECT_EQ(looked, 1);
}

// The captions of Form (labels, buttons, boxes, panels, tabs) whose font is not Family of
// Pixels pixels as the window system resolves it, Skip left out; each with the font it got.
QStringList CaptionsNotIn(QWidget *Form, const QString &Family, int Pixels, const QWidget *Skip)
{
    QStringList wrong;
    const auto check = [&](QWidget *W, const QString &Text) {
        const QFontInfo got(W->font());
        if (!Text.isEmpty() && (got.family() != Family || got.pixelSize() != Pixels))
            wrong << QStringLiteral("\"%1\": %2 %3 px").arg(Text, got.family()).arg(got.pixelSize());
    };
    for (QWidget *w : Form->findChildren<QWidget *>()) {
        if (w == Skip || w->window() != Form->window())
            continue;
        check(w, CaptionText(w));
        if (auto *panel = dynamic_cast<TCustomZovPanel *>(w))
            check(w, panel->Caption());
        if (auto *speed = dynamic_cast<TCustomSpeedBtn *>(w))
            check(w, speed->Caption());
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                check(w, tabs->tabText(i));
    }
    return wrong;
}

// The labels of Form whose text, from where the label draws it, another visible widget of
// its parent overlaps; each with that widget. A surface beneath the label that holds it whole
// is its background.
QStringList CoveredLabels(QWidget *Form)
{
    QStringList covered;
    for (QLabel *label : Form->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(Form) || label->text().isEmpty() || label->wordWrap() ||
            !label->pixmap().isNull())
            continue;
        const QRect room = label->contentsRect();
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        QRect text(label->pos() + room.topLeft(), QSize(std::min(advance, room.width()), room.height()));
        if (label->alignment() & Qt::AlignRight)
            text.moveRight(label->x() + room.right());
        const QObjectList &siblings = label->parentWidget()->children();
        const qsizetype own = siblings.indexOf(label);
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            auto *other = qobject_cast<QWidget *>(siblings[i]);
            if (!other || other == label || other->isWindow() || !other->isVisibleTo(Form) ||
                !other->geometry().intersects(text))
                continue;
            if (i < own && other->geometry().contains(label->geometry()))
                continue;
            covered << QStringLiteral("\"%1\" with %2").arg(label->text(), WidgetName(other));
        }
    }
    return covered;
}

// The frame-pattern, frame-symbol and colour-pattern dialogs, opened as the frame editor opens
// them, and the outline and fill frames, in a host of the program's font as in the field
// dialogs, write every caption in Tahoma of 13 pixels (Liberation Sans, of Tahoma's widths,
// where Tahoma is missing). With that font no caption is set smaller, cut or covered.
TEST_F(CaptionFit, TheFrameEditorsWriteTheirCaptionsInTahomaOf13Pixels)
{
    const QString family = QFontDatabase::hasFamily(QStringLiteral("Tahoma"))
                               ? QStringLiteral("Tahoma")
                               : QStringLiteral("Liberation Sans");
    int looked = 0;
    const auto look = [&](QWidget *Form) {
        ++looked;
        QTest::qWait(30);
        // The symbol dialog shows its sample in the chosen symbol font.
        auto *symbols = qobject_cast<TDlgRahmenZeichen *>(Form);
        const QStringList wrong = CaptionsNotIn(Form, family, 13, symbols ? symbols->PnFontPreview : nullptr);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
        Report(CutsOf(Form, QString::fromLatin1(Form->metaObject()->className())));
        const QStringList covered = CoveredLabels(Form);
        EXPECT_TRUE(covered.isEmpty()) << covered.join(u'\n').toStdString();
        EXPECT_TRUE(ShrunkNow(Form).isEmpty()) << ShrunkNow(Form).join(u'\n').toStdString();
    };
    const auto hosted = [&look](auto Make) {
        return [&look, Make] {
            QWidget host;
            QWidget *frame = Make(&host);
            host.resize(frame->size());
            host.show();
            look(&host);
        };
    };
    const std::pair<const char *, std::function<void()>> forms[] = {
        {"TDlgRahmenMuster",
         [] {
             TRMusterInfo pattern = NewMusterInfo();
             TDlgRahmenMuster::Execute(pattern);
         }},
        {"TDlgRahmenZeichen",
         [] {
             TRSFontChar symbol{QStringLiteral("Wingdings"), 20, 0, QChar(0x21)};
             TDlgRahmenZeichen::Execute(&symbol);
         }},
        {"TDlgFarbenMuster",
         [] {
             TColors colours{0x0000FF, 0x00FFFF, 0x00FF00};
             int32_t distance = 100;
             bool oscillating = true;
             TDlgFarbenMuster::Execute(colours, distance, oscillating);
         }},
        {"TFraRahmen3", hosted([](QWidget *Host) { return new TFraRahmen3(Host); })},
        {"TFraFuellung3", hosted([](QWidget *Host) { return new TFraFuellung3(Host); })},
    };
    ModalWatcher watcher(look);
    for (const auto &[name, open] : forms) {
        SCOPED_TRACE(name);
        const int before = looked;
        open();
        EXPECT_EQ(looked, before + 1);
    }
}

TEST_F(CaptionFit, TheAnchorListsShowEveryChoiceWhole)
{
    FraEigenschaften()->Expand();
    for (TFeldType kind : {ftFlaeche, ftGrafik}) {
        AddField<TFeldBasis>(kind);
        QTest::qWait(30);
        for (TFraEigenschaft *section : FraEigenschaften()->findChildren<TFraEigenschaft *>())
            section->FrameOpen();
        QTest::qWait(30);
        const QStringList cuts = AnchorCuts(FraEigenschaften());
        EXPECT_TRUE(cuts.isEmpty()) << "Eigenschaften: " << cuts.join(u'\n').toStdString();
        EXPECT_FALSE(FraEigenschaften()->findChildren<TFraLageGroesse *>().isEmpty());
    }
    // The field dialogs hold a frame of their own.
    QStringList dialogCuts;
    int frames = 0;
    ModalWatcher watcher([&](QWidget *Modal) {
        frames += int(Modal->findChildren<TFraLageGroesse *>().size());
        dialogCuts << AnchorCuts(Modal);
    });
    for (int round = 0; round < 2; ++round) {
        Window->Action(QStringLiteral("AcFelderEigenschaft"))->trigger();
        QTest::qWait(30);
    }
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(dialogCuts.isEmpty()) << dialogCuts.join(u'\n').toStdString();
}

TEST_F(CaptionFit, QtsFileDialogsShowTheirPlacesColumnsAndFileTypesWhole)
{
    // A folder and a layout among the entries: the type column shows "Verzeichnis".
    QTemporaryDir entries;
    const QString folder = entries.path();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Unterordner")));
    QFile layout(QDir(folder).filePath(QStringLiteral("karte.bzr")));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.close();
    QStringList cuts;
    QStringList titles;
    ModalWatcher watcher([&](QWidget *Modal) {
        auto *dialog = qobject_cast<QFileDialog *>(Modal);
        if (!dialog)
            return;
        titles << dialog->windowTitle();
        // Qt reads the folder's entries after the dialog shows.
        auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (files && dialog->directory() == QDir(folder))
            (void)QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) >= 2; }, 5000);
        QTest::qWait(50);
        for (const QString &cut : FileDialogCuts(*dialog))
            cuts << dialog->windowTitle() + QStringLiteral(": ") + cut;
        // Never past the screen.
        if (!QGuiApplication::primaryScreen()->availableGeometry().contains(dialog->frameGeometry()))
            cuts << dialog->windowTitle() + QStringLiteral(": außerhalb des Bildschirms");
    });
    TLayoutFileDialog open;
    open.Title = QStringLiteral("Datei / Layout öffnen ...");
    open.Filters = {QStringLiteral("Layout-Dateien (*.bzr)"), QStringLiteral("Backup-Dateien (*.bzbak)")};
    open.DefaultSuffix = QStringLiteral("bzr");
    open.Folder = folder;
    TLayoutFileDialog save = open;
    save.Save = true;
    save.Title = QStringLiteral("Speichern unter ...");
    save.Filters = {QStringLiteral("Layout-Dateien (*.bzr)")};
    for (int round = 0; round < 2; ++round) {
        LayoutFileDialog(Window.get(), open);
        LayoutFileDialog(Window.get(), save);
        AskPdfFileName(Window.get(), QStringLiteral("Visitenkarten"));
    }
    EXPECT_EQ(titles.size(), 6) << titles.join(u'\n').toStdString();
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
}

TEST_F(CaptionFit, EveryWindowTheProgramPlacesOpensInsideTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    Window->setGeometry(available);
    QTest::qWait(20);
    QStringList outside;
    const auto check = [&](QWidget *W, const QString &Name) {
        if (!available.contains(W->frameGeometry()))
            outside << QStringLiteral("%1 at %2, %3, %4 x %5")
                           .arg(Name)
                           .arg(W->frameGeometry().x())
                           .arg(W->frameGeometry().y())
                           .arg(W->frameGeometry().width())
                           .arg(W->frameGeometry().height());
    };
    // Windows that ask something as they open are answered.
    ModalWatcher watcher([&](QWidget *Modal) { check(Modal, Modal->windowTitle()); });
    for (const auto &[name, make] : OtherForms(Window.get())) {
        std::unique_ptr<QWidget> form = make();
        for (int round = 0; round < 2; ++round) {
            form->show();
            QTest::qWait(10);
            check(form.get(), QString::fromLatin1(name));
            form->hide();
        }
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
}

TEST(EmptySheetHintFit, TheHintIsWholeInEverySheetItIsShownIn)
{
    const QFont base = QApplication::font();
    const QString text = EmptySheetHintText();
    // From a sheet wider than the line down to a small window's corner of a sheet: always one
    // line, smaller where 24 points are too wide; whole wherever a legible size fits.
    for (const QSize size : {QSize(2400, 900), QSize(900, 600), QSize(520, 700), QSize(300, 180), QSize(160, 120)}) {
        const QRect area(QPoint(30, 40), size);
        const TEmptySheetHint hint = FitEmptySheetHint(base, area);
        const QRect needed = QFontMetrics(hint.Font).boundingRect(area, hint.Flags, text);
        EXPECT_TRUE(hint.Flags & Qt::TextSingleLine) << size.width() << " x " << size.height();
        EXPECT_LT(needed.height(), 2 * QFontMetrics(hint.Font).height()) << size.width();
        EXPECT_NEAR(needed.center().x(), area.center().x(), 1) << size.width();
        if (size.width() >= 520)
            EXPECT_TRUE(area.contains(needed)) << size.width() << " x " << size.height() << ": needs "
                                               << needed.width() << " x " << needed.height();
        EXPECT_TRUE(hint.Font.bold() && hint.Font.italic());
    }
    // Where the line fits, it stays one line of 24 points.
    const TEmptySheetHint wide = FitEmptySheetHint(base, QRect(0, 0, 2400, 900));
    EXPECT_EQ(wide.Font.pointSize(), 24);
    EXPECT_TRUE(wide.Flags & Qt::TextSingleLine);
}

TEST_F(CaptionFit, TheRulersOfTheMainWindowShowTheirLabelsWhole)
{
    TLayoutWindow *layout = Window->LayoutWindow();
    ASSERT_NE(layout, nullptr);
    const QFontMetrics metrics(layout->font());
    const TRect h = layout->HRulerRect(), v = layout->VRulerRect();
    for (const QString &text : {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("29")}) {
        const QRect down = layout->VRulerLabelBox(v.Top + 40);
        EXPECT_GE(down.width(), metrics.horizontalAdvance(text)) << text.toStdString();
        EXPECT_GE(down.left(), v.Left);
        const QRect across = layout->HRulerLabelBox(h.Left + 40, text);
        EXPECT_GE(across.top(), h.Top) << text.toStdString();
        EXPECT_LE(across.bottom(), h.Bottom - 1) << text.toStdString();
    }
}

TEST_F(CaptionFit, WindowsWithoutAnOwnerOpenOverTheMainWindow)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Window->resize(700, 500);
    Window->move(screen.left() + 60, screen.top() + 50);
    QTest::qWait(20);
    const QPoint centre = Window->geometry().center();
    TFrmStatusWindow status;
    status.ShowStatus(QStringLiteral("Layout wird geladen ..."), false);
    EXPECT_LE((status.geometry().center() - centre).manhattanLength(), 2);
    status.hide();
    TDlgProgUpdateStart start;
    start.show();
    // Its layout settles its size once shown, by a few pixels.
    EXPECT_LE((start.geometry().center() - centre).manhattanLength(), 10);
}

TEST_F(CaptionFit, TheZoomBarShowsItsScaleWhole)
{
    auto *zoom = Window->findChild<TZoomTrackBar *>(QStringLiteral("ZTBZoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(ShownSize(zoom, Window.get()), zoom->size());
    const QFontMetrics metrics(zoom->font());
    const QStringList labels = zoom->Labels();
    ASSERT_EQ(labels.size(), 7);
    for (int i = 0; i < labels.size(); ++i) {
        if (labels[i].isEmpty())
            continue;
        const QRect r = zoom->LabelRect(i);
        EXPECT_TRUE(zoom->rect().contains(r)) << labels[i].toStdString();
        EXPECT_GE(r.width(), metrics.horizontalAdvance(labels[i])) << labels[i].toStdString();
        EXPECT_GE(r.height(), metrics.height()) << labels[i].toStdString();
        // Under its tick still.
        EXPECT_NEAR(r.center().x(), zoom->TickPos(100 + 50 * i), 2) << labels[i].toStdString();
        EXPECT_GT(r.top(), zoom->TrackBar()->geometry().bottom() - 2) << labels[i].toStdString();
    }
}

} // namespace ZvCaptionTest

#include "RealKeyboard.h"

namespace ZvCaptionTest {

// What a window shows as it opens: its place and size, and every caption's place, size and font.
QString Look(QWidget *W)
{
    QString look = QStringLiteral("%1, %2: %3 x %4").arg(W->x()).arg(W->y()).arg(W->width()).arg(W->height());
    for (QWidget *w : W->findChildren<QWidget *>()) {
        const QString text = CaptionText(w);
        if (!text.isEmpty() && w->isVisibleTo(W))
            look += QStringLiteral("\n\"%1\" %2 px at %3, %4: %5 x %6")
                        .arg(text)
                        .arg(QFontInfo(w->font()).pixelSize())
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height());
    }
    return look;
}

// The main window on the X server, opened with the real keyboard's keys.
class CaptionFitXcbTest : public CaptionFit
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "keys of an X server reach only the xcb platform's windows";
        CaptionFit::SetUp();
        ASSERT_TRUE(Keyboard.IsOpen());
        // A field on the card: the print command wants something to print.
        AddField<TFeldBasis>(ftFlaeche);
        Watcher.emplace([this](QWidget *Modal) {
            QTest::qWait(100);
            if (OnOpen)
                OnOpen(Modal);
            Looks[Modal->objectName()] << Look(Modal);
            Keyboard.Click(XK_Escape);
            (void)QTest::qWaitFor([Modal] { return !Modal->isVisible(); }, 3000);
        });
    }

    // The main window takes the keys again, as a window manager gives it back the focus.
    void Activate()
    {
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // Ctrl+P as the user presses it; answers once the dialog it opened is closed.
    void PressCtrlP()
    {
        Activate();
        const int seen = Watcher->Seen;
        Keyboard.Key(XK_Control_L, true);
        Keyboard.Click(XK_p);
        Keyboard.Key(XK_Control_L, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Watcher->Seen > seen; }, 5000));
    }

    realkeys::TKeyboard Keyboard;
    // Each modal window as it looked once opened, by its name; each is closed with Escape.
    std::map<QString, QStringList> Looks;
    std::function<void(QWidget *)> OnOpen;
    // Made once the window has started: a watcher on duty during the start would answer its sheet
    // dialog with Escape and leave the window without a layout to print.
    std::optional<ModalWatcher> Watcher;
};

// The print dialog opened again and again with Ctrl+P and closed with Escape, with the export
// dialog and the grid dialog opened between or not: every opening shows the same window at the
// same place, each caption in the same font and room.
TEST_F(CaptionFitXcbTest, ThePrintAndExportDialogsLookTheSameAtEveryOpening)
{
    // The export form, kept from one opening to the next, opens centred over the main window.
    QStringList offCentre;
    OnOpen = [&](QWidget *Modal) {
        const QPoint off = Modal->geometry().center() - Window->geometry().center();
        if (Modal->objectName() == QLatin1String("FrmDruckExport") && off.manhattanLength() > 1)
            offCentre << QStringLiteral("%1, %2").arg(off.x()).arg(off.y());
    };
    for (int round = 0; round < 12; ++round) {
        // The print command as its menu item gives it; the squeeze test below presses Ctrl+P.
        Activate();
        const int seen = Watcher->Seen;
        Window->Action(QStringLiteral("AcDateiDrucken"))->trigger();
        EXPECT_GT(Watcher->Seen, seen);
        if (round % 3 == 1) {
            Activate();
            Window->Action(QStringLiteral("MIDruckExport"))->trigger();
        }
        if (round % 4 == 2) {
            Activate();
            Window->Action(QStringLiteral("AcGitterBearbeiten"))->trigger();
        }
    }
    for (const char *name : {"DlgDrucken", "FrmDruckExport"}) {
        const QStringList &looks = Looks[QString::fromLatin1(name)];
        ASSERT_GE(looks.size(), 4) << name;
        for (int i = 1; i < looks.size(); ++i)
            EXPECT_EQ(looks[i].toStdString(), looks[0].toStdString()) << name << ", opening " << i + 1;
    }
    EXPECT_TRUE(offCentre.isEmpty()) << offCentre.join(u'\n').toStdString();
}

// A window manager that gives a dialog another size for a moment as it maps it (a stored size, a
// smaller screen's limit) squeezes the dialog's layout; once the dialog has its size back, every
// caption stands in its font and room as before.
TEST_F(CaptionFitXcbTest, ADialogSqueezedForAMomentKeepsItsCaptionsFonts)
{
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    QStringList before;
    OnOpen = [&](QWidget *Modal) {
        before << Look(Modal);
        const QSize size = Modal->size();
        XResizeWindow(display, Modal->winId(), size.width() * 2 / 3, size.height() - 40);
        XSync(display, 0);
        (void)QTest::qWaitFor([&] { return Modal->width() < size.width(); }, 2000);
        QTest::qWait(50);
        XResizeWindow(display, Modal->winId(), size.width(), size.height());
        XSync(display, 0);
        (void)QTest::qWaitFor([&] { return Modal->size() == size; }, 2000);
        QTest::qWait(50);
    };
    PressCtrlP();
    XCloseDisplay(display);
    const QStringList &after = Looks[QStringLiteral("DlgDrucken")];
    ASSERT_EQ(after.size(), 1);
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(after[0].toStdString(), before[0].toStdString());
}

} // namespace ZvCaptionTest

