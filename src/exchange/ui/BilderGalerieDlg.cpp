/*
 * Lets the user browse an online picture catalogue by theme and hands the bytes of one chosen
 * picture to the caller. ExecuteBilderGalerieDlg checks the connection, builds the catalogue on
 * first use and runs one reused dialog over it. In the dialog a theme row fills the picture view,
 * a selected picture updates the info text and buttons, and loading leaves the bytes in FStream,
 * which Execute copies out after the window closes. Catalogue entries pass through the view as
 * untyped pointers, so the catalogue has to outlive the dialog.
 */
#include "BilderGalerieDlg.h"

#include "BilderGalerie.h"
#include "BilderGalerieVorschauDlg.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "HTTPClientStuff.h"
#include "OnlineDialogs.h"
#include "OnlineStatus.h"
#include "OnlineThumbnails.h"
#include "Optionen.h"
#include "PictureView.h"
#include "Stream.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int32_t HelpBilderGalerie = 5002;

// A null pointer here means that the next opening must confirm, connect and read the catalogue
// again.
std::unique_ptr<TBilderInfos> &GalerieKatalog()
{
    static std::unique_ptr<TBilderInfos> katalog;
    return katalog;
}

std::unique_ptr<TDlgBilderGalerie> &GalerieDialog()
{
    static std::unique_ptr<TDlgBilderGalerie> dialog;
    return dialog;
}

// The preview button's picture: a magnifying glass.
QIcon GaleriePreviewGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 140), 2));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
    return QIcon(glyph);
}

} // namespace

TBilderInfos *BilderInfos()
{
    return GalerieKatalog().get();
}

// The dialog goes first, because it holds a reference to the catalogue and its view holds pointers
// to the catalogue's pictures.
void FreeBilderGalerie()
{
    GalerieDialog().reset();
    GalerieKatalog().reset();
}

TDlgBilderGalerie::TDlgBilderGalerie(TBilderInfos &Infos, QWidget *Parent)
    : QDialog(Parent), FInfos(Infos), FLBThemen(new QListWidget(this)), FPVBilder(new TPictureView(this)),
      FTxtInfo(new QLabel(this)), FBtnVorschau(new QPushButton(this)),
      FBtnLaden(new QPushButton(QStringLiteral("Laden"), this))
{
    setWindowTitle(QStringLiteral("Zovan's Bilder-Galerie:"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    FLBThemen->setObjectName(QStringLiteral("LBThemen"));
    FPVBilder->setObjectName(QStringLiteral("PVBilder"));
    FTxtInfo->setObjectName(QStringLiteral("TxtInfo"));
    FBtnVorschau->setObjectName(QStringLiteral("BtnVorschau"));
    FBtnLaden->setObjectName(QStringLiteral("BtnLaden"));
    FBtnVorschau->setIcon(GaleriePreviewGlyph());
    FBtnVorschau->setToolTip(QStringLiteral("Vorschau"));
    auto *btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    auto *btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("BtnHilfe"));

    FPVBilder->SetPictureSize(270);
    FPVBilder->SetHorizontal(false);
    FPVBilder->SetCanDrag(false);
    FPVBilder->SetSingleBorder(true);
    // The untyped item is a TGalerieBildInfo, as ShowThema adds nothing else to the view; the
    // casts in this class rely on that.
    FPVBilder->OnPaintItem = [this](TPictureView *, QPainter &canvas, const QRect &r, void *item,
                                    bool selected) { PaintBild(canvas, r, item, selected); };
    FPVBilder->OnSelectItem = [this](TPictureView *, int32_t, void *) { BildSelected(); };
    // A double click beside the pictures (negative index) or without a selection loads nothing.
    FPVBilder->OnDblClick = [this](TPictureView *, int32_t index, void *) {
        if (index >= 0 && SelectedBild())
            BtnLadenClick();
    };
    FFetcher = new TThumbnailFetcher(
        FPVBilder, [](void *item) { static_cast<TGalerieBildInfo *>(item)->GetJpgImage(); });

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Themen"), this));
    left->addWidget(FLBThemen, 1);
    left->addWidget(new QLabel(QStringLiteral("Aktuell ausgewählt:"), this));
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(FTxtInfo, 1);
    infoRow->addWidget(FBtnVorschau);
    left->addLayout(infoRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FBtnLaden);
    buttons->addWidget(btnAbbrechen);
    buttons->addWidget(btnHilfe);
    left->addLayout(buttons);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Bilder zum ausgewählten Thema:"), this));
    right->addWidget(FPVBilder, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
    FLBThemen->setFixedWidth(230);

    // Filled before currentRowChanged is connected, so neither filling the list nor clearing its
    // current entry runs ShowThema.
    FLBThemen->addItems(FInfos.FillStrings());
    // No entry is current until the user picks one (a list taking the focus would make its first
    // entry current otherwise).
    FLBThemen->setCurrentIndex(QModelIndex());
    FBtnLaden->setEnabled(false);
    FBtnVorschau->setEnabled(false);

    // FOldIndex is the row whose pictures are in the view; a row already shown is not built again.
    connect(FLBThemen, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row != FOldIndex)
            ShowThema(row);
    });
    connect(FBtnLaden, &QPushButton::clicked, this, [this] { BtnLadenClick(); });
    connect(FBtnVorschau, &QPushButton::clicked, this, [this] { BtnVorschauClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, HelpBilderGalerie);
    connect(btnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpBilderGalerie); });
    setMinimumSize(840, 400);
    resize(856, 487);
}

