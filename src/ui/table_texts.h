// Registers a window's controls for the language lines the line table gives them, by their names.
#pragma once

#include <initializer_list>

class QObject;

namespace tulm {

class ThemedParts;

// Each control's caption and hint that the line table names for it (as a control of window class windowClass)
// take their lines from the active language; a control the table does not name is left out.
void addTableTexts(ThemedParts& themes, int windowClass, std::initializer_list<QObject*> controls);

}  // namespace tulm
