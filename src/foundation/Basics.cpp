#include "Basics.h"

#include "NumberFormat.h"
#include "Stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <sys/sysinfo.h>

namespace {

int32_t SafeRound(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return 0;
    return RoundHalfEven(v);
}

double AspectRatio(const TRect &r)
{
    return r.Height() == 0 ? 1.0 : double(r.Width()) / double(r.Height());
}

TRect MovedTo(const TRect &r, int32_t left, int32_t top)
{
    return {left, top, left + r.Width(), top + r.Height()};
}

} // namespace

THitArea RectHitZone(const TRect &Rect, int32_t X, int32_t Y, int32_t Inflate, int32_t Band)
{
    const TRect r{Rect.Left - Inflate, Rect.Top - Inflate, Rect.Right + Inflate, Rect.Bottom + Inflate};
    if (X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom)
        return haNoHit;
    const int col = X <= r.Left + Band ? 0 : (X >= r.Right - Band ? 2 : 1);
    const int row = Y <= r.Top + Band ? 0 : (Y >= r.Bottom - Band ? 2 : 1);
    return static_cast<THitArea>(haTLeft + row * 3 + col);
}

TRect CenterRectIn(const TRect &Rect, const TRect &Box)
{
    return MovedTo(Rect, (Box.Left + Box.Right + Rect.Left - Rect.Right) / 2,
                   (Box.Top + Box.Bottom + Rect.Top - Rect.Bottom) / 2);
}

TRect AlignRectIn(const TRect &Rect, const TRect &Box, int HAlign, int VAlign)
{
    int32_t left = Rect.Left;
    int32_t top = Rect.Top;
    switch (HAlign) {
    case 0:
        left = Box.Left;
        break;
    case 1:
        left = Box.Right - Rect.Width();
        break;
    case 2:
        left = (Box.Left + Box.Right - Rect.Width()) / 2;
        break;
    default:
        break;
    }
    switch (VAlign) {
    case 0:
        top = Box.Top;
        break;
    case 1:
        top = (Box.Top + Box.Bottom - Rect.Height()) / 2;
        break;
    case 2:
        top = Box.Bottom - Rect.Height();
        break;
    default:
        break;
    }
    return MovedTo(Rect, left, top);
}

TRect FitSquareInRect(const TRect &Rect, int HAlign, int VAlign)
{
    const int32_t side = std::min(Rect.Width(), Rect.Height());
    return AlignRectIn({0, 0, side, side}, Rect, HAlign, VAlign);
}

TRect FitAspectRect(const TRect &Picture, const TRect &Box)
{
    const double pictureRatio = AspectRatio(Picture);
    int32_t width = Box.Width();
    int32_t height = Box.Height();
    if (AspectRatio(Box) >= pictureRatio)
        width = SafeRound(height * pictureRatio);
    else
        height = SafeRound(width / pictureRatio);
    const int32_t left = (Box.Left + Box.Right - width) / 2;
    const int32_t top = (Box.Top + Box.Bottom - height) / 2;
    return {left, top, left + width, top + height};
}

void NormalizeRect(TRect &Rect)
{
    if (Rect.Left > Rect.Right)
        std::swap(Rect.Left, Rect.Right);
    if (Rect.Top > Rect.Bottom)
        std::swap(Rect.Top, Rect.Bottom);
}

bool RectInside(const TRect &Inner, const TRect &Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

void RotatePoint(int32_t &X, int32_t &Y, int32_t CX, int32_t CY, double Angle)
{
    const double dx = double(X) - CX;
    const double dy = double(Y) - CY;
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    X = CX + SafeRound(c * dx - s * dy);
    Y = CY + SafeRound(s * dx + c * dy);
}

void DivMod(uint32_t Dividend, uint16_t Divisor, uint16_t &Quotient, uint16_t &Remainder)
{
    if (Divisor == 0)
        throw std::domain_error("Division durch Null");
    Quotient = static_cast<uint16_t>(Dividend / Divisor);
    Remainder = static_cast<uint16_t>(Dividend % Divisor);
}

QChar CharAt(const QString &Text, int Index)
{
    if (Index < 1 || Index > Text.size())
        return QChar(0);
    return Text.at(Index - 1);
}

bool IsDigit(QChar Ch)
{
    return Ch >= u'0' && Ch <= u'9';
}

QString IncludeTrailing(const QString &Text, QChar Ch)
{
    return Text.endsWith(Ch) ? Text : Text + Ch;
}

QString ExcludeTrailing(const QString &Text, QChar Ch)
{
    return Text.endsWith(Ch) ? Text.left(Text.size() - 1) : Text;
}

QString GetToken(const QString &Text, int N, QChar Sep)
{
    if (N < 1)
        return {};
    qsizetype start = 0;
    for (int part = 1; part < N; ++part) {
        const qsizetype sep = Text.indexOf(Sep, start);
        if (sep < 0)
            return {};
        start = sep + 1;
    }
    const qsizetype end = Text.indexOf(Sep, start);
    return end < 0 ? Text.mid(start) : Text.mid(start, end - start);
}

QString ExtractDigits(const QString &Text, int Start)
{
    const QString thousands = GermanFormatSettings().groupSeparator();
    QString digits;
    for (qsizetype i = std::max(Start, 1) - 1; i < Text.size(); ++i) {
        const QChar ch = Text.at(i);
        if (IsDigit(ch) || ch == u'-')
            digits += ch;
        else if (!thousands.isEmpty() && ch == thousands.at(0))
            continue;
        else
            break;
    }
    return digits;
}

int32_t TextToIntDef(const QString &Text, int32_t Default)
{
    bool ok = false;
    const int32_t v = ExtractDigits(Text, 1).toInt(&ok);
    return ok ? v : Default;
}

double TextToFloatDef(const QString &Text, double Default)
{
    bool ok = false;
    const double v = GermanFormatSettings().toDouble(Text.trimmed(), &ok);
    return ok ? v : Default;
}

QString IntToThousandsStr(int32_t Value)
{
    const QString digits = QString::number(std::abs(int64_t(Value)));
    const QString thousands = GermanFormatSettings().groupSeparator();
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += thousands;
        out += digits.at(i);
    }
    return Value < 0 ? u'-' + out : out;
}

