/*
 * Runs the modal editor of a picture font. Execute opens the window, Prepare fills 90 character
 * frames and two number inputs from the font, and from then on edits live only in those widgets.
 * Accepting checks the inputs, settles a name, writes a separate copy to disk and, only once that
 * worked, puts the same values into the edited font and lays out the texts set in it. Prepare
 * reads and TakeIntoFont changes that font under GraphicFontsLock, because a zoom thread works
 * with it too. Other ways of closing pass through done, which asks before changes are lost.
 */
#include "GraphicsFontsDlg.h"

#include "AccelText.h"
#include "CZN_Felder.h"
#include "DzvCtrl.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FeldGrafikText.h"
#include "Felder.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "GraphicFontCharsDlg.h"
#include "GraphicFonts.h"
#include "GraphicsFontsFrame.h"
#include "ImageButtons.h"
#include "LayoutView.h"
#include "NumInput.h"
#include "PanelWheel.h"
#include "RangeErrorMsg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace {

// While this function is empty, AskName falls back to GFDefaultNameChooser.
TGFNameChooser &GFNameChooserValue()
{
    static TGFNameChooser chooser;
    return chooser;
}

// A reference to the pointer itself, so that Execute can set and restore it and the destructor can
// clear it.
TDlgGraphicFonts *&GFActiveEditor()
{
    static TDlgGraphicFonts *editor = nullptr;
    return editor;
}

// The save dialog kept in Folder: no side bar, and every step into another folder is taken back.
QString GFDefaultNameChooser(QWidget *Parent, const QString &Folder)
{
    QFileDialog dialog(Parent, QString(), Folder, QStringLiteral("Grafik-Schriften (*.qtn)"));
    // The emptied side bar below takes effect only in Qt's own dialog, not in the one of the
    // platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("qtn"));
    dialog.setSidebarUrls({});
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&dialog, Folder](const QString &Dir) {
        // Compared as directories, so another spelling of Folder, such as one with a trailing
        // slash, does not count as leaving it.
        if (QDir(Dir) != QDir(Folder))
            dialog.setDirectory(Folder);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Absolute, cleaned and ended by a slash: "/gf/x/../a.qtn" gives "/gf/". AskName builds its wanted
// folder in the same form, so the two can be compared as plain text.
QString GFFolderOf(const QString &Path)
{
    return QDir::cleanPath(QFileInfo(Path).absolutePath()) + u'/';
}

QLabel *GFDlgLabel(const QString &Text, QWidget *Parent, int X, int Y, int Width)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, 20);
    return label;
}

TFloatInput *GFDlgInput(QWidget *Parent, int X, int Y, double Min, double Max)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 80, 24);
    input->SetPrecision(1);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1.0);
    ReportRangeErrors(input, Parent);
    return input;
}

} // namespace

void SetGFNameChooser(TGFNameChooser Chooser)
{
    GFNameChooserValue() = std::move(Chooser);
}

// Texts are matched by the font's address, not by its name, so the caller must pass the very
// object the texts point to. Without a font or a document there is nothing to do.
void RelayoutGraphicTexts(const TGraphicFont *Font)
{
    TCZNFelder *felder = GetFelder();
    if (!Font || !felder)
        return;
    for (int32_t i = 0; i < felder->Count(); ++i) {
        auto *grafik = dynamic_cast<TFeldGrafikText *>(felder->Items(i));
        if (!grafik || grafik->GraphicFont() != Font)
            continue;
        // The old layout is dropped before the view is invalidated, so the repaint cannot use it.
        // A text without a preview is only reset.
        grafik->ResetTextChars();
        if (ILayoutView *view = grafik->Preview())
            view->Invalidate();
    }
}

