/*
 * Builds the title and version texts, which FullTitle joins with a single space between them.
 */
#include "CZN_Zentral.h"

QString ProductTitle()
{
    return QStringLiteral("Zovan`s Visitenkarten");
}

QString VersionText()
{
    return QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor, 2, 10, QLatin1Char('0'));
}

QString FullTitle()
{
    return ProductTitle() + u' ' + VersionText();
}
