// Installs the windows of the communication tier.
#include "comm/comm_module.h"

#include "comm/chats_module.h"
#include "comm/mail_module.h"

namespace tulm {

void installComm(Program& program) {
  comm::installMail(program);
  installChats(program);
}

}  // namespace tulm