// Takes over Font in both cases. Under a new name it moves into the pool; under a known name it is
// destroyed on return and the installed object stays at its address, which texts already refer to.
TGraphicFont *AddSavedFontToPool(std::unique_ptr<TGraphicFont> Font)
{
    TGraphicsFontsPool *pool = GraphicsFontsPool();
    if (!pool || !Font)
        return nullptr;
    TGraphicFont *installed = pool->FindFont(Font->Filename());
    if (!installed)
        return pool->AddNewFont(std::move(Font));
    {
        // Held for the reading alone; the block ends before the texts are laid out.
        std::lock_guard lock(GraphicFontsLock());
        try {
            installed->LoadFromFile(installed->Filename());
        } catch (const std::exception &) {
            // The file was just written; should it be unreadable now, the texts show what was read.
        }
    }
    // Reached after a failed read as well, so the texts are reset either way.
    RelayoutGraphicTexts(installed);
    return installed;
}

TDlgGraphicFonts::TDlgGraphicFonts(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgGraphicFonts"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(TahomaFormFont(13));
    setFixedSize(928, 649);

    // Placed after their texts' widths, so that a wider substitute for Tahoma clips nothing.
    Label1 = GFDlgLabel(QStringLiteral("Breite des Leerzeichens in %*:"), this, 8, 8, 190);
    // The label must have its final width before the next control is placed from it. Were it 190
    // wide, the input would start at 8 + 190 + 6 = 204 and Label2 at 204 + 80 + 20 = 304.
    Label1->adjustSize();
    FISpaceSize = GFDlgInput(this, Label1->x() + Label1->width() + 6, 4, 20.0, 150.0);
    Label2 = GFDlgLabel(QStringLiteral("Größe des Abstandes zwischen zwei Zeichen in %*:"), this,
                        FISpaceSize->x() + FISpaceSize->width() + 20, 8, 300);
    Label2->adjustSize();
    FICharSpace = GFDlgInput(this, Label2->x() + Label2->width() + 6, 4, 0.0, 100.0);
    Label3 = GFDlgLabel(QStringLiteral("* der durchnittlichen Breite aller definierten Zeichen"), this, 8, 30,
                        400);
    QFont small = Label3->font();
    small.setPixelSize(11);
    Label3->setFont(small);
    Label3->adjustSize();
    // An input reports its value also when the focus leaves it unchanged; only another value than
    // the font's is a change.
    for (TFloatInput *input : {FISpaceSize, FICharSpace})
        input->OnChangeValue = [this, input] { FChanged = FChanged || input->Changed(); };

    SCZeichen = new QScrollArea(this);
    SCZeichen->setGeometry(4, 47, 920, 561);
    GuardPanelWheel(SCZeichen);
    auto *inner = new QWidget;
    // Six columns and 15 rows at a spacing of 150: 904 by 2254 pixels. A frame is 142 wide and
    // high, which leaves gaps of 8.
    inner->resize(6 * 150 + 4, (90 / 6) * 150 + 4);
    for (int32_t i = 0; i < 90; ++i) {
        auto *frame = new TFraGraphicsFonts(inner);
        frame->setObjectName(QStringLiteral("FraGraphicsFonts%1").arg(i));
        // Frame 13, for instance, is in column 1 and row 2, so it goes to x 154 and y 304.
        frame->move((i % 6) * 150 + 4, (i / 6) * 150 + 4);
        // The index is at once the place in FFrames, the slot in the font and the position in
        // GFChars; Prepare and SetMultiChars rely on these being the same.
        frame->SetIndex(i);
        frame->SetCharText(GFChars().mid(i, 1));
        frame->UpdateImgRect();
        // A frame given several files cannot place them itself, so it passes them up with its own
        // index. The refused ones are reported in one message after all were tried.
        frame->OnMultiFiles = [this](const QStringList &Files, int32_t StartIdx) {
            ShowRefusedGFPictures(this, SetMultiChars(Files, StartIdx));
        };
        FFrames[size_t(i)] = frame;
    }
    // The scroll area takes ownership of inner here, and with it of the frames.
    SCZeichen->setWidget(inner);

    BtnZuordnen = new TImgButton(this);
    BtnZuordnen->SetCaption(QStringLiteral("Grafiken zuordnen ..."));
    BtnZuordnen->SetDefaultImages(true);
    BtnZuordnen->SetEnabledIndex(35);
    BtnZuordnen->setGeometry(4, 614, 200, 30);
    connect(BtnZuordnen, &QPushButton::clicked, this, [this] { BtnZuordnenClick(); });

    BtnUebernehmen = new TImgButton(this);
    BtnUebernehmen->SetKind(bkYes);
    BtnUebernehmen->SetCaption(QStringLiteral("&Übernehmen"));
    // With 0 the click handler alone decides about closing, so a failed save can keep the editor
    // open.
    BtnUebernehmen->SetModalResult(0);
    BtnUebernehmen->setGeometry(560, 614, 120, 30);
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { BtnUebernehmenClick(); });

    BtnVerwerfen = new TImgButton(this);
    BtnVerwerfen->SetKind(bkNo);
    BtnVerwerfen->SetCaption(QStringLiteral("&Verwerfen"));
    BtnVerwerfen->SetModalResult(0);
    BtnVerwerfen->setGeometry(684, 614, 120, 30);
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { done(mrNo); });

    BtnHelp = new TImgButton(this);
    BtnHelp->SetKind(bkHelp);
    BtnHelp->SetCaption(QStringLiteral("Hilfe"));
    BtnHelp->SetModalResult(0);
    BtnHelp->setGeometry(808, 614, 116, 30);
    // Looked up at each click, because Prepare sets the context only after the button was built:
    // 83 for a named font, 89 for a new one.
    connect(BtnHelp, &QPushButton::clicked, this, [this] { AppHelpContext(HelpContextOf(this)); });
}

