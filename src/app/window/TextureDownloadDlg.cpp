/*
 * Offers texture packages from the server and installs the ones the user checks. The package list
 * is fetched on first need and shared by later dialogs of the same run; installing a package
 * removes it from that list. Execute asks for the list, optionally announces packages not
 * announced before, then fills and shows the dialog. The download button works through the checked
 * rows one after another: fetch the archive, unpack it, and hand its pictures to the texture
 * library. Descriptions are fetched when a row is selected or installed and then kept for as long
 * as the dialog lives.
 */
#include "TextureDownloadDlg.h"

#include "EditServices.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "HTTPClientStuff.h"
#include "MyIniFile.h"
#include "OnlineDialogs.h"
#include "Optionen.h"
#include "RegularFile.h"
#include "Status.h"
#include "Stream.h"
#include "TexturePackage.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// One package on offer. The name serves as its identity: it is the key in the options file, the
// text of the list row and the base of the archive name.
struct TTexturePackageEntry
{
    QString Name;
    // Announced in this run as new to the user.
    bool New = false;
};

// The run's list, main thread only; nullptr until the server answered with packages.
std::unique_ptr<std::vector<TTexturePackageEntry>> TexturePackages;

// Carries the entry's New flag in the list item, where the delegate reads it to decide on the red
// mark.
constexpr int TexturePackageNewRole = Qt::UserRole + 1;

// Asks the server once it has answered with packages; a failed or empty answer is asked again
// next time. Names that are not plain are never offered.
TNewTextureAnswer TexturePackagesAvailable()
{
    // An existing but empty list differs from a missing one: once everything in it has been
    // installed, this answers "nothing new" without asking the server again.
    if (TexturePackages)
        return TexturePackages->empty() ? ntNichtsNeues : ntNeuePakete;
    QStringList names;
    // Returning before the list is created keeps the pointer null, which is what makes the next
    // call ask again.
    if (const TNewTextureAnswer answer = AskNewTextureFiles(names); answer != ntNeuePakete)
        return answer;
    auto list = std::make_unique<std::vector<TTexturePackageEntry>>();
    for (const QString &name : names) {
        // Drops repeated names, since a name has to identify one entry: "A", "A", "B" becomes two
        // entries.
        const bool listed = std::any_of(list->begin(), list->end(),
                                        [&name](const TTexturePackageEntry &e) { return e.Name == name; });
        if (IsPlainPackageName(name) && !listed)
            list->push_back({name, false});
    }
    TexturePackages = std::move(list);
    return TexturePackages->empty() ? ntNichtsNeues : ntNeuePakete;
}

void ForgetInstalledPackage(const QString &Name)
{
    if (!TexturePackages)
        return;
    std::erase_if(*TexturePackages, [&Name](const TTexturePackageEntry &e) { return e.Name == Name; });
}

TFrmStatusWindow *TextureStatusWindow()
{
    return dynamic_cast<TFrmStatusWindow *>(&FrmStatus());
}

// A picture the texture library can show; descriptions and other files are left out.
bool IsTexturePicture(const QString &File)
{
    // Text files are sorted out by suffix before anything is opened. For the rest a recognised
    // header is not enough: the picture is decoded completely, so a truncated file that yields no
    // image is refused.
    if (QFileInfo(File).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0)
        return false;
    QFile file(File);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return false;
    QImageReader reader(&file);
    return reader.canRead() && !reader.read().isNull();
}

