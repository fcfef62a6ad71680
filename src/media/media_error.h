// The error a player raises when a file cannot be played; callers catch it and show their own message.
#pragma once

#include <QString>
#include <stdexcept>

namespace tulm::media {

class MediaError : public std::runtime_error {
 public:
  explicit MediaError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

}  // namespace tulm::media
