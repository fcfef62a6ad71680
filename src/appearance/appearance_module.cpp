// The appearance module: window titles from the line table, and the language applied once at start.
#include "appearance/appearance_module.h"

#include "appearance/language.h"
#include "appearance/language_table.h"
#include "ui/program.h"

namespace tulm {

void installAppearance(Program& program) {
  program.windows().whenCreated([&program] {
    // A window's title is reached through its class number; the controls inside it are registered by the
    // module that made them.
    for (const appearance::LineTarget& target : appearance::languageLineTable())
      if (target.target == appearance::TextTarget::Title)
        if (QWidget* window = program.windows().window(target.windowClass))
          program.themes().addText(window, target.line);
    appearance::Language(program);
  });
}

}  // namespace tulm