// A check box, then "Neu: " in bold red for a new package, then its name on one line.
class TTexturePackageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the row without its text, then paints mark and name by hand, because the
    // two need different fonts and colours.
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QStyleOptionViewItem opt(Option);
        initStyleOption(&opt, Index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QString name = opt.text;
        // The text is kept in name and cleared here; otherwise the style would draw it too,
        // underneath the hand-painted one.
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, Painter, widget);
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // Of the style's text rectangle just the left edge counts, as it lies behind the check
        // box. The other edges come from the whole row, with a 2 pixel margin.
        r.setTop(opt.rect.top() + 2);
        r.setBottom(opt.rect.bottom() - 2);
        r.setRight(opt.rect.right() - 2);
        r.setLeft(std::max(r.left(), opt.rect.left() + 2));
        Painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (Index.data(TexturePackageNewRole).toBool()) {
            QFont bold = opt.font;
            bold.setBold(true);
            Painter->setFont(bold);
            Painter->setPen(QColor(255, 0, 0));
            const QString mark = QStringLiteral("Neu: ");
            Painter->drawText(r, flags, mark);
            // The name starts where the mark ends, so the width must be measured with the same
            // bold font the mark was drawn in.
            r.setLeft(r.left() + QFontMetrics(bold).horizontalAdvance(mark));
        }
        Painter->setFont(opt.font);
        Painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(r, flags, name);
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        // Makes room for the 2 pixels that paint leaves free at the top and at the bottom.
        size.setHeight(size.height() + 4);
        return size;
    }
};

} // namespace

QString TextureOptionsSection()
{
    return QStringLiteral("Texturen");
}

// Drops the run's list; a later query would start with the server again.
void DoneTextureDownload()
{
    TexturePackages.reset();
}

