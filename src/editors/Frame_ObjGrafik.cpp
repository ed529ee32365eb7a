/*
 * Lets the user replace the metafile of a graphic field from a file or the clipboard, and choose
 * between stretching the picture and keeping its proportions. Both ways of loading look for a
 * metafile first, then let the field load it and report through GrafikChanged. SetInfos has to
 * supply a field beforehand; without one the click handlers return at once. FUpdating tells radio
 * buttons set by the frame itself from a choice made by the user.
 */
#include "Frame_ObjGrafik.h"

#include "AccelText.h"
#include "EditState.h"
#include "EditorGuards.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FeldGrafik.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "RegularFile.h"
#include "Stream.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Set on the main thread only.
TGrafikFileChooser &GrafikFileChooser()
{
    // Built at the first call, so no start-up order between source files matters. The reference
    // returned lets SetGrafikFileChooser replace the content in place.
    static TGrafikFileChooser chooser;
    return chooser;
}

QString ChooseGrafikFile(QWidget *Parent, const QString &Folder, const QString &File)
{
    if (const TGrafikFileChooser &chooser = GrafikFileChooser())
        return chooser(Parent, Folder, File);
    QFileDialog dialog(Parent, QStringLiteral("Grafik aus Datei laden ..."), Folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Alle (*.emf *.wmf)"), QStringLiteral("Erweiterte Metadateien (*.emf)"),
                           QStringLiteral("Metadateien (*.wmf)")});
    dialog.setDefaultSuffix(QStringLiteral("emf"));
    dialog.setSizeGripEnabled(true);
    if (!File.isEmpty())
        dialog.selectFile(File);
    // Cancelling and an empty selection both become an empty text, which BtnLadenClick takes as
    // "nothing chosen".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Whether the file holds a metafile the field can take.
bool GrafikFileIsMetafile(const QString &FileName)
{
    // The content decides, not the ending: a text file renamed to logo.emf is refused when
    // MetafileLength finds no metafile in it. A file that cannot be opened gets the same answer,
    // which is why the message in LoadFile names both causes.
    QFile file(FileName);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return false;
    return MetafileLength(file.readAll()) > 0;
}

TImgButton *GrafikFrameButton(const QString &Caption, int32_t ImageIndex, QWidget *Parent, int X, int Y)
{
    auto *button = new TImgButton(Parent);
    button->SetKind(bkCustom);
    button->SetCaption(Caption);
    button->SetDefaultSize(dsImages22);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(ImageIndex);
    button->SetDisabledIndex(ImageIndex);
    button->setGeometry(X, Y, 300, 34);
    return button;
}

} // namespace

void SetGrafikFileChooser(TGrafikFileChooser Chooser)
{
    GrafikFileChooser() = std::move(Chooser);
}

TFraObjGrafik::TFraObjGrafik(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjGrafik"));
    SetHelpContext(this, 59);
    resize(400, 158);

    BtnLaden = GrafikFrameButton(QStringLiteral("Grafik aus Datei laden ..."), 35, this, 0, 0);
    BtnClipboard = GrafikFrameButton(QStringLiteral("Grafik aus Zwischenablage"), 41, this, 0, 38);
    BtnClipboard->setEnabled(false);
    GBAnzeige = new TZovGroupBox(QStringLiteral("Anzeige der Grafik:"), this);
    GBAnzeige->setGeometry(0, 80, 400, 74);
    RBSeitenverhaeltnis = new TMyRadioButton(GBAnzeige);
    RBSeitenverhaeltnis->setText(QStringLiteral("Seitenverhältnis beibehalten"));
    RBSeitenverhaeltnis->setGeometry(8, 22, 380, 20);
    RBAusfuellend = new TMyRadioButton(GBAnzeige);
    RBAusfuellend->setText(QStringLiteral("Komplett ausfüllend"));
    RBAusfuellend->setGeometry(8, 46, 380, 20);

    BtnLaden->OnClick = [this] { BtnLadenClick(); };
    BtnClipboard->OnClick = [this] { BtnClipboardClick(); };
    RBSeitenverhaeltnis->OnClick = [this] { AnzeigeClick(); };
    RBAusfuellend->OnClick = [this] { AnzeigeClick(); };

    // The frame follows the clipboard from its creation to its end, shown or not.
    if (QClipboard *clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { UpdateClipboardButton(); });
    // dataChanged tells only of later changes, so the present content has to be asked for once
    // here.
    UpdateClipboardButton();
}

