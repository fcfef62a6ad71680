// The chats inside the whole program: their keys, "e." commands and the tool bar indicators.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>

#include "app/startup.h"
#include "chat_test_support.h"
#include "comm/serial_chat_window.h"
#include "comm/tcp_chat_window.h"
#include "panels/command_line.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/picture.h"

namespace tulm {
namespace {

class ChatsInProgramTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    running_ = startProgram({});
  }
  void TearDown() override {
    running_.reset();
    ProgramFolderTest::TearDown();
  }
  MainWindow& main() { return *running_->mainWindow; }
  QWidget* bar(const char* name) { return main().findChild<QWidget*>(name); }
  QWidget* picture(const char* name) { return main().findChild<ui::Picture*>(name); }

  test::FixedUser user_;
  platform::ScopedService<platform::User> userService_{&user_};
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(ChatsInProgramTest, KeysAndCommandLineOpenTheChatWindows) {
  QWidget* serial = running_->window(13);
  QWidget* network = running_->window(14);
  ASSERT_TRUE(serial && network);
  EXPECT_EQ(serial->objectName(), "TForm13");
  EXPECT_EQ(network->objectName(), "TForm14");
  EXPECT_FALSE(serial->isVisible());

  main().show();
  FolderList* list = main().panel(1).list();
  QTest::keyPress(list, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_TRUE(serial->isVisible());
  QTest::keyPress(list, Qt::Key_F10, Qt::ControlModifier);
  EXPECT_TRUE(network->isVisible());
  serial->hide();
  network->hide();
  main().commands().run("e.com");
  EXPECT_TRUE(serial->isVisible());
  main().commands().run("e.ipx");
  EXPECT_TRUE(network->isVisible());
}

TEST_F(ChatsInProgramTest, IndicatorsShowWhileAChatIsOpenAndStandSideBySide) {
  // A free port stands in for the chat's fixed one in tests; the network chat is already listening there.
  auto* network = running_->program.windows().get<TcpChatWindow>(14);
  ASSERT_TRUE(network->listening());
  EXPECT_TRUE(bar("bt_conect")->isHidden());
  EXPECT_TRUE(bar("bt_conect2")->isHidden());

  QTcpServer peer;
  ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
  network->setPort(peer.serverPort());
  network->connectTo("127.0.0.1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::lastLine(network).startsWith("Connect to: "); }, 5000));
  EXPECT_FALSE(bar("bt_conect2")->isHidden());
  EXPECT_EQ(bar("bt_conect2")->x(), 96);  // alone: the first place
  EXPECT_TRUE(picture("ipxx")->isHidden());
  EXPECT_FALSE(picture("ipxy")->isHidden());
  // Their pictures are drawn when the indicator first shows.
  for (const char* name : {"ipxx", "ipxy"})
    EXPECT_FALSE(main().findChild<ui::Picture*>(name)->pixmap().isNull()) << name;

  // The serial chat's indicator takes the first place and pushes the network one beside it.
  main().setChatIndicator(ChatLink::Serial, true, false);
  for (const char* name : {"com1", "com2"})
    EXPECT_FALSE(main().findChild<ui::Picture*>(name)->pixmap().isNull()) << name;
  EXPECT_EQ(bar("bt_conect")->x(), 96);
  EXPECT_EQ(bar("bt_conect2")->x(), 124);
  main().setChatIndicator(ChatLink::Serial, false, false);
  EXPECT_EQ(bar("bt_conect2")->x(), 96);

  // A click on the unread picture opens the chat.
  main().show();
  QTest::mouseClick(picture("ipxy"), Qt::LeftButton);
  EXPECT_TRUE(network->isVisible());

  network->Button1Click();  // disconnect
  EXPECT_TRUE(bar("bt_conect2")->isHidden());
}

}  // namespace
}  // namespace tulm
