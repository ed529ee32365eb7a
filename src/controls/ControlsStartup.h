#pragma once

// Start-up of the control library: the stock and symbol image lists, and the image buttons,
// check box and symbols that the message dialog then shows. Shut-down releases them.
void InitControls();
void DoneControls();
