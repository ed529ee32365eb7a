#pragma once

// The program writes and reads its numbers in one German format wherever it runs: "," before
// the decimals and, where a figure asks for grouping, "." between thousands. The system's locale
// does not enter (a system without a German locale would otherwise mix "42.7" and "10,0").

#include <QLocale>

// German number settings that write no thousands separator unless a caller switches grouping on
// in a copy; reading accepts the separator.
const QLocale &GermanFormatSettings();

// Value with Decimals places after the ",", as "%.Nf" writes it.
QString GermanFixed(double Value, int Decimals);
