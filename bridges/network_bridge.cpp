// The network chat's connections over Qt Network (comm/network_link.h), loaded with the first conversation.
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSignalBlocker>
#include <QTcpSocket>

#include "comm/network_link.h"
#include "core/bridge_library.h"

namespace {

using tulm::comm::ChatConnection;

QString dotted(const QHostAddress& address) {
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return isV4 ? QHostAddress(v4).toString() : address.toString();
}

class Connection final : public ChatConnection {
 public:
  Connection(QObject* owner, Events events, qint64 readLimit, int descriptor)
      : events_(std::make_shared<Events>(std::move(events))), socket_(new QTcpSocket(owner)) {
    socket_->setReadBufferSize(readLimit);
    if (descriptor >= 0) socket_->setSocketDescriptor(descriptor);
    // Each event holds its callbacks while it runs: a callback may drop this connection.
    auto call = [events = events_](std::function<void()> Events::*which) {
      return [events, which] {
        if (const std::shared_ptr<Events> keep = events; (*keep).*which) ((*keep).*which)();
      };
    };
    QObject::connect(socket_, &QTcpSocket::connected, socket_, call(&Events::connected));
    QObject::connect(socket_, &QTcpSocket::disconnected, socket_, call(&Events::disconnected));
    QObject::connect(socket_, &QTcpSocket::readyRead, socket_, call(&Events::readyRead));
    QObject::connect(socket_, &QTcpSocket::errorOccurred, socket_,
                     [events = events_](QAbstractSocket::SocketError error) {
                       if (const std::shared_ptr<Events> keep = events; keep->failed)
                         keep->failed(error == QAbstractSocket::RemoteHostClosedError);
                     });
  }
  ~Connection() override {
    // Maybe inside one of the socket's own signals: it goes when the loop next turns, silent from now on.
    socket_->disconnect();
    socket_->abort();
    socket_->deleteLater();
  }

  void connectToHost(const QString& host, quint16 port) override { socket_->connectToHost(host, port); }
  void abort() override {
    const QSignalBlocker blocker(socket_);
    socket_->abort();
  }
  bool isConnected() const override { return socket_->state() == QAbstractSocket::ConnectedState; }
  QString peerAddress() const override { return dotted(socket_->peerAddress()); }
  qint64 bytesAvailable() const override { return socket_->bytesAvailable(); }
  QByteArray read(qint64 limit) override { return socket_->read(limit); }
  void write(const QByteArray& bytes) override { socket_->write(bytes); }
  void lookUpPeerName(std::function<void(const QString&)> done) override {
    const QHostAddress peer = socket_->peerAddress();
    QHostInfo::lookupHost(peer.toString(), socket_, [peer, done = std::move(done)](const QHostInfo& info) {
      QString name = info.error() == QHostInfo::NoError ? info.hostName() : QString();
      // No name, only the address again.
      if (QHostAddress(name) == peer) name.clear();
      done(name);
    });
  }

 private:
  std::shared_ptr<Events> events_;
  QTcpSocket* socket_;  // its owner's child; deleted by this connection
};

class Link final : public tulm::comm::NetworkLink {
 public:
  std::unique_ptr<ChatConnection> connection(QObject* owner, ChatConnection::Events events, qint64 readLimit,
                                             int descriptor) override {
    return std::make_unique<Connection>(owner, std::move(events), readLimit, descriptor);
  }
  QString localHostName() override { return QHostInfo::localHostName(); }
  QStringList localAddresses() override {
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) addresses << address.toString();
    return addresses;
  }
};

}  // namespace

TULM_BRIDGE_FACTORY(tulm_net_bridge, tulm::comm::NetworkLink, Link)
