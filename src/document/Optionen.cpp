/*
 * Keeps the program options and the list of recent layouts in memory and moves them between there
 * and an ini file, the registry or an imported settings file. OpenOptionsFile creates the ini
 * object and, if the file exists, fills the options through ReadOptions; ReadRegistryOptions fills
 * them from the registry instead. WriteOptions copies them back into the ini object, and
 * CloseOptionsFile updates the file and drops everything held here. An import writes into the same
 * ini object and then rereads it. Draft view and data source are kept in globals outside the
 * shared state but are read and written along with the rest.
 */
#include "Optionen.h"

#include "CZN_Daten.h"
#include "EditState.h"
#include "FileStuff.h"
#include "MyIniFile.h"
#include "MyRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString StatusSection = QStringLiteral("Status");
const QString Main = QStringLiteral("Main");

// The shared registry reads below Root while it lives, then below the root it had.
class TRegistryRoot
{
public:
    // Remembers the present root so that the destructor can put it back; without a shared registry
    // both do nothing.
    explicit TRegistryRoot(HKEY Root) : FRegistry(SharedRegistry())
    {
        if (FRegistry) {
            FOld = FRegistry->RootKey();
            FRegistry->SetRootKey(Root);
        }
    }
    ~TRegistryRoot()
    {
        if (FRegistry)
            FRegistry->SetRootKey(FOld);
    }
    // A copy would restore the old root a second time, possibly after someone else had changed it.
    TRegistryRoot(const TRegistryRoot &) = delete;
    TRegistryRoot &operator=(const TRegistryRoot &) = delete;

private:
    TMyRegistry *FRegistry;
    HKEY FOld = HKEY_LOCAL_MACHINE;
};

// Everything that lasts from opening the options file to closing it. File is null outside that
// span, and the functions that use the ini object test for this.
struct TOptionsState
{
    TOptionen Values;
    QStringList History;
    std::unique_ptr<TMyMemIniFile> File;
};

TOptionsState &State()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are set up.
    static TOptionsState state;
    return state;
}