// The child inputs are destroyed after this body, when the members their callbacks use are already
// gone. The callbacks are therefore cut here, in case an input still reports while it goes.
TDlgGraphicFonts::~TDlgGraphicFonts()
{
    // After a normal Execute the pointer already holds the previous editor; this matters when
    // Execute is left by an exception.
    if (GFActiveEditor() == this)
        GFActiveEditor() = nullptr;
    for (TFloatInput *input : {FISpaceSize, FICharSpace}) {
        input->OnChangeValue = nullptr;
        input->OnRangeError = nullptr;
    }
}

TDlgGraphicFonts *TDlgGraphicFonts::Active()
{
    return GFActiveEditor();
}

// Blocks until the window closes, and GraphicFont must live that long. The result is true only for
// mrYes, which done lets through only after a save.
bool TDlgGraphicFonts::Execute(TGraphicFont *GraphicFont)
{
    if (!GraphicFont)
        return false;
    TDlgGraphicFonts dialog(QApplication::activeWindow());
    // Remembered and put back below, so that a nested call leaves the outer editor active again.
    TDlgGraphicFonts *previous = GFActiveEditor();
    GFActiveEditor() = &dialog;
    dialog.Prepare(GraphicFont);
    if (QWidget *main = MainForm())
        dialog.move(main->frameGeometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    const int result = dialog.exec();
    GFActiveEditor() = previous;
    return result == mrYes;
}

void TDlgGraphicFonts::Prepare(TGraphicFont *GraphicFont)
{
    FGraphicFont = GraphicFont;
    if (!GraphicFont->Filename().isEmpty()) {
        setWindowTitle(QStringLiteral("Grafikschrift \"") + GraphicFont->Filename() +
                       QStringLiteral("\" verwalten ..."));
        SetHelpContext(this, 83);
    } else {
        setWindowTitle(QStringLiteral("Neue Grafikschrift festlegen ..."));
        SetHelpContext(this, 89);
    }
    {
        // The zoom thread may lay the font out meanwhile.
        std::lock_guard lock(GraphicFontsLock());
        FISpaceSize->SetValue(GraphicFont->SpaceSize());
        FICharSpace->SetValue(GraphicFont->CharSpace());
        // A slot without a character gives null, which empties its frame.
        for (TFraGraphicsFonts *frame : FFrames)
            frame->SetCharInfo(GraphicFont->CharInfo(frame->Index()));
    }
    // Cleared after the inputs got their values, since setting them may itself report a change.
    FChanged = false;
    FSaved = false;
    FNewName.clear();
}

// FChanged covers the two inputs and the assignment dialog; each frame keeps a mark of its own.
bool TDlgGraphicFonts::AnyChanged() const
{
    return FChanged || std::any_of(FFrames.begin(), FFrames.end(),
                                   [](const TFraGraphicsFonts *f) { return f->Changed(); });
}

// Sorted names go to consecutive frames. With StartIdx 88, the files c.png, A.png and b.png put A
// into 88 and b into 89; c is left out and not counted as refused. A start below 0 loads nothing.
QStringList TDlgGraphicFonts::SetMultiChars(const QStringList &Files, int32_t StartIdx)
{
    QStringList sorted = Files;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &A, const QString &B) {
        return QString::compare(A, B, Qt::CaseInsensitive) < 0;
    });
    QStringList refused;
    int32_t index = StartIdx;
    for (const QString &file : sorted) {
        if (index < 0 || index >= int32_t(FFrames.size()))
            break;
        if (!FFrames[size_t(index)]->LoadImage(file))
            refused << file;
        // A refused file still uses up its frame, which keeps its old picture, so the files after
        // it stay in their places.
        ++index;
    }
    return refused;
}

