// Installs the chat windows, their commands and their tool bar indicators.
#include "comm/chats_module.h"

#include "comm/chat_indicators.h"
#include "comm/serial_chat_window.h"
#include "comm/tcp_chat_window.h"
#include "ui/program.h"

namespace tulm {

namespace {

// The chat windows open beside the main window and leave it usable.
void bringUp(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void installChats(Program& program) {
  program.windows().add(13, [](QWidget& main) { return new SerialChatWindow(&main); });
  program.windows().add(14, [](QWidget& main) { return new TcpChatWindow(&main); });
  program.windows().whenCreated([&program] {
    auto* serial = program.windows().get<SerialChatWindow>(13);
    auto* network = program.windows().get<TcpChatWindow>(14);
    CommandRegistry& commands = program.commands();
    commands.add(CommandId::SerialChat, [serial] { bringUp(serial); });
    commands.add(CommandId::NetworkChat, [network] { bringUp(network); });
    commands.addLineCommand("e.com", [serial] { bringUp(serial); });
    commands.addLineCommand("e.ipx", [network] { bringUp(network); });
    if (ChatIndicators* indicators = program.find<ChatIndicators>()) {
      QObject::connect(serial, &SerialChatWindow::indicatorChanged, serial, [indicators](bool open, bool unread) {
        indicators->setChatIndicator(ChatLink::Serial, open, unread);
      });
      QObject::connect(network, &TcpChatWindow::indicatorChanged, network, [indicators](bool open, bool unread) {
        indicators->setChatIndicator(ChatLink::Network, open, unread);
      });
    }
  });
}

}  // namespace tulm
