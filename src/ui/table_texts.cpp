// Finding a control's language lines in the line table.
#include "ui/table_texts.h"

#include "core/language_table.h"
#include "ui/themed_parts.h"

namespace tulm {

void addTableTexts(ThemedParts& themes, int windowClass, std::initializer_list<QObject*> controls) {
  for (QObject* control : controls) {
    if (!control) continue;
    if (const LineTarget* caption = findTarget(windowClass, control->objectName(), TextTarget::Caption))
      themes.addText(control, caption->line);
    if (const LineTarget* hint = findTarget(windowClass, control->objectName(), TextTarget::Hint))
      themes.addHint(control, hint->line);
  }
}

}  // namespace tulm
