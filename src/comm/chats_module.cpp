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
    // The fixed captions are lines of the language file; the connect buttons change theirs with the link state.
    ThemedParts& themes = program.themes();
    for (QWidget* chat : {static_cast<QWidget*>(serial), static_cast<QWidget*>(network)})
      for (const auto& [name, line] :
           std::initializer_list<std::pair<const char*, int>>{{"Panel1", 310}, {"Button3", 311}, {"Label2", 312}})
        themes.addText(chat->findChild<QWidget*>(name), line);
    themes.addText(serial->findChild<QWidget*>("Label1"), 313);
    themes.addText(network->findChild<QWidget*>("FileListenItem"), 315);
    themes.addText(network->findChild<QWidget*>("musik"), 316);
  });
}

}  // namespace tulm
