#include "ui/hint_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace tulm {
namespace {

constexpr int kShowDelayMs = 300;
constexpr int kHideAfterMs = 5000;
constexpr int kNeighbourMs = 2000;

class HintTimingStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kShowDelayMs;
    if (hint == SH_ToolTip_FallAsleepDelay) return kNeighbourMs;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Qt decides how long a tip stays by its length; ours always stays the same time.
class HintDuration : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->toolTip().isEmpty()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), w->toolTip(), w, {}, kHideAfterMs);
    return true;
  }
};

}  // namespace

void installHintTiming(QApplication& app) {
  app.setStyle(new HintTimingStyle);
  app.installEventFilter(new HintDuration(&app));
}

}  // namespace tulm
