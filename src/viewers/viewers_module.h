// The viewer tier's window (Auto-open Files) and its commands: the dialog and the extension keys of the panels.
#pragma once

namespace tulm {

class Program;

// Registers TForm16 and, once it exists, Ctrl+F9 / "Auto-Open Files" and Ctrl+F2..F4 (the focused file's
// extension to the image, text or music list). Needs the panel pair.
void installViewers(Program& program);

}  // namespace tulm
