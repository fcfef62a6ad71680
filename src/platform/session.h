// Ends the desktop session (log off, reboot, power off), in place of the Windows session end.
#pragma once

#include "platform/service.h"

namespace tulm::platform {

class Session {
 public:
  enum class End { LogOff, Reboot, PowerOff };
  virtual ~Session() = default;
  // Returns whether the request was accepted.
  virtual bool end(End how) = 0;
};

inline Session& session() { return Service<Session>::get(); }

}  // namespace tulm::platform
