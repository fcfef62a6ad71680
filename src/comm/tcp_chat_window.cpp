// The network chat window: listener, connecting socket, accepted peer, and the conversation they feed.
#include "comm/tcp_chat_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "comm/chat_keys.h"
#include "comm/chat_layout.h"
#include "comm/chat_listener.h"
#include "comm/chat_text.h"
#include "comm/network_link.h"
#include "comm/tcp_chat_host_info.h"
#include "core/bridge_library.h"
#include "core/language_table.h"
#include "core/program_folder.h"
#include "platform/sound.h"
#include "platform/user.h"
#include "ui/controls.h"

namespace tulm {

quint16 chatPortSetting() {
  bool ok = false;
  const int port = qEnvironmentVariableIntValue("TULM_CHAT_PORT", &ok);
  return ok && port >= 0 && port <= 65535 ? quint16(port) : kDefaultChatPort;
}

TcpChatWindow::TcpChatWindow(QWidget* parent, quint16 port) : QWidget(parent, Qt::Window), port_(port) {
  setObjectName("TForm14");
  setWindowTitle(builtInTitle(14));
  resize(560, 380);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  makeConversationMemo(Memo1);
  EditWrite = new QLineEdit(this);
  EditWrite->setObjectName("EditWrite");
  Label2 = new QLabel(builtInText(14, "Label2"), this);
  Label2->setObjectName("Label2");
  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName("Memo2");
  Memo2->setReadOnly(true);
  Memo2->setToolTip(builtInText(14, "Memo2", TextTarget::Hint));
  auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
  };
  Button1 = button("Button1", builtInText(14, "Button1"), builtInText(14, "Button1", TextTarget::Hint));
  Button3 = button("Button3", builtInText(14, "Button3"), builtInText(14, "Button3", TextTarget::Hint));
  Panel1 = button("Panel1", builtInText(14, "Panel1"), {});
  FileListenItem = new QCheckBox(builtInText(14, "FileListenItem"), this);
  FileListenItem->setObjectName("FileListenItem");
  FileListenItem->setChecked(true);
  musik = new QCheckBox(builtInText(14, "musik"), this);
  musik->setObjectName("musik");
  musik->setChecked(true);
  ui::setTag(Button1, 0);

  connect(Button1, &QPushButton::clicked, this, &TcpChatWindow::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TcpChatWindow::Button3Click);
  connect(Panel1, &QPushButton::clicked, this, &TcpChatWindow::Panel1Click);
  connect(FileListenItem, &QCheckBox::clicked, this, &TcpChatWindow::FileListenItemClick);
  for (QWidget* w : {static_cast<QWidget*>(EditWrite), static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2)})
    w->installEventFilter(this);

  ServerSocket = new comm::ChatListener(this);
  ServerSocket->setObjectName("ServerSocket");
  connect(ServerSocket, &comm::ChatListener::accepted, this, &TcpChatWindow::ServerSocketAccept);

  FormResize();
  // Listening starts with the program.
  FileListenItemClick();
}

TcpChatWindow::~TcpChatWindow() {
  // The connections go first; nothing of theirs may reach the half-destroyed controls.
  ClientSocket.reset();
  accepted_.reset();
  ServerSocket->disconnect(this);
}

comm::ChatConnection* TcpChatWindow::clientSocket() {
  if (ClientSocket) return ClientSocket.get();
  QString error;
  comm::NetworkLink* link = bridge<comm::NetworkLink>(&error);
  if (!link) {
    addLine(error);
    return nullptr;
  }
  comm::ChatConnection::Events events;
  events.connected = [this] { ClientSocketConnect(); };
  events.disconnected = [this] { ClientSocketDisconnect(); };
  events.readyRead = [this] { ClientSocketRead(); };
  events.failed = [this](bool remoteClosed) {
    // The peer closing is a disconnect, not a failure.
    if (!remoteClosed) ClientSocketError();
  };
  // Qt would otherwise buffer whatever the peer sends; bounded, the peer waits on the network instead.
  ClientSocket = link->connection(this, std::move(events), kChatReadLimit);
  return ClientSocket.get();
}

