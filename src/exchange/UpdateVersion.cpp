#include "UpdateVersion.h"

namespace {

bool ReadNumber(const QByteArray &Digits, int32_t &Value)
{
    if (Digits.isEmpty())
        return false;
    int64_t v = 0;
    for (char c : Digits) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        if (v > INT32_MAX)
            return false;
    }
    Value = static_cast<int32_t>(v);
    return true;
}

bool ParseBare(const QByteArray &Bare, int32_t &Major, int32_t &Minor)
{
    const qsizetype dot = Bare.indexOf('.');
    if (dot < 0)
        return false;
    int32_t major = 0;
    int32_t minor = 0;
    if (!ReadNumber(Bare.left(dot), major) || !ReadNumber(Bare.mid(dot + 1), minor))
        return false;
    Major = major;
    Minor = minor;
    return true;
}

} // namespace

bool ParseVersionAnswer(const QByteArray &Answer, int32_t &Major, int32_t &Minor, QString &Text)
{
    if (Answer.size() > MaxVersionAnswer)
        return false;
    QByteArray bare = Answer;
    if (bare.endsWith("\r\n"))
        bare.chop(2);
    else if (bare.endsWith('\n'))
        bare.chop(1);
    if (!ParseBare(bare, Major, Minor))
        return false;
    Text = QString::fromLatin1(bare);
    return true;
}

bool ParseVersionText(const QString &Text, int32_t &Major, int32_t &Minor)
{
    if (Text.size() > MaxVersionAnswer)
        return false;
    for (QChar c : Text)
        if (c.unicode() > 0x7F)
            return false;
    return ParseBare(Text.toLatin1(), Major, Minor);
}
