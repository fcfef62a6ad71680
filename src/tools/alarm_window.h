// The alarm clock (TForm11): the list of alarms, its editor, and the one-second check that fires them.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "tools/alarm_record.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace tulm {

struct SetupRecord;
class MessageWindow;
namespace ui {
class CaptionPanel;
}

class AlarmWindow : public QDialog {
  Q_OBJECT
 public:
  // Loads the alarms of data/Alarm and starts the check: alarms fire from program start to its end.
  explicit AlarmWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // What the actions reach: the message window for action 0 (centred on centreOn), the main window's close
  // (its closing sequence saves everything) for actions 1 to 4.
  void setMessageWindow(MessageWindow* window, QWidget* centreOn);
  void setCloseMain(std::function<void()> closeMain) { closeMain_ = std::move(closeMain); }
  // The current time; the clock unless replaced (tests).
  void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
  // How "Time-Date is old!" is shown; a plain message box unless replaced.
  void setReporter(std::function<void(const QString&)> report) { report_ = std::move(report); }

  const std::vector<calenrd>& alarms() const { return alarms_; }
  QTimer* timer() const { return Timer1_; }
  QListWidget* list() const { return ListBox1_; }

  void FormCreate();
  // Writes the alarm files (the main window's closing sequence).
  void save();
  void Timer1Timer();

  void Panel2Click();  // New
  void Panel3Click();  // Change
  void Panel1Click();  // Delete
  void Panel4Click();  // Close
  void Panel6Click();  // Storno
  void Panel7Click();  // OK

 private:
  void rebuildList();
  void removeAlarm(size_t index);
  void fire(size_t index);
  bool editing() const;
  void showEditor(bool on);
  void fillEditor(const QString& name, const QDateTime& when, bool sound, int action);
  QDateTime now() const { return now_(); }

  const SetupRecord& setup_;
  std::vector<calenrd> alarms_;
  QListWidget* ListBox1_;
  QWidget* Panel5_;
  QLineEdit* Edit1_;
  QSpinBox *den_, *mesic_, *rok_, *hodin_, *minut_;
  QCheckBox* CheckBox1_;
  std::vector<QRadioButton*> actions_;
  QLabel* Label1_;
  QTimer* Timer1_;
  QPointer<MessageWindow> message_;
  QPointer<QWidget> centreOn_;
  std::function<void()> closeMain_;
  std::function<QDateTime()> now_;
  std::function<void(const QString&)> report_;
};

}  // namespace tulm
