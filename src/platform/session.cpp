#include "platform/session.h"

#include <QProcess>

namespace tulm::platform {
namespace {

// logind through loginctl/systemctl: the same requests a desktop's own log-out dialog makes.
class LogindSession : public Session {
 public:
  bool end(End how, Privilege privilege) override {
    // Without the privilege nothing may ask for a password: a refusal then leads to the second attempt.
    const QStringList ask = privilege == Privilege::With ? QStringList{} : QStringList{"--no-ask-password"};
    switch (how) {
      case End::LogOff: {
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        return QProcess::execute("loginctl",
                                 ask + (id.isEmpty() ? QStringList{"terminate-user", qEnvironmentVariable("USER")}
                                                     : QStringList{"terminate-session", id})) == 0;
      }
      case End::Reboot:
        return QProcess::execute("systemctl", ask + QStringList{"reboot"}) == 0;
      case End::PowerOff:
        return QProcess::execute("systemctl", ask + QStringList{"poweroff"}) == 0;
    }
    return false;
  }
};

}  // namespace
}  // namespace tulm::platform

TULM_PLATFORM_SERVICE(tulm::platform::Session, tulm::platform::LogindSession)