// Builds the widgets and connects them, but leaves the list empty: Execute fills it once the
// server has named packages.
TDlgTextureDownload::TDlgTextureDownload(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgTextureDownload"));
    setWindowTitle(QStringLiteral("Download und Installation von weiteren Füllmustern:"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        QStringLiteral("Aus dem Internet können Sie folgende Pakete\nmit Füllmustern laden:"), this);
    layout->addWidget(intro);

    FCLBTexturen = new QListWidget(this);
    FCLBTexturen->setObjectName(QStringLiteral("CLBTexturen"));
    FCLBTexturen->setItemDelegate(new TTexturePackageDelegate(FCLBTexturen));
    FCLBTexturen->setMinimumSize(360, 160);
    layout->addWidget(FCLBTexturen);

    auto *group = new TZovGroupBox(QStringLiteral("Infos zum markierten Paket:"), this);
    auto *groupLayout = new QVBoxLayout(group);
    FLbInfo = new QLabel(group);
    FLbInfo->setObjectName(QStringLiteral("LbInfo"));
    FLbInfo->setWordWrap(true);
    FLbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FLbInfo->setMinimumHeight(60);
    groupLayout->addWidget(FLbInfo);
    layout->addWidget(group);

    // "Texturen" is appended without a separator, so the fill pattern folder has to end in one.
    // The same expression is used when the folder is created.
    auto *notice =
        new QLabel(QStringLiteral("Die Füllmuster werden in Ihrem eigenen Füllmuster-Verzeichnis\n\"%1\"\n"
                                  "installiert und stehen sofort zur Verfügung.")
                       .arg(UserFillPatternFolder() + QStringLiteral("Texturen")),
                   this);
    notice->setObjectName(QStringLiteral("LbHinweis"));
    layout->addWidget(notice);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FBtnDownload = new QPushButton(QStringLiteral("Download starten"), this);
    FBtnDownload->setObjectName(QStringLiteral("BtnDownload"));
    FBtnDownload->setDefault(true);
    FBtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    FBtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    buttons->addWidget(FBtnDownload);
    buttons->addWidget(FBtnAbbrechen);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so it resizes itself when a longer description
    // needs more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FCLBTexturen, &QListWidget::itemChanged, this, [this] { UpdateDownloadButton(); });
    // A click or an arrow key selects; the list taking the focus only makes a row current, and
    // fetches nothing.
    connect(FCLBTexturen, &QListWidget::itemSelectionChanged, this, [this] { CLBTexturenClick(); });
    // The installation runs to its end before the dialog closes. Accepted therefore means that the
    // download was started, not that each package was installed.
    connect(FBtnDownload, &QPushButton::clicked, this, [this] {
        BtnDownloadClick();
        accept();
    });
    connect(FBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgTextureDownload::~TDlgTextureDownload() = default;

// With Check set this is the silent check: it speaks up just for packages not announced before and
// asks first. Without it the dialog opens for whatever is on offer. The result is true when the
// user pressed the download button.
bool TDlgTextureDownload::Execute(bool Check, QWidget *Parent)
{
    TDlgTextureDownload dialog(Parent);
    const TNewTextureAnswer answer = TexturePackagesAvailable();
    // A server that was not reached has not said that nothing is new: the command says so as the
    // templates do. The silent check stays silent either way.
    if (answer == ntKeineAntwort) {
        if (!Check)
            ShowOnlineMessage(MsgNoConnect, Parent);
        return false;
    }
    if (answer == ntNichtsNeues) {
        if (!Check)
            ExecuteMessage(Parent, QStringLiteral("Keine neue Füllmuster!"), mtInformation, {mbOK},
                           {QStringLiteral("Es auf dem Internet-Server liegen keine neuen"),
                            QStringLiteral("Füllmuster-Pakete vor, die auf diesem Rechner"),
                            QStringLiteral("noch nicht installiert wurden.")},
                           {});
        return false;
    }
    if (Check) {
        // Marking happens before the question is put, so a user who answers no is not asked about
        // the same packages at the next check.
        const int32_t n = dialog.MarkNewPackages();
        if (n == 0)
            return false;
        // The three texts fill the %s places in order. For n = 3 the first reads "wurden 3 neue"
        // and the empty second one leaves "diese" as it is.
        const TFormatArgs args = n == 1
                                     ? TFormatArgs{"wurde ein neues", "s", "das Paket"}
                                     : TFormatArgs{QStringLiteral("wurden %1 neue").arg(n), "", "die Pakete"};
        const int32_t answer =
            ExecuteMessage(Parent, QStringLiteral("Neue Füllmuster gefunden!"), mtConfirmation, {mbYes, mbNo},
                           {QStringLiteral("Es %s Füllmusterpakete auf dem Server gefunden."), QString(),
                            QStringLiteral("Möchten Sie diese%s nun laden und installieren?"), QString(),
                            QStringLiteral("Hinweis: Sie können %s auch später unter "),
                            QStringLiteral("\"Verwaltung\" jeder Zeit laden und installieren. ")},
                           args);
        if (answer == mrNo)
            return false;
    }
    // The list pointer is set here, because every other answer has already returned.
    dialog.FillList();
    dialog.UpdateDownloadButton();
    return dialog.exec() == QDialog::Accepted;
}

// Counts the packages the options file does not know yet and records them there as announced. With
// three on offer and one recorded, it marks two and returns 2. A mark from an earlier check in
// this run stays on its entry but is not counted again. Without an options file every package
// counts as new each time. The package list must exist.
int32_t TDlgTextureDownload::MarkNewPackages()
{
    int32_t count = 0;
    TMyMemIniFile *ini = OptionsFile();
    for (TTexturePackageEntry &entry : *TexturePackages) {
        if (ini && ini->ReadBoolean(TextureOptionsSection(), entry.Name, false))
            continue;
        entry.New = true;
        if (ini)
            ini->WriteBoolean(TextureOptionsSection(), entry.Name, true);
        ++count;
    }
    return count;
}

void TDlgTextureDownload::FillList()
{
    // Setting the check state and data of an inserted item would emit itemChanged for each row.
    // With the signals blocked, the caller has to update the download button itself.
    const QSignalBlocker block(FCLBTexturen);
    FCLBTexturen->clear();
    // Both vectors run parallel to the list rows: index i is the text, and whether it was fetched,
    // for row i.
    FInfoTexte.assign(TexturePackages->size(), QString());
    FInfoFetched.assign(TexturePackages->size(), false);
    for (const TTexturePackageEntry &entry : *TexturePackages) {
        auto *item = new QListWidgetItem(entry.Name, FCLBTexturen);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // New packages start out checked, so after an announcement the download can be started
        // right away.
        item->setCheckState(entry.New ? Qt::Checked : Qt::Unchecked);
        item->setData(TexturePackageNewRole, entry.New);
    }
}

void TDlgTextureDownload::UpdateDownloadButton()
{
    bool any = false;
    for (int i = 0; i < FCLBTexturen->count(); ++i)
        any = any || FCLBTexturen->item(i)->checkState() == Qt::Checked;
    FBtnDownload->setEnabled(any);
}

// Returns the description of a row, fetching it on first use. Row -1, meaning no current row,
// gives an empty text. A failed fetch also gives an empty text but is not marked as fetched, so
// the next call tries again.
QString TDlgTextureDownload::InfoText(int32_t Index)
{
    if (Index < 0 || size_t(Index) >= FInfoTexte.size())
        return {};
    if (!FInfoFetched[size_t(Index)]) {
        QString text;
        try {
            if (HTTPClient().DownloadTexturInfo(FCLBTexturen->item(Index)->text(), text)) {
                FInfoTexte[size_t(Index)] = text;
                // A separate flag is needed because a description may itself be empty; testing the
                // text would fetch such a one on each click.
                FInfoFetched[size_t(Index)] = true;
            }
        } catch (const std::exception &) {
            // A request under way: the text comes with the next click.
        }
    }
    return FInfoTexte[size_t(Index)];
}

void TDlgTextureDownload::CLBTexturenClick()
{
    FLbInfo->setText(InfoText(FCLBTexturen->currentRow()));
}

void TDlgTextureDownload::BtnDownloadClick()
{
    QDir().mkpath(UserFillPatternFolder() + QStringLiteral("Texturen"));
    // Goes by the list widget's rows, not the shared package list, which shrinks with each success
    // while rows and description indexes stay put.
    for (int i = 0; i < FCLBTexturen->count(); ++i) {
        if (FCLBTexturen->item(i)->checkState() != Qt::Checked)
            continue;
        const QString name = FCLBTexturen->item(i)->text();
        try {
            // InfoText fetches the description now if the row was never selected. An empty one
            // does not stop the installation. A package that fails stays in the run's list and is
            // offered again when the dialog is next opened.
            if (InstallPackage(name, InfoText(i)))
                ForgetInstalledPackage(name);
        } catch (const std::exception &) {
            // A failed package is skipped; the others go on.
        }
        // Stands after the try block so that the status window is hidden after success, failure
        // and exception alike.
        if (TFrmStatusWindow *status = TextureStatusWindow())
            status->Hide(true);
    }
}

// Downloads the archive into memory, unpacks it and registers its pictures. False means the
// download or the unpacking failed, and in that case nothing has been added to the library.
bool TDlgTextureDownload::InstallPackage(const QString &Name, const QString &Description)
{
    TFrmStatusWindow *status = TextureStatusWindow();
    if (status)
        status->ShowStatus(QStringLiteral("Download des Paketes \"%1\" ...").arg(Name), 100);
    TMemoryStream stream;
    // The server's file is the package name plus the suffix, so "Holz" is requested as "Holz.zip".
    if (!HTTPClient().DownloadTextur(Name + QStringLiteral(".zip"), stream))
        return false;
    if (status)
        status->ShowStatus(QStringLiteral("Entpacken des Paktes \"%1\" ...").arg(Name), true);
    QStringList extracted;
    if (InstallTexturePackage(UserFillPatternFolder(), Name, stream.Bytes(), Description, extracted) != prOk)
        return false;
    // Adding the files here makes the patterns usable at once. If there is no library, the files
    // are installed all the same and the result is still true.
    if (TGPTextures *library = TextureLibrary())
        for (const QString &file : extracted) {
            if (!IsTexturePicture(file))
                continue;
            // Caught per file, so one picture the library refuses does not keep the package's
            // others out.
            try {
                library->AddItem(file);
            } catch (const Exception &) {
                // Unreadable after all: left out, as the start-up scan leaves it out.
            }
        }
    return true;
}