bool TDlgBilderGalerie::ThumbnailsIdle() const
{
    return FFetcher->Idle();
}

// Drops the waiting thumbnail requests before the view is emptied, then adds the pictures of the
// new theme. An index outside the catalogue leaves the view empty: with 3 themes, both -1 and 3 do
// so.
void TDlgBilderGalerie::ShowThema(int32_t Index)
{
    FFetcher->Clear();
    FPVBilder->BeginUpdate();
    FPVBilder->Clear();
    if (Index >= 0 && Index < FInfos.Count()) {
        const TBilderThema *thema = FInfos.Thema(Index);
        for (int32_t i = 0; i < thema->Count(); ++i)
            FPVBilder->AddItem(thema->Bild(i));
    }
    FPVBilder->EndUpdate();
    // Stored even when out of range, which is why Execute checks it again before it looks up the
    // theme's name. The new theme starts without a selection, so text and buttons are reset too.
    FOldIndex = Index;
    FTxtInfo->clear();
    FBtnLaden->setEnabled(false);
    FBtnVorschau->setEnabled(false);
}

TGalerieBildInfo *TDlgBilderGalerie::SelectedBild() const
{
    return FPVBilder->SelCount() > 0 ? static_cast<TGalerieBildInfo *>(FPVBilder->SelectedItems().front())
                                     : nullptr;
}

// Brings text and buttons in line with the selection; Execute also calls it directly after it has
// changed the selection by code.
void TDlgBilderGalerie::BildSelected()
{
    const TGalerieBildInfo *bild = SelectedBild();
    FTxtInfo->setText(bild ? bild->GetInfos() : QString());
    FBtnLaden->setEnabled(bild != nullptr);
    FBtnVorschau->setEnabled(bild != nullptr);
}

// Asks the fetcher for a missing thumbnail and paints with an empty image meanwhile. GetJpgImage
// is called here only once the image is loaded, so that painting does not itself start the
// loading.
void TDlgBilderGalerie::PaintBild(QPainter &Canvas, const QRect &OutRect, void *Item, bool Selected)
{
    auto *bild = static_cast<TGalerieBildInfo *>(Item);
    static const QImage none;
    if (!bild->JpgImageLoaded())
        FFetcher->Request(Item);
    PaintOnlineThumbnail(Canvas, OutRect, bild->JpgImageLoaded() ? bild->GetJpgImage() : none,
                         bild->GetInfos(), Selected);
}

// Stays silent for GalleryLoaded, so a caller may pass on its result unchecked. The wrong version
// has its own message; other failures show their code.
void TDlgBilderGalerie::ReportLoadResult(uint8_t Result)
{
    if (Result == GalleryWrongVersion)
        ShowOnlineMessage(MsgFalscheDateiversion, this);
    else if (Result != GalleryLoaded)
        ShowOnlineMessage(MsgDownloadFehler, this, Result);
}

// Puts the picture's bytes into FStream, from the copy the picture already holds or else by
// LoadBitmap, and closes the dialog only on success.
void TDlgBilderGalerie::BtnLadenClick()
{
    TGalerieBildInfo *bild = SelectedBild();
    if (!bild)
        return;
    uint8_t result = GalleryLoaded;
    try {
        FStream = std::make_unique<TMemoryStream>();
        if (const TMemoryStream *cached = bild->QpkStream()) {
            FStream->WriteBuffer(cached->Bytes());
            // Writing leaves the position at the end, so the stream is rewound for reading.
            FStream->Seek(0, soBeginning);
        } else {
            result = bild->LoadBitmap(*FStream);
        }
    } catch (const std::exception &) {
        // An exception counts as a failed download and gets the same message.
        result = GalleryDownloadFailed;
    }
    if (result != GalleryLoaded) {
        // Execute takes a filled FStream as part of success, so no partial one may stay. The
        // dialog remains open for another try.
        FStream.reset();
        ReportLoadResult(result);
        return;
    }
    accept();
}

