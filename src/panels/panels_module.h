// The file-operation windows of the panels (Copy, "What?", Create Directory) and the panel commands they carry out.
#pragma once

namespace tulm {

class Program;

// Registers TForm9, TForm10 and TForm18 and, once they exist, the copy, move, delete, make-folder, waiting and
// paste commands of the panels. Needs the panel pair and the message window (TForm2) of the program.
void installPanels(Program& program);

}  // namespace tulm
