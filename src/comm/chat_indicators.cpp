// Placement of the chat indicators in the main tool bar.
#include "comm/chat_indicators.h"

namespace tulm {

ChatIndicatorLefts chatIndicatorLefts(bool serialVisible, bool networkVisible) {
  constexpr int first = 96, second = 124;
  // The serial indicator always takes the first place; the network one moves up when it stands alone.
  return {first, serialVisible && networkVisible ? second : first};
}

}  // namespace tulm
