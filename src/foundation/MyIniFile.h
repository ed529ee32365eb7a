#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

// In-memory INI file, kept on disk as UTF-16LE with a byte-order mark: per section a line
// "[Name]", its lines "Ident=Value", then an empty line; every line ends in CR LF.
// Section and key names compare without regard to case. Reads of missing or malformed
// values answer their default.
class TMyMemIniFile
{
public:
    explicit TMyMemIniFile(const QString &FileName);

    // Filled from another UTF-16 text file, then given Filename as its own (not reloaded).
    // Raises EFOpenError when the file cannot be opened.
    static std::unique_ptr<TMyMemIniFile> CreateFromWideStringFile(const QString &Filename);

    const QString &FileName() const { return FFileName; }
    void Rename(const QString &FileName, bool Reload);

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    // Decimal, or hexadecimal with the prefix "0x" (or "$").
    int32_t ReadInteger(const QString &Section, const QString &Ident, int32_t Default) const;
    void WriteInteger(const QString &Section, const QString &Ident, int32_t Value);
    bool ReadBoolean(const QString &Section, const QString &Ident, bool Default) const;
    void WriteBoolean(const QString &Section, const QString &Ident, bool Value);
    // "dd.MM.yyyy hh:mm:ss" as older options files hold it (the time may be missing).
    QDateTime ReadDateTime(const QString &Section, const QString &Ident, const QDateTime &Default) const;
    void WriteDateTime(const QString &Section, const QString &Ident, const QDateTime &Value);

    // Binary values: two hexadecimal digits per byte.
    bool ReadData(const QString &Section, const QString &Ident, void *Buffer, int32_t BufSize) const;
    void WriteData(const QString &Section, const QString &Ident, const void *Buffer, int32_t BufSize);
    int32_t GetDataSize(const QString &Section, const QString &Ident) const;
    QByteArray ReadBinary(const QString &Section, const QString &Ident) const;
    void WriteBinary(const QString &Section, const QString &Ident, const QByteArray &Bytes);

    // Count, then the values, as 32-bit little-endian integers.
    void ReadListAsIntegers(const QString &Section, const QString &Ident, std::vector<int32_t> &List) const;
    void WriteListAsIntegers(const QString &Section, const QString &Ident, const std::vector<int32_t> &List);

    // Up to 72 flags in 9 bytes, flag i in bit i mod 8 of byte i div 8.
    void ReadCheckBoxes(const QString &Section, const QString &Ident, std::bitset<72> &Flags) const;
    void WriteCheckBoxes(const QString &Section, const QString &Ident, const std::bitset<72> &Flags);

    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &Section) const;
    void EraseSection(const QString &Section);
    void DeleteKey(const QString &Section, const QString &Ident);
    void Clear();

    QStringList GetStrings() const;
    void SetStrings(const QStringList &Lines);
    // The file's bytes as UpdateFile writes them.
    QByteArray FileBytes() const;
    // Writes a temporary file beside the old one and renames it over it.
    bool UpdateFile() const;

private:
    struct TIniLine
    {
        QString Ident;
        QString Value;
        bool HasValue = true;
    };
    struct TIniSection
    {
        QString Name;
        std::vector<TIniLine> Lines;
    };

    void LoadFile();
    const TIniSection *FindSection(const QString &Section) const;
    TIniSection *FindSection(const QString &Section);
    const TIniLine *FindLine(const QString &Section, const QString &Ident) const;
    TIniSection &AddSection(const QString &Section);

    QString FFileName;
    std::vector<TIniSection> FSections;
};
