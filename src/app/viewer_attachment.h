// Puts one viewer engine into the main window: its containers, records and lists, the panels and the signals.
#pragma once

#include <memory>

#include "viewers/viewer_engine.h"

namespace tulm {

class MainWindow;
class ExtensionLists;

struct ViewerAttachment {
  std::unique_ptr<ViewerEngine> engine;
};

// Builds the engine on the main window's `main`, `show`, `menu` and `bottom` with the extension lists of the
// Auto-open Files dialog, and connects the main window's open, clear and release signals to it.
std::unique_ptr<ViewerAttachment> attachViewer(MainWindow& window, ExtensionLists& lists);

}  // namespace tulm
