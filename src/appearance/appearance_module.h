// The appearance of the whole program: the active language spread over every window once they all exist.
#pragma once

namespace tulm {

class Program;

// Installed after the feature modules: once every window exists and has registered its texts, the window
// titles of the line table join them and the active language file is applied.
void installAppearance(Program& program);

}  // namespace tulm
