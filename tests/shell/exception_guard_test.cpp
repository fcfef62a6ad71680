// An exception thrown by an event handler is caught at the edge of the event loop; the window goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <new>

#include "app/guarded_application.h"

namespace tulm {
namespace {

// A widget whose handler runs out of memory on the first user event, as a preview of a huge picture may.
class FailingWidget : public QWidget {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::bad_alloc();
    if (e->type() == QEvent::Type(QEvent::User + 1)) return ++handled, true;
    return QWidget::event(e);
  }
};

TEST(ExceptionGuard, AThrowingHandlerCostsOnlyItsEvent) {
  FailingWidget w;
  auto deliver = [&](QEvent::Type type) {
    QEvent e(type);
    // What GuardedApplication::notify does: the application's own delivery, through Qt's frames, in the guard.
    return deliverGuarded([&] { return qApp->QApplication::notify(&w, &e); });
  };
  testing::internal::CaptureStderr();
  EXPECT_FALSE(deliver(QEvent::User));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("std::bad_alloc"), std::string::npos) << log;
  EXPECT_TRUE(deliver(QEvent::Type(QEvent::User + 1)));
  EXPECT_EQ(w.handled, 1);
}

}  // namespace
}  // namespace tulm
