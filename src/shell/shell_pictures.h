// Our own pictures for the tool-bar and title-bar buttons, drawn in code.
#pragma once

#include <QPixmap>

namespace tulm {

enum class TitleButton { Close, Minimize, Mini, Full };
QPixmap titleButtonPicture(TitleButton which, bool hover);

enum class ToolButton { Menu, Email, ClipboardFull, ClipboardEmpty, ComIdle, ComActive, IpxIdle, IpxActive };
QPixmap toolButtonPicture(ToolButton which);

// The tray picture: 0 normally, 1 while a file plays.
QPixmap trayPicture(int index);

}  // namespace tulm
