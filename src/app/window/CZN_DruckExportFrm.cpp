/*
 * Draws the faces of the current card into bitmaps and writes them as picture files, with a dialog
 * that asks for folder, format, resolution and crop marks. Execute derives the file names from the
 * layout, runs the dialog and, once the overwrite question is passed, sends each face through
 * ExportFace to RenderCardFace and SaveCardFace. The controls keep their choices in FDateiEndung,
 * FDPI and FZielverzeichnis, which outlive a closing because Instance hands out one kept form. An
 * empty FDateiname2 marks a card with a single file; naming, overwrite check and export all go by
 * it.
 */
#include "CZN_DruckExportFrm.h"

#include "AccelText.h"
#include "CZN_LayoutBlatt.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FormPlacement.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "PrintRun.h"
#include "SelectDirDlg.h"
#include "Stream.h"
#include "WholeFile.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

constexpr int32_t HelpCtxDruckExport = 141;

[[noreturn]] void CardFaceWriteError(const QString &FileName)
{
    throw EFCreateError(
        QStringLiteral("Datei \"%1\" kann nicht erstellt werden.").arg(QDir::toNativeSeparators(FileName)));
}

QString QuotedExportName(const QString &Text)
{
    return u'"' + Text + u'"';
}

// Owned by its parent window (the main window), so it goes with it.
QPointer<TFrmDruckExport> &DruckExportForm()
{
    // The QPointer turns null by itself when the form is deleted, whether by its parent window or
    // by Release, so no dangling pointer is left here.
    static QPointer<TFrmDruckExport> form;
    return form;
}

} // namespace

// The old value is saved before Printing is set, so nested use is possible: an inner object puts
// back true, the outer one the value from before.
TCardOutputFlags::TCardOutputFlags() : FPrinting(Printing)
{
    Printing = true;
}

// This body runs before the members are destroyed, so Printing is back before FDrawFlags ends.
TCardOutputFlags::~TCardOutputFlags()
{
    Printing = FPrinting;
}

std::unique_ptr<TGPBitmap> RenderCardFace(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi,
                                          bool Schnittmarken, bool Transparent)
{
    // Must be a named local: it has to live until DrawCardFace has returned or thrown. A temporary
    // would put the flags back before drawing starts.
    const TCardOutputFlags flags;
    return DrawCardFace(Bereich, Layers, Dpi, Schnittmarken, Transparent);
}

// Encodes into memory first, so a picture that cannot be encoded never touches a file already
// there. The format comes from the text after the last dot in lower case: "Karte.JPG" gives "jpg".
// An empty result counts as a failure even when the encoder reports Ok.
void SaveCardFace(TGPBitmap &Bitmap, const QString &FileName)
{
    TMemoryStream encoded;
    if (EncodeCardFace(Bitmap, QFileInfo(FileName).suffix().toLower(), encoded) != Ok || encoded.Size() == 0)
        CardFaceWriteError(FileName);
    if (!SaveWholeFile(FileName, encoded.Bytes()))
        CardFaceWriteError(FileName);
}

// Parent matters only when the form is made; while one exists, a different Parent is ignored.
TFrmDruckExport &TFrmDruckExport::Instance(QWidget *Parent)
{
    QPointer<TFrmDruckExport> &form = DruckExportForm();
    if (!form)
        form = new TFrmDruckExport(Parent);
    return *form;
}

// Harmless without a form, as deleting a null pointer does nothing. References from Instance are
// invalid afterwards.
void TFrmDruckExport::Release()
{
    delete DruckExportForm().data();
}

// ExportPfad is read only here, so a later change of it does not reach a form that already exists.
TFrmDruckExport::TFrmDruckExport(QWidget *Parent)
    : QDialog(Parent), FZielverzeichnis(ExportPfad), FDateiEndung(QStringLiteral(".jpg"))
{
    setObjectName(QStringLiteral("FrmDruckExport"));
    setWindowTitle(QStringLiteral("Export für Druckerei:"));
    SetHelpContext(this, HelpCtxDruckExport);
    BuildControls();
}

bool TFrmDruckExport::Schnittmarken() const
{
    return CBSchnittmarken->isChecked();
}

