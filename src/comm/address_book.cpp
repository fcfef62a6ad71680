// The address book's rules and its file.
#include "comm/address_book.h"

#include <algorithm>

#include "core/atomic_file.h"
#include "core/settings_file_read.h"

namespace tulm::comm {
namespace {

bool lessNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

// 999 addresses of 254 characters are far below this; a larger file was not written by us.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

}  // namespace

bool AddressBook::looksLikeAddress(const QString& text) {
  return text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.'));
}

void AddressBook::load(const QString& path) {
  addresses_.clear();
  const auto bytes = readSettingsFile(path, kMaxFileBytes, LongFile::Refuse);
  if (!bytes) return;
  for (const QByteArray& line : bytes->split('\n')) {
    const QString address = QString::fromUtf8(line).trimmed();
    if (!address.isEmpty() && !contains(address)) addresses_.append(address);
  }
  std::stable_sort(addresses_.begin(), addresses_.end(), lessNoCase);
}

bool AddressBook::save(const QString& path) const {
  QByteArray bytes;
  for (const QString& address : addresses_) bytes += address.toUtf8() + "\r\n";
  return writeFileAtomically(path, bytes);
}

bool AddressBook::contains(const QString& address) const {
  return std::any_of(addresses_.begin(), addresses_.end(),
                     [&](const QString& known) { return QString::compare(known, address, Qt::CaseInsensitive) == 0; });
}

AddressBook::AddResult AddressBook::add(const QString& address) {
  if (!looksLikeAddress(address)) return AddResult::NotAnAddress;
  if (contains(address)) return AddResult::Known;
  if (addresses_.size() >= kMaxAddresses) return AddResult::Full;
  addresses_.insert(std::upper_bound(addresses_.begin(), addresses_.end(), address, lessNoCase), address);
  return AddResult::Added;
}

}  // namespace tulm::comm
