// The network chat's listening socket, on the system's sockets directly: listening from the start must not load
// Qt Network (network_link.h), which only a conversation needs.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tulm::comm {

class ChatListener : public QObject {
  Q_OBJECT
 public:
  explicit ChatListener(QObject* parent = nullptr);
  ~ChatListener() override;

  // Listens on every address, IPv6 and IPv4, at `port` (0: any free one); false when the port is taken.
  bool listen(quint16 port);
  void close();
  bool isListening() const { return fd_ >= 0; }
  // The port listened on (the one chosen when 0 was asked for).
  quint16 port() const { return port_; }

 signals:
  // A peer connected: the caller owns the connected, non-blocking socket and must close or hand it on.
  void accepted(int descriptor);

 private:
  void acceptPending();

  int fd_ = -1;
  quint16 port_ = 0;
  QSocketNotifier* notifier_ = nullptr;
};

// Closes a socket the listener handed over that nobody takes.
void closeAccepted(int descriptor);

}  // namespace tulm::comm
