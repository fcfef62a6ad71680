#include "platform/user.h"

#include <pwd.h>
#include <unistd.h>

namespace tulm::platform {
namespace {

class LoginUser : public User {
 public:
  QString loginName() override {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
  }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::User, tulm::platform::LoginUser)
