// The network chat window (TForm14): one TCP conversation at a time, listening for peers from the start.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tulm {

namespace comm {
class ChatConnection;
class ChatListener;
}  // namespace comm

// The port both sides use unless TULM_CHAT_PORT names another.
inline constexpr quint16 kDefaultChatPort = 1024;
quint16 chatPortSetting();

class TcpChatWindow : public QWidget {
  Q_OBJECT
 public:
  // Starts listening on `port` (when "Listen" is checked) as the window is made.
  explicit TcpChatWindow(QWidget* parent = nullptr, quint16 port = chatPortSetting());
  ~TcpChatWindow() override;

  quint16 port() const { return port_; }
  // Another port for both listening and connecting out; the listener moves to it when it is open.
  void setPort(quint16 port);
  bool listening() const;
  bool conversationOpen() const;
  bool accepting() const { return accepting_; }
  QString rememberedHost() const { return host_; }

  // The buttons and switches.
  void Button1Click();  // connect (asks for the computer) or disconnect
  void Button3Click();  // hides the window; the conversation stays open
  void FileListenItemClick();
  void Panel1Click();  // clears the conversation
  // Connects out to a host name or address, as the connect prompt does once confirmed.
  void connectTo(const QString& host);

 signals:
  // The tool bar indicator: shown while a conversation is open, with its unread picture after a message came.
  void indicatorChanged(bool open, bool unread);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void FormResize();
  void EditWriteKeyUp(int key);
  void ClientSocketConnect();
  void ClientSocketDisconnect();
  void ClientSocketError();
  void ClientSocketRead();
  void ServerSocketAccept(int descriptor);
  void ServerSocketClientDisconnect();
  void ServerSocketClientRead();
  void receive(comm::ChatConnection* socket);
  // The connection to use for connecting out, made on the first use; nullptr, and the reason shown in the
  // conversation, when the network library cannot be loaded.
  comm::ChatConnection* clientSocket();
  void openListener();
  void closeListener();
  void closeClient();
  void dropAccepted();
  void resetConnectButton();
  void markOpen();
  void setIndicator(bool open, bool unread);
  void addLine(const QString& line);

  quint16 port_;
  QString host_;
  bool accepting_ = false;
  bool indicatorOpen_ = false;
  bool indicatorUnread_ = false;
  comm::ChatListener* ServerSocket = nullptr;
  std::unique_ptr<comm::ChatConnection> ClientSocket;
  std::unique_ptr<comm::ChatConnection> accepted_;

  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QLineEdit* EditWrite = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Panel1 = nullptr;
  QCheckBox* FileListenItem = nullptr;
  QCheckBox* musik = nullptr;
};

}  // namespace tulm
