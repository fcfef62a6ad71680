// Options1Click: the Options dialog filled from the records and the running program, shown, and applied.
#pragma once

#include "appearance/option_values.h"

namespace tulm {
class Program;
}

namespace tulm::appearance {

class OptionsDialog;

// What the dialog edits beside the records, read from and written to the file lists and the viewer.
RunOptions currentRunOptions(Program& program, const RunOptions& kept);
void applyRunOptions(Program& program, const RunOptions& run);

// Fills the dialog, shows it modally, copies the values back when it was confirmed, and in any case hands the
// language and skin choices to the switch (which restarts the program when either changed).
void Options1Click(Program& program, OptionsDialog& dialog, RunOptions& kept);

// After a skin file was installed from a panel: the dialog shown filled but not waited for, the skin picker
// over it, and the switch to the picked skin. Nothing else of the dialog is applied, not even when it is
// confirmed later; the same skin leaves the dialog on screen.
void offerInstalledSkin(Program& program, OptionsDialog& dialog, const RunOptions& kept);

}  // namespace tulm::appearance
