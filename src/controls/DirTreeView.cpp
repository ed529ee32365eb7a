#include "DirTreeView.h"

#include "FileStuff.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int DataRole = Qt::UserRole;

bool Below(const QString &Path, const QString &Folder)
{
    return Path == Folder || Path.startsWith(Folder + u'/');
}

// Whether the disk holding Device (a /dev node) says it is removable.
bool IsRemovableDevice(const QString &Device)
{
    if (!Device.startsWith(QLatin1String("/dev/")))
        return false;
    QString sys =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(Device).fileName()).canonicalFilePath();
    // A partition's flag sits with its disk, one folder up.
    for (int i = 0; i < 2 && !sys.isEmpty(); ++i) {
        QFile f(sys + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
        sys = QFileInfo(sys).path();
    }
    return false;
}

QFileIconProvider &IconProvider()
{
    static QFileIconProvider provider;
    return provider;
}

QString WithSlash(QString Path)
{
    if (!Path.endsWith(u'/'))
        Path += u'/';
    return Path;
}

} // namespace

TDriveType ClassifyVolume(const QString &RootPath, const QString &FileSystemType, bool Removable)
{
    QString path = RootPath;
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path == QLatin1String("/"))
        return dtFixed;
    for (const char *system : {"/proc", "/sys", "/dev", "/run"})
        if (Below(path, QLatin1String(system)) && !Below(path, QLatin1String("/run/media")))
            return dtUnknown;
    const QString fs = FileSystemType.toLower();
    static const QStringList pseudo = {
        "proc",        "sysfs",    "devtmpfs",   "devpts", "cgroup",    "cgroup2", "securityfs", "debugfs",
        "tracefs",     "configfs", "fusectl",    "mqueue", "hugetlbfs", "pstore",  "bpf",        "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",   "squashfs",  "overlay", "fuse.portal"};
    if (pseudo.contains(fs))
        return dtUnknown;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return dtCDROM;
    if (fs.startsWith(QLatin1String("nfs")) || fs == QLatin1String("cifs") || fs == QLatin1String("smb3") ||
        fs == QLatin1String("smbfs") || fs.endsWith(QLatin1String("sshfs")))
        return dtNetwork;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return dtRAM;
    return Removable ? dtFloppy : dtFixed;
}

std::vector<TVolumeInfo> MountedVolumes()
{
    std::vector<TVolumeInfo> result;
    result.push_back({QStringLiteral("/"), QStorageInfo::root().name(), dtFixed, false});
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || s.isRoot())
            continue;
        const QString device = QString::fromLocal8Bit(s.device());
        const QString root = WithSlash(s.rootPath());
        const TDriveType type =
            ClassifyVolume(root, QString::fromLatin1(s.fileSystemType()), IsRemovableDevice(device));
        result.push_back({root, s.name(), type, type != dtUnknown && IsUsbDrive(s.rootPath())});
    }
    return result;
}

TDirTreeView::TDirTreeView(QWidget *Parent) : QTreeWidget(Parent), FVolumeSource(MountedVolumes)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::StyledPanel);
    connect(this, &QTreeWidget::currentItemChanged, this, &TDirTreeView::NodeChanged);
    connect(this, &QTreeWidget::itemExpanded, this, &TDirTreeView::NodeExpanding);
}

