#pragma once

#include "MyIniFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

using HKEY = uint32_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

enum TRegDataType : uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// The registry the program grew up with, kept in one UTF-16 INI file: a section per key
// ("HKEY_CURRENT_USER\Software\..."), a line per value, "Name=dword:<decimal>",
// "Name=sz:"<text>"" or "Name=binary:<hex>". Texts and names escape "%", control
// characters (and in names "=", ";" and "[") as %XX. Every change is written through at once.
class TMyRegistry
{
public:
    explicit TMyRegistry(const QString &FileName);

    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY Value);
    uint32_t Access() const { return FAccess; }
    void SetAccess(uint32_t Value) { FAccess = Value; }
    const QString &CurrentPath() const { return FCurrentPath; }

    // Key paths are relative to the root; leading and doubled "\" are ignored.
    bool OpenKey(const QString &Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString &Key);
    void CloseKey();
    bool KeyExists(const QString &Key) const;
    bool DeleteKey(const QString &Key);

    bool ValueExists(const QString &Name) const;
    TRegDataType GetDataType(const QString &Name) const;
    bool DeleteValue(const QString &Name);

    // Reads answer nothing when the value is missing or of another type.
    std::optional<QString> ReadString(const QString &Name) const;
    std::optional<int32_t> ReadInteger(const QString &Name) const;
    std::optional<bool> ReadBool(const QString &Name) const;
    std::optional<QByteArray> ReadBinaryData(const QString &Name) const;
    // Kept as the 8-byte float of days since 30 December 1899, as binary data.
    std::optional<QDateTime> ReadDateTime(const QString &Name) const;

    // Writes fail on a closed or read-only key.
    bool WriteString(const QString &Name, const QString &Value);
    bool WriteInteger(const QString &Name, int32_t Value);
    bool WriteBool(const QString &Name, bool Value);
    bool WriteBinaryData(const QString &Name, const QByteArray &Value);
    bool WriteDateTime(const QString &Name, const QDateTime &Value);

    const QString &FileName() const { return FIni.FileName(); }

private:
    QString SectionOf(const QString &Key) const;
    std::optional<QString> RawValue(const QString &Name, const char *type) const;
    bool WriteRaw(const QString &Name, const QString &Value);

    TMyMemIniFile FIni;
    HKEY FRootKey = HKEY_LOCAL_MACHINE;
    uint32_t FAccess = KEY_ALL_ACCESS;
    QString FCurrentPath;
    bool FOpen = false;
    bool FReadOnly = false;
};

// Days since 30 December 1899, the fraction being the time of day.
double DateTimeToDays(const QDateTime &Value);
QDateTime DaysToDateTime(double Value);

// The registry file below the user's configuration folder.
QString DefaultRegistryFileName();

// The one registry object of the program, made at start-up with the root HKEY_LOCAL_MACHINE.
void CreateSharedRegistry(const QString &FileName = DefaultRegistryFileName());
void FreeSharedRegistry();
// nullptr before CreateSharedRegistry and after FreeSharedRegistry.
TMyRegistry *SharedRegistry();

// The program's key below the root; every routine below opens ProgramSettingsKey + "\" + SubKey.
const QString &ProgramSettingsKey();
void SetProgramSettingsKey(const QString &Key);
// Read once by CreateSharedRegistry from the operating system's installation key.
const QString &ProgramFilesFolder();

// Every failure, a missing value or one of another type included, answers the default.
bool ReadRegBoolean(const QString &SubKey, const QString &Name, bool Default);
QDateTime ReadRegDateTime(const QString &SubKey, const QString &Name, const QDateTime &Default);
int32_t ReadRegInteger(const QString &SubKey, const QString &Name, int32_t Default, bool ReadOnly = false);
QString ReadRegString(const QString &SubKey, const QString &Name, const QString &Default,
                      bool ReadOnly = false);
