#include "MyIniFile.h"

#include "FileStuff.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// Blanks and control characters, as the file's lines have always been trimmed.
QString TrimBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] <= u' ')
        ++begin;
    while (end > begin && s[end - 1] <= u' ')
        --end;
    return s.mid(begin, end - begin);
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Malformed text (odd length, a non-hex digit) is no binary value.
bool HexToBytes(const QString &hex, QByteArray &bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    const auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return int(u - u'0');
        if (u >= u'A' && u <= u'F')
            return int(u - u'A' + 10);
        if (u >= u'a' && u <= u'f')
            return int(u - u'a' + 10);
        return -1;
    };
    bytes.resize(hex.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int hi = digit(hex[i * 2]);
        const int lo = digit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<char>(hi << 4 | lo);
    }
    return true;
}

void AppendInt32(QByteArray &bytes, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((u >> shift) & 0xFF);
}

int32_t Int32At(const QByteArray &bytes, qsizetype offset)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

bool ParseInt32(QString text, int32_t &value)
{
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = u'$' + text.mid(2);
    if (text.startsWith(u'$')) {
        const QString digits = text.mid(1);
        if (digits.isEmpty() || digits.size() > 8 || digits.startsWith(u'+') || digits.startsWith(u'-'))
            return false;
        const uint32_t u = digits.toUInt(&ok, 16);
        value = static_cast<int32_t>(u);
        return ok;
    }
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

TMyMemIniFile::TMyMemIniFile(const QString &FileName) : FFileName(FileName)
{
    LoadFile();
}

std::unique_ptr<TMyMemIniFile> TMyMemIniFile::CreateFromWideStringFile(const QString &Filename)
{
    auto ini = std::make_unique<TMyMemIniFile>(QString());
    ini->SetStrings(SplitTextLines(LoadWideTextFile(Filename)));
    ini->FFileName = Filename;
    return ini;
}

void TMyMemIniFile::LoadFile()
{
    FSections.clear();
    if (FFileName.isEmpty())
        return;
    QFile f(FFileName);
    if (OpenRegularFile(f, QIODevice::ReadOnly))
        SetStrings(SplitTextLines(DecodeTextBytes(f.readAll())));
}

void TMyMemIniFile::Rename(const QString &FileName, bool Reload)
{
    FFileName = FileName;
    if (Reload)
        LoadFile();
}

const TMyMemIniFile::TIniSection *TMyMemIniFile::FindSection(const QString &Section) const
{
    for (const TIniSection &s : FSections)
        if (SameName(s.Name, Section))
            return &s;
    return nullptr;
}

TMyMemIniFile::TIniSection *TMyMemIniFile::FindSection(const QString &Section)
{
    return const_cast<TIniSection *>(std::as_const(*this).FindSection(Section));
}

const TMyMemIniFile::TIniLine *TMyMemIniFile::FindLine(const QString &Section, const QString &Ident) const
{
    const TIniSection *s = FindSection(Section);
    if (!s)
        return nullptr;
    for (const TIniLine &line : s->Lines)
        if (line.HasValue && SameName(line.Ident, Ident))
            return &line;
    return nullptr;
}

TMyMemIniFile::TIniSection &TMyMemIniFile::AddSection(const QString &Section)
{
    if (TIniSection *s = FindSection(Section))
        return *s;
    FSections.push_back({Section, {}});
    return FSections.back();
}

QString TMyMemIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const TIniLine *line = FindLine(Section, Ident);
    return line ? line->Value : Default;
}

void TMyMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    TIniSection &s = AddSection(Section);
    for (TIniLine &line : s.Lines) {
        if (line.HasValue && SameName(line.Ident, Ident)) {
            line.Value = Value;
            return;
        }
    }
    s.Lines.push_back({Ident, Value, true});
}

int32_t TMyMemIniFile::ReadInteger(const QString &Section, const QString &Ident, int32_t Default) const
{
    int32_t value = 0;
    return ParseInt32(ReadString(Section, Ident, QString()), value) ? value : Default;
}

