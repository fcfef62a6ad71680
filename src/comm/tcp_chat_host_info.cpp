// Host name and addresses of this machine as the network chat lists them.
#include "comm/tcp_chat_host_info.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace tulm {

QStringList localHostLines(const QString& hostName, const QList<QHostAddress>& addresses) {
  if (hostName.isEmpty()) return {"Error 0 when getting local host name.", "1"};
  QStringList lines{"User Is " + hostName + ".", ""};
  if (addresses.isEmpty())
    return lines << "Yow! Bad host lookup."
                 << ""
                 << "1";
  for (int n = 0; n < addresses.size(); ++n) {
    QHostAddress address = addresses[n];
    address.setScopeId({});
    lines << QString("Address %1: %2").arg(n).arg(address.toString()) << ""
          << "";
  }
  return lines << "0";
}

QStringList localHostLines() {
  // The interfaces' own addresses: asking a name server for our own name could hold the window up.
  return localHostLines(QHostInfo::localHostName(), QNetworkInterface::allAddresses());
}

}  // namespace tulm
