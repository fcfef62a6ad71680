// The two chat indicators of the main tool bar, as the chat windows drive them: the main window owns the pictures.
#pragma once

namespace tulm {

enum class ChatLink { Serial, Network };

// Implemented by the window that shows the indicators and provided to the program by that type.
class ChatIndicators {
 public:
  virtual ~ChatIndicators() = default;
  // `open`: the indicator shows (a port or a conversation is open); `unread`: the unread picture in place of
  // the normal one.
  virtual void setChatIndicator(ChatLink link, bool open, bool unread) = 0;
};

// Where the visible indicators stand in the tool bar: the first visible one at 96, the second beside it.
struct ChatIndicatorLefts {
  int serial;
  int network;
};
ChatIndicatorLefts chatIndicatorLefts(bool serialVisible, bool networkVisible);

}  // namespace tulm