void TMyMemIniFile::WriteInteger(const QString &Section, const QString &Ident, int32_t Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TMyMemIniFile::ReadBoolean(const QString &Section, const QString &Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TMyMemIniFile::WriteBoolean(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

QDateTime TMyMemIniFile::ReadDateTime(const QString &Section, const QString &Ident, const QDateTime &Default) const
{
    const QString text = ReadString(Section, Ident, QString()).trimmed();
    for (const char *format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy"}) {
        const QDateTime value = QDateTime::fromString(text, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    return Default;
}

void TMyMemIniFile::WriteDateTime(const QString &Section, const QString &Ident, const QDateTime &Value)
{
    WriteString(Section, Ident, Value.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

QByteArray TMyMemIniFile::ReadBinary(const QString &Section, const QString &Ident) const
{
    QByteArray bytes;
    return HexToBytes(ReadString(Section, Ident, QString()), bytes) ? bytes : QByteArray();
}

void TMyMemIniFile::WriteBinary(const QString &Section, const QString &Ident, const QByteArray &Bytes)
{
    WriteString(Section, Ident, QString::fromLatin1(Bytes.toHex().toUpper()));
}

bool TMyMemIniFile::ReadData(const QString &Section, const QString &Ident, void *Buffer,
                             int32_t BufSize) const
{
    const QByteArray bytes = ReadBinary(Section, Ident);
    if (BufSize < 0 || bytes.size() != BufSize)
        return false;
    if (BufSize > 0)
        std::memcpy(Buffer, bytes.constData(), size_t(BufSize));
    return true;
}

void TMyMemIniFile::WriteData(const QString &Section, const QString &Ident, const void *Buffer,
                              int32_t BufSize)
{
    WriteBinary(Section, Ident, QByteArray(static_cast<const char *>(Buffer), std::max(BufSize, 0)));
}

int32_t TMyMemIniFile::GetDataSize(const QString &Section, const QString &Ident) const
{
    return static_cast<int32_t>(ReadBinary(Section, Ident).size());
}

void TMyMemIniFile::ReadListAsIntegers(const QString &Section, const QString &Ident,
                                       std::vector<int32_t> &List) const
{
    List.clear();
    const QByteArray bytes = ReadBinary(Section, Ident);
    if (bytes.size() < 4)
        return;
    const qsizetype held = (bytes.size() - 4) / 4;
    const qsizetype count = std::clamp<qsizetype>(Int32At(bytes, 0), 0, held);
    for (qsizetype i = 0; i < count; ++i)
        List.push_back(Int32At(bytes, 4 + i * 4));
}

void TMyMemIniFile::WriteListAsIntegers(const QString &Section, const QString &Ident,
                                        const std::vector<int32_t> &List)
{
    QByteArray bytes;
    AppendInt32(bytes, static_cast<int32_t>(List.size()));
    for (int32_t v : List)
        AppendInt32(bytes, v);
    WriteBinary(Section, Ident, bytes);
}

void TMyMemIniFile::ReadCheckBoxes(const QString &Section, const QString &Ident, std::bitset<72> &Flags) const
{
    uint8_t bytes[9];
    if (!ReadData(Section, Ident, bytes, sizeof bytes))
        return;
    for (size_t i = 0; i < Flags.size(); ++i)
        Flags[i] = (bytes[i / 8] >> (i % 8)) & 1;
}

void TMyMemIniFile::WriteCheckBoxes(const QString &Section, const QString &Ident,
                                    const std::bitset<72> &Flags)
{
    uint8_t bytes[9] = {};
    for (size_t i = 0; i < Flags.size(); ++i)
        if (Flags[i])
            bytes[i / 8] |= uint8_t(1u << (i % 8));
    WriteData(Section, Ident, bytes, sizeof bytes);
}

bool TMyMemIniFile::SectionExists(const QString &Section) const
{
    return FindSection(Section) != nullptr;
}

bool TMyMemIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    return FindLine(Section, Ident) != nullptr;
}

QStringList TMyMemIniFile::ReadSections() const
{
    QStringList names;
    for (const TIniSection &s : FSections)
        names << s.Name;
    return names;
}

QStringList TMyMemIniFile::ReadSection(const QString &Section) const
{
    QStringList idents;
    if (const TIniSection *s = FindSection(Section))
        for (const TIniLine &line : s->Lines)
            if (line.HasValue)
                idents << line.Ident;
    return idents;
}

void TMyMemIniFile::EraseSection(const QString &Section)
{
    std::erase_if(FSections, [&](const TIniSection &s) { return SameName(s.Name, Section); });
}

void TMyMemIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    if (TIniSection *s = FindSection(Section))
        std::erase_if(s->Lines, [&](const TIniLine &l) { return l.HasValue && SameName(l.Ident, Ident); });
}

void TMyMemIniFile::Clear()
{
    FSections.clear();
}

QStringList TMyMemIniFile::GetStrings() const
{
    QStringList lines;
    for (const TIniSection &s : FSections) {
        lines << u'[' + s.Name + u']';
        for (const TIniLine &line : s.Lines)
            lines << (line.HasValue ? line.Ident + u'=' + line.Value : line.Ident);
        lines << QString();
    }
    return lines;
}

// Lines before the first section and comments (";") are dropped; a line without "=" is kept as it is.
void TMyMemIniFile::SetStrings(const QStringList &Lines)
{
    FSections.clear();
    TIniSection *current = nullptr;
    for (const QString &raw : Lines) {
        const QString s = TrimBlanks(raw);
        if (s.isEmpty() || s.startsWith(u';'))
            continue;
        if (s.size() >= 2 && s.startsWith(u'[') && s.endsWith(u']')) {
            current = &AddSection(TrimBlanks(s.mid(1, s.size() - 2)));
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = s.indexOf(u'=');
        if (eq < 0)
            current->Lines.push_back({s, QString(), false});
        else
            current->Lines.push_back({TrimBlanks(s.left(eq)), TrimBlanks(s.mid(eq + 1)), true});
    }
}

QByteArray TMyMemIniFile::FileBytes() const
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString &line : GetStrings()) {
        for (QChar ch : line + QStringLiteral("\r\n")) {
            bytes += static_cast<char>(ch.unicode() & 0xFF);
            bytes += static_cast<char>(ch.unicode() >> 8);
        }
    }
    return bytes;
}

bool TMyMemIniFile::UpdateFile() const
{
    if (FFileName.isEmpty())
        return false;
    const QByteArray bytes = FileBytes();
    return SaveWholeFile(FFileName, bytes);
}
