// What the chat tests share: a fixed user name and the conversation of a chat window read back by name.
#pragma once

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/user.h"

namespace tulm::test {

class FixedUser : public tulm::platform::User {
 public:
  QString loginName() override { return "alice"; }
};

inline QPlainTextEdit* memo(QWidget* window, const char* name = "Memo1") {
  return window->findChild<QPlainTextEdit*>(name);
}

inline QStringList memoLines(QWidget* window) {
  const QString text = memo(window)->toPlainText();
  return text.isEmpty() ? QStringList() : text.split('\n');
}

inline QString lastLine(QWidget* window) {
  const QStringList lines = memoLines(window);
  return lines.isEmpty() ? QString() : lines.last();
}

// Waits in an event loop of its own until `done` holds: unlike qWaitFor it does not sleep between rounds, so a
// stream of many small socket events runs at the speed the program itself would see.
inline bool waitInLoop(const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  check.start(1);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
  return done();
}

}  // namespace tulm::test
