// The login name of the user, in place of the Windows user name.
#pragma once

#include <QString>

#include "platform/service.h"

namespace tulm::platform {

class User {
 public:
  virtual ~User() = default;
  virtual QString loginName() = 0;
};

inline User& user() { return Service<User>::get(); }

}  // namespace tulm::platform
