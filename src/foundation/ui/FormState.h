#pragma once

#include <QString>

#include <cstdint>

class QWidget;
class TMyMemIniFile;

// Window states as stored: 0 normal, 1 minimised, 2 maximised.
struct TFormState
{
    int32_t WinState = 0;
    int32_t WinLeft = -1;
    int32_t WinTop = -1;
    int32_t WinHeight = 0;
    int32_t WinWidth = 0;
};

// A negative left or top only centres the form on the desktop; otherwise the bounds, clamped
// onto the screens that exist, and the state are set, a minimised state becoming normal.
void ApplyFormState(QWidget *Form, const TFormState &State);
// The state with the normal (restored) bounds, also while maximised or minimised.
TFormState CurrentFormState(const QWidget *Form);

// Sub-key "Status\" + form name below the program's key.
void ReadRegFormState(QWidget *Form);
// Section = form name.
void ReadFormState(const TMyMemIniFile &Ini, QWidget *Form);
void WriteFormState(TMyMemIniFile &Ini, const QWidget *Form);
