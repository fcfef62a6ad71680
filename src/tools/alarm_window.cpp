// The alarm clock's dialog, its editing rules and the check that fires due alarms.
#include "tools/alarm_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "core/language_table.h"
#include "core/program_folder.h"
#include "core/settings_records.h"
#include "platform/sound.h"
#include "tools/session_commands.h"
#include "ui/caption_panel.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

QString alarmFolder() { return programPath("data/Alarm"); }

// The window is as tall as the list while the edit panel is hidden, and grows to hold it.
constexpr int kWidth = 324;
constexpr int kShortHeight = 166;
constexpr int kTallHeight = 392;

QSpinBox* spin(const QString& name, int from, int to, QWidget* parent, int x, int width) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(from, to);
  s->setGeometry(x, 56, width, 22);
  return s;
}

}  // namespace

AlarmWindow::AlarmWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setup_(setup),
      now_([] { return QDateTime::currentDateTime(); }) {
  setObjectName("TForm11");
  setWindowTitle(builtInTitle(11));
  setFixedSize(kWidth, kShortHeight);

  ListBox1_ = new QListWidget(this);
  ListBox1_->setObjectName("ListBox1");
  ListBox1_->setGeometry(8, 8, 220, 150);
  auto button = [this](QWidget* parent, const char* name, QRect where, void (AlarmWindow::*click)()) {
    auto* b = new ui::CaptionPanel(name, builtInText(11, name), parent);
    b->setGeometry(where);
    connect(b, &ui::CaptionPanel::clicked, this, click);
    return b;
  };
  button(this, "Panel2", {236, 8, 80, 24}, &AlarmWindow::Panel2Click);
  button(this, "Panel3", {236, 38, 80, 24}, &AlarmWindow::Panel3Click);
  button(this, "Panel1", {236, 68, 80, 24}, &AlarmWindow::Panel1Click);
  button(this, "Panel4", {236, 134, 80, 24}, &AlarmWindow::Panel4Click);

  Panel5_ = new QWidget(this);
  Panel5_->setObjectName("Panel5");
  Panel5_->setGeometry(8, 166, 308, 218);
  Edit1_ = new QLineEdit("Alarm", Panel5_);
  Edit1_->setObjectName("Edit1");
  Edit1_->setMaxLength(255);
  Edit1_->setGeometry(8, 8, 292, 22);
  auto* text = new QLabel(builtInText(11, "text"), Panel5_);
  text->setObjectName("text");
  text->setGeometry(8, 36, 292, 16);
  den_ = spin("den", 1, 31, Panel5_, 8, 46);
  mesic_ = spin("mesic", 1, 12, Panel5_, 58, 46);
  rok_ = spin("rok", 2000, 10000, Panel5_, 108, 66);
  hodin_ = spin("hodin", 0, 23, Panel5_, 190, 46);
  minut_ = spin("minut", 0, 59, Panel5_, 240, 46);
  Label1_ = new QLabel(Panel5_);
  Label1_->setObjectName("Label1");
  Label1_->setToolTip(builtInText(11, "Label1", TextTarget::Hint));
  Label1_->setGeometry(8, 82, 292, 16);
  CheckBox1_ = new QCheckBox(builtInText(11, "CheckBox1"), Panel5_);
  CheckBox1_->setObjectName("CheckBox1");
  CheckBox1_->setGeometry(8, 102, 180, 18);
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "RadioButton" + QByteArray::number(i + 1);
    auto* r = new QRadioButton(builtInText(11, name.constData()), Panel5_);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(8, 124 + i * 18, 190, 18);
    actions_.push_back(r);
  }
  actions_[0]->setChecked(true);
  button(Panel5_, "Panel7", {210, 150, 90, 24}, &AlarmWindow::Panel7Click);
  button(Panel5_, "Panel6", {210, 182, 90, 24}, &AlarmWindow::Panel6Click);
  Panel5_->hide();

  new ui::DialogKeys(
      this, [this] { editing() ? Panel7Click() : Panel4Click(); },
      [this] { editing() ? Panel6Click() : Panel4Click(); });
  report_ = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName("Timer1");
  Timer1_->setInterval(1000);
  connect(Timer1_, &QTimer::timeout, this, &AlarmWindow::Timer1Timer);
  FormCreate();
  Timer1_->start();
}

void AlarmWindow::setMessageWindow(MessageWindow* window, QWidget* centreOn) {
  message_ = window;
  centreOn_ = centreOn;
}

void AlarmWindow::FormCreate() {
  alarms_ = loadAlarms(alarmFolder());
  rebuildList();
}

void AlarmWindow::save() { saveAlarms(alarmFolder(), alarms_); }

bool AlarmWindow::editing() const { return !Panel5_->isHidden(); }

