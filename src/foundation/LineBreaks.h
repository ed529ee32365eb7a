#pragma once

#include <QString>

// Texts of the forms break their lines with CR or CR LF; Qt's labels and text drawing break at
// LF only (a lone CR is drawn as a space).
QString WithLineFeeds(const QString &Text);