int TDirTreeView::Level(const QTreeWidgetItem *Node)
{
    int level = 0;
    for (const QTreeWidgetItem *p = Node ? Node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

void TDirTreeView::showEvent(QShowEvent *Event)
{
    EnsureLoaded();
    QTreeWidget::showEvent(Event);
}

void TDirTreeView::EnsureLoaded()
{
    if (!FLoaded && FLoadOnCreate)
        LoadDrives();
}

void TDirTreeView::SetVolumeSource(TVolumeSource Source)
{
    FVolumeSource = std::move(Source);
    if (FLoaded)
        Reload();
}

void TDirTreeView::SetDirLabel(QLabel *V)
{
    if (V == FDirLabel)
        return;
    FDirLabel = V;
    if (FDirLabel)
        FDirLabel->setText(FDirectory);
}

void TDirTreeView::ShowInLabel()
{
    if (!FDirLabel)
        return;
    QString text = FDirectory;
    // "/" itself keeps its slash; the label would otherwise be empty.
    if (text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    FDirLabel->setText(text);
}

void TDirTreeView::SetDirectory(const QString &V)
{
    EnsureLoaded();
    if (V == FDirectory)
        return;
    FDirectory = V;
    if (V.isEmpty()) {
        FChanging = true;
        clearSelection();
        if (FRootNode) {
            setCurrentItem(FRootNode, 0, QItemSelectionModel::NoUpdate);
            scrollToItem(FRootNode);
        }
        FChanging = false;
        NodeChanged(FRootNode, nullptr);
    } else
        SelectPath(V);
}

void TDirTreeView::SetDrivesOnly(bool V)
{
    if (V == FDrivesOnly)
        return;
    FDrivesOnly = V;
    Reload();
}

void TDirTreeView::SetDriveTypes(TDriveTypes V)
{
    if (V == FDriveTypes)
        return;
    FDriveTypes = V;
    Reload();
}

void TDirTreeView::Reload()
{
    FAlternateNames.clear();
    LoadDrives();
    if (!FDirectory.isEmpty())
        SelectPath(FDirectory);
}

void TDirTreeView::LoadDrives()
{
    if (FLoading)
        return;
    FLoading = true;
    FChanging = true;
    setUpdatesEnabled(false);
    clear();
    FAlternateNames.clear();
    FRootNode = new QTreeWidgetItem(this, QStringList(QStringLiteral("Computer")));
    FRootNode->setIcon(0, IconProvider().icon(QAbstractFileIconProvider::Computer));
    // The computer node is never selected.
    FRootNode->setFlags(Qt::ItemIsEnabled);
    for (const TVolumeInfo &v : FVolumeSource ? FVolumeSource() : std::vector<TVolumeInfo>()) {
        const bool kept = FDriveTypes.Contains(v.DriveType) || (FDriveTypes.Contains(dtFloppy) && v.Usb);
        if (!kept || v.RootPath.isEmpty())
            continue;
        FAlternateNames.append(WithSlash(v.RootPath));
        QString shown = v.Label.isEmpty() ? v.RootPath : v.Label;
        auto *node = new QTreeWidgetItem(FRootNode, QStringList(shown));
        node->setData(0, DataRole, FAlternateNames.size());
        node->setIcon(0, IconProvider().icon(v.DriveType == dtNetwork ? QAbstractFileIconProvider::Network
                                                                      : QAbstractFileIconProvider::Drive));
        node->setChildIndicatorPolicy(FDrivesOnly ? QTreeWidgetItem::DontShowIndicator
                                                  : QTreeWidgetItem::ShowIndicator);
    }
    FRootNode->setExpanded(true);
    setUpdatesEnabled(true);
    FChanging = false;
    FLoading = false;
    FLoaded = true;
}

void TDirTreeView::LoadSubFolders(QTreeWidgetItem *Node)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const QString path = GetNodePath(Node);
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    // A chosen folder shows the open folder.
    QIcon folder = IconProvider().icon(QAbstractFileIconProvider::Folder);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (const QSize &size : open.availableSizes())
        folder.addPixmap(open.pixmap(size), QIcon::Selected);
    for (const QString &name : names) {
        auto *child = new QTreeWidgetItem(Node, QStringList(name));
        child->setIcon(0, folder);
        // Folders are not looked into before they are expanded.
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    QApplication::restoreOverrideCursor();
}

QString TDirTreeView::GetNodePath(const QTreeWidgetItem *Node) const
{
    if (!Node || Node == FRootNode)
        return {};
    const int data = Node->data(0, DataRole).toInt();
    const QString name =
        data > 0 && data <= FAlternateNames.size() ? FAlternateNames[data - 1] : Node->text(0);
    if (Node->parent() == FRootNode)
        return name;
    return GetNodePath(Node->parent()) + name + u'/';
}

QTreeWidgetItem *TDirTreeView::FindChildNode(QTreeWidgetItem *Node, const QString &Name) const
{
    // File names here tell case apart: "Foo" and "foo" are two folders.
    for (int i = 0; i < Node->childCount(); ++i) {
        QTreeWidgetItem *child = Node->child(i);
        const int data = child->data(0, DataRole).toInt();
        if (child->text(0) == Name ||
            (data > 0 && data <= FAlternateNames.size() && FAlternateNames[data - 1] == Name))
            return child;
    }
    return nullptr;
}

bool TDirTreeView::SelectPath(const QString &Path)
{
    if (!FRootNode)
        return false;
    const QString path = WithSlash(Path);
    // The volume whose root is the longest prefix of the path.
    QTreeWidgetItem *drive = nullptr;
    qsizetype longest = -1;
    for (int i = 0; i < FRootNode->childCount(); ++i) {
        const QString root = GetNodePath(FRootNode->child(i));
        if (path.startsWith(root) && root.size() > longest) {
            drive = FRootNode->child(i);
            longest = root.size();
        }
    }
    if (!drive)
        return false;
    if (!SelectBelow(drive, path.mid(longest)))
        SelectNode(drive);
    return true;
}

bool TDirTreeView::SelectBelow(QTreeWidgetItem *Node, const QString &Rest)
{
    if (Rest.isEmpty() || FDrivesOnly)
        return false;
    if (Node->childCount() == 0 && Node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        LoadSubFolders(Node);
    const qsizetype slash = Rest.indexOf(u'/');
    QTreeWidgetItem *child = FindChildNode(Node, Rest.left(slash));
    if (!child)
        return false;
    if (!SelectBelow(child, Rest.mid(slash + 1)))
        SelectNode(child);
    return true;
}

void TDirTreeView::SelectNode(QTreeWidgetItem *Node)
{
    setCurrentItem(Node);
    scrollToItem(Node);
    NodeChanged(Node, nullptr);
}

void TDirTreeView::NodeChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous)
{
    if (FChanging)
        return;
    if (Current == FRootNode && Previous && Previous != FRootNode && Level(Previous) >= 1) {
        // The user cannot choose the computer node: the choice stays where it was.
        FChanging = true;
        setCurrentItem(Previous);
        FChanging = false;
        return;
    }
    FDirectory = Current && Current != FRootNode ? GetNodePath(Current) : QString();
    ShowInLabel();
    if (OnChange)
        OnChange(this);
}

void TDirTreeView::NodeExpanding(QTreeWidgetItem *Node)
{
    if (Level(Node) >= 1 && Node->childCount() == 0 &&
        Node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        LoadSubFolders(Node);
}