QStringList HistoryFromText(QString Text)
{
    // Accepts both separators: "A|B" and "A", line break, "B" each give the two entries A and B.
    // An empty text splits into one empty string, which is removed below, so it gives an empty
    // list.
    Text.replace(QStringLiteral("|"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    QStringList list = Text.split(QStringLiteral("\r\n"));
    // A text ending in a line break holds no empty last line.
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

QString HistoryToText(const QStringList &List)
{
    // Going through line breaks also turns a break inside an entry into a bar, which keeps the
    // stored value on one line.
    return List.join(QStringLiteral("\r\n")).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}

// Reads a step width written with a decimal comma or point: "2,5" gives 2.5. Text that is no
// number, zero, negative, infinite or NaN gives Default, so the result is a usable positive step
// as long as Default is one.
double StepOf(const QString &Text, double Default)
{
    bool ok = false;
    const double v = QString(Text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : Default;
}

// An empty folder stays empty, since adding the slash would turn it into the root of the file
// system.
QString WithSeparator(const QString &Folder)
{
    return Folder.isEmpty() || Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

// After "Daten-Quelle": the data source it names, forgotten when it does not load.
void LoadDataSource()
{
    if (DatenquelleDatei.isEmpty())
        return;
    // Only a regular file of sensible size: the setting may come from an imported file.
    if (!LoadLayoutDatenquelle(DatenquelleDatei))
        DatenquelleDatei.clear();
}

} // namespace

TOptionen &Optionen()
{
    return State().Values;
}

QStringList &History()
{
    return State().History;
}

// Puts a layout at the top of the recent list. A name already listed moves up instead of appearing
// twice, and the length stays the same.
void AddToHistory(const QString &FileBase, const QString &LayoutsFolder)
{
    QString name = FileBase;
    // The bar separates entries in the stored text, so a name containing one would come back as
    // two entries.
    if (name.contains(QLatin1Char('|')) || name.isEmpty())
        return;
    // Layouts below the layouts folder are kept relative to it: with "/d/Layouts/" the name
    // "/d/Layouts/a/card" becomes "a/card". This comes before the search, so that the full and the
    // short form count as the same entry.
    if (!LayoutsFolder.isEmpty() && name.startsWith(LayoutsFolder))
        name = name.mid(LayoutsFolder.size());
    QStringList &list = History();
    // Only a new name needs room: the loop cuts the list to MaxHistory - 1 entries, and the
    // insertion brings it back to MaxHistory at most. It also shortens a longer list that was read
    // from a file.
    const qsizetype at = list.indexOf(name);
    if (at >= 0)
        list.removeAt(at);
    else
        while (list.size() >= MaxHistory)
            list.removeLast();
    list.prepend(name);
}

QString DefaultRootPath()
{
    return QDir::homePath() + QStringLiteral("/CZN-Daten/");
}

QString OptionsFileName()
{
    return GetLocalAppDataFolder() + QStringLiteral("CZN.opt");
}

// Null before OpenOptionsFile and after CloseOptionsFile. The state keeps ownership, so callers
// must not hold the pointer beyond closing.
TMyMemIniFile *OptionsFile()
{
    return State().File.get();
}

// Returns whether the file was there. If not, the ini object is still created, so that later
// writes have a target, but the options keep the values they had. An ini object that is already
// open is kept and not replaced.
bool OpenOptionsFile(const QString &FileName)
{
    const bool exists = QFile::exists(FileName);
    if (!State().File)
        State().File = std::make_unique<TMyMemIniFile>(FileName);
    if (exists)
        ReadOptions();
    return exists;
}

// Does not call WriteOptions, so changed options have to be written before this or they are lost.
// The file is updated before its object goes; then history and options return to their initial
// state.
void CloseOptionsFile()
{
    if (State().File)
        State().File->UpdateFile();
    State().File.reset();
    State().History.clear();
    State().Values = TOptionen();
}

namespace {
std::function<void(const TMyMemIniFile &)> &AutoBackupReader()
{
    // A local static exists from its first use, so the hook can be set at any point of the
    // start-up.
    static std::function<void(const TMyMemIniFile &)> reader;
    return reader;
}
} // namespace

// Replaces the hook that ReadOptions calls. It is not called here, so it has to be set before the
// options are read to see that read; an empty function switches it off.
void SetAutoBackupReader(std::function<void(const TMyMemIniFile &)> Reader)
{
    AutoBackupReader() = std::move(Reader);
}

// Fills the options from the open ini object, with a fixed default for nearly every missing key;
// LayoutPath keeps its present value instead. Without an ini object nothing changes.
void ReadOptions()
{
    const TMyMemIniFile *ini = OptionsFile();
    if (!ini)
        return;
    // The hook gets the same ini object before any option here is read, so it must not count on
    // their new values.
    if (AutoBackupReader())
        AutoBackupReader()(*ini);
    TOptionen &o = Optionen();
    History() = HistoryFromText(ini->ReadString(StatusSection, QStringLiteral("History"), QString()));
    o.WarnKeinDrucker = ini->ReadBoolean(StatusSection, QStringLiteral("WarnKeinDrucker"), true);
    o.BackupFile = ini->ReadBoolean(StatusSection, QStringLiteral("BackupFile"), true);
    o.InternetConfirm = ini->ReadBoolean(StatusSection, QStringLiteral("InternetConfirm"), true);
    o.GalerieConfirm = ini->ReadBoolean(StatusSection, QStringLiteral("GalerieConfirm"), true);
    DraftView = ini->ReadBoolean(StatusSection, QStringLiteral("Entwurf"), false);
    o.MarkInnere = ini->ReadBoolean(StatusSection, QStringLiteral("Mark-Innere"), true);
    o.Lineal = ini->ReadBoolean(StatusSection, QStringLiteral("Lineal"), true);
    o.ProgrammStart = ini->ReadInteger(StatusSection, QStringLiteral("Programm-Start"), 0);
    o.GSPath = ini->ReadString(StatusSection, QStringLiteral("GSPath"), QString());
    o.MoveSizeStep = StepOf(ini->ReadString(StatusSection, QStringLiteral("MoveSizeStep"), QString()), 10.0);
    o.RootPath = ini->ReadString(Main, QStringLiteral("RootPath"), QString());
    // With no root path in the file, the machine's registry entry is asked, then the default
    // folder. The guard lives only inside this block, so the registry has its former root again
    // afterwards.
    if (o.RootPath.isEmpty()) {
        const TRegistryRoot machine(HKEY_LOCAL_MACHINE);
        o.RootPath = ReadRegString(QString(), QStringLiteral("RootPath"), DefaultRootPath(), true);
    }
    o.RootPath = WithSeparator(o.RootPath);
    o.DlgAutoUpdate = ini->ReadBoolean(StatusSection, QStringLiteral("DlgAutoUpdate"), true);
    // The layouts folder is not known yet while the program starts.
    o.LayoutPath = ini->ReadString(StatusSection, QStringLiteral("LayoutPath"), o.LayoutPath);
    // The name must be set before LoadDataSource, which loads what it names and empties it on
    // failure. WriteOptions then stores the emptied name.
    DatenquelleDatei = ini->ReadString(StatusSection, QStringLiteral("Daten-Quelle"), QString());
    LoadDataSource();
    o.MarkDruBereich = ini->ReadBoolean(StatusSection, QStringLiteral("Mark-DruBereich"), true);
    o.MarkSchnittM = ini->ReadBoolean(StatusSection, QStringLiteral("Mark-SchnittM"), false);
    o.MarkSchnittA = ini->ReadBoolean(StatusSection, QStringLiteral("Mark-SchnittA"), false);
    o.MarkSchnittL = ini->ReadBoolean(StatusSection, QStringLiteral("Mark-SchnittL"), false);
    o.MarkTrenner = ini->ReadBoolean(StatusSection, QStringLiteral("Mark-Trenner"), true);
    o.Anschnitte = ini->ReadBoolean(StatusSection, QStringLiteral("Anschnitte"), true);
    o.DruLinienD = ini->ReadInteger(StatusSection, QStringLiteral("DruLinienD"), 2);
    o.DruLinienF = ini->ReadInteger(StatusSection, QStringLiteral("DruLinienF"), 8421504);
}

void ReadRegistryOptions()
{
    // The current user's settings, and so stays the store for the reads that follow (backup
    // settings, window state); only the root path falls back to the machine's.
    if (TMyRegistry *reg = SharedRegistry())
        reg->SetRootKey(HKEY_CURRENT_USER);
    TOptionen &o = Optionen();
    // The registry keeps one entry per line, unlike the ini file with its bars. Splitting at the
    // line feed and removing carriage returns handles both kinds of line end, and empty lines are
    // dropped.
    const QStringList lines =
        ReadRegString(StatusSection, QStringLiteral("History"), QString()).split(QLatin1Char('\n'));
    History().clear();
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        if (!line.isEmpty())
            History() << line;
    }
    o.WarnKeinDrucker = ReadRegBoolean(StatusSection, QStringLiteral("WarnKeinDrucker"), true);
    o.BackupFile = ReadRegBoolean(StatusSection, QStringLiteral("BackupFile"), true);
    o.InternetConfirm = ReadRegBoolean(StatusSection, QStringLiteral("InternetConfirm"), true);
    o.GalerieConfirm = ReadRegBoolean(StatusSection, QStringLiteral("GalerieConfirm"), true);
    DraftView = ReadRegBoolean(StatusSection, QStringLiteral("Entwurf"), false);
    o.MarkInnere = ReadRegBoolean(StatusSection, QStringLiteral("Mark-Innere"), true);
    o.Lineal = ReadRegBoolean(StatusSection, QStringLiteral("Lineal"), true);
    o.ProgrammStart = ReadRegInteger(StatusSection, QStringLiteral("Programm-Start"), 0);
    o.DlgAutoUpdate = ReadRegBoolean(StatusSection, QStringLiteral("DlgAutoUpdate"), true);
    o.RootPath = ReadRegString(QString(), QStringLiteral("RootPath"), QString());
    if (o.RootPath.isEmpty()) {
        // Only this one lookup goes to the machine's settings. The guard returns to the current
        // user's root at the end of the block, which the reads below need.
        const TRegistryRoot machine(HKEY_LOCAL_MACHINE);
        o.RootPath = ReadRegString(QString(), QStringLiteral("RootPath"), DefaultRootPath(), true);
    }
    o.RootPath = WithSeparator(o.RootPath);
    DatenquelleDatei = ReadRegString(StatusSection, QStringLiteral("Daten-Quelle"), QString());
    LoadDataSource();
    o.MarkDruBereich = ReadRegBoolean(StatusSection, QStringLiteral("Mark-DruBereich"), true);
    o.MarkSchnittM = ReadRegBoolean(StatusSection, QStringLiteral("Mark-SchnittM"), false);
    o.MarkSchnittA = ReadRegBoolean(StatusSection, QStringLiteral("Mark-SchnittA"), false);
    o.MarkSchnittL = ReadRegBoolean(StatusSection, QStringLiteral("Mark-SchnittL"), false);
    // The registry generation stored a wider default line.
    o.DruLinienD = ReadRegInteger(StatusSection, QStringLiteral("DruLinienD"), 3);
    o.DruLinienF = ReadRegInteger(StatusSection, QStringLiteral("DruLinienF"), 8421504);
    // Carries the NewFunc number over into the ini object, where ReadNewFunc looks for it.
    if (TMyMemIniFile *ini = OptionsFile())
        ini->WriteInteger(Main, QStringLiteral("NewFunc"),
                          ReadRegInteger(QString(), QStringLiteral("NewFunc"), 0));
}

// Copies the options into the ini object under the keys ReadOptions uses; a key changed in one
// place must change in the other. The root path is left out, as WriteRootPath stores it
// separately. UpdateFile is not called here; CloseOptionsFile does that.
void WriteOptions()
{
    TMyMemIniFile *ini = OptionsFile();
    if (!ini)
        return;
    const TOptionen &o = Optionen();
    ini->WriteString(StatusSection, QStringLiteral("History"), HistoryToText(History()));
    ini->WriteBoolean(StatusSection, QStringLiteral("WarnKeinDrucker"), o.WarnKeinDrucker);
    ini->WriteBoolean(StatusSection, QStringLiteral("BackupFile"), o.BackupFile);
    ini->WriteBoolean(StatusSection, QStringLiteral("InternetConfirm"), o.InternetConfirm);
    ini->WriteBoolean(StatusSection, QStringLiteral("GalerieConfirm"), o.GalerieConfirm);
    ini->WriteBoolean(StatusSection, QStringLiteral("Entwurf"), DraftView);
    ini->WriteBoolean(StatusSection, QStringLiteral("Mark-Innere"), o.MarkInnere);
    ini->WriteBoolean(StatusSection, QStringLiteral("Lineal"), o.Lineal);
    ini->WriteInteger(StatusSection, QStringLiteral("Programm-Start"), o.ProgrammStart);
    ini->WriteString(StatusSection, QStringLiteral("GSPath"), o.GSPath);
    // QString::number writes a decimal point whatever the system language, which StepOf accepts.
    // Fifteen digits keep a typed value such as 0.1 free of rounding tails.
    ini->WriteString(StatusSection, QStringLiteral("MoveSizeStep"), QString::number(o.MoveSizeStep, 'g', 15));
    ini->WriteBoolean(StatusSection, QStringLiteral("DlgAutoUpdate"), o.DlgAutoUpdate);
    ini->WriteString(StatusSection, QStringLiteral("LayoutPath"), o.LayoutPath);
    ini->WriteString(StatusSection, QStringLiteral("Daten-Quelle"), DatenquelleDatei);
    ini->WriteBoolean(StatusSection, QStringLiteral("Mark-SchnittM"), o.MarkSchnittM);
    ini->WriteBoolean(StatusSection, QStringLiteral("Mark-SchnittA"), o.MarkSchnittA);
    ini->WriteBoolean(StatusSection, QStringLiteral("Mark-Trenner"), o.MarkTrenner);
    ini->WriteBoolean(StatusSection, QStringLiteral("Anschnitte"), o.Anschnitte);
    ini->WriteBoolean(StatusSection, QStringLiteral("Mark-SchnittL"), o.MarkSchnittL);
    ini->WriteBoolean(StatusSection, QStringLiteral("Mark-DruBereich"), o.MarkDruBereich);
    ini->WriteInteger(StatusSection, QStringLiteral("DruLinienD"), o.DruLinienD);
    ini->WriteInteger(StatusSection, QStringLiteral("DruLinienF"), o.DruLinienF);
}

// Gives 0 both when no options file is open and when the key is missing.
int32_t ReadNewFunc()
{
    const TMyMemIniFile *ini = OptionsFile();
    return ini ? ini->ReadInteger(Main, QStringLiteral("NewFunc"), 0) : 0;
}

void WriteNewFunc(int32_t Value)
{
    if (TMyMemIniFile *ini = OptionsFile())
        ini->WriteInteger(Main, QStringLiteral("NewFunc"), Value);
}

void WriteRootPath()
{
    if (TMyMemIniFile *ini = OptionsFile())
        ini->WriteString(Main, QStringLiteral("RootPath"), Optionen().RootPath);
}

// Takes over settings from an exported registry file, line by line: a section header chooses the
// target section, and each following "name"=value line is written there. The ini object is then
// updated and the options reread, so the import takes effect at once. Keys the file does not
// mention keep their values.
void ImportSettingsFile(const QString &FileName)
{
    TMyMemIniFile *ini = OptionsFile();
    if (!ini)
        return;
    const std::unique_ptr<TMyMemIniFile> source = TMyMemIniFile::CreateFromWideStringFile(FileName);
    // The program key's version folder, as in "...\CZN.04\Status".
    static const QRegularExpression versionFolder(QStringLiteral("\\.[^\\\\]{2}\\\\"));
    QString target;
    for (const QString &line : source->GetStrings()) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            const QString section = trimmed.mid(1, trimmed.size() - 2);
            const QRegularExpressionMatch m = versionFolder.match(section);
            // What follows the version folder names the section: "...\CZN.04\Status" gives
            // "Status". A header without a match, such as one ending in "\CZN.04", goes to Main.
            target = m.hasMatch() ? section.mid(m.capturedEnd()) : Main;
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them. Lines without one,
        // and lines before the first section header, are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || target.isNull())
            continue;
        QString name = line.left(eq).remove(QLatin1Char('"')).trimmed();
        // The root path already in use on this computer is not replaced by an imported one.
        if (name == QLatin1String("RootPath"))
            continue;
        // Drops a leading "Status\" of seven characters from the name, leaving the bare key.
        if (name.startsWith(QLatin1String("Status\\")))
            name = name.mid(7);
        QString value = line.mid(eq + 1).remove(QLatin1Char('"')).trimmed();
        if (value.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            // The digits are hexadecimal: "dword:0000000a" gives 10. They are read as unsigned and
            // then cast, so "dword:ffffffff" becomes -1 instead of failing; unreadable digits give
            // 0.
            const uint32_t number = value.mid(6).toUInt(&ok, 16);
            ini->WriteInteger(target, name, ok ? static_cast<int32_t>(number) : 0);
        } else {
            // Registry exports double each backslash in text, so "C:\\Data" is stored as
            // "C:\Data".
            ini->WriteString(target, name, value.replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
        }
    }
    ini->UpdateFile();
    // Comes last because it reads the ini object just filled; options changed in memory but not
    // yet written are overwritten here.
    ReadOptions();
}
