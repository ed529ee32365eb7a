#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

enum TDriveType : uint8_t { dtUnknown, dtNoDrive, dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM };

class TDriveTypes
{
public:
    constexpr TDriveTypes() = default;
    constexpr TDriveTypes(std::initializer_list<TDriveType> Types)
    {
        for (TDriveType t : Types)
            FBits |= Bit(t);
    }
    constexpr bool Contains(TDriveType t) const { return (FBits & Bit(t)) != 0; }
    constexpr void Include(TDriveType t) { FBits |= Bit(t); }
    constexpr void Exclude(TDriveType t) { FBits &= static_cast<uint8_t>(~Bit(t)); }
    constexpr bool operator==(const TDriveTypes &) const = default;

private:
    static constexpr uint8_t Bit(TDriveType t) { return static_cast<uint8_t>(1u << t); }
    uint8_t FBits = 0;
};

// A mounted volume as the tree lists it: its root path ends with "/".
struct TVolumeInfo
{
    QString RootPath;
    QString Label;
    TDriveType DriveType = dtFixed;
    bool Usb = false;
};

using TVolumeSource = std::function<std::vector<TVolumeInfo>()>;

// The drive type of a mount: by its place, its file system and whether its disk is removable.
TDriveType ClassifyVolume(const QString &RootPath, const QString &FileSystemType, bool Removable);
// The mounted volumes of the computer, "/" first.
std::vector<TVolumeInfo> MountedVolumes();

// Tree of the computer's volumes and folders, loaded as the user expands them. Paths end with "/".
class TDirTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TDirTreeView(QWidget *Parent = nullptr);

    QLabel *DirLabel() const { return FDirLabel; }
    void SetDirLabel(QLabel *V);
    QString Directory() const { return FDirectory; }
    void SetDirectory(const QString &V);
    bool DrivesOnly() const { return FDrivesOnly; }
    void SetDrivesOnly(bool V);
    TDriveTypes DriveTypes() const { return FDriveTypes; }
    void SetDriveTypes(TDriveTypes V);
    bool LoadOnCreate() const { return FLoadOnCreate; }
    void SetLoadOnCreate(bool V) { FLoadOnCreate = V; }
    bool Loaded() const { return FLoaded; }
    void Reload();
    // Replaces where the volumes come from (tests list temporary folders); reloads when loaded.
    void SetVolumeSource(TVolumeSource Source);

    QTreeWidgetItem *RootNode() const { return FRootNode; }
    QString GetNodePath(const QTreeWidgetItem *Node) const;

    std::function<void(QObject *Sender)> OnChange;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void EnsureLoaded();
    void LoadDrives();
    void LoadSubFolders(QTreeWidgetItem *Node);
    bool SelectPath(const QString &Path);
    bool SelectBelow(QTreeWidgetItem *Node, const QString &Rest);
    QTreeWidgetItem *FindChildNode(QTreeWidgetItem *Node, const QString &Name) const;
    void SelectNode(QTreeWidgetItem *Node);
    void NodeChanged(QTreeWidgetItem *Current, QTreeWidgetItem *Previous);
    void NodeExpanding(QTreeWidgetItem *Node);
    static int Level(const QTreeWidgetItem *Node);
    void ShowInLabel();

    QPointer<QLabel> FDirLabel;
    QString FDirectory;
    bool FDrivesOnly = false;
    bool FLoadOnCreate = true;
    bool FLoading = false;
    bool FLoaded = false;
    bool FChanging = false;
    TDriveTypes FDriveTypes{dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM};
    QStringList FAlternateNames;
    QTreeWidgetItem *FRootNode = nullptr;
    TVolumeSource FVolumeSource;
};
