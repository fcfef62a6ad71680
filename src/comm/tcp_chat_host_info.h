// The local host information the network chat shows: host name and every address of this machine.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace tulm {

// The lines of `Memo2`, ending with the result code (0 when the name and addresses were found).
QStringList localHostLines(const QString& hostName, const QList<QHostAddress>& addresses);
// The same for this machine, without any name lookup on the network.
QStringList localHostLines();

}  // namespace tulm