void TDlgBilderGalerie::BtnVorschauClick()
{
    TGalerieBildInfo *bild = SelectedBild();
    if (!bild)
        return;
    uint8_t result = GalleryLoaded;
    try {
        // Uses the preview window that already exists; otherwise a local one serves for this call
        // and is destroyed at the end of the block.
        if (TDlgBilderGalerieVorschau *vorschau = TDlgBilderGalerieVorschau::Instance()) {
            result = vorschau->Execute(*bild);
        } else {
            TDlgBilderGalerieVorschau own(this);
            result = own.Execute(*bild);
        }
    } catch (const std::exception &) {
        result = GalleryDownloadFailed;
    }
    ReportLoadResult(result);
}

// Preselects theme and picture, runs the dialog and copies the result out. On cancel all three
// arguments keep their values.
bool TDlgBilderGalerie::Execute(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName)
{
    if (!Thema.isEmpty()) {
        if (TBilderThema *thema = FInfos.FindThema(Thema)) {
            for (int32_t i = 0; i < FInfos.Count(); ++i)
                if (FInfos.Thema(i) == thema) {
                    FLBThemen->setCurrentRow(i);
                    // Changing the row normally runs ShowThema through the signal: from FOldIndex
                    // -1 to row 2, FOldIndex is already 2 here. The direct call covers the case
                    // where no signal came.
                    if (FOldIndex != i)
                        ShowThema(i);
                }
            // The view keeps its last selected item apart from the selection: both go.
            FPVBilder->SetSelectedItem(nullptr);
            FPVBilder->SelectNone();
            // An unknown picture name leaves nothing selected, and BildSelected then disables both
            // buttons.
            if (TGalerieBildInfo *bild = thema->FindBild(BildName)) {
                FPVBilder->SetSelectedItem(bild);
                FPVBilder->MakeVisible(bild);
            }
            BildSelected();
        }
    }
    const bool ok = exec() == QDialog::Accepted && FStream;
    if (ok) {
        if (!BildStream)
            BildStream = std::make_unique<TMemoryStream>();
        // Cleared first, so that no bytes of an earlier picture remain behind the new ones in a
        // stream the caller passed in.
        BildStream->Clear();
        BildStream->WriteBuffer(FStream->Bytes());
        BildStream->Seek(0, soBeginning);
        if (FOldIndex >= 0 && FOldIndex < FInfos.Count())
            Thema = FInfos.Thema(FOldIndex)->Name();
        if (const TGalerieBildInfo *bild = SelectedBild())
            BildName = bild->Name();
    }
    // The dialog is reused, so the next run must not find the bytes of this one.
    FStream.reset();
    return ok;
}

bool ExecuteBilderGalerieDlg(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName)
{
    QWidget *owner = QApplication::activeWindow();
    if (!GalerieKatalog()) {
        // Asked only while there is no catalogue; a refusal ends the call before any connection is
        // tried.
        if (!ConfirmOnlineNotice(DlgGalerieInternet, Optionen().GalerieConfirm, owner))
            return false;
        TXRMReadError read = xrmOK;
        {
            // Held in an optional so that it can be destroyed before the "no connection" message;
            // on the normal path the end of the block removes it before the later messages.
            std::optional<TOnlineStatus> status(std::in_place,
                                                QStringLiteral("Internetverbindung wird hergestellt ... "));
            if (!HTTPClient().CheckConnection()) {
                status.reset();
                ShowOnlineMessage(MsgNoConnect, owner);
                return false;
            }
            status->ChangeText(QStringLiteral("Bilder werden gesucht ... "));
            GalerieKatalog() = std::make_unique<TBilderInfos>();
            // The constructor does the reading, so its result is available at once.
            read = GalerieKatalog()->LastResult();
        }
        // A catalogue that did not arrive is not the server's word that the gallery is empty:
        // it is not kept for the run, so the next opening asks again once the server answers.
        if (!GalerieKatalog()->Arrived()) {
            GalerieKatalog().reset();
            ShowOnlineMessage(MsgNoConnect, owner);
            return false;
        }
        if (read != xrmOK) {
            // Discarded, so the next opening reads it again.
            GalerieKatalog().reset();
            ShowOnlineMessage(read == xrmWrongVers ? MsgXRMWrongVers : MsgXRMReadError, owner);
            return false;
        }
    } else if (!HTTPClient().CheckConnection()) {
        ShowOnlineMessage(MsgNoConnect, owner);
        return false;
    }
    // Made only after a good read, so the resets above never pull the catalogue from under a
    // living dialog. It is kept between openings together with its theme.
    if (!GalerieDialog())
        GalerieDialog() = std::make_unique<TDlgBilderGalerie>(*GalerieKatalog());
    return GalerieDialog()->Execute(BildStream, Thema, BildName);
}
