#include "MyRegistry.h"

#include "Basics.h"
#include "FileStuff.h"

#include <QDataStream>
#include <QIODevice>

#include <cstring>
#include <memory>

namespace {

QString RootName(HKEY root)
{
    return root == HKEY_CURRENT_USER ? QStringLiteral("HKEY_CURRENT_USER")
                                     : QStringLiteral("HKEY_LOCAL_MACHINE");
}

QString NormalKey(const QString &key)
{
    return key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

QString Escape(const QString &text, const QString &alsoEscaped)
{
    QString out;
    for (QChar ch : text) {
        if (ch < u' ' || ch == u'%' || alsoEscaped.contains(ch))
            out += QStringLiteral("%%1").arg(ch.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            out += ch;
    }
    return out;
}

QString Unescape(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        const uint code = i + 2 < text.size() && text[i] == u'%' ? text.mid(i + 1, 2).toUInt(&ok, 16) : 0;
        if (ok) {
            out += QChar(char16_t(code));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString NameIdent(const QString &name)
{
    return Escape(name, QStringLiteral("=;["));
}

std::unique_ptr<TMyRegistry> &SharedSlot()
{
    static std::unique_ptr<TMyRegistry> registry;
    return registry;
}

QString &SettingsKeyValue()
{
    static QString key = QStringLiteral("\\Software\\Zovan Soft");
    return key;
}

QString &ProgramFilesValue()
{
    static QString folder = QStringLiteral("/opt");
    return folder;
}

// The installation key "SOFTWARE\Microsoft\Windows\CurrentVersion", not kept in plain text.
constexpr float kInstallKey[] = {83.0f,  79.0f,  70.0f,  84.0f,  87.0f,  65.0f,  82.0f,  69.0f,  92.0f,
                                 77.0f,  105.0f, 99.0f,  114.0f, 111.0f, 115.0f, 111.0f, 102.0f, 116.0f,
                                 92.0f,  87.0f,  105.0f, 110.0f, 100.0f, 111.0f, 119.0f, 115.0f, 92.0f,
                                 67.0f,  117.0f, 114.0f, 114.0f, 101.0f, 110.0f, 116.0f, 86.0f,  101.0f,
                                 114.0f, 115.0f, 105.0f, 111.0f, 110.0f};

// Opens the program's sub-key on the shared object; nullptr when that fails.
TMyRegistry *OpenSettings(const QString &subKey, bool readOnly)
{
    TMyRegistry *reg = SharedRegistry();
    if (!reg)
        return nullptr;
    const QString key = ProgramSettingsKey() + u'\\' + subKey;
    const bool open = readOnly ? reg->OpenKeyReadOnly(key) : reg->OpenKey(key, true);
    return open ? reg : nullptr;
}

template <class T, class Read> T ReadSetting(const QString &subKey, bool readOnly, const T &def, Read read)
{
    TMyRegistry *reg = OpenSettings(subKey, readOnly);
    if (!reg)
        return def;
    const auto value = read(*reg);
    reg->CloseKey();
    if (readOnly)
        reg->SetAccess(KEY_ALL_ACCESS);
    return value ? T(*value) : def;
}

} // namespace

TMyRegistry::TMyRegistry(const QString &FileName) : FIni(FileName) {}

void TMyRegistry::SetRootKey(HKEY Value)
{
    CloseKey();
    FRootKey = Value;
}

QString TMyRegistry::SectionOf(const QString &Key) const
{
    const QString key = NormalKey(Key);
    return key.isEmpty() ? RootName(FRootKey) : RootName(FRootKey) + u'\\' + key;
}

bool TMyRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    CloseKey();
    const QString section = SectionOf(Key);
    if (!FIni.SectionExists(section) && !KeyExists(Key)) {
        if (!CanCreate)
            return false;
        // An empty section keeps the new key in the file.
        FIni.WriteString(section, QString(), QString());
        FIni.DeleteKey(section, QString());
        FIni.UpdateFile();
    }
    FCurrentPath = NormalKey(Key);
    FOpen = true;
    FReadOnly = false;
    return true;
}

bool TMyRegistry::OpenKeyReadOnly(const QString &Key)
{
    CloseKey();
    if (!KeyExists(Key))
        return false;
    FAccess = KEY_READ;
    FCurrentPath = NormalKey(Key);
    FOpen = true;
    FReadOnly = true;
    return true;
}

void TMyRegistry::CloseKey()
{
    FOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
}

bool TMyRegistry::KeyExists(const QString &Key) const
{
    const QString section = SectionOf(Key);
    if (FIni.SectionExists(section))
        return true;
    for (const QString &name : FIni.ReadSections())
        if (name.startsWith(section + u'\\', Qt::CaseInsensitive))
            return true;
    return false;
}

bool TMyRegistry::DeleteKey(const QString &Key)
{
    const QString section = SectionOf(Key);
    if (NormalKey(Key).isEmpty() || !KeyExists(Key))
        return false;
    for (const QString &name : FIni.ReadSections())
        if (name.compare(section, Qt::CaseInsensitive) == 0 ||
            name.startsWith(section + u'\\', Qt::CaseInsensitive))
            FIni.EraseSection(name);
    return FIni.UpdateFile();
}

std::optional<QString> TMyRegistry::RawValue(const QString &Name, const char *type) const
{
    if (!FOpen)
        return std::nullopt;
    const QString value = FIni.ReadString(SectionOf(FCurrentPath), NameIdent(Name), QString());
    const QString prefix = QLatin1String(type) + u':';
    if (!value.startsWith(prefix))
        return std::nullopt;
    return value.mid(prefix.size());
}

bool TMyRegistry::WriteRaw(const QString &Name, const QString &Value)
{
    if (!FOpen || FReadOnly)
        return false;
    FIni.WriteString(SectionOf(FCurrentPath), NameIdent(Name), Value);
    return FIni.UpdateFile();
}

bool TMyRegistry::ValueExists(const QString &Name) const
{
    return FOpen && FIni.ValueExists(SectionOf(FCurrentPath), NameIdent(Name));
}

TRegDataType TMyRegistry::GetDataType(const QString &Name) const
{
    if (RawValue(Name, "sz"))
        return rdString;
    if (RawValue(Name, "dword"))
        return rdInteger;
    if (RawValue(Name, "binary"))
        return rdBinary;
    return rdUnknown;
}

bool TMyRegistry::DeleteValue(const QString &Name)
{
    if (!ValueExists(Name) || FReadOnly)
        return false;
    FIni.DeleteKey(SectionOf(FCurrentPath), NameIdent(Name));
    return FIni.UpdateFile();
}

std::optional<QString> TMyRegistry::ReadString(const QString &Name) const
{
    const auto raw = RawValue(Name, "sz");
    if (!raw || raw->size() < 2 || !raw->startsWith(u'"') || !raw->endsWith(u'"'))
        return std::nullopt;
    return Unescape(raw->mid(1, raw->size() - 2));
}

std::optional<int32_t> TMyRegistry::ReadInteger(const QString &Name) const
{
    const auto raw = RawValue(Name, "dword");
    bool ok = false;
    const int32_t value = raw ? raw->toInt(&ok) : 0;
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<bool> TMyRegistry::ReadBool(const QString &Name) const
{
    const auto value = ReadInteger(Name);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<QByteArray> TMyRegistry::ReadBinaryData(const QString &Name) const
{
    const auto raw = RawValue(Name, "binary");
    if (!raw)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(raw->toLatin1());
    if (bytes.size() * 2 != raw->size())
        return std::nullopt;
    return bytes;
}

std::optional<QDateTime> TMyRegistry::ReadDateTime(const QString &Name) const
{
    const auto bytes = ReadBinaryData(Name);
    if (!bytes || bytes->size() != 8)
        return std::nullopt;
    QDataStream in(*bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    double days = 0;
    in >> days;
    if (!std::isfinite(days))
        return std::nullopt;
    return DaysToDateTime(days);
}

bool TMyRegistry::WriteString(const QString &Name, const QString &Value)
{
    return WriteRaw(Name, QStringLiteral("sz:\"") + Escape(Value, QString()) + u'"');
}

bool TMyRegistry::WriteInteger(const QString &Name, int32_t Value)
{
    return WriteRaw(Name, QStringLiteral("dword:") + QString::number(Value));
}

bool TMyRegistry::WriteBool(const QString &Name, bool Value)
{
    return WriteInteger(Name, Value ? 1 : 0);
}

bool TMyRegistry::WriteBinaryData(const QString &Name, const QByteArray &Value)
{
    return WriteRaw(Name, QStringLiteral("binary:") + QString::fromLatin1(Value.toHex().toUpper()));
}

bool TMyRegistry::WriteDateTime(const QString &Name, const QDateTime &Value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << DateTimeToDays(Value);
    return WriteBinaryData(Name, bytes);
}

namespace {
QDateTime DaysEpoch()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}
} // namespace

double DateTimeToDays(const QDateTime &Value)
{
    return double(DaysEpoch().msecsTo(Value)) / 86400000.0;
}

QDateTime DaysToDateTime(double Value)
{
    return DaysEpoch().addMSecs(static_cast<qint64>(std::llround(Value * 86400000.0)));
}

QString DefaultRegistryFileName()
{
    return GetAppDataFolder() + QStringLiteral("Registry.ini");
}

void CreateSharedRegistry(const QString &FileName)
{
    SharedSlot() = std::make_unique<TMyRegistry>(FileName);
    TMyRegistry &reg = *SharedSlot();
    if (reg.OpenKeyReadOnly(BuildHiddenString(kInstallKey))) {
        const auto folder = reg.ReadString(QStringLiteral("ProgramFilesDir"));
        if (folder && !folder->isEmpty())
            ProgramFilesValue() = *folder;
        reg.CloseKey();
    }
    reg.SetAccess(KEY_ALL_ACCESS);
}

void FreeSharedRegistry()
{
    SharedSlot().reset();
}

TMyRegistry *SharedRegistry()
{
    return SharedSlot().get();
}

const QString &ProgramSettingsKey()
{
    return SettingsKeyValue();
}

void SetProgramSettingsKey(const QString &Key)
{
    SettingsKeyValue() = Key;
}

const QString &ProgramFilesFolder()
{
    return ProgramFilesValue();
}

bool ReadRegBoolean(const QString &SubKey, const QString &Name, bool Default)
{
    return ReadSetting(SubKey, false, Default, [&](TMyRegistry &r) { return r.ReadBool(Name); });
}

QDateTime ReadRegDateTime(const QString &SubKey, const QString &Name, const QDateTime &Default)
{
    return ReadSetting(SubKey, false, Default, [&](TMyRegistry &r) { return r.ReadDateTime(Name); });
}

int32_t ReadRegInteger(const QString &SubKey, const QString &Name, int32_t Default, bool ReadOnly)
{
    return ReadSetting(SubKey, ReadOnly, Default, [&](TMyRegistry &r) { return r.ReadInteger(Name); });
}

QString ReadRegString(const QString &SubKey, const QString &Name, const QString &Default, bool ReadOnly)
{
    const QString value =
        ReadSetting(SubKey, ReadOnly, Default, [&](TMyRegistry &r) { return r.ReadString(Name); });
    return value.isEmpty() ? Default : value;
}
