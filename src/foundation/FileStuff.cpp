#include "FileStuff.h"

#include "Basics.h"
#include "ProgressLine.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

QString WithSlash(const QString &path)
{
    return path.isEmpty() ? path : IncludeTrailing(path, u'/');
}

QString HomeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? WithSlash(home) : QString();
}

// An XDG base folder: the variable when it holds an absolute path, else its default below the home.
QString XdgFolder(const char *variable, const QString &defaultBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return WithSlash(value);
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + defaultBelowHome;
}

QString Created(const QString &folder)
{
    QDir().mkpath(folder);
    return folder;
}

// "*.*" means every file here, also names without a dot.
QStringList NameFilters(const QString &mask)
{
    return {mask == QLatin1String("*.*") ? QStringLiteral("*") : mask};
}

// Normal, hidden and read-only files; no folders and no special (system) files.
QStringList MatchingFiles(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    return dir.entryList(NameFilters(mask), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool SameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

struct StartValues
{
    QString exeFolder;
    QString exeBaseName;
    QString windowsFolder;
    QString systemFolder;
    QString tempFolder;
    QString localAppDataFolder;
    QString personalFolder;
};

const StartValues &Start()
{
    static const StartValues values = [] {
        StartValues v;
        const QFileInfo exe(QStringLiteral("/proc/self/exe"));
        v.exeFolder = WithSlash(QFileInfo(exe.canonicalFilePath()).absolutePath());
        v.exeBaseName = ExtractFileBaseName(exe.canonicalFilePath());
        v.windowsFolder = GetSystemFolder(0);
        v.systemFolder = GetSystemFolder(1);
        v.tempFolder = GetSystemFolder(2);
        v.localAppDataFolder = GetLocalAppDataFolder();
        v.personalFolder = GetPersonalFolder();
        return v;
    }();
    return values;
}

// Set on the main thread only, by SetDataFolder or on first use.
QString &DataFolderValue()
{
    static QString value;
    return value;
}

} // namespace

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

const QString &ExeFolder()
{
    return Start().exeFolder;
}
const QString &ExeBaseName()
{
    return Start().exeBaseName;
}
const QString &WindowsFolder()
{
    return Start().windowsFolder;
}
const QString &SystemFolder()
{
    return Start().systemFolder;
}
const QString &TempFolder()
{
    return Start().tempFolder;
}
const QString &LocalAppDataFolder()
{
    return Start().localAppDataFolder;
}
const QString &PersonalFolder()
{
    return Start().personalFolder;
}

QString DataFolder()
{
    if (DataFolderValue().isEmpty())
        SetDataFolder();
    return DataFolderValue();
}

void SetDataFolder(const QString &Sub)
{
    DataFolderValue() = GetAppDataFolder() + (Sub.isEmpty() ? QString() : WithSlash(Sub));
}

const QString &CommonDataFolder()
{
    static const QString value = GetCommonAppDataFolder();
    return value;
}

const QString &LocalDataFolder()
{
    static const QString value = GetLocalMakerFolder();
    return value;
}

// The Windows shell folders on the XDG folders: the user's (roaming) application data is the
// configuration home, local application data the data home; what Windows keeps machine-wide
// for all users has no writable counterpart, so it goes to a folder of its own in the data home.
QString GetSpecialFolder(int CSIDL)
{
    switch (CSIDL) {
    case CSIDL_APPDATA:
        return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config/"));
    case CSIDL_LOCAL_APPDATA:
        return XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share/"));
    case CSIDL_COMMON_APPDATA: {
        const QString data = XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share/"));
        return data.isEmpty() ? data : data + QStringLiteral("Gemeinsame Dateien/");
    }
    case CSIDL_PERSONAL:
        return WithSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    default:
        return {};
    }
}

QString GetAppDataFolder()
{
    const QString shell = GetSpecialFolder(CSIDL_APPDATA);
    return Created(shell.isEmpty() ? ExeFolder() + QStringLiteral("Data/") : shell + kMakerFolder);
}

QString GetCommonAppDataFolder()
{
    const QString shell = GetSpecialFolder(CSIDL_COMMON_APPDATA);
    return Created(shell.isEmpty() ? GetSystemFolder(2) + QStringLiteral("Gemeinsame Dateien/") + kMakerFolder
                                   : shell + kMakerFolder);
}

QString GetLocalAppDataFolder()
{
    const QString shell = GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    return shell.isEmpty() ? Created(GetSystemFolder(2) + QStringLiteral("Eigene Dateien/Programmdaten/"))
                           : shell;
}

QString GetPersonalFolder()
{
    const QString shell = GetSpecialFolder(CSIDL_PERSONAL);
    return shell.isEmpty() ? Created(GetSystemFolder(2) + QStringLiteral("Eigene Dateien/")) : shell;
}

QString GetLocalMakerFolder()
{
    return Created(GetLocalAppDataFolder() + kMakerFolder);
}

QString GetSystemFolder(int Kind)
{
    switch (Kind) {
    case 0:
        return QStringLiteral("/usr/");
    case 1:
        return QStringLiteral("/usr/lib/");
    case 2:
        return WithSlash(QDir::tempPath());
    default:
        return {};
    }
}

void CountFolderFiles(const QString &Folder, const QString &Mask, int32_t &Count)
{
    Count += static_cast<int32_t>(MatchingFiles(Folder, Mask).size());
}

void CopyFolderFiles(const QString &Folder, const QString &Target, const QString &Mask)
{
    const QString from = WithSlash(Folder);
    const QString to = WithSlash(Target);
    for (const QString &name : MatchingFiles(from, Mask)) {
        ProgressLine().OneStep();
        // Copying a folder onto itself must not delete the files it is copying.
        if (SameFile(from + name, to + name))
            continue;
        QFile::remove(to + name);
        QFile::copy(from + name, to + name);
    }
}

void MoveFolderFiles(const QString &Folder, const QString &Target, const QString &Mask)
{
    const QString from = WithSlash(Folder);
    const QString to = WithSlash(Target);
    for (const QString &name : MatchingFiles(from, Mask)) {
        ProgressLine().OneStep();
        if (!QFileInfo::exists(to + name))
            QFile::rename(from + name, to + name);
    }
}

bool CopyFileToUniqueName(const QString &FileName, const QString &TargetFolder, QString &NewName)
{
    const QString folder = WithSlash(TargetFolder);
    const QString name = QFileInfo(FileName).fileName();
    NewName = name;
    if (!QFileInfo::exists(folder + NewName)) {
        QFile::copy(FileName, folder + NewName);
        return false;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    for (int counter = 1;; ++counter) {
        NewName = base + QString::number(counter) + ext;
        if (!QFileInfo::exists(folder + NewName))
            break;
    }
    QFile::copy(FileName, folder + NewName);
    return true;
}

bool IsDirectory(const QString &Path)
{
    return QFileInfo(Path).isDir();
}

bool FolderHasNoFiles(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

QString ReplaceFileExt(const QString &FileName, const QString &NewExt)
{
    const qsizetype dot = FileName.lastIndexOf(u'.');
    if (dot < 0 || dot < FileName.lastIndexOf(u'/'))
        return FileName + NewExt;
    return FileName.left(dot) + NewExt;
}

QString ExtractFileBaseName(const QString &FileName)
{
    const QString name = FileName.mid(FileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString ExtractPathTail(const QString &FileName, int N)
{
    QStringList folders = FileName.left(FileName.lastIndexOf(u'/') + 1).split(u'/', Qt::SkipEmptyParts);
    if (N < folders.size())
        folders = folders.mid(folders.size() - std::max(N, 0));
    const QString tail = folders.isEmpty() ? QString() : folders.join(u'/') + u'/';
    return tail == QLatin1String("/") ? QString() : tail;
}

int64_t FileSize64(const QString &FileName)
{
    QFile f(FileName);
    if (!OpenRegularFile(f, QIODevice::ReadOnly))
        return 0;
    return f.size();
}

QString DecodeTextBytes(const QByteArray &Bytes)
{
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(Bytes[i]); };
    if (Bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return QString::fromUtf8(Bytes.constData() + 3, Bytes.size() - 3);
    bool bigEndian = false;
    qsizetype start = 0;
    if (Bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
        start = 2;
    else if (Bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF)
        start = 2, bigEndian = true;
    QString text;
    text.reserve((Bytes.size() - start) / 2);
    for (qsizetype i = start; i + 1 < Bytes.size(); i += 2) {
        const uint16_t lo = bigEndian ? byte(i + 1) : byte(i);
        const uint16_t hi = bigEndian ? byte(i) : byte(i + 1);
        text += QChar(char16_t(lo | hi << 8));
    }
    return text;
}

QString LoadWideTextFile(const QString &FileName)
{
    QFile f(FileName);
    if (!OpenRegularFile(f, QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(FileName));
    return DecodeTextBytes(f.readAll());
}

bool SaveTextFile(const QString &Text, const QString &FileName)
{
    QByteArray bytes;
    for (const QString &line : SplitTextLines(Text))
        bytes += line.toUtf8() + "\r\n";
    return SaveWholeFile(FileName, bytes);
}

int32_t GetDriveBusType(const QString &Path)
{
    const QStorageInfo storage(Path);
    const QString device = QString::fromLocal8Bit(storage.device());
    if (!storage.isValid() || !device.startsWith(QLatin1String("/dev/")))
        return 0;
    const QString sysPath =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName()).canonicalFilePath();
    struct BusName
    {
        const char *part;
        int32_t bus;
    };
    // Storage bus numbers of the platform: USB 7, SATA 11, SD 12, NVMe 17.
    static constexpr BusName buses[] = {{"/usb", 7}, {"/ata", 11}, {"/mmc", 12}, {"/nvme", 17}};
    for (const BusName &b : buses)
        if (sysPath.contains(QLatin1String(b.part)))
            return b.bus;
    return 0;
}

bool IsUsbDrive(const QString &Path)
{
    return GetDriveBusType(Path) == BusTypeUsb;
}

namespace {

const QString *FindParam(const QStringList &Params, const QString &Switch)
{
    for (const QString &p : Params)
        if (p.startsWith(Switch, Qt::CaseInsensitive) && !QFileInfo::exists(p))
            return &p;
    return nullptr;
}

QStringList ProgramParams()
{
    return QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
}

} // namespace

bool ParamExists(const QStringList &Params, const QString &Switch)
{
    return FindParam(Params, Switch) != nullptr;
}

QString ParamValue(const QStringList &Params, const QString &Switch)
{
    const QString *p = FindParam(Params, Switch);
    return p ? p->mid(Switch.size(), 256) : QString();
}

QString ParamValueTrimmed(const QStringList &Params, const QString &Switch)
{
    const QString *p = FindParam(Params, Switch);
    if (!p)
        return {};
    QString value = p->mid(Switch.size(), 255);
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value[begin] <= u' ')
        ++begin;
    while (end > begin && value[end - 1] <= u' ')
        --end;
    return value.mid(begin, end - begin);
}

bool ParamExists(const QString &Switch)
{
    return ParamExists(ProgramParams(), Switch);
}
QString ParamValue(const QString &Switch)
{
    return ParamValue(ProgramParams(), Switch);
}
QString ParamValueTrimmed(const QString &Switch)
{
    return ParamValueTrimmed(ProgramParams(), Switch);
}

QString GetWindowsUserName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *result = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_name)
        return QString::fromLocal8Bit(result->pw_name).left(1024);
    return qEnvironmentVariable("USER").left(1024);
}
