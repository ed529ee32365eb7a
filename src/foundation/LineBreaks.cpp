#include "LineBreaks.h"

QString WithLineFeeds(const QString &Text)
{
    return WithLineBreaks(Text, QLatin1Char('\n'));
}

QString WithLineBreaks(const QString &Text, QChar Break)
{
    QString text;
    text.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == u'\r') {
            if (i + 1 < Text.size() && Text.at(i + 1) == u'\n')
                ++i;
            text += Break;
        } else if (c == u'\n') {
            text += Break;
        } else {
            text += c;
        }
    }
    return text;
}
