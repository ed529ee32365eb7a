#pragma once

// Tab and Shift+Tab enter a group of radio buttons at its checked button, wherever the group
// lies in the focus chain; the arrow keys then move within the group. A group none of whose
// buttons is checked is entered at the first button met. Installed once for the application.
void InstallRadioTabStops();
void RemoveRadioTabStops();