void TFrmDruckExport::BuildControls()
{
    // Gives a control its object name, by which it can be found among the form's children.
    const auto named = [](QWidget *Widget, const char *Name) {
        Widget->setObjectName(QString::fromLatin1(Name));
        return Widget;
    };
    auto *main = new QVBoxLayout(this);

    auto *ziel = new QHBoxLayout;
    ziel->addWidget(new QLabel(QStringLiteral("Zielverzeichnis:"), this));
    TxtZielverzeichnis = new QLabel(this);
    named(TxtZielverzeichnis, "TxtZielverzeichnis");
    TxtZielverzeichnis->setFrameShape(QFrame::StyledPanel);
    TxtZielverzeichnis->setMinimumWidth(320);
    ziel->addWidget(TxtZielverzeichnis, 1);
    BtnVerzeichnis = new QPushButton(QStringLiteral("..."), this);
    named(BtnVerzeichnis, "BtnVerzeichnis");
    BtnVerzeichnis->setFixedWidth(32);
    ziel->addWidget(BtnVerzeichnis);
    main->addLayout(ziel);

    auto *namen = new QGridLayout;
    LblDatei1 = new QLabel(this);
    TxtDatei1 = new QLabel(this);
    LblDatei2 = new QLabel(this);
    TxtDatei2 = new QLabel(this);
    named(LblDatei1, "LblDatei1");
    named(TxtDatei1, "TxtDatei1");
    named(LblDatei2, "LblDatei2");
    named(TxtDatei2, "TxtDatei2");
    namen->addWidget(LblDatei1, 0, 0);
    namen->addWidget(TxtDatei1, 0, 1);
    namen->addWidget(LblDatei2, 1, 0);
    namen->addWidget(TxtDatei2, 1, 1);
    namen->setColumnStretch(1, 1);
    main->addLayout(namen);

    auto *gruppen = new QHBoxLayout;
    auto *format = new TZovGroupBox(QStringLiteral("Dateiformat:"), this);
    auto *formatLayout = new QVBoxLayout(format);
    // Radio buttons with the same parent exclude each other. The two group boxes as parents
    // therefore keep format and resolution independent choices.
    RBJPEG = new QRadioButton(QStringLiteral("JPEG"), format);
    RBPNG = new QRadioButton(QStringLiteral("PNG"), format);
    RBTIFF = new QRadioButton(QStringLiteral("TIFF"), format);
    RBGIF = new QRadioButton(QStringLiteral("GIF"), format);
    const std::pair<QRadioButton *, const char *> formate[] = {
        {RBJPEG, ".jpg"}, {RBPNG, ".png"}, {RBTIFF, ".tif"}, {RBGIF, ".gif"}};
    for (const auto &[button, endung] : formate) {
        // The object name is built from the caption, "RB" + "PNG" giving "RBPNG", so changing a
        // caption changes the name too.
        named(button, (QByteArray("RB") + button->text().toLatin1()).constData());
        formatLayout->addWidget(button);
        // Captured by value below, because the loop variables are gone by the time the signal
        // comes.
        const QString value = QString::fromLatin1(endung);
        // A change of format fires toggled twice, for the button going off and the one going on;
        // only the latter sets the extension.
        connect(button, &QRadioButton::toggled, this, [this, value](bool On) {
            if (On)
                SetEndung(value);
        });
    }
    // Comes after the connection, so it already runs SetEndung with ".jpg". The file names are
    // still empty then, and UpdateFileNames leaves the labels alone.
    RBJPEG->setChecked(true);
    gruppen->addWidget(format);

    auto *aufloesung = new TZovGroupBox(QStringLiteral("Auflösung:"), this);
    auto *aufloesungLayout = new QVBoxLayout(aufloesung);
    RB300 = new QRadioButton(QStringLiteral("300 DPI"), aufloesung);
    RB600 = new QRadioButton(QStringLiteral("600 DPI"), aufloesung);
    named(RB300, "RB300");
    named(RB600, "RB600");
    aufloesungLayout->addWidget(RB300);
    aufloesungLayout->addWidget(RB600);
    aufloesungLayout->addStretch();
    // Set before the connections, so no handler runs; the button has to agree with the initial
    // value 300 of FDPI.
    RB300->setChecked(true);
    connect(RB300, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FDPI = 300;
    });
    connect(RB600, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            FDPI = 600;
    });
    gruppen->addWidget(aufloesung);
    main->addLayout(gruppen);

    CBSchnittmarken = new QCheckBox(QStringLiteral("Schnittmarken hinzufügen"), this);
    named(CBSchnittmarken, "CBSchnittmarken");
    main->addWidget(CBSchnittmarken);

    auto *buttons = new QHBoxLayout;
    BtnExportieren = new QPushButton(QStringLiteral("Exportieren"), this);
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    named(BtnExportieren, "BtnExportieren");
    named(BtnAbbrechen, "BtnAbbrechen");
    named(BtnHilfe, "BtnHilfe");
    BtnExportieren->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(BtnExportieren);
    buttons->addWidget(BtnAbbrechen);
    buttons->addWidget(BtnHilfe);
    main->addLayout(buttons);

    connect(BtnVerzeichnis, &QPushButton::clicked, this, [this] { BtnVerzeichnisClick(); });
    connect(BtnExportieren, &QPushButton::clicked, this, [this] { BtnExportierenClick(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHilfe, &QPushButton::clicked, this, [this] { AppHelpContext(HelpContextOf(this)); });
}

// The names are kept without extension, so a change of format only has to redraw the labels.
void TFrmDruckExport::SetEndung(const QString &Endung)
{
    FDateiEndung = Endung;
    UpdateFileNames();
}

// Folding is tested first, so a folded card gets "_Aussen" and "_Innen" even if it also has a
// back. An unnamed layout with a back gives "Visitenkarte_VS" and "Visitenkarte_RS", one without
// just "Visitenkarte". The visible labels change only when UpdateFileNames runs afterwards.
void TFrmDruckExport::SetNames()
{
    const QString base = LayoutName.isEmpty() ? QStringLiteral("Visitenkarte") : LayoutName;
    const TCZNLayout *layout = GetLayout();
    const bool klappkarte = layout && layout->Klappkarte();
    const bool rueckseite = layout && layout->HatRueckseite();
    if (klappkarte) {
        LblDatei1->setText(QStringLiteral("Datei (Aussen):"));
        LblDatei2->setText(QStringLiteral("Datei (Innen):"));
        FDateiname1 = base + QStringLiteral("_Aussen");
        FDateiname2 = base + QStringLiteral("_Innen");
    } else if (rueckseite) {
        LblDatei1->setText(QStringLiteral("Datei (Vorders.):"));
        LblDatei2->setText(QStringLiteral("Datei (Rücks.):"));
        FDateiname1 = base + QStringLiteral("_VS");
        FDateiname2 = base + QStringLiteral("_RS");
    } else {
        LblDatei1->setText(QStringLiteral("Dateiname:"));
        FDateiname1 = base;
        FDateiname2.clear();
    }
    // The form is reused, so the second row must be shown again as well as hidden when the kind of
    // card changes between exports.
    LblDatei2->setVisible(!FDateiname2.isEmpty());
    TxtDatei2->setVisible(!FDateiname2.isEmpty());
}

void TFrmDruckExport::UpdateFileNames()
{
    if (!FDateiname1.isEmpty())
        TxtDatei1->setText(FDateiname1 + FDateiEndung);
    if (!FDateiname2.isEmpty())
        TxtDatei2->setText(FDateiname2 + FDateiEndung);
}

QString TFrmDruckExport::FullName(const QString &Name) const
{
    return QDir(FZielverzeichnis).filePath(Name + FDateiEndung);
}

void TFrmDruckExport::BtnVerzeichnisClick()
{
    QString folder;
    if (TDlgSelectDirectory::Execute(QStringLiteral("Neues Zielverzeichnis für Export:"), FZielverzeichnis,
                                     true, folder)) {
        // The kept folder ends in one "/". When the selection is cancelled, folder is not used and
        // the old target stays.
        FZielverzeichnis = folder.endsWith(u'/') ? folder : folder + u'/';
        TxtZielverzeichnis->setText(QDir::toNativeSeparators(FZielverzeichnis));
    }
}

// Checks both targets before anything is written and asks one question for them together, so a
// refusal leaves both files as they are.
bool TFrmDruckExport::ConfirmOverwrite()
{
    const QString name1 = FDateiname1 + FDateiEndung;
    const QString name2 = FDateiname2.isEmpty() ? QString() : FDateiname2 + FDateiEndung;
    const bool exists1 = QFileInfo::exists(FullName(FDateiname1));
    const bool exists2 = !name2.isEmpty() && QFileInfo::exists(FullName(FDateiname2));
    if (!exists1 && !exists2)
        return true;
    TExtDialog dialog(this);
    dialog.SetTitle(QStringLiteral("Bestätigung ..."));
    dialog.SetDialogType(mtConfirmation);
    dialog.SetBtnSystem({mbYes, mbCancel});
    // In the other branch exactly one file exists, so testing exists1 is enough to pick the name.
    if (exists1 && exists2)
        dialog.SetInfo(QStringList{QStringLiteral("Dateien mit den Namen"),
                                   EscapeAccel(QuotedExportName(name1)), QStringLiteral("und"),
                                   EscapeAccel(QuotedExportName(name2)),
                                   QStringLiteral("existieren bereits."), QString(),
                                   QStringLiteral("Sollen diese überschrieben werden?")});
    else
        dialog.SetInfo(QStringList{QStringLiteral("Eine Datei mit Namen"),
                                   EscapeAccel(QuotedExportName(exists1 ? name1 : name2)),
                                   QStringLiteral("existiert bereits."), QString(),
                                   QStringLiteral("Soll diese überschrieben werden?")});
    return dialog.Execute() == mrYes;
}

// After a refusal the form stays open, and another folder or format can be chosen.
void TFrmDruckExport::BtnExportierenClick()
{
    if (ConfirmOverwrite())
        accept();
}

// Without an area nothing is written. Errors from SaveCardFace pass through to the caller of
// Execute.
void TFrmDruckExport::ExportFace(TLayoutBereich *Bereich, TLayers *Layers, const QString &FileName)
{
    if (!Bereich)
        return;
    // PNG alone gets a transparent background; the other formats are drawn on opaque white.
    const bool transparent = FDateiEndung == QStringLiteral(".png");
    std::unique_ptr<TGPBitmap> bitmap = RenderCardFace(*Bereich, Layers, FDPI, Schnittmarken(), transparent);
    SaveCardFace(*bitmap, FileName);
}

// Qt centres a dialog as it shows by the window frame it knows: none before the first showing,
// the real one afterwards, so the kept form would open lower from its second opening on. Its
// inside is centred over the owner's on every opening instead.
void TFrmDruckExport::PlaceOverOwner()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // With no visible owner there is nothing to centre over, and Qt places the form.
    if (!owner || !owner->isVisible())
        return;
    // Fits the form to the current file names first, since the centring below uses its size.
    adjustSize();
    // Example: a form of 400 by 300 over an owner centred at (500, 400) gets its top left corner
    // at (301, 251), before ClampToScreens.
    QRect bounds(QPoint(), size());
    bounds.moveCenter(owner->geometry().center());
    setGeometry(ClampToScreens(bounds));
    // Its size still follows its contents as it shows.
    setAttribute(Qt::WA_Resized, false);
}

