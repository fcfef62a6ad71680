// The address book behind the recipient box: data/mails.dat, one address a line, kept sorted, at most 999.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm::comm {

class AddressBook {
 public:
  static constexpr int kMaxAddresses = 999;

  enum class AddResult {
    Added,         // new, stored
    Known,         // already in the book: nothing to do
    Full,          // 999 stored: nothing added
    NotAnAddress,  // lacks "@" or ".": the recipient box is cleared
  };

  // What the recipient box takes as an address worth keeping: it holds an "@" and a ".".
  static bool looksLikeAddress(const QString& text);

  // Reads the file; a missing or unreadable file gives an empty book.
  void load(const QString& path);
  // Writes the whole book (CR LF lines); false when the file cannot be written.
  bool save(const QString& path) const;

  // Adds the address in its sorted place, following the rule above. A known address is found without regard
  // to case, as the recipient box finds its items.
  AddResult add(const QString& address);
  bool contains(const QString& address) const;

  const QStringList& addresses() const { return addresses_; }

 private:
  QStringList addresses_;  // sorted without regard to case
};

}  // namespace tulm::comm