TFraObjGrafik::~TFraObjGrafik()
{
    // The child widgets are deleted later, by the QWidget destructor, when the members of this
    // class are already gone. Their handlers capture this and must not run then.
    DetachChildEvents(this);
}

// The frame keeps only the pointer and never deletes the field, so the caller has to pass another
// field or null before the field goes away.
void TFraObjGrafik::SetInfos(TFeldGrafik *Feld)
{
    FFeld = Feld;
    if (!FFeld)
        return;
    // Shields the setChecked below: an AnzeigeClick raised by it returns without writing to the
    // field or reporting.
    TFlagScope updating(FUpdating);
    (FFeld->Stretch() ? RBAusfuellend : RBSeitenverhaeltnis)->setChecked(true);
}

void TFraObjGrafik::UpdateClipboardButton()
{
    BtnClipboard->setEnabled(ExtClipboard()->HasMetafile());
}

void TFraObjGrafik::GrafikChanged()
{
    if (OnGrafikChanged)
        OnGrafikChanged(this);
}

// Uses FFeld without testing it; the callers do that. It does not report the change either, so a
// caller has to follow a true result with GrafikChanged.
bool TFraObjGrafik::LoadFile(const QString &FileName)
{
    if (!GrafikFileIsMetafile(FileName)) {
        TExtDialog message(this);
        message.SetDialogType(mtError);
        message.SetInfo(QStringLiteral("Die Grafik \"%1\" kann nicht geladen werden:\n"
                                       "Die Datei fehlt oder ist keine Metadatei (*.wmf, *.emf).")
                            .arg(EscapeAccel(QDir::toNativeSeparators(FileName))));
        message.Execute();
        return false;
    }
    FFeld->LoadFromFile(FileName);
    return true;
}

void TFraObjGrafik::BtnLadenClick()
{
    if (!FFeld)
        return;
    QString folder = GrafikPfad;
    QString file;
    // The field's own folder and file go before the default. With Pfad "C:/Bilder" and Datei
    // "logo.wmf" the dialog starts in C:/Bilder with C:/Bilder/logo.wmf preselected; with Datei
    // alone the name is joined to GrafikPfad.
    if (!FFeld->Pfad().isEmpty() || !FFeld->Datei().isEmpty()) {
        if (!FFeld->Pfad().isEmpty())
            folder = FFeld->Pfad();
        if (!FFeld->Datei().isEmpty())
            file = QDir(folder).filePath(FFeld->Datei());
    }
    const QString chosen = ChooseGrafikFile(this, folder, file);
    // The field is tested again because the dialog runs its own event loop, in which SetInfos may
    // have been called with null.
    if (chosen.isEmpty() || !FFeld)
        return;
    if (LoadFile(chosen))
        GrafikChanged();
}

void TFraObjGrafik::BtnClipboardClick()
{
    if (!FFeld)
        return;
    TExtClipboard *clipboard = ExtClipboard();
    TMemoryStream data;
    // Picture data goes before copied files. The bytes in data serve only for this test, since
    // LoadFromClipboard is not given them; if they hold no metafile, the file list below is tried.
    if (clipboard->GetMemoryStream(CF_METAFILEPICT, data) && MetafileLength(data.Bytes()) > 0) {
        FFeld->LoadFromClipboard();
        GrafikChanged();
        return;
    }
    QStringList files;
    // Of several copied files only the first is loaded: with a.emf and b.wmf that is a.emf. If it
    // fails, LoadFile shows the message and b.wmf is not tried.
    if (clipboard->GetMetaFiles(files) && LoadFile(files.constFirst()))
        GrafikChanged();
}

// Serves both radio buttons; the state of RBAusfuellend alone tells which display was chosen.
void TFraObjGrafik::AnzeigeClick()
{
    if (!FFeld || FUpdating)
        return;
    FFeld->SetStretch(RBAusfuellend->isChecked());
    GrafikChanged();
}
