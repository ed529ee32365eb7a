#pragma once

// Start-up of the control library: the stock and symbol image lists, the image buttons, check box
// and symbols that the message dialog then shows, and the program's progress line. Shut-down
// releases them.
void InitControls();
void DoneControls();
