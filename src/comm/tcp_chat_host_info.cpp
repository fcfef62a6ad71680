// Host name and addresses of this machine as the network chat lists them.
#include "comm/tcp_chat_host_info.h"

namespace tulm {

QStringList localHostLines(const QString& hostName, const QStringList& addresses) {
  if (hostName.isEmpty()) return {"Error 0 when getting local host name.", "1"};
  QStringList lines{"User Is " + hostName + ".", ""};
  if (addresses.isEmpty())
    return lines << "Yow! Bad host lookup."
                 << ""
                 << "1";
  for (int n = 0; n < addresses.size(); ++n) {
    // "fe80::1%eth0" is shown as "fe80::1".
    const QString address = addresses[n].section('%', 0, 0);
    lines << QString("Address %1: %2").arg(n).arg(address) << ""
          << "";
  }
  return lines << "0";
}

}  // namespace tulm
