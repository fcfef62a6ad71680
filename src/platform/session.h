// Ends the desktop session (log off, reboot, power off), in place of the Windows session end.
#pragma once

#include "platform/service.h"

namespace tulm::platform {

class Session {
 public:
  enum class End { LogOff, Reboot, PowerOff };
  // Without: a request the user's own rights allow at once. With: the system may ask for the right to end
  // the session (polkit's authentication), as the shutdown privilege stands for.
  enum class Privilege { Without, With };
  virtual ~Session() = default;
  // Returns whether the request was accepted.
  virtual bool end(End how, Privilege privilege) = 0;
};

inline Session& session() { return Service<Session>::get(); }

}  // namespace tulm::platform
