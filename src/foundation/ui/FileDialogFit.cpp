#include "FileDialogFit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <numeric>

namespace {

// Room for the widest place with its icon, a frame and a vertical scroll bar.
int PlacesNeed(const QListView &Places)
{
    return Places.sizeHintForColumn(0) + 2 * Places.frameWidth() +
           Places.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Places) + 4;
}

// Every column at least as wide as its header asks, and the size, type and date columns as their
// entries (the names may be long: theirs is the room left); answers the width all columns
// together need inside the view.
int ColumnsNeed(QTreeView &Files)
{
    QHeaderView *header = Files.header();
    int total = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        int wanted = std::max(header->sectionSize(i), header->sectionSizeHint(i));
        if (i > 0)
            wanted = std::max(wanted, static_cast<const QAbstractItemView &>(Files).sizeHintForColumn(i));
        if (wanted > header->sectionSize(i))
            header->resizeSection(i, wanted);
        total += wanted;
    }
    return total + 2 * Files.frameWidth() + Files.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Files);
}

void Grow(QFileDialog &Dialog, int By)
{
    if (By <= 0)
        return;
    const QScreen *screen = Dialog.screen();
    const int most = screen ? screen->availableGeometry().width() : Dialog.width() + By;
    Dialog.resize(std::min(most, Dialog.width() + By), Dialog.height());
}

// Qt reads a folder's entries after the dialog shows, and again for each folder the user opens.
void FitColumnsToEachFolder(QFileDialog &Dialog, QTreeView &Files)
{
    auto *model = Dialog.findChild<QFileSystemModel *>();
    if (!model || Dialog.property("zvColumnsFitted").toBool())
        return;
    Dialog.setProperty("zvColumnsFitted", true);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &Dialog, [&Dialog, &Files] {
        // The view lays out the new rows after the signal.
        QTimer::singleShot(0, &Dialog, [&Dialog, &Files] {
            Grow(Dialog, ColumnsNeed(Files) - Files.width());
        });
    });
}

} // namespace

void FitFileDialog(QFileDialog *Dialog)
{
    if (!Dialog)
        return;
    auto *places = Dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = Dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    auto *files = Dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *types = Dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!places || !splitter || !files || splitter->count() < 2)
        return;
    const int placesNeed = PlacesNeed(*places);
    const int placesGrow = std::max(0, placesNeed - places->width());
    const int filesGrow = std::max(0, ColumnsNeed(*files) - files->width());
    int typesGrow = 0;
    if (types) {
        types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        typesGrow = std::max(0, types->sizeHint().width() - types->width());
        types->setMinimumWidth(std::max(types->minimumWidth(), types->sizeHint().width()));
    }
    Grow(*Dialog, std::max(placesGrow + filesGrow, typesGrow));
    FitColumnsToEachFolder(*Dialog, *files);
    QList<int> sizes = splitter->sizes();
    const int all = std::accumulate(sizes.begin(), sizes.end(), 0);
    if (sizes.front() < placesNeed && all > placesNeed) {
        sizes.back() += sizes.front() - placesNeed;
        sizes.front() = placesNeed;
        splitter->setSizes(sizes);
    }
}
