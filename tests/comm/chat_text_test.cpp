// Peer text handling, the conversation bound, the indicator places and the local host lines.
#include "comm/chat_text.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "comm/chat_indicators.h"
#include "comm/network_link.h"
#include "comm/tcp_chat_host_info.h"
#include "core/bridge_library.h"

namespace tulm {
namespace {

TEST(ChatText, PeerBytesAreTextUpToTheFirstZero) {
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"alice >>> hi", "alice >>> hi"},
      {QByteArray("ab\0cd", 5), "ab"},
      {QByteArray("\0cd", 3), ""},
      {"<b>not markup</b> & %s", "<b>not markup</b> & %s"},
      {QString("žluťoučký").toUtf8(), "žluťoučký"},
  };
  for (const auto& c : cases) EXPECT_EQ(chatTextFromBytes(c.bytes), c.text) << c.bytes.toStdString();
  EXPECT_EQ(chatBytes("žluť"), QString("žluť").toUtf8());
}

TEST(ChatText, ConversationKeepsItsNewestLinesAndOneLinePerRead) {
  QPlainTextEdit memo;
  makeConversationMemo(&memo);
  EXPECT_TRUE(memo.isReadOnly());
  addChatLine(&memo, "one\ntwo\r\nthree");
  EXPECT_EQ(memo.document()->blockCount(), 1);
  EXPECT_EQ(memo.toPlainText(), "one two  three");
  for (int i = 0; i < kChatMemoLines + 50; ++i) addChatLine(&memo, QString("line %1").arg(i));
  EXPECT_EQ(memo.document()->blockCount(), kChatMemoLines);
  EXPECT_EQ(memo.document()->lastBlock().text(), QString("line %1").arg(kChatMemoLines + 49));
}

TEST(ChatIndicatorPlaces, FirstVisibleAt96SecondBeside) {
  const struct {
    bool serial, network;
    int serialLeft, networkLeft;
  } cases[] = {{true, true, 96, 124}, {true, false, 96, 96}, {false, true, 96, 96}};
  for (const auto& c : cases) {
    const ChatIndicatorLefts lefts = chatIndicatorLefts(c.serial, c.network);
    if (c.serial) {
      EXPECT_EQ(lefts.serial, c.serialLeft);
    }
    if (c.network) {
      EXPECT_EQ(lefts.network, c.networkLeft) << c.serial;
    }
  }
}

TEST(LocalHostLines, NameThenEveryAddressThenResultCode) {
  const QStringList lines = localHostLines("box", {"192.168.1.5", "fe80::1%eth0"});
  EXPECT_EQ(lines,
            QStringList({"User Is box.", "", "Address 0: 192.168.1.5", "", "", "Address 1: fe80::1", "", "", "0"}));
  EXPECT_EQ(localHostLines("box", {}), QStringList({"User Is box.", "", "Yow! Bad host lookup.", "", "1"}));
  EXPECT_EQ(localHostLines("", {}), QStringList({"Error 0 when getting local host name.", "1"}));
  // This machine has a name and at least its loopback addresses, as the network library finds them.
  comm::NetworkLink* link = bridge<comm::NetworkLink>();
  ASSERT_NE(link, nullptr);
  const QStringList here = localHostLines(link->localHostName(), link->localAddresses());
  EXPECT_TRUE(here.first().startsWith("User Is ")) << here.first().toStdString();
  EXPECT_EQ(here.last(), "0");
}

}  // namespace
}  // namespace tulm