void TcpChatWindow::setPort(quint16 port) {
  if (port == port_) return;
  port_ = port;
  if (ServerSocket->isListening()) {
    closeListener();
    openListener();
  }
}

bool TcpChatWindow::listening() const { return ServerSocket->isListening(); }

bool TcpChatWindow::conversationOpen() const { return ui::tag(Button1) == 1; }

void TcpChatWindow::openListener() {
  // A port in use by another program is no error to show: this copy then only connects out.
  if (!ServerSocket->isListening()) ServerSocket->listen(port_);
}

void TcpChatWindow::closeListener() { ServerSocket->close(); }

void TcpChatWindow::closeClient() {
  // A close we ask for is no disconnect of the peer.
  if (ClientSocket) ClientSocket->abort();
}

void TcpChatWindow::dropAccepted() { accepted_.reset(); }

void TcpChatWindow::resetConnectButton() {
  ui::setTag(Button1, 0);
  Button1->setText(Button1->toolTip());
}

void TcpChatWindow::markOpen() {
  ui::setTag(Button1, 1);
  Button1->setText(Button3->toolTip());
}

void TcpChatWindow::setIndicator(bool open, bool unread) {
  if (open == indicatorOpen_ && unread == indicatorUnread_) return;
  indicatorOpen_ = open;
  indicatorUnread_ = unread;
  emit indicatorChanged(open, unread);
}

void TcpChatWindow::addLine(const QString& line) { addChatLine(Memo1, line); }

void TcpChatWindow::FileListenItemClick() {
  if (FileListenItem->isChecked()) {
    closeClient();
    openListener();
  } else {
    closeListener();
  }
  resetConnectButton();
  setIndicator(false, indicatorUnread_);
}

void TcpChatWindow::Button1Click() {
  if (conversationOpen()) {
    resetConnectButton();
    setIndicator(false, indicatorUnread_);
    closeClient();
    // The accepted peer goes too: "Disconnect" ends the conversation whichever side opened it.
    dropAccepted();
    openListener();
  } else {
    closeClient();
    QInputDialog prompt(this);
    prompt.setObjectName("InputQuery");
    prompt.setWindowTitle("Computer to connect to");
    prompt.setLabelText("Address Name:");
    prompt.setTextValue(host_);
    if (prompt.exec() == QDialog::Accepted && !prompt.textValue().isEmpty()) connectTo(prompt.textValue());
  }
  setIndicator(indicatorOpen_, false);
}

void TcpChatWindow::connectTo(const QString& host) {
  closeClient();
  dropAccepted();
  host_ = host;
  comm::ChatConnection* socket = clientSocket();
  if (!socket) {
    resetConnectButton();
    setIndicator(false, indicatorUnread_);
    return;
  }
  // The name is resolved by the socket itself, off the window's way.
  socket->connectToHost(host, port_);
  markOpen();
  setIndicator(true, indicatorUnread_);
}

void TcpChatWindow::Button3Click() { hide(); }

void TcpChatWindow::Panel1Click() { Memo1->clear(); }

void TcpChatWindow::ClientSocketConnect() {
  accepting_ = false;
  markOpen();
  setIndicator(true, true);
  const QString peer = ClientSocket->peerAddress();
  // The peer's name by reverse lookup, which the resolver does off the window's thread.
  ClientSocket->lookUpPeerName([this, peer](const QString& name) {
    // A connection that ended before its name came (a peer that turned it away) leaves no line behind.
    if (!ClientSocket->isConnected() || ClientSocket->peerAddress() != peer) return;
    addLine("Connect to: " + name);
  });
}

void TcpChatWindow::ClientSocketDisconnect() { FileListenItemClick(); }

