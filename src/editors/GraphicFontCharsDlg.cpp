/*
 * Lets the user assign the pictures of a folder to the 90 characters of a graphic font, by
 * dragging or by typing the character. One dialog object is reused: Execute prepares it, runs it
 * modally and then takes over or drops the changes. Choosing a folder queues a fill of the file
 * list, after which thumbnails load one per timer step, first those in view, then the rest after a
 * pause. FFillRequested, FFilling, FQuestions and FPass keep these deferred steps apart, because
 * frames may be deleted only when no question or drag is under way.
 */
#include "GraphicFontCharsDlg.h"

#include "DzvCtrl.h"
#include "EditServices.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "GraphicFonts.h"
#include "GraphicsFontCharFra.h"
#include "GraphicsFontFileFra.h"
#include "ImageButtons.h"
#include "Optionen.h"
#include "PanelWheel.h"
#include "ZovScrollBox.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

// A QPointer turns null by itself when the main form deletes the dialog as its child, so neither
// Instance nor Done can meet a stale pointer.
QPointer<TDlgGraphicsFontChars> &GFCharsInstance()
{
    static QPointer<TDlgGraphicsFontChars> instance;
    return instance;
}

// The sizes fit the boxes in the constructor: 6 frames of 118 make the 708 of the file list, and 8
// of 116 plus 8 for the margins make the 936 of the character list.
constexpr int GFFilesPerRow = 6;
constexpr int GFCharsPerRow = 8;
constexpr int GFFileW = 118;
constexpr int GFFileH = 154;
constexpr int GFCharW = 116;
constexpr int GFCharH = 134;
// Delay before a fill that had to wait for a question or a drag is tried again.
constexpr int GFRetryMs = 50;

// The modal result is 0 because the constructor connects the clicks itself and routes OK and
// Cancel through done(), where the question about unsaved changes is asked.
TImgButton *GFCharsButton(QWidget *Parent, TImgButtonKind Kind, const QString &Caption, int X, int Y)
{
    auto *button = new TImgButton(Parent);
    button->SetKind(Kind);
    button->SetCaption(Caption);
    button->SetModalResult(0);
    button->setGeometry(X, Y, 120, 28);
    return button;
}

// Gives the box an empty content widget, which the box then owns. Callers must resize that widget
// to the frames they place in it, because the scroll range follows its size.
QScrollArea *GFCharsScrollBox(QScrollArea *Box, QWidget *Parent, const QRect &Geometry)
{
    Box->setParent(Parent);
    Box->setGeometry(Geometry);
    Box->setBackgroundRole(QPalette::Base);
    Box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Box->verticalScrollBar()->setSingleStep(80);
    auto *inner = new QWidget;
    inner->setBackgroundRole(QPalette::Base);
    inner->setAutoFillBackground(true);
    Box->setWidget(inner);
    GuardPanelWheel(Box);
    return Box;
}

} // namespace

// Creates the dialog at the first call, and again if it has been deleted meanwhile.
TDlgGraphicsFontChars *TDlgGraphicsFontChars::Instance()
{
    QPointer<TDlgGraphicsFontChars> &instance = GFCharsInstance();
    if (!instance)
        instance = new TDlgGraphicsFontChars(MainForm());
    return instance;
}

// Harmless without a dialog, as deleting null does nothing.
void TDlgGraphicsFontChars::Done()
{
    delete GFCharsInstance().data();
}

