#pragma once

// Lets the help bridge show its pages in the desktop's viewer for local HTML files.
void InstallDesktopHelpViewer();