// Repeats the question until the path lies in the font folder and has a name, or the user cancels.
// Name receives neither folder nor ending and is untouched when the answer is false.
bool TDlgGraphicFonts::AskName(QString &Name)
{
    const QString folder = GraphicFontsFolder();
    QDir().mkpath(folder);
    // absoluteFilePath keeps the last part of the folder's path, which absolutePath could cut off
    // as a file name.
    const QString wanted = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/';
    for (;;) {
        const QString path =
            GFNameChooserValue() ? GFNameChooserValue()(this, folder) : GFDefaultNameChooser(this, folder);
        if (path.isEmpty())
            return false;
        if (GFFolderOf(path) != wanted) {
            TExtDialog msg(this);
            msg.SetTitle(QStringLiteral("Falscher Ordner!"));
            msg.SetDialogType(mtInformation);
            msg.SetBtnSystem({mbOK});
            msg.SetInfo(QStringList{QStringLiteral("Die Grafikschriften können nur in dem "),
                                    QStringLiteral("Ordner \"%s\" verwaltet werden."), QString(),
                                    QStringLiteral("Bitte wählen Sie daher keinen anderen"),
                                    QStringLiteral("Ordern zum Speichern der Grafikschrift aus.")});
            msg.ExecuteParams({folder});
            continue;
        }
        QString name = QFileInfo(path).fileName();
        // The ending goes in any letter case: "Logo.QTN" becomes "Logo". A bare ".qtn" leaves
        // nothing and leads to a new question.
        if (name.endsWith(QStringLiteral(".qtn"), Qt::CaseInsensitive))
            name.chop(4);
        if (name.isEmpty())
            continue;
        Name = name;
        return true;
    }
}

// Writes from a font local to this call, so the edited font is unchanged if writing fails, and no
// lock is held during the file access.
bool TDlgGraphicFonts::SaveCopy(const QString &Name)
{
    TGraphicFont copy;
    copy.SetFilename(Name);
    copy.SetSpaceSize(float(FISpaceSize->Value()));
    copy.SetCharSpace(float(FICharSpace->Value()));
    for (const TFraGraphicsFonts *frame : FFrames)
        frame->GetCharInfo(copy);
    try {
        // A font that already has a name never went through AskName, so the folder may not have
        // been created yet.
        QDir().mkpath(GraphicFontsFolder());
        copy.SaveToFile();
        return true;
    } catch (const std::exception &e) {
        TExtDialog msg(this);
        msg.SetTitle(QStringLiteral("Speichern fehlgeschlagen!"));
        msg.SetDialogType(mtError);
        msg.SetBtnSystem({mbOK});
        msg.SetInfo(QStringList{QStringLiteral("Die Grafikschrift \"") + EscapeAccel(Name) +
                                    QStringLiteral("\" konnte nicht gespeichert werden:"),
                                EscapeAccel(QString::fromUtf8(e.what())), QString(),
                                QStringLiteral("Die Änderungen bleiben im Editor erhalten.")});
        msg.Execute();
        return false;
    }
}

