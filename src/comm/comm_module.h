// The communication tier's module: e-mail (and the chats, installed beside it).
#pragma once

namespace tulm {

class Program;

// Registers the tier's windows, commands and themed parts. Needs the panel pair of the program.
void installComm(Program& program);

}  // namespace tulm
