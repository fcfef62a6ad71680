// Acting on a modal window from a test: the action runs once that window is up, inside its exec().
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <source_location>
#include <string>

namespace tulm::test {

// Made by the test before the step that shows the window, and kept until the test has read the outcome.
// It polls, so it works however deep the modal loop is; the action gets the modal window of that class,
// once. A window that has not come up within the deadline, or not by the end of the object's life, fails
// the test, naming the window; polling goes on past the deadline so that a late window does not leave the
// test hanging in its exec().
class ModalAction {
 public:
  ModalAction(QString windowClass, std::function<void(QWidget*)> action, int deadlineMs = 5000,
              std::source_location made = std::source_location::current())
      : windowClass_(std::move(windowClass)),
        action_(std::move(action)),
        deadlineMs_(deadlineMs),
        deadline_(deadlineMs),
        made_(made) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }
  ModalAction(const ModalAction&) = delete;
  ModalAction& operator=(const ModalAction&) = delete;
  ~ModalAction() {
    if (!done_ && !late_)
      ADD_FAILURE_AT(made_.file_name(), made_.line())
          << "the modal window " << windowClass_.toStdString() << " never appeared";
  }

 private:
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == windowClass_) {
      timer_.stop();
      done_ = true;
      action_(w);
      return;
    }
    if (!late_ && deadline_.hasExpired()) {
      late_ = true;
      ADD_FAILURE_AT(made_.file_name(), made_.line())
          << "the modal window " << windowClass_.toStdString() << " did not appear within " << deadlineMs_ << " ms"
          << (w ? " (" + describe(w) + " was up instead)" : std::string());
    }
    // Past the deadline another modal window would hold the test in its exec() for good: it is closed, so the
    // test ends with the failure above instead of its time limit.
    if (late_ && w && w->objectName() != windowClass_) {
      if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
      else
        w->close();
    }
  }

  static std::string describe(QWidget* w) {
    std::string text = w->metaObject()->className();
    if (!w->objectName().isEmpty()) text += " " + w->objectName().toStdString();
    if (auto* box = qobject_cast<QMessageBox*>(w)) text += " saying \"" + box->text().toStdString() + "\"";
    return text;
  }

  QString windowClass_;
  std::function<void(QWidget*)> action_;
  int deadlineMs_;
  QDeadlineTimer deadline_;
  std::source_location made_;  // where the test made it: the place a failure points to
  QTimer timer_;
  bool done_ = false;
  bool late_ = false;
};

}  // namespace tulm::test