// Builds everything that stays the same between two calls. The character frames get their font
// data later in Prepare, and the file frames are made when a folder is filled.
TDlgGraphicsFontChars::TDlgGraphicsFontChars(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgGraphicsFontChars"));
    setWindowTitle(QStringLiteral("Grafiken zuordnen:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(TahomaFormFont(13));
    SetHelpContext(this, 99);
    // Room for the vertical scroll bars beside full rows of frames.
    const int widen = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    setFixedSize(945 + widen, 653);

    Label1 = new QLabel(QStringLiteral("Suchen in :"), this);
    Label1->setGeometry(4, 2, 221, 16);
    FolderModel = new QFileSystemModel(this);
    FolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FolderModel->setOption(QFileSystemModel::DontWatchForChanges);
    FolderModel->setRootPath(QDir::rootPath());
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setGeometry(4, 19, 221, 313);
    ShellTreeView1->setModel(FolderModel);
    ShellTreeView1->setHeaderHidden(true);
    // Column 0 holds the folder name; the details in the others have no room here.
    for (int column = 1; column < FolderModel->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FolderChanged(); });

    Label2 = new QLabel(QStringLiteral("Ziehen Sie die gewünschte Grafik aus dem oberen Feld auf den "
                                       "entsprechenden Bereich im unteren Feld:"),
                        this);
    Label2->setGeometry(232, 2, 708 + widen, 16);
    SCGraphicFiles = new TZovScrollBox;
    GFCharsScrollBox(SCGraphicFiles, this, QRect(232, 19, 708 + widen, 313));
    connect(SCGraphicFiles->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The list moves to its top itself while it is filled.
        if (!FFilling && isVisible()) {
            // Scrolling makes the running pass pointless, as it was working on frames that may
            // have left the view. It is stopped and a new one requested for those now visible.
            StopLoad();
            RequestVisibleLoad();
        }
    });

    SCGraphicChars = GFCharsScrollBox(new QScrollArea, this, QRect(4, 336, 936 + widen, 281));
    QWidget *chars = SCGraphicChars->widget();
    // The row count is rounded up: (90 + 7) / 8 gives 12 rows, hence a height of 12 * 134 + 8 =
    // 1616.
    chars->resize(GFCharsPerRow * GFCharW + 8, (90 + GFCharsPerRow - 1) / GFCharsPerRow * GFCharH + 8);
    // Index i ties together the character in GFChars, the frame and its place in FCharFrames;
    // KeyTyped relies on this. Frame 10, for example, sits in column 2 of row 1, at 236, 138.
    for (int32_t i = 0; i < 90; ++i) {
        auto *frame = new TFraGraphicFontChar(chars);
        frame->setObjectName(QStringLiteral("FraGraphicFontChar%1").arg(i));
        frame->move((i % GFCharsPerRow) * GFCharW + 4, (i / GFCharsPerRow) * GFCharH + 4);
        frame->SetInfo(i, GFChars().at(i));
        frame->OnChanged = [this](QObject *) { CharChanged(); };
        frame->OnDropAccept = [this](QObject *, QChar Ch, bool &Accept) { DropAccept(Ch, Accept); };
        FCharFrames[size_t(i)] = frame;
    }

    // Buttons are placed from the right edge in steps of 124, which is their width of 120 plus a
    // gap of 4.
    const int buttonsY = 653 - 32;
    BtnHelp = GFCharsButton(this, bkHelp, QStringLiteral("Hilfe"), width() - 124, buttonsY);
    BtnCancel = GFCharsButton(this, bkCancel, QStringLiteral("Verwerfen"), width() - 248, buttonsY);
    BtnOK = GFCharsButton(this, bkOK, QStringLiteral("Übernehmen"), width() - 372, buttonsY);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] { AppHelpContext(HelpContextOf(this)); });

    // The pause between the pass over the visible thumbnails and the one over the rest.
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    FStepTimer = new QTimer(this);
    // With an interval of 0 the timer fires whenever the event loop has no other events waiting,
    // so input is handled between two thumbnails.
    FStepTimer->setInterval(0);
    connect(FStepTimer, &QTimer::timeout, this, [this] { LoadStep(); });

    const QString start = Optionen().GSPath;
    // This selects a folder but doesn't fill the list, since FolderChanged ignores changes while
    // the dialog is hidden.
    ShowFolder(!start.isEmpty() && QDir(start).exists() ? start : QDir::homePath());
}

TDlgGraphicsFontChars::~TDlgGraphicsFontChars()
{
    qApp->removeEventFilter(this);
    FStepTimer->stop();
    Timer1->stop();
    // The file frames point into the list, which goes before the window's children.
    FreeFileFrames();
    // These frames are deleted only after this body, by the base class. Without their callbacks
    // they can no longer call into a dialog that is already half destroyed.
    for (TFraGraphicFontChar *frame : FCharFrames) {
        frame->OnChanged = nullptr;
        frame->OnDropAccept = nullptr;
    }
}

// Returns true only if the changes were taken over into the font. Finish runs after either result,
// so the frames never keep data of a font beyond the call.
bool TDlgGraphicsFontChars::Execute(TGraphicFont *GraphicFont)
{
    if (!GraphicFont)
        return false;
    TDlgGraphicsFontChars *dialog = Instance();
    dialog->Prepare(GraphicFont);
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != dialog)
        dialog->move(owner->frameGeometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    const bool takeOver = dialog->exec() == QDialog::Accepted;
    dialog->Finish(takeOver);
    return takeOver;
}

