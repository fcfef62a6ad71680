// Ending the desktop session from the main menu, the command line and the alarm clock.
#pragma once

#include "platform/session.h"

namespace tulm {

// The privileged attempt: ends the session the way asked, letting the system ask for the right to.
bool ShutDownNT(platform::Session::End how);

// Log off needs no privilege. Restart and switch off try first without it, which is enough where the user may
// end the session; when that is refused, once more with it. None of them asks for confirmation.
bool logOffUser();
bool restartComputer();
bool shutDownComputer();

}  // namespace tulm
