#pragma once

// Lets the help bridge show its pages in the desktop's viewer for local HTML files, and says in a
// message when a help request finds nothing to show.
void InstallDesktopHelpViewer();
void RemoveDesktopHelpViewer();

// The message of a help request that showed nothing; Missing as the help bridge reports it.
void ShowHelpFailure(const QString &Missing);