void TDlgGraphicsFontChars::Prepare(TGraphicFont *GraphicFont)
{
    FGraphicFont = GraphicFont;
    FSelIndex = -1;
    for (TFraGraphicFontChar *frame : FCharFrames)
        frame->SetCharInfo(GraphicFont->CharInfo(frame->Index()));
    // The fill is queued and so runs inside exec(), when the dialog is visible. Called directly it
    // would find a hidden dialog and give up.
    RequestFillList();
    // Reset after the frames have been set, so that nothing reported while setting them counts as
    // a change by the user.
    BtnOK->setEnabled(false);
    FChanged = false;
}

// Ends a session. Loading stops first, then each character frame hands over or drops its new data
// while it still has its link to the font, and only then are the file frames freed.
void TDlgGraphicsFontChars::Finish(bool TakeOver)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StopLoad();
    for (TFraGraphicFontChar *frame : FCharFrames) {
        if (TakeOver)
            frame->GetNewInfo(*FGraphicFont);
        else
            frame->FreeNewInfo();
        // Nothing keeps pointing into the font once the dialog is closed.
        frame->SetCharInfo(nullptr);
    }
    // The folder is remembered even when the changes are discarded.
    Optionen().GSPath = GFShownFolder();
    FreeFileFrames();
    FGraphicFont = nullptr;
    QApplication::restoreOverrideCursor();
}

// A path the model doesn't know leaves the selection as it was.
void TDlgGraphicsFontChars::ShowFolder(const QString &Path)
{
    const QModelIndex index = FolderModel->index(QDir::cleanPath(Path));
    if (!index.isValid())
        return;
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
}

QString TDlgGraphicsFontChars::TreeFolder() const
{
    const QModelIndex index = ShellTreeView1->currentIndex();
    const QString path = index.isValid() ? FolderModel->filePath(index) : QDir::homePath();
    // The result always ends in a slash: "D:/Bilder" becomes "D:/Bilder/", while a root such as
    // "C:/" stays unchanged.
    return path.endsWith(u'/') ? path : path + u'/';
}

void TDlgGraphicsFontChars::FolderChanged()
{
    // Prepare requests a fill at each opening, so changes made while hidden need none.
    if (!isVisible())
        return;
    StopLoad();
    RequestFillList();
}

// Timer1 has to be asked as well, because FPass is lpNone during the pause between the two passes.
bool TDlgGraphicsFontChars::Loading() const
{
    return FPass != lpNone || Timer1->isActive() || FFillRequested || FVisibleRequested;
}

// True while the file frames must not be replaced: a question or a drag may still be using one of
// them, and a fill must not start inside another.
bool TDlgGraphicsFontChars::Busy() const
{
    return FQuestions > 0 || FFilling || GFFrameDragRunning();
}

// Queued, so the fill doesn't run inside the signal of the tree. Further requests before it runs
// are merged into one, which reads the folder that is current by then.
void TDlgGraphicsFontChars::RequestFillList()
{
    if (FFillRequested)
        return;
    FFillRequested = true;
    QMetaObject::invokeMethod(
        this, [this] { FillFileList(); }, Qt::QueuedConnection);
}

// Rebuilds the list for the current folder. Links to the old files are cut before their data is
// replaced: first the sources of the character frames, then the selection, then the infos of the
// file frames.
void TDlgGraphicsFontChars::FillFileList()
{
    if (Busy()) {
        // FFillRequested stays set while waiting, so no second request can be queued beside this
        // retry.
        QTimer::singleShot(GFRetryMs, this, [this] { FillFileList(); });
        return;
    }
    FFillRequested = false;
    // The dialog may have been closed since the request. The flag is already cleared, so the next
    // opening can ask again.
    if (!isVisible() || !FGraphicFont)
        return;
    StopLoad();
    // Keeps the scroll handler quiet when the bar is set to 0 below, and makes Busy() true in case
    // a further fill is attempted meanwhile.
    FFilling = true;
    GFShownFolder() = TreeFolder();
    for (TFraGraphicFontChar *frame : FCharFrames) {
        frame->SetSource(nullptr);
        frame->UpdateColor();
    }
    if (FSelIndex >= 0 && FSelIndex < FileFrameCount())
        FFileFrames[size_t(FSelIndex)]->SetSelected(false);
    FSelIndex = -1;
    SCGraphicFiles->verticalScrollBar()->setValue(0);
    for (TFraGraphicFontFile *frame : FFileFrames)
        frame->ClearInfo();
    if (FInfos.CreateInfos(GFShownFolder())) {
        FillFrames();
        MarkAssignedFiles();
    } else {
        FreeFileFrames();
    }
    FFilling = false;
    if (FileFrameCount() > 0)
        StartVisibleLoad();
}

