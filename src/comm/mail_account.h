// The mail account as the account dialog holds it, and its copy-in from and copy-back to the LangRecord.
#pragma once

#include <QString>
#include <optional>

namespace tulm {
struct LangRecord;
}

namespace tulm::comm {

// The account while a message is composed: the texts of the account dialog's controls.
struct MailAccount {
  QString host;      // Edit2
  QString port;      // Edit1, as typed
  int auth = 1;      // ComboBox1: 0 "None", 1 "Simple Login"
  QString sender;    // Edit5
  QString account;   // Edit3
  QString password;  // Edit4
};

// Every field but the password, which the secret store keeps (MailPassword), never the record.
MailAccount accountFromRecord(const LangRecord& record);
// Stores every field but the password (texts cut to the record's 254 characters); a port that is not an integer
// becomes 25.
void storeAccount(LangRecord& record, const MailAccount& account);

// The port text as the record keeps it: the integer it reads as, else 25.
int storedPort(const QString& text);
// The port a connection can use: an integer from 1 to 65535, else nothing.
std::optional<int> usablePort(const QString& text);

// The account name the dialog proposes for a sender address: the text before the first "@", empty without one.
QString accountNameOf(const QString& senderAddress);

}  // namespace tulm::comm
