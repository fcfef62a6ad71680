// Acting on a modal window from a test: the action runs once that window is up, inside its exec().
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tulm::test {

// Polls, so it works however deep the modal loop is; the action gets the modal window of that class.
inline void whenModal(const QString& windowClass, std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, windowClass, action] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != windowClass) return;
    timer->stop();
    timer->deleteLater();
    action(w);
  });
  timer->start();
}

}  // namespace tulm::test
