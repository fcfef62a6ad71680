// The media tier: the extra video window TForm3, the full-screen window TForm8, the play-list question TForm20,
// and the main viewer's player with its ties to them, the panels, the tray, the skin and the commands.
#pragma once

namespace tulm {

class Program;

// Registers TForm3, TForm8 and TForm20, and makes the viewer's player once the viewer engine exists.
void installMedia(Program& program);

}  // namespace tulm
