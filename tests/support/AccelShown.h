#pragma once

#include <QString>

// What a caption shows where "&" marks a key (menu items, buttons, message texts): "&&" shows one
// "&", a single "&" shows nothing and underlines the character after it.
inline QString AccelShown(const QString &Caption)
{
    QString shown;
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == u'&' && i + 1 < Caption.size())
            ++i;
        shown += Caption[i];
    }
    return shown;
}
