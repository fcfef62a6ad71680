// The open request that panels, the command line, the clipboard commands and the player hand to the viewer.
#pragma once

#include <QString>

namespace tulm {

struct OpenRequest {
  // A path, or "0" nothing pending, "999" clear the main window, "*.bmp" / "*.txt" clipboard picture / text.
  QString pending_open = "0";
  // The panel's Size, Type and Modified column texts of the item.
  QString current_size, current_type, current_date;
  bool force_image = false, force_text = false, force_music = false;
  bool no_shell_open = false;  // never hand this request to the desktop

  bool anyForce() const { return force_image || force_text || force_music; }
  void clearFlags() { force_image = force_text = force_music = no_shell_open = false; }
};

enum class ForceKind { None, Image, Text, Music };

}  // namespace tulm