// To be called only after SaveCopy succeeded, so that the font in memory matches its file.
void TDlgGraphicFonts::TakeIntoFont(const QString &Name)
{
    {
        // The zoom thread lays out and draws with the fonts of the pool.
        std::lock_guard lock(GraphicFontsLock());
        FGraphicFont->SetFilename(Name);
        FGraphicFont->SetSpaceSize(float(FISpaceSize->Value()));
        FGraphicFont->SetCharSpace(float(FICharSpace->Value()));
        for (const TFraGraphicsFonts *frame : FFrames)
            frame->GetCharInfo(*FGraphicFont);
        // Saved now: the next editing starts without changes, so closing it unchanged asks nothing.
        for (int32_t slot = 0; slot < GFCharCount; ++slot)
            if (TGFCharInfo *info = FGraphicFont->CharInfo(slot))
                info->SetChanged(false);
        // Last within the lock, after characters and spacings are in, so the next holder of the
        // lock finds metrics that fit them.
        FGraphicFont->UpdateMetrics();
    }
    RelayoutGraphicTexts(FGraphicFont);
}

void TDlgGraphicFonts::BtnZuordnenClick()
{
    // The assignment works on a copy of what the frames show, not on the edited font.
    TGraphicFont assigned;
    for (const TFraGraphicsFonts *frame : FFrames)
        frame->GetCharInfo(assigned);
    if (!TDlgGraphicsFontChars::Execute(&assigned))
        return;
    // The frames copy bytes and values, so they do not depend on the local font once this method
    // ends.
    for (TFraGraphicsFonts *frame : FFrames)
        frame->SetCharInfo(assigned.CharInfo(frame->Index()));
    // A character emptied there comes back without a change mark of its own.
    FChanged = true;
}

// The order matters: check the inputs, find the name, write the file, then change the font. Each
// step that fails returns with the editor open and its contents kept.
void TDlgGraphicFonts::BtnUebernehmenClick()
{
    // A value out of range is never saved: its input reports it and keeps the focus, and the
    // editor stays open.
    if (!CommitActiveInput(QApplication::focusWidget()))
        return;
    // The commit above concerns only the focused widget; this loop also catches a bad value in the
    // other input.
    for (TFloatInput *input : {FISpaceSize, FICharSpace})
        if (!input->CanExit()) {
            input->SetFocus();
            CommitActiveInput(input->Edit());
            return;
        }
    QString name = FGraphicFont->Filename();
    if (name.isEmpty())
        name = FNewName;
    if (name.isEmpty()) {
        if (!AskName(name))
            return;
        // Kept before saving is tried, so the next click after a failure uses it again.
        FNewName = name;
    }
    if (!SaveCopy(name))
        return;
    TakeIntoFont(name);
    FSaved = true;
    QDialog::done(mrYes);
}

// Escape and the window's close button arrive here as well, through QDialog's reject. Returning
// without calling the base keeps the window open.
void TDlgGraphicFonts::done(int Result)
{
    if (Result == mrYes && FSaved) {
        QDialog::done(Result);
        return;
    }
    if (!FSaved && AnyChanged()) {
        TExtDialog ask(this);
        ask.SetTitle(QStringLiteral("Verwerfen?"));
        ask.SetDialogType(mtConfirmation);
        ask.SetBtnSystem({mbYes, mbNo});
        ask.SetBtnDefault(2);
        ask.SetInfo(QStringLiteral("Sollen alle Änderungen wirklich verworfen werden?"));
        if (ask.Execute() != mrYes)
            return;
    }
    // A mrYes without a save is turned into mrNo, so Execute never reports a save that did not
    // happen.
    QDialog::done(Result == mrYes ? mrNo : Result);
}
