#include "platform/session.h"

#include <QProcess>

namespace tulm::platform {
namespace {

// logind through loginctl/systemctl: the same requests a desktop's own log-out dialog makes.
class LogindSession : public Session {
 public:
  bool end(End how) override {
    switch (how) {
      case End::LogOff: {
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        return QProcess::execute("loginctl", id.isEmpty() ? QStringList{"terminate-user", qEnvironmentVariable("USER")}
                                                          : QStringList{"terminate-session", id}) == 0;
      }
      case End::Reboot:
        return QProcess::execute("systemctl", {"reboot"}) == 0;
      case End::PowerOff:
        return QProcess::execute("systemctl", {"poweroff"}) == 0;
    }
    return false;
  }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Session, tulm::platform::LogindSession)
