#include "ExtDlgFormat.h"

#include "Exceptions.h"
#include "NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

struct TPlaceholder
{
    std::optional<int> Index;
    bool LeftAlign = false;
    std::optional<int> Width;
    std::optional<int> Precision;
    QChar Type;
};

class TScanner
{
public:
    TScanner(const QString &Format, const TFormatArgs &Args, bool Strict = false)
        : FFormat(Format), FArgs(Args), FStrict(Strict)
    {
    }

    QString Run()
    {
        QString out;
        out.reserve(FFormat.size());
        while (FPos < FFormat.size()) {
            const QChar ch = FFormat[FPos];
            if (ch != u'%') {
                out += ch;
                ++FPos;
                continue;
            }
            const qsizetype start = FPos;
            ++FPos;
            if (FPos < FFormat.size() && FFormat[FPos] == u'%') {
                out += u'%';
                ++FPos;
                continue;
            }
            FMissing = false;
            const std::optional<QString> chunk = Placeholder();
            if (!chunk && FStrict) {
                const QString spec = FFormat.mid(start, FPos - start);
                throw EConvertError(FMissing ? QStringLiteral("Kein Argument für Format '%1'").arg(spec)
                                             : QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument")
                                                   .arg(spec));
            }
            out += chunk ? *chunk : FFormat.mid(start, FPos - start);
        }
        return out;
    }

private:
    std::optional<int> Number()
    {
        const qsizetype start = FPos;
        while (FPos < FFormat.size() && FFormat[FPos].isDigit())
            ++FPos;
        if (FPos == start)
            return std::nullopt;
        bool ok = false;
        const int value = FFormat.mid(start, FPos - start).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

    // A width or precision: digits, or "*" taken from the next integer value.
    std::optional<int> Amount(bool &Failed)
    {
        if (FPos < FFormat.size() && FFormat[FPos] == u'*') {
            ++FPos;
            if (FNext >= FArgs.size() || FArgs[FNext].Kind() != TFormatArg::fkInteger) {
                Failed = true;
                return std::nullopt;
            }
            return int(FArgs[FNext++].Int());
        }
        return Number();
    }

    std::optional<QString> Placeholder()
    {
        TPlaceholder placeholder;
        bool failed = false;
        const qsizetype afterPercent = FPos;
        if (std::optional<int> n = Number(); n && FPos < FFormat.size() && FFormat[FPos] == u':') {
            placeholder.Index = *n;
            ++FPos;
        } else {
            FPos = afterPercent;
        }
        if (FPos < FFormat.size() && FFormat[FPos] == u'-') {
            placeholder.LeftAlign = true;
            ++FPos;
        }
        placeholder.Width = Amount(failed);
        if (FPos < FFormat.size() && FFormat[FPos] == u'.') {
            ++FPos;
            placeholder.Precision = Amount(failed);
            if (!placeholder.Precision)
                placeholder.Precision = 0;
        }
        if (FPos >= FFormat.size())
            return std::nullopt;
        placeholder.Type = FFormat[FPos++].toLower();
        if (failed)
            return std::nullopt;
        if (placeholder.Index)
            FNext = size_t(*placeholder.Index);
        if (FNext >= FArgs.size()) {
            FMissing = true;
            return std::nullopt;
        }
        std::optional<QString> text = Convert(placeholder, FArgs[FNext]);
        if (!text)
            return std::nullopt;
        ++FNext;
        const int width = placeholder.Width.value_or(0);
        if (text->size() < width)
            *text = placeholder.LeftAlign ? text->leftJustified(width) : text->rightJustified(width);
        return text;
    }

    static std::optional<QString> Convert(const TPlaceholder &Placeholder, const TFormatArg &Arg)
    {
        const QLocale &locale = GermanFormatSettings();
        const char16_t type = Placeholder.Type.unicode();
        switch (type) {
        case u'd':
        case u'u':
        case u'x': {
            if (Arg.Kind() != TFormatArg::fkInteger)
                return std::nullopt;
            const int64_t value = Arg.Int();
            QString digits;
            if (type == u'x')
                digits = QString::number(quint64(value), 16).toUpper();
            else if (type == u'u')
                digits = QString::number(quint64(uint32_t(value)));
            else
                digits = QString::number(value < 0 ? -quint64(value) : quint64(value));
            if (Placeholder.Precision && digits.size() < *Placeholder.Precision)
                digits = digits.rightJustified(*Placeholder.Precision, u'0');
            return (type == u'd' && value < 0) ? u'-' + digits : digits;
        }
        case u's':
            if (Arg.Kind() != TFormatArg::fkText)
                return std::nullopt;
            return Placeholder.Precision ? Arg.Text().left(*Placeholder.Precision) : Arg.Text();
        case u'f':
        case u'n':
        case u'm':
        case u'e':
        case u'g': {
            if (Arg.Kind() == TFormatArg::fkText)
                return std::nullopt;
            const double value = Arg.Float();
            if (type == u'e')
                return locale.toString(value, 'E', Placeholder.Precision.value_or(15) - 1);
            if (type == u'g')
                return locale.toString(value, 'g', Placeholder.Precision.value_or(15));
            if (type == u'f')
                return locale.toString(value, 'f', Placeholder.Precision.value_or(2));
            QLocale grouped = locale;
            grouped.setNumberOptions(QLocale::DefaultNumberOptions);
            return grouped.toString(value, 'f', Placeholder.Precision.value_or(2));
        }
        default:
            return std::nullopt;
        }
    }

    const QString &FFormat;
    const TFormatArgs &FArgs;
    qsizetype FPos = 0;
    size_t FNext = 0;
    bool FStrict;
    bool FMissing = false;
};

} // namespace

QString FormatParams(const QString &Format, const TFormatArgs &Args)
{
    return TScanner(Format, Args).Run();
}

QString FormatParamsChecked(const QString &Format, const TFormatArgs &Args)
{
    return TScanner(Format, Args, true).Run();
}