// The order matters: SetNames sets the names UpdateFileNames shows, and the label texts must stand
// before PlaceOverOwner measures the form.
bool TFrmDruckExport::Execute()
{
    SetNames();
    TxtZielverzeichnis->setText(QDir::toNativeSeparators(FZielverzeichnis));
    UpdateFileNames();
    PlaceOverOwner();
    if (exec() != QDialog::Accepted)
        return false;
    // Without a layout there is nothing to write or report, but the answer is still true because
    // the user did not cancel.
    TCZNLayout *layout = GetLayout();
    if (!layout)
        return true;
    QString endung;
    QString namen;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor at the end of this block, before the closing message opens, and also
        // when ExportFace throws.
        struct TCursorBack
        {
            ~TCursorBack() { QApplication::restoreOverrideCursor(); }
        } cursorBack;
        TLayoutSeite *vorne = layout->Vorderseite();
        // If the second face fails after this one, the first file stays on disk and no closing
        // message appears.
        ExportFace(layout->GetBereich(0, 0), vorne ? vorne->Layers() : nullptr, FullName(FDateiname1));
        if (!FDateiname2.isEmpty()) {
            TLayoutSeite *hinten = layout->Rueckseite();
            ExportFace(layout->GetBereich(1, 0), hinten ? hinten->Layers() : nullptr, FullName(FDateiname2));
            // Turns "Datei" into "Dateien" in the message below; with a single file the ending
            // stays empty.
            endung = QStringLiteral("en");
            namen = QuotedExportName(FDateiname1 + FDateiEndung) + QStringLiteral(" und ") +
                    QuotedExportName(FDateiname2 + FDateiEndung);
        } else {
            namen = QuotedExportName(FDateiname1 + FDateiEndung);
        }
    }
    if (const TCZNLayout *shown = GetLayout(); shown && shown->Preview())
        shown->Preview()->Invalidate();
    // Parented to the owner window, because the form itself is already closed here.
    TExtDialog dialog(parentWidget());
    dialog.SetTitle(QStringLiteral("Export ..."));
    dialog.SetDialogType(mtInformation);
    dialog.SetBtnSystem({mbOK});
    dialog.SetInfo(QStringList{QStringLiteral("Das Exportieren der Datei%s"), QStringLiteral("%s"),
                               QStringLiteral("wurde beendet.")});
    // The parameters fill the two "%s" in order: first the plural ending, then the quoted names.
    dialog.ExecuteParams({endung, namen});
    return true;
}
