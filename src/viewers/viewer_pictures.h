// Our own built-in pictures for the window bar and the viewer's window commands; skins replace them.
#pragma once

#include <QPixmap>
#include <array>

namespace tulm {

// A pinned window's button, 92 x 40: look 0 normal, 1 under the mouse, 2 selected.
QPixmap windowButtonPicture(bool image, int look);
// The main window's button: look 0 selected (92 x 40), 1 normal, 2 under the mouse (100 x 40 templates).
QPixmap mainButtonPicture(int look);
// A scroll arrow, 46 x 40: look 0 disabled, 1 active, 2 under the mouse.
QPixmap arrowPicture(bool next, int look);
// "open in new window" (close = false) and "close window", 25 x 25, normal or under the mouse.
QPixmap windowCommandPicture(bool close, bool hover);

// The hidden template pictures the window bar copies onto its buttons, by name ("ntlmain", "atlmain", "nzdroj",
// "azdroj", "szdroj" and the pinned pictures' "nzdroj1", "azdroj1", "szdroj1"): their size, and the built-in
// drawing (null for another name).
const std::array<const char*, 8>& templatePictureNames();
QSize templatePictureSize(const char* name);
QPixmap builtInTemplatePicture(const char* name);

}  // namespace tulm
