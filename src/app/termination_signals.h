// Turns SIGTERM and SIGINT into a normal close of the main window, so the settings are written.
#pragma once

class QWidget;

namespace tulm {

void closeOnTerminationSignals(QWidget* window);

}  // namespace tulm
