// Applying a language: every registered text, the message texts and the two settings captions take their line.
#pragma once

#include <QStringList>

#include "core/settings_records.h"
#include "ui/themed_parts.h"

namespace tulm {
class Program;
}

namespace tulm::appearance {

// Sets each registered text, each message text and the two button-caption fields of setup to its line of lines
// (432 of them, see splitLanguageLines), then puts the lists whose items were replaced back on their fixed entry.
void applyLanguageLines(const QStringList& lines, const ThemedParts& parts, SetupRecord& setup);

// The program's active language (the settings' language name), applied once every window exists. "default" and
// a missing file leave the built-in texts, without a message.
void Language(Program& program);

}  // namespace tulm::appearance
