// The session commands over the platform's session end.
#include "tools/session_commands.h"

namespace tulm {

using End = platform::Session::End;
using Privilege = platform::Session::Privilege;

bool ShutDownNT(End how) { return platform::session().end(how, Privilege::With); }

bool logOffUser() { return platform::session().end(End::LogOff, Privilege::Without); }

bool restartComputer() { return platform::session().end(End::Reboot, Privilege::Without) || ShutDownNT(End::Reboot); }

bool shutDownComputer() {
  return platform::session().end(End::PowerOff, Privilege::Without) || ShutDownNT(End::PowerOff);
}

}  // namespace tulm
