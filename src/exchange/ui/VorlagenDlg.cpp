/*
 * Lets the user pick a template from a server catalogue and loads its layout into the caller's
 * stream. ExecuteVorlagenDlg gets the catalogue on first use, asks for consent and checks the
 * connection, then runs the dialog. Choosing a category fills the picture view, whose cells
 * request their previews through the fetcher. Catalogue and dialog both live on between calls
 * until FreeVorlagen, and the dialog refers to the catalogue, so the catalogue must never go
 * first.
 */
#include "VorlagenDlg.h"

#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "HTTPClientStuff.h"
#include "OnlineDialogs.h"
#include "OnlineStatus.h"
#include "OnlineThumbnails.h"
#include "Optionen.h"
#include "PictureView.h"
#include "Stream.h"
#include "Vorlagen.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t HelpVorlagen = 5001;
// The program's folder of templates on the server and the extension of its layout files.
const QString VorlagenProgIdent = QStringLiteral("CZN");
const QString VorlagenLayoutExt = QStringLiteral(".bzr");

// Returned by reference so that callers can fill and reset the one pointer; it is null until a
// catalogue has been requested.
std::unique_ptr<TVorlagenInfos> &VorlagenKatalog()
{
    static std::unique_ptr<TVorlagenInfos> katalog;
    return katalog;
}

std::unique_ptr<TDlgVorlagen> &VorlagenDialog()
{
    static std::unique_ptr<TDlgVorlagen> dialog;
    return dialog;
}

// The chooser's window icon: a card with a picture and lines of text.
QIcon VorlagenIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(2, 7, 27, 18);
    p.fillRect(5, 10, 8, 8, QColor(70, 130, 200));
    p.fillRect(16, 11, 10, 2, QColor(200, 60, 60));
    p.fillRect(16, 15, 10, 2, QColor(120, 120, 120));
    p.fillRect(16, 19, 7, 2, QColor(120, 120, 120));
    return QIcon(icon);
}

bool CheckVorlagenConnection()
{
    // The wait cursor lasts as long as this object, which covers the check and ends on return.
    const TWaitCursor wait;
    return HTTPClient().CheckConnection();
}

} // namespace

// Null before the first successful load and again after FreeVorlagen; the catalogue keeps the
// ownership.
TVorlagenInfos *VorlagenInfos()
{
    return VorlagenKatalog().get();
}

// Has to run while QApplication still exists, since a widget must not outlive it and the static
// pointer would otherwise be cleared at program exit.
void FreeVorlagen()
{
    // The dialog holds a reference to the catalogue and its view holds pointers to the templates,
    // so it is destroyed first.
    VorlagenDialog().reset();
    VorlagenKatalog().reset();
}

// Infos is kept by reference and not copied. The view's items are the catalogue's own template
// objects, passed as untyped pointers and cast back in the handlers.
TDlgVorlagen::TDlgVorlagen(TVorlagenInfos &Infos, QWidget *Parent)
    : QDialog(Parent), FInfos(Infos), FLblKategorien(new QLabel(this)), FLBKategorien(new QListWidget(this)),
      FPVVorlagen(new TPictureView(this)), FTxtInfo(new QLabel(this)),
      FBtnOeffnen(new QPushButton(QStringLiteral("Öffnen"), this))
{
    setWindowIcon(VorlagenIcon());
    FLblKategorien->setObjectName(QStringLiteral("LblKategorien"));
    FLBKategorien->setObjectName(QStringLiteral("LBKategorien"));
    FPVVorlagen->setObjectName(QStringLiteral("PVVorlagen"));
    FTxtInfo->setObjectName(QStringLiteral("TxtInfo"));
    FBtnOeffnen->setObjectName(QStringLiteral("BtnOeffnen"));
    auto *btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    auto *btnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHilfe->setObjectName(QStringLiteral("BtnHilfe"));

    FPVVorlagen->SetPictureSize(300);
    FPVVorlagen->SetHorizontal(false);
    FPVVorlagen->SetCanDrag(false);
    FPVVorlagen->SetSingleBorder(true);
    FPVVorlagen->OnPaintItem = [this](TPictureView *, QPainter &canvas, const QRect &r, void *item,
                                      bool selected) { PaintVorlage(canvas, r, item, selected); };
    FPVVorlagen->OnSelectItem = [this](TPictureView *, int32_t, void *) { VorlageSelected(); };
    // A double click beside the pictures comes with a negative index and must not accept an
    // earlier selection.
    FPVVorlagen->OnDblClick = [this](TPictureView *, int32_t index, void *) {
        if (index >= 0 && SelectedVorlage())
            accept();
    };
    // GetImage is called here for its loading; the result is dropped, and the repaint that follows
    // finds the picture in the template.
    FFetcher = new TThumbnailFetcher(FPVVorlagen,
                                     [](void *item) { static_cast<TVorlagenInfo *>(item)->GetImage(); });

    auto *left = new QVBoxLayout;
    left->addWidget(FLblKategorien);
    left->addWidget(FLBKategorien, 1);
    left->addWidget(new QLabel(QStringLiteral("Aktuell ausgewählt:"), this));
    left->addWidget(FTxtInfo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FBtnOeffnen);
    buttons->addWidget(btnAbbrechen);
    buttons->addWidget(btnHilfe);
    left->addLayout(buttons);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Verfügbare Vorlagen:"), this));
    right->addWidget(FPVVorlagen, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
    FLBKategorien->setFixedWidth(230);

    // The rows must keep the order of the catalogue's directories, because ShowKategorie uses the
    // row number as directory index.
    FLBKategorien->addItems(FInfos.FillStrings());
    // No entry is current until the user picks one (a list taking the focus would make its first
    // entry current otherwise).
    FLBKategorien->setCurrentIndex(QModelIndex());
    FBtnOeffnen->setEnabled(false);

    // Connected after the list is filled and its current entry cleared, so neither step reaches
    // ShowKategorie.
    connect(FLBKategorien, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row != FOldIndex)
            ShowKategorie(row);
    });
    connect(FBtnOeffnen, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, HelpVorlagen);
    connect(btnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpVorlagen); });
    setFixedSize(898, 487);
}