// Reuses frames from the last folder. Going from 20 files to 14 deletes the last six; going back
// creates six more. Kept frames need no move, since their place depends only on their index.
void TDlgGraphicsFontChars::FillFrames()
{
    const int32_t count = FInfos.Count();
    FrmStatus().ShowStatus(QStringLiteral("Durchsuchen von \"") + GFShownFolder() + QStringLiteral("\" ..."),
                           count);
    while (FileFrameCount() > count) {
        delete FFileFrames.back();
        FFileFrames.pop_back();
    }
    QWidget *files = SCGraphicFiles->widget();
    for (int32_t i = 0; i < count; ++i) {
        if (i >= FileFrameCount()) {
            auto *frame = new TFraGraphicFontFile(files);
            frame->setObjectName(QStringLiteral("FraGraphicFontFile%1").arg(i));
            frame->move((i % GFFilesPerRow) * GFFileW, (i / GFFilesPerRow) * GFFileH);
            frame->OnMouseDown = [this](TFraGraphicFontFile *Sender) { SelectFile(Sender); };
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            frame->show();
            FFileFrames.push_back(frame);
        }
        FFileFrames[size_t(i)]->SetInfo(i, FInfos.Items(i));
        FrmStatus().OneStep();
    }
    // Rounded up to whole rows: 14 files give (14 + 5) / 6 = 3 rows.
    files->resize(GFFilesPerRow * GFFileW, (count + GFFilesPerRow - 1) / GFFilesPerRow * GFFileH);
    FrmStatus().Hide(true);
    files->update();
}

// Links both sides where a character's current picture lies in the shown folder: the file frame
// gets the character, and the character frame gets the file frame as its source.
void TDlgGraphicsFontChars::MarkAssignedFiles()
{
    for (TFraGraphicFontChar *frame : FCharFrames) {
        const TGraphicsFontCharsInfo *info = FInfos.FindInfo(frame->CurrentFilename());
        if (info && info->Frame()) {
            info->Frame()->SetChar(frame->Ch());
            frame->SetSource(info->Frame());
        }
    }
}

void TDlgGraphicsFontChars::FreeFileFrames()
{
    FSelIndex = -1;
    // Frames go before FInfos is cleared, as they refer to its entries.
    for (TFraGraphicFontFile *frame : FFileFrames)
        delete frame;
    FFileFrames.clear();
    FInfos.Clear();
    SCGraphicFiles->widget()->resize(0, 0);
}

// Ends either pass and the pause between them. Thumbnails already loaded stay, and the next pass
// skips them.
void TDlgGraphicsFontChars::StopLoad()
{
    FReload = true;
    FLoadIndex = FileFrameCount();
    FPass = lpNone;
    FStepTimer->stop();
    Timer1->stop();
}

// Dragging the scroll bar reports many positions in a row; the flag turns them into a single
// queued pass.
void TDlgGraphicsFontChars::RequestVisibleLoad()
{
    if (FVisibleRequested)
        return;
    FVisibleRequested = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FVisibleRequested = false;
            // A fill under way loads the visible thumbnails itself when it is done.
            if (isVisible() && !FFilling && !FFillRequested)
                StartVisibleLoad();
        },
        Qt::QueuedConnection);
}

void TDlgGraphicsFontChars::StartVisibleLoad()
{
    FReload = false;
    FPass = lpVisible;
    FVisibleIndex = 0;
    FStepTimer->start();
}

// Loads at most one picture per call and then returns to the event loop. When the visible pass
// finds no more, Timer1 starts the pause before the background pass; when that is through as well,
// the step timer stops.
void TDlgGraphicsFontChars::LoadStep()
{
    // Files known to be undecodable are left out, otherwise each pass would try them again.
    const auto waiting = [](const TFraGraphicFontFile *Frame) {
        return Frame->CharInfo() && !Frame->ImageLoaded() && !Frame->CharInfo()->Undecodable();
    };
    if (FPass == lpVisible) {
        while (FVisibleIndex < FileFrameCount()) {
            // The index moves on before loading, so a picture that fails isn't tried twice in the
            // same pass.
            TFraGraphicFontFile *frame = FFileFrames[size_t(FVisibleIndex++)];
            if (frame->InVisibleRect() && waiting(frame)) {
                frame->LoadImage();
                return;
            }
        }
        FPass = lpNone;
        FStepTimer->stop();
        if (!FReload) {
            // Starts again at the first frame; what the visible pass has loaded is skipped by
            // waiting().
            FLoadIndex = 0;
            Timer1->start();
        }
        return;
    }
    if (FPass == lpBackground) {
        while (FLoadIndex < FileFrameCount()) {
            TFraGraphicFontFile *frame = FFileFrames[size_t(FLoadIndex++)];
            if (waiting(frame)) {
                frame->LoadImage();
                return;
            }
        }
    }
    FPass = lpNone;
    FStepTimer->stop();
}

