// The chat windows of the communication tier: serial chat (TForm13) and network chat (TForm14).
#pragma once

namespace tulm {

class Program;

// Registers both chat windows, their commands (Ctrl+F5, Ctrl+F10, the menu entries, "e.com", "e.ipx") and
// ties them to the tool bar indicators when the main window provides them.
void installChats(Program& program);

}  // namespace tulm
