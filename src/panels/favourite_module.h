// The favourite folders' dialog (TForm17) and their menu under the path captions.
#pragma once

namespace tulm {

class Program;

// Registers TForm17 and, once it exists, pm_menu on both path captions and the commands "e.newlink" and
// "e.links". Needs the panel pair.
void installFavourites(Program& program);

}  // namespace tulm
