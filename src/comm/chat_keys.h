// The keys both chat windows share: Enter and Escape act on their release and their presses are swallowed.
#pragma once

#include <functional>

class QEvent;
class QObject;

namespace tulm::comm {

bool isEnterKey(int key);

// The window's key filter: every key released in the write field goes to writeKeyUp, Escape released elsewhere
// runs escape. Returns whether the event is taken.
bool filterChatKeys(QObject* watched, QEvent* event, const QObject* writeField,
                    const std::function<void(int key)>& writeKeyUp, const std::function<void()>& escape);

}  // namespace tulm::comm