QString ZeroPadInt(int32_t Value, int Digits)
{
    return QString::asprintf("%.*d", Digits, Value);
}

const QLocale &PointFormatSettings()
{
    static const QLocale c = QLocale::c();
    return c;
}

void SortStrings(QStringList &Strings)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(Strings.begin(), Strings.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

namespace {

uint32_t MemInfoMB(const char *key)
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            const QByteArray kb = line.mid(prefix.size()).trimmed().split(' ').value(0);
            return static_cast<uint32_t>(kb.toULongLong() / 1024);
        }
    }
    return 0;
}

} // namespace

uint32_t AvailPhysMemoryMB()
{
    return MemInfoMB("MemAvailable");
}

uint32_t TotalPhysMemoryMB()
{
    struct sysinfo info
    {
    };
    if (sysinfo(&info) != 0)
        return 0;
    return static_cast<uint32_t>(uint64_t(info.totalram) * info.mem_unit / 1048576);
}

int32_t GetFileVersion(const QString &FileName, uint16_t &Major, uint16_t &Minor, uint16_t &Release,
                       uint16_t &Build)
{
    Major = Minor = Release = Build = 0;
    const QFileInfo info(FileName);
    if (!info.exists())
        return ENOENT;
    // Only our own program carries version numbers here: the application's version.
    const bool ownProgram =
        QCoreApplication::instance() &&
        info.canonicalFilePath() == QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!ownProgram)
        return ENODATA;
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    if (parts.size() < 2)
        return ENODATA;
    uint16_t *numbers[] = {&Major, &Minor, &Release, &Build};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        *numbers[i] = static_cast<uint16_t>(parts[i].toUShort());
    return 0;
}

uint32_t StreamChecksum(std::span<const uint8_t> Bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 <= Bytes.size(); i += 4)
        sum += uint32_t(Bytes[i]) | uint32_t(Bytes[i + 1]) << 8 | uint32_t(Bytes[i + 2]) << 16 |
               uint32_t(Bytes[i + 3]) << 24;
    return sum;
}

uint32_t StreamChecksum(const QByteArray &Bytes)
{
    return StreamChecksum(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(Bytes.constData()), size_t(Bytes.size())));
}

uint32_t StreamChecksum(const TMemoryStream &Stream)
{
    return StreamChecksum(Stream.Bytes());
}

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned codes map to themselves, as the platform does.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar AnsiChar(uint8_t b)
{
    return (b >= 0x80 && b <= 0x9F) ? QChar(kAnsiHigh[b - 0x80]) : QChar(char16_t(b));
}

char AnsiByte(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (size_t i = 0; i < kAnsiHigh.size(); ++i)
        if (kAnsiHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

uint8_t HiddenCode(float code)
{
    if (!std::isfinite(code) || std::fabs(code) >= 2147483648.0f)
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(code));
}

} // namespace

QString AnsiToString(const QByteArray &Ansi)
{
    QString out;
    out.reserve(Ansi.size());
    for (char c : Ansi)
        out += AnsiChar(static_cast<uint8_t>(c));
    return out;
}

QByteArray StringToAnsi(const QString &Text)
{
    QByteArray out;
    out.reserve(Text.size());
    for (QChar ch : Text)
        out += AnsiByte(ch);
    return out;
}

QString BuildHiddenString(std::span<const float> Codes)
{
    return AnsiToString(BuildHiddenAnsiString(Codes));
}

QByteArray BuildHiddenAnsiString(std::span<const float> Codes)
{
    QByteArray out;
    out.reserve(qsizetype(Codes.size()));
    for (float code : Codes)
        out += static_cast<char>(HiddenCode(code));
    return out;
}
