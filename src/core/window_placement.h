// Keeps the stored main-window placement on the screens at hand, whatever panels.dat holds.
#pragma once

#include <QList>
#include <QRect>

#include "core/settings_records.h"

namespace tulm {

// The record with its placement limited to the screen that shows most of it (moved inside it and never larger
// than it) and its two shares kept within 0..100. A placement on no screen, or of a negative size, becomes the
// design placement, itself fitted. A zero width or height is kept: the first layout pass resets the placement.
// screens are the screens' available geometries, the primary first; with none the placement is kept.
PanelsRecord fitPanelsToScreens(const PanelsRecord& stored, const QList<QRect>& screens, const QRect& design);

}  // namespace tulm
