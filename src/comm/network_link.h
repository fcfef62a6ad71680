// What the network chat asks of Qt Network, behind the bridge tulm_net.so: the chat window links no Qt Network
// itself, so a start that does not chat never loads it (the listener is the window's own, chat_listener.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/bridge_library.h"

class QObject;

namespace tulm::comm {

// One TCP connection of the chat, event-driven on the thread that made it.
class ChatConnection {
 public:
  struct Events {
    std::function<void()> connected;
    std::function<void()> disconnected;
    std::function<void()> readyRead;
    // A connection that could not be made or broke; remoteClosed when the peer closed it (no failure then).
    std::function<void(bool remoteClosed)> failed;
  };
  virtual ~ChatConnection() = default;

  // Resolves the name off the caller's way and connects; the events tell the outcome.
  virtual void connectToHost(const QString& host, quint16 port) = 0;
  // Drops the connection at once, without events.
  virtual void abort() = 0;
  virtual bool isConnected() const = 0;
  // The peer's address as text, dotted also when a dual-stack socket holds it in its IPv6 form.
  virtual QString peerAddress() const = 0;
  virtual qint64 bytesAvailable() const = 0;
  virtual QByteArray read(qint64 limit) = 0;
  virtual void write(const QByteArray& bytes) = 0;
  // The peer's name by reverse lookup, off the caller's way; empty when there is none. Not called once this
  // connection is gone.
  virtual void lookUpPeerName(std::function<void(const QString& name)> done) = 0;
};

class NetworkLink {
 public:
  static constexpr BridgeName kBridge{"the network library", "tulm_net.so", "tulm_net_bridge", 1};

  // A connection whose socket belongs to `owner` (it goes with it at the latest), buffering at most readLimit
  // bytes; with descriptor >= 0 it takes over that connected socket (one the listener accepted).
  virtual std::unique_ptr<ChatConnection> connection(QObject* owner, ChatConnection::Events events, qint64 readLimit,
                                                     int descriptor = -1) = 0;
  // This machine's name and the addresses of its interfaces that are up, without asking a name server.
  virtual QString localHostName() = 0;
  virtual QStringList localAddresses() = 0;

 protected:
  ~NetworkLink() = default;
};

}  // namespace tulm::comm