void AlarmWindow::rebuildList() {
  ListBox1_->clear();
  for (const calenrd& a : alarms_) ListBox1_->addItem(alarmName(a));
}

void AlarmWindow::fillEditor(const QString& name, const QDateTime& when, bool sound, int action) {
  Edit1_->setText(name);
  den_->setValue(when.date().day());
  mesic_->setValue(when.date().month());
  rok_->setValue(when.date().year());
  hodin_->setValue(when.time().hour());
  minut_->setValue(when.time().minute());
  CheckBox1_->setChecked(sound);
  if (action >= 0 && action < int(actions_.size())) actions_[action]->setChecked(true);
  showEditor(true);
  Edit1_->setFocus();
}

void AlarmWindow::Panel2Click() {
  ui::setTag(this, 0);
  // Only the fields the editor fills are new; the sound and action stay as last chosen.
  fillEditor("Alarm", now(), CheckBox1_->isChecked(), -1);
}

void AlarmWindow::Panel3Click() {
  const int row = ListBox1_->currentRow();
  if (row < 0 || row >= int(alarms_.size()) || !ListBox1_->currentItem()->isSelected()) return;
  ui::setTag(this, row + 1);
  const calenrd& a = alarms_[row];
  Edit1_->setText(alarmName(a));
  den_->setValue(a.day);
  mesic_->setValue(a.month);
  rok_->setValue(a.year);
  hodin_->setValue(a.hour);
  minut_->setValue(a.minute);
  CheckBox1_->setChecked(a.sound);
  if (a.action >= 0 && a.action < int(actions_.size())) actions_[a.action]->setChecked(true);
  showEditor(true);
  Edit1_->setFocus();
}

void AlarmWindow::Panel7Click() {
  int action = 0;
  for (int i = 0; i < int(actions_.size()); ++i)
    if (actions_[i]->isChecked()) action = i;
  calenrd entered = makeAlarm(Edit1_->text(), {}, CheckBox1_->isChecked(), action);
  entered.day = den_->value();
  entered.month = mesic_->value();
  entered.year = rok_->value();
  entered.hour = hodin_->value();
  entered.minute = minut_->value();
  if (!alarmInFuture(entered, now())) {
    report_("Time-Date is old!");
    return;
  }
  showEditor(false);
  const int tag = ui::tag(this);
  if (tag > 0 && tag <= int(alarms_.size()))
    alarms_[tag - 1] = entered;
  else
    alarms_.push_back(entered);
  rebuildList();
}

void AlarmWindow::Panel6Click() { showEditor(false); }

void AlarmWindow::showEditor(bool on) {
  Panel5_->setVisible(on);
  setFixedSize(kWidth, on ? kTallHeight : kShortHeight);
}

void AlarmWindow::Panel1Click() {
  const int row = ListBox1_->currentRow();
  if (row < 0 || row >= int(alarms_.size()) || !ListBox1_->currentItem()->isSelected()) return;
  removeAlarm(row);
}

void AlarmWindow::Panel4Click() { done(0); }

void AlarmWindow::removeAlarm(size_t index) {
  alarms_.erase(alarms_.begin() + index);
  delete ListBox1_->takeItem(int(index));
}

void AlarmWindow::Timer1Timer() {
  Timer1_->stop();
  const QDateTime current = now();
  if (editing()) {
    const QLocale locale;
    Label1_->setText(Label1_->toolTip() + locale.toString(current.date(), QLocale::ShortFormat) + " - " +
                     current.time().toString("HH:mm:ss"));
  }
  for (size_t i = 0; i < alarms_.size();) {
    if (!alarmDue(alarms_[i], current)) {
      ++i;
      continue;
    }
    const int action = alarms_[i].action;
    fire(i);
    // The other actions end the program; what is left is saved by its closing sequence.
    if (action != ShowMessage) return;
  }
  Timer1_->start();
}

void AlarmWindow::fire(size_t index) {
  const calenrd alarm = alarms_[index];
  const QString wave = programPath("data/message.wav");
  if (alarm.sound && QFile::exists(wave)) platform::sound().playWave(wave);
  const auto closeMain = [this] {
    if (closeMain_) closeMain_();
  };
  switch (alarm.action) {
    case RestartPc:
      removeAlarm(index);
      closeMain();
      restartComputer();
      return;
    case LogOffUser:
      removeAlarm(index);
      closeMain();
      logOffUser();
      return;
    case ShutDownPc:
      removeAlarm(index);
      closeMain();
      shutDownComputer();
      return;
    case CloseProgram:
      removeAlarm(index);
      closeMain();
      return;
    default:
      // The alarm is removed once its message was seen, so a closing in between still saves it.
      if (message_) message_->notice(alarmName(alarm), alarmName(alarm), centreOn_);
      removeAlarm(index);
      return;
  }
}

}  // namespace tulm
