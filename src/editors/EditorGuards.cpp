/*
 * Empties the callbacks of the inputs, boxes and buttons below a frame, at whatever depth they
 * sit.
 */
#include "EditorGuards.h"

#include "DataComboBox.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "SpeedButtons.h"

// Must run while the children still exist, at the start of the frame's destructor; the handlers
// are not kept, so it cannot be undone.
void DetachChildEvents(QWidget *Frame)
{
    if (!Frame)
        return;
    for (TCustomInput *input : Frame->findChildren<TCustomInput *>()) {
        input->OnChangeValue = nullptr;
        input->OnChangeText = nullptr;
        input->OnRangeError = nullptr;
        input->OnExit = nullptr;
    }
    for (TMyComboBox *box : Frame->findChildren<TMyComboBox *>())
        box->OnChange = nullptr;
    for (TMyCheckBox *box : Frame->findChildren<TMyCheckBox *>())
        box->OnClick = nullptr;
    for (TMyRadioButton *button : Frame->findChildren<TMyRadioButton *>())
        button->OnClick = nullptr;
    for (TCustomSpeedBtn *button : Frame->findChildren<TCustomSpeedBtn *>())
        button->OnClick = nullptr;
}
