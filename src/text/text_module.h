// The text tier's install: the text windows' toolbar, menu, dialogs and keys on the viewer engine.
#pragma once

namespace tulm {

class Program;
void installText(Program& program);

}  // namespace tulm
