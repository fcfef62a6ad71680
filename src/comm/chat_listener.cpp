// The network chat's listener: a dual-stack TCP socket watched by the event loop.
#include "comm/chat_listener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

namespace tulm::comm {

namespace {

constexpr int kRestAfterRefusalMs = 1000;

int boundSocket(int family, quint16 port) {
  const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1, off = 0;
  // As Qt's listeners do: a port left in TIME_WAIT by the last run may be taken again, a listening one not.
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  int bound = -1;
  if (family == AF_INET6) {
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_any;
    address.sin6_port = htons(port);
    bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } else {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  if (bound < 0 || ::listen(fd, 50) < 0) {
    // The caller asks why (a port in use or no IPv6), which the close must not change.
    const int why = errno;
    ::close(fd);
    errno = why;
    return -1;
  }
  return fd;
}

quint16 boundPort(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0) return 0;
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

}  // namespace

ChatListener::ChatListener(QObject* parent) : QObject(parent) {}

ChatListener::~ChatListener() { close(); }

bool ChatListener::listen(quint16 port) {
  if (isListening()) return true;
  fd_ = boundSocket(AF_INET6, port);
  // A machine without IPv6 listens on IPv4 alone.
  if (fd_ < 0 && errno != EADDRINUSE) fd_ = boundSocket(AF_INET, port);
  if (fd_ < 0) return false;
  port_ = boundPort(fd_);
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &ChatListener::acceptPending);
  return true;
}

void ChatListener::close() {
  if (fd_ < 0) return;
  delete notifier_;
  notifier_ = nullptr;
  ::close(fd_);
  fd_ = -1;
  port_ = 0;
}

void ChatListener::acceptPending() {
  // Each peer in turn; a receiver may close the listener on the way (the switch turned off).
  while (fd_ >= 0) {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer < 0) {
      // Out of descriptors (or another lasting refusal) the peer stays queued and the notifier would fire at
      // once again, round and round: the listener rests a second, as Qt's listeners pause.
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED && notifier_) {
        notifier_->setEnabled(false);
        QTimer::singleShot(kRestAfterRefusalMs, notifier_, [n = notifier_] { n->setEnabled(true); });
      }
      return;
    }
    emit accepted(peer);
  }
}

void closeAccepted(int descriptor) {
  if (descriptor >= 0) ::close(descriptor);
}

}  // namespace tulm::comm
