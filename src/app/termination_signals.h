// Turns SIGTERM and SIGINT into a normal close of the main window, so the settings are written.
#pragma once

class QWidget;

namespace tulm {

// Catches the signals from now on; one that comes before there is a window to close waits for it.
void catchTerminationSignals();
// Closes window on a caught signal (catching them first if that has not happened yet).
void closeOnTerminationSignals(QWidget* window);

}  // namespace tulm