void TcpChatWindow::ClientSocketError() {
  addLine("Error connecting to:" + host_);
  closeClient();
  resetConnectButton();
  setIndicator(false, indicatorUnread_);
}

void TcpChatWindow::ClientSocketRead() { receive(ClientSocket.get()); }

void TcpChatWindow::ServerSocketAccept(int descriptor) {
  // One conversation at a time: a peer arriving while one is open is turned away.
  if (conversationOpen()) {
    comm::closeAccepted(descriptor);
    return;
  }
  QString error;
  comm::NetworkLink* link = bridge<comm::NetworkLink>(&error);
  if (!link) {
    comm::closeAccepted(descriptor);
    addLine(error);
    return;
  }
  Memo1->clear();
  comm::ChatConnection::Events events;
  events.readyRead = [this] { ServerSocketClientRead(); };
  events.disconnected = [this] { ServerSocketClientDisconnect(); };
  accepted_ = link->connection(this, std::move(events), kChatReadLimit, descriptor);
  accepting_ = true;
  addLine("Connect to: " + accepted_->peerAddress());
  markOpen();
  setIndicator(true, true);
}

void TcpChatWindow::ServerSocketClientDisconnect() {
  if (!accepted_) return;
  accepted_.reset();
  addLine("Disconnect...");
  resetConnectButton();
  closeClient();
  openListener();
  setIndicator(false, false);
}

void TcpChatWindow::ServerSocketClientRead() {
  if (accepted_) receive(accepted_.get());
}

void TcpChatWindow::receive(comm::ChatConnection* socket) {
  const QByteArray bytes = socket->read(kChatReadLimit);
  if (bytes.isEmpty()) return;
  addLine(chatTextFromBytes(bytes));
  setIndicator(indicatorOpen_, true);
  const QString wave = programPath("data/chat.wav");
  if (musik->isChecked() && QFileInfo::exists(wave)) platform::sound().playWave(wave);
  // What one read left behind comes as the next line; the socket announces only new bytes.
  if (socket->bytesAvailable() > 0)
    QTimer::singleShot(0, this, [this, socket] {
      // Only while that connection is still one of ours.
      if (socket == ClientSocket.get() || socket == accepted_.get()) receive(socket);
    });
}

void TcpChatWindow::EditWriteKeyUp(int key) {
  if (key == Qt::Key_Escape) {
    hide();
    return;
  }
  if (!conversationOpen()) {
    EditWrite->clear();
    return;
  }
  const QString line = EditWrite->text();
  if (!comm::isEnterKey(key) || line.isEmpty()) return;
  const QString user = platform::user().loginName();
  comm::ChatConnection* socket = accepting_ ? accepted_.get() : ClientSocket.get();
  if (socket && socket->isConnected()) socket->write(chatBytes(user + " >>> " + line));
  addLine(user + " <<< " + line);
  EditWrite->clear();
  setIndicator(indicatorOpen_, false);
}

bool TcpChatWindow::eventFilter(QObject* watched, QEvent* event) {
  return comm::filterChatKeys(
      watched, event, EditWrite, [this](int key) { EditWriteKeyUp(key); }, [this] { hide(); });
}

void TcpChatWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TcpChatWindow::FormShow() {
  QString error;
  comm::NetworkLink* link = bridge<comm::NetworkLink>(&error);
  Memo2->setPlainText(link ? localHostLines(link->localHostName(), link->localAddresses()).join('\n') : error);
}

void TcpChatWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TcpChatWindow::FormResize() {
  const comm::ChatColumn column = comm::layOutChat(*this, Memo1, EditWrite, 20, Label2, {Button1, Button3, Panel1});
  FileListenItem->setGeometry(column.left, column.below, 100, 20);
  musik->setGeometry(column.left, column.below + 22, 100, 20);
  const int memo2Top = column.below + 48;
  Memo2->setGeometry(column.left, memo2Top, qMax(0, width() - column.left - 8),
                     qMax(0, Memo1->height() - memo2Top - 3));
}

}  // namespace tulm
