#include "FileDialogFit.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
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

// Every column at least as wide as its header asks; answers the width all columns together need
// inside the view.
int ColumnsNeed(QTreeView &Files)
{
    QHeaderView *header = Files.header();
    int total = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int wanted = std::max(header->sectionSize(i), header->sectionSizeHint(i));
        if (wanted > header->sectionSize(i))
            header->resizeSection(i, wanted);
        total += wanted;
    }
    return total + 2 * Files.frameWidth() + Files.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Files);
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
    const int grow = std::max(placesGrow + filesGrow, typesGrow);
    if (grow > 0) {
        const QScreen *screen = Dialog->screen();
        const int most = screen ? screen->availableGeometry().width() : Dialog->width() + grow;
        Dialog->resize(std::min(most, Dialog->width() + grow), Dialog->height());
    }
    QList<int> sizes = splitter->sizes();
    const int all = std::accumulate(sizes.begin(), sizes.end(), 0);
    if (sizes.front() < placesNeed && all > placesNeed) {
        sizes.back() += sizes.front() - placesNeed;
        sizes.front() = placesNeed;
        splitter->setSizes(sizes);
    }
}