bool TDlgVorlagen::PreviewsIdle() const
{
    return FFetcher->Idle();
}

// Any index outside the catalogue, such as -1 for no row, leaves an empty view.
void TDlgVorlagen::ShowKategorie(int32_t Index)
{
    // Previews still waiting belong to the category being left; dropping them lets the new one's
    // start sooner.
    FFetcher->Clear();
    FPVVorlagen->BeginUpdate();
    FPVVorlagen->Clear();
    if (Index >= 0 && Index < FInfos.Count()) {
        const TVorlagenDir *dir = FInfos.Dir(Index);
        for (int32_t i = 0; i < dir->Count(); ++i)
            FPVVorlagen->AddItem(dir->Vorlage(i));
    }
    FPVVorlagen->EndUpdate();
    FOldIndex = Index;
    // The new category starts without a selection, so the name and the "Öffnen" button of the old
    // one must go.
    FTxtInfo->clear();
    FBtnOeffnen->setEnabled(false);
}

// The first selected item counts; null when nothing is selected.
TVorlagenInfo *TDlgVorlagen::SelectedVorlage() const
{
    return FPVVorlagen->SelCount() > 0 ? static_cast<TVorlagenInfo *>(FPVVorlagen->SelectedItems().front())
                                       : nullptr;
}

// Also runs the empty case: without a selection the name is cleared and "Öffnen" is disabled.
void TDlgVorlagen::VorlageSelected()
{
    const TVorlagenInfo *vorlage = SelectedVorlage();
    FTxtInfo->setText(vorlage ? vorlage->Name() : QString());
    FBtnOeffnen->setEnabled(vorlage != nullptr);
}

void TDlgVorlagen::PaintVorlage(QPainter &Canvas, const QRect &OutRect, void *Item, bool Selected)
{
    auto *vorlage = static_cast<TVorlagenInfo *>(Item);
    static const QImage none;
    // GetImage may contact the server, which a paint must not wait for, so it is called here just
    // for a loaded picture. Otherwise the cell is queued and drawn with the null image, caption
    // included.
    if (!vorlage->ImageLoaded())
        FFetcher->Request(Item);
    PaintOnlineThumbnail(Canvas, OutRect, vorlage->ImageLoaded() ? vorlage->GetImage() : none,
                         vorlage->Name(), Selected);
}

// The dialog object is reused, so a category and selection from the last opening are still there.
// LayoutName is set on success alone; false covers cancelling, no selection and a failed load.
bool TDlgVorlagen::Execute(const QString &Title, const QString &Kategorien, QString &LayoutName,
                           TMemoryStream &LayoutStream)
{
    setWindowTitle(Title);
    FLblKategorien->setText(Kategorien);
    if (exec() != QDialog::Accepted)
        return false;
    const TVorlagenInfo *vorlage = SelectedVorlage();
    if (!vorlage)
        return false;
    // A layout that did not arrive is no layout: the open one stays and the user hears why.
    if (!vorlage->LoadLayout(LayoutStream)) {
        // The result is read directly after the failed load, before another request can replace
        // it. No answer or a timeout gives the connection message, anything else the template
        // message.
        const THttpFetchResult result = HTTPClient().LastResult();
        const bool unreachable = result == hfUnreachable || result == hfTimeout;
        ShowOnlineMessage(unreachable ? MsgNoConnect : MsgVorlageDownloadFehler, QApplication::activeWindow());
        return false;
    }
    LayoutName = vorlage->Name();
    return true;
}

// False means that no layout was loaded; where the cause is a failure, the user has already been
// told.
bool ExecuteVorlagenDlg(const QString &Title, const QString &Kategorien, TMemoryStream &LayoutStream,
                        QString &LayoutName)
{
    QWidget *owner = QApplication::activeWindow();
    if (!VorlagenKatalog()) {
        // The notice belongs to the first access. Once a catalogue is held, later calls skip it
        // and just check the connection.
        if (!ConfirmOnlineNotice(DlgVorlagenInternet, Optionen().InternetConfirm, owner))
            return false;
        if (!CheckVorlagenConnection()) {
            ShowOnlineMessage(MsgNoConnect, owner);
            return false;
        }
        {
            // The block limits the status text to the loading, so it is gone before a message or
            // the dialog appears.
            const TOnlineStatus status(QStringLiteral("Vorlagen werden gesucht ... "));
            VorlagenKatalog() = std::make_unique<TVorlagenInfos>(VorlagenProgIdent, VorlagenLayoutExt);
        }
        // A list that broke off or made no sense is not the server's list: it is not kept for the
        // run, so the next opening asks again once the server answers.
        if (!VorlagenKatalog()->Loaded()) {
            VorlagenKatalog().reset();
            ShowOnlineMessage(MsgNoConnect, owner);
            return false;
        }
    } else if (!CheckVorlagenConnection()) {
        // A catalogue in memory is not enough, as previews and layouts still come from the server.
        // It is kept for the next attempt.
        ShowOnlineMessage(MsgNoConnect, owner);
        return false;
    }
    // Created once and without a parent, so no other window deletes it; FreeVorlagen does.
    if (!VorlagenDialog())
        VorlagenDialog() = std::make_unique<TDlgVorlagen>(*VorlagenKatalog());
    return VorlagenDialog()->Execute(Title, Kategorien, LayoutName, LayoutStream);
}
