// The tools tier's windows and commands: the alarm clock, the about box, the program manager, the session
// commands and the update check.
#pragma once

namespace tulm {

class Program;

// Registers TForm11, TForm12 and TForm15 and, once they exist, their menu entries, keys and "e." commands;
// saves the alarms when the main window closes.
void installTools(Program& program);

}  // namespace tulm
