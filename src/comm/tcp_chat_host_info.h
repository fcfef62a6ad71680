// The local host information the network chat shows: host name and every address of this machine.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm {

// The lines of `Memo2`, ending with the result code (0 when the name and addresses were found); the addresses
// as text, without the scope of a link-local one.
QStringList localHostLines(const QString& hostName, const QStringList& addresses);

}  // namespace tulm
