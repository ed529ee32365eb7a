#pragma once

// The update server's answer naming its current version, read strictly: its text reaches dialogs
// and file names.

#include <QByteArray>
#include <QString>

#include <cstdint>

// The longest version answer, line break included.
constexpr int32_t MaxVersionAnswer = 16;

// At most MaxVersionAnswer bytes; one trailing CR LF or LF is dropped; what remains must be
// digits, ".", digits (each number within 32 bits). Text receives that remainder.
bool ParseVersionAnswer(const QByteArray &Answer, int32_t &Major, int32_t &Minor, QString &Text);
// A version text without line break, read by the same rule.
bool ParseVersionText(const QString &Text, int32_t &Major, int32_t &Minor);
