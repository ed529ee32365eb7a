#pragma once

#include "NumInput.h"

#include <QWidget>

// The inputs of a dialog lose the focus while the dialog's children are deleted, after the
// dialog itself is gone: their events must not reach it then.
inline void DetachInputs(QWidget *Dialog)
{
    for (TCustomInput *input : Dialog->findChildren<TCustomInput *>()) {
        input->OnEnter = nullptr;
        input->OnExit = nullptr;
        input->OnChangeValue = nullptr;
        input->OnRangeError = nullptr;
    }
}
