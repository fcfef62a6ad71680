// The active skin's bitmaps in place of the built-in pictures of the controls that registered them.
#pragma once

#include <QString>

#include "ui/themed_parts.h"

namespace tulm::appearance {

// For each registered picture, in registration order: Skins/<skin>/<file> of the program folder, when it
// exists, becomes the control's picture (also for the skin "default"). A missing file keeps the built-in
// picture; a file that is no readable bitmap keeps it too and is reported on the error output. Returns how
// many pictures were replaced.
int applySkinPictures(const ThemedParts& parts, const QString& programFolder, const QString& skin);

}  // namespace tulm::appearance
