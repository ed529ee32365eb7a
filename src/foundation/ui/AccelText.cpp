#include "AccelText.h"

QString EscapeAccel(const QString &Text)
{
    QString out = Text;
    out.replace(u'&', QStringLiteral("&&"));
    return out;
}
