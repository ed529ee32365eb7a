#pragma once

#include <QChar>
#include <QString>

// Texts of the forms break their lines with CR or CR LF; Qt's labels and text drawing break at
// LF only (a lone CR is drawn as a space).
QString WithLineFeeds(const QString &Text);

// Text from elsewhere (the clipboard, other programs) ends its lines with CR LF, LF or a lone CR:
// each of them becomes the one Break the receiver knows.
QString WithLineBreaks(const QString &Text, QChar Break);
