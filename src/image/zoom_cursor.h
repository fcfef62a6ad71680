// The program's own magnifier cursor ("LUPA") of the zoom tool, and the cursor of each image tool.
#pragma once

#include <QCursor>

namespace tulm::image {

QCursor zoomCursor();
// 0 none and 3 text: the default arrow; 1 zoom: the magnifier; 2 move: the four-way arrows.
QCursor toolCursor(int tool);

}  // namespace tulm::image