void TDlgGraphicsFontChars::Timer1Timer()
{
    Timer1->stop();
    FPass = lpBackground;
    FStepTimer->start();
}

void TDlgGraphicsFontChars::SelectFile(TFraGraphicFontFile *Frame)
{
    // A frame without a file is no choice.
    if (!Frame->CharInfo())
        return;
    if (FSelIndex >= 0 && FSelIndex < FileFrameCount())
        FFileFrames[size_t(FSelIndex)]->SetSelected(false);
    Frame->SetSelected(true);
    FSelIndex = Frame->Index();
}

// Gives the selected file to the typed character. True means the key is used up, even if the file
// was not assigned; false lets the key go on to the focused control.
bool TDlgGraphicsFontChars::KeyTyped(const QString &Text)
{
    if (FSelIndex < 0 || FSelIndex >= FileFrameCount() || Text.size() != 1)
        return false;
    // The position in GFChars is also the index of the frame.
    const qsizetype slot = GFChars().indexOf(Text.front());
    if (slot < 0)
        return false;
    TFraGraphicFontFile *file = FFileFrames[size_t(FSelIndex)];
    TFraGraphicFontChar *target = FCharFrames[size_t(slot)];
    // A file that is no picture is given to no character.
    if (file->CharInfo() && target->AssignFile(file))
        SCGraphicChars->ensureWidgetVisible(target, 0, 0);
    return true;
}

void TDlgGraphicsFontChars::CharChanged()
{
    FChanged = true;
    BtnOK->setEnabled(true);
}

// Asked before a picture that already exists is replaced; only Yes accepts.
void TDlgGraphicsFontChars::DropAccept(QChar Ch, bool &Accept)
{
    TExtDialog ask(this);
    ask.SetTitle(QStringLiteral("Warnung!"));
    ask.SetDialogType(mtWarning);
    ask.SetBtnSystem({mbYes, mbNo});
    ask.SetBtnDefault(2);
    ask.SetInfo(QStringList{QStringLiteral("Für das Zeichen \"%s\" gibt es bereits eine Grafik!"), QString(),
                            QStringLiteral("Soll die vorhandene Grafik ersetzt werden?")});
    // The question runs its own event loop, in which a queued fill could be delivered. The count
    // makes Busy() true, so the fill waits and the dropped frame stays alive.
    ++FQuestions;
    Accept = ask.ExecuteParams({QString(Ch)}) == mrYes;
    --FQuestions;
}

bool TDlgGraphicsFontChars::AskVerwerfen()
{
    TExtDialog ask(this);
    ask.SetTitle(QStringLiteral("Verwerfen?"));
    ask.SetDialogType(mtConfirmation);
    ask.SetBtnSystem({mbYes, mbNo});
    ask.SetBtnDefault(2);
    ask.SetInfo(QStringLiteral("Wollen Sie alle Änderungen wirklich verwerfen?"));
    // Counted for the same reason as in DropAccept.
    ++FQuestions;
    const bool yes = ask.Execute() == mrYes;
    --FQuestions;
    return yes;
}

// The buttons, Escape and the window's close button all end up here, so the question can't be
// bypassed. Answering No keeps the dialog open with its changes.
void TDlgGraphicsFontChars::done(int Result)
{
    if (Result != QDialog::Accepted && FChanged && !AskVerwerfen())
        return;
    StopLoad();
    QDialog::done(Result);
}

void TDlgGraphicsFontChars::showEvent(QShowEvent *Event)
{
    // Typed characters reach the dialog before the focused control.
    qApp->installEventFilter(this);
    QDialog::showEvent(Event);
}

void TDlgGraphicsFontChars::hideEvent(QHideEvent *Event)
{
    // The filter sees the events of the whole application, so it is installed only while the
    // dialog is visible.
    qApp->removeEventFilter(this);
    QDialog::hideEvent(Event);
}

bool TDlgGraphicsFontChars::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(Watched);
        auto *key = static_cast<QKeyEvent *>(Event);
        // Shift is allowed, since it is needed for capitals; shortcuts with Ctrl, Alt or Meta pass
        // through.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // isAncestorOf is true only within the same window, so keys typed in a question box above
        // the dialog are not taken as characters.
        if ((widget == this || isAncestorOf(widget)) && plain && KeyTyped(key->text()))
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
