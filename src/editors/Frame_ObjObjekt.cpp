/*
 * Lets the user edit, create, paste, remove and fit the embedded object of one field, which
 * SetInfos selects. A new or pasted object ends in TakeObject, which stores it in the field,
 * refreshes caption and buttons and reports the change; removal does the same steps itself. For
 * editing, StartEditing hands the object's data to a session that works on a file, and each save
 * comes back through TakeBack, which rebuilds the object and goes through TakeObject again.
 * FEditSession, FEditFeld and FEditContent belong together: a save is accepted only while the
 * field shown is still the one the session was opened for.
 */
#include "Frame_ObjObjekt.h"

#include "EditorGuards.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FeldGrafik.h"
#include "FeldObjekt.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "ObjektEditSession.h"
#include "OleClassName.h"
#include "Stream.h"
#include "WaitCursor.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

namespace {

// Set on the main thread only.
TObjektFileChooser &ObjektFileChooser()
{
    // The function-local static is built on first use and starts out empty, which makes
    // ChooseObjektFile fall back to the file dialog.
    static TObjektFileChooser chooser;
    return chooser;
}

QString ChooseObjektFile(QWidget *Parent)
{
    if (const TObjektFileChooser &chooser = ObjektFileChooser())
        return chooser(Parent);
    QFileDialog dialog(Parent, QStringLiteral("Objekt aus Datei einfügen"), QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Alle Dateien (*)")});
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The file's bytes when it can be read and is not too large to embed; else the reason.
bool ReadObjektFile(const QString &FileName, QByteArray &Data, QString &Reason)
{
    const QFileInfo info(FileName);
    QFile file(FileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        Reason = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(FileName));
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory. A file
    // of exactly MaxPackageBytes still passes.
    if (info.size() > MaxPackageBytes) {
        Reason = QStringLiteral("Die Datei \"%1\" ist zu groß, um sie einzubetten (höchstens %2 MB).")
                     .arg(QDir::toNativeSeparators(FileName))
                     .arg(MaxPackageBytes / (1024 * 1024));
        return false;
    }
    Data = file.readAll();
    // readAll has no error result of its own, so a failed or short read is recognised by its
    // length: 4096 bytes from a file of 5000 are refused. An empty file passes, with empty Data.
    if (Data.size() != info.size()) {
        Reason = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(QDir::toNativeSeparators(FileName));
        return false;
    }
    return true;
}

// A button with that picture of the 22-pixel stock set beside its caption.
TImgButton *ObjektButton(const QString &Caption, int32_t ImageIndex, QWidget *Parent, int Y)
{
    auto *button = new TImgButton(Parent);
    button->SetKind(bkCustom);
    button->SetCaption(Caption);
    button->SetDefaultSize(dsImages22);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(ImageIndex);
    button->SetDisabledIndex(ImageIndex);
    button->setGeometry(0, Y, 330, 30);
    return button;
}

} // namespace

void SetObjektFileChooser(TObjektFileChooser Chooser)
{
    ObjektFileChooser() = std::move(Chooser);
}

TFraObjObjekt::TFraObjObjekt(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjObjekt"));
    SetHelpContext(this, 6);
    resize(400, 276);

    BtnBearbeiten = ObjektButton(QStringLiteral("Objekt bearbeiten ..."), 15, this, 0);
    BtnNeu = ObjektButton(QStringLiteral("Neues Objekt erzeugen und einfügen ..."), 14, this, 36);
    BtnEinfuegen = ObjektButton(QStringLiteral("Objekt aus Zwischenablage einfügen"), 41, this, 72);
    BtnEntfernen = ObjektButton(QStringLiteral("Objekt entfernen"), 13, this, 108);
    BtnBearbeiten->setEnabled(false);
    BtnEinfuegen->setEnabled(false);
    BtnEntfernen->setEnabled(false);
    BtnBearbeiten->OnClick = [this] { BtnBearbeitenClick(); };
    BtnNeu->OnClick = [this] { BtnNeuClick(); };
    BtnEinfuegen->OnClick = [this] { BtnEinfuegenClick(); };
    BtnEntfernen->OnClick = [this] { BtnEntfernenClick(); };

    GBAnzeige = new TZovGroupBox(QStringLiteral("Anzeige des Objektes:"), this);
    GBAnzeige->setGeometry(0, 148, 400, 80);
    RBSeitenverhaeltnis = new TMyRadioButton(GBAnzeige);
    RBSeitenverhaeltnis->setText(QStringLiteral("Seitenverhältnis beibehalten"));
    RBSeitenverhaeltnis->setGeometry(10, 22, 380, 22);
    RBAusfuellend = new TMyRadioButton(GBAnzeige);
    RBAusfuellend->setText(QStringLiteral("Komplett ausfüllend (sofern möglich)"));
    RBAusfuellend->setGeometry(10, 50, 380, 22);
    RBSeitenverhaeltnis->OnClick = [this] { AnzeigeClick(); };
    RBAusfuellend->OnClick = [this] { AnzeigeClick(); };

    LbNurBild = new QLabel(QStringLiteral("Gezeigt wird das mit dem Objekt gespeicherte Bild: Das Programm "
                                          "dieses Objektes gibt es auf diesem System nicht, bearbeiten lässt "
                                          "es sich hier nicht."),
                           this);
    LbNurBild->setObjectName(QStringLiteral("LbNurBild"));
    LbNurBild->setWordWrap(true);
    LbNurBild->setGeometry(0, 232, 400, 44);
    LbNurBild->hide();

    // Passing this as the context object ends the connection with the frame; the clipboard itself
    // lives on in the application.
    if (QClipboard *clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { UpdateClipboardButton(); });
    UpdateClipboardButton();
}

TFraObjObjekt::~TFraObjObjekt()
{
    // The buttons are child widgets, which QWidget's destructor deletes only after this body has
    // run and the members are gone. Their handlers capture this, so they are cleared while the
    // frame is still whole.
    DetachChildEvents(this);
    for (TImgButton *button : {BtnBearbeiten, BtnNeu, BtnEinfuegen, BtnEntfernen})
        button->OnClick = nullptr;
}

void TFraObjObjekt::SetInfos(TFeldObjekt *Feld)
{
    // AnzeigeClick returns at once while this flag is set, so checking a radio button here can't
    // write back to the field or report a change.
    TFlagScope updating(FUpdating);
    // Showing the same field again keeps its running session, so a mere refresh doesn't cut off an
    // open edit. Another field, or nullptr, ends it.
    if (Feld != FEditFeld) {
        FEditSession.reset();
        FEditFeld = nullptr;
    }
    FFeld = Feld;
    if (FFeld) {
        if (FFeld->Stretch())
            RBAusfuellend->SetChecked(true);
        else
            RBSeitenverhaeltnis->SetChecked(true);
    }
    UpdateCaption();
    UpdateButtons();
    UpdateClipboardButton();
}

void TFraObjObjekt::UpdateCaption()
{
    if (!OnChangeCaption)
        return;
    QString caption = QStringLiteral("Informationen zum Objekt (OLE): ");
    if (FFeld && FFeld->HasObject())
        caption += OleObjectClassName(FFeld->Object());
    OnChangeCaption(this, caption);
}

void TFraObjObjekt::UpdateButtons()
{
    const bool held = FFeld && FFeld->HasObject();
    // Three cases follow. Without an object both buttons are off and the note is hidden; with an
    // editable form both are on; with the form ofNone the object can only be removed and the note
    // appears.
    const bool ours = held && OleObjectForm(FFeld->Object()) != ofNone;
    BtnBearbeiten->setEnabled(ours);
    BtnEntfernen->setEnabled(held);
    LbNurBild->setVisible(held && !ours);
}

void TFraObjObjekt::UpdateClipboardButton()
{
    BtnEinfuegen->setEnabled(ExtClipboard()->HasMetafile());
}

void TFraObjObjekt::DoObjektChanged()
{
    update();
    if (OnObjektChanged)
        OnObjektChanged(this);
}

void TFraObjObjekt::ShowError(const QString &Text)
{
    TExtDialog message(this);
    message.SetDialogType(mtError);
    message.SetInfo(Text);
    message.Execute();
}

void TFraObjObjekt::TakeObject(const QByteArray &Object)
{
    // When the field refuses the object, nothing is refreshed or reported. Callers get no result
    // and must look at the field if they need to know.
    if (!FFeld || !FFeld->SetObject(Object))
        return;
    UpdateCaption();
    UpdateButtons();
    DoObjektChanged();
}

void TFraObjObjekt::StartEditing(const TOleContent &Content)
{
    // The former session ends first, so even a start that fails below leaves none behind.
    FEditSession.reset();
    FEditFeld = nullptr;
    // The session stays local until its file exists and has passed the program check; an early
    // return destroys it and leaves the members empty.
    auto session = std::make_unique<TObjektEditSession>(Content.FileName, Content.Data);
    if (!session->IsValid()) {
        ShowError(QStringLiteral("Das Objekt \"%1\" kann nicht geöffnet werden:\n"
                                 "Es lässt sich keine Datei dafür anlegen.")
                      .arg(Content.FileName));
        return;
    }
    // The check uses the path of the session's own file, before Open, so an object whose file
    // counts as a program is never launched.
    if (IsProgramFile(session->FilePath())) {
        ShowError(QStringLiteral("Das Objekt \"%1\" ist ein Programm und wird nicht geöffnet.").arg(Content.FileName));
        return;
    }
    // Capturing this is sound because the frame owns the session and the callback goes with it.
    session->OnSaved = [this](const QByteArray &Data) { TakeBack(Data); };
    // Session, field and content are all set before Open, so a save arriving from then on finds
    // what TakeBack compares and reads.
    FEditSession = std::move(session);
    FEditFeld = FFeld;
    FEditContent = Content;
    if (!FEditSession->Open()) {
        FEditSession.reset();
        FEditFeld = nullptr;
        ShowError(QStringLiteral("Das Objekt \"%1\" kann nicht geöffnet werden:\n"
                                 "Das Programm zum Öffnen von Dateien lässt sich nicht starten.")
                      .arg(Content.FileName));
    }
}

void TFraObjObjekt::TakeBack(const QByteArray &Data)
{
    if (!FFeld || FFeld != FEditFeld)
        return;
    // Each save combines the content remembered at opening with the file's new bytes. An empty
    // result means the data can't be used; the field then keeps its object and the session stays
    // open for another save.
    const QByteArray object = OleObjectWithData(FEditContent, Data);
    if (object.isEmpty()) {
        ShowError(QStringLiteral("Die gespeicherte Datei \"%1\" kann nicht in das Objekt übernommen werden:\n"
                                 "Sie ist zu groß oder keine Metadatei (*.wmf, *.emf).")
                      .arg(FEditContent.FileName));
        return;
    }
    TakeObject(object);
}

void TFraObjObjekt::BtnBearbeitenClick()
{
    if (!FFeld || !FFeld->HasObject())
        return;
    TWaitCursor wait;
    const TOleContent content = OleObjectContent(FFeld->Object());
    // UpdateButtons disables the button for the form ofNone, but it asks OleObjectForm, while here
    // the content is actually unpacked and can still turn out unusable.
    if (content.Form == ofNone) {
        ShowError(QStringLiteral("Das Objekt kann nicht geöffnet werden:\nSeine Daten sind beschädigt."));
        return;
    }
    StartEditing(content);
}

void TFraObjObjekt::BtnNeuClick()
{
    if (!FFeld)
        return;
    const QString chosen = ChooseObjektFile(this);
    // The chooser may run a modal dialog with its own event loop, during which SetInfos can be
    // called, so the field is tested again.
    if (chosen.isEmpty() || !FFeld)
        return;
    // The block ends the wait cursor and frees the file's bytes before the object is stored and
    // opened; only the finished package outlives it.
    QByteArray object;
    {
        TWaitCursor wait;
        QByteArray data;
        QString reason;
        if (!ReadObjektFile(chosen, data, reason)) {
            ShowError(reason);
            return;
        }
        object = PackageObject(QFileInfo(chosen).fileName(), data);
    }
    TakeObject(object);
    // TakeObject doesn't say whether the field accepted the package, so the comparison does. Only
    // an object the field really holds is opened for editing.
    if (FFeld && FFeld->Object() == object)
        StartEditing(OleObjectContent(object));
}

void TFraObjObjekt::BtnEinfuegenClick()
{
    if (!FFeld)
        return;
    TExtClipboard *clipboard = ExtClipboard();
    if (!clipboard->HasMetafile())
        return;
    QByteArray metafile;
    TMemoryStream data;
    QStringList files;
    // Picture data on the clipboard comes first, but only if it has a valid metafile length;
    // otherwise the first listed metafile is read from disk. If neither applies, metafile stays
    // empty and the check of the built object decides.
    if (clipboard->GetMemoryStream(CF_METAFILEPICT, data) && MetafileLength(data.Bytes()) > 0) {
        metafile = data.Bytes();
    } else if (clipboard->GetMetaFiles(files)) {
        QString reason;
        if (!ReadObjektFile(files.constFirst(), metafile, reason)) {
            ShowError(reason);
            return;
        }
    }
    const QByteArray object = StaticMetafileObject(metafile);
    if (object.isEmpty()) {
        ShowError(QStringLiteral("Die Zwischenablage enthält keine lesbare Metadatei."));
        return;
    }
    TakeObject(object);
}

void TFraObjObjekt::BtnEntfernenClick()
{
    if (!FFeld || !FFeld->HasObject())
        return;
    // The session ends before the object goes, since a later save would otherwise put the removed
    // object back through TakeBack.
    FEditSession.reset();
    FEditFeld = nullptr;
    FFeld->RemoveObject();
    UpdateCaption();
    UpdateButtons();
    DoObjektChanged();
}

void TFraObjObjekt::AnzeigeClick()
{
    if (FUpdating || !FFeld)
        return;
    // One button's state is enough: both radio buttons share this handler, and ratio-preserving
    // display is simply Stretch being false.
    FFeld->SetStretch(RBAusfuellend->isChecked());
    DoObjektChanged();
}
