#include "panels/command_line.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tulm {

CommandLine::CommandLine(QComboBox* comand, QLabel* comandLabel, QListWidget* menubox, QWidget* bottom,
                         CommandActions& actions, QObject* parent)
    : QObject(parent), comand_(comand), label_(comandLabel), menubox_(menubox), bottom_(bottom), actions_(actions) {
  setObjectName("commandLine");
  menubox_->clear();
  menubox_->addItems(pickListCommands());
  menubox_->hide();
  comand_->installEventFilter(this);
  comand_->lineEdit()->installEventFilter(this);
  menubox_->installEventFilter(this);
  label_->installEventFilter(this);
  label_->setMouseTracking(true);
  connect(menubox_, &QListWidget::itemDoubleClicked, this, &CommandLine::menuboxDblClick);
}

void CommandLine::setProgramCommand(const QString& command, std::function<void()> action) {
  programCommands_[command] = std::move(action);
}

bool CommandLine::eventFilter(QObject* watched, QEvent* event) {
  const bool inLine = watched == comand_ || watched == comand_->lineEdit();
  if (inLine && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      comand_->lineEdit()->setCursorPosition(0);
      comand_->lineEdit()->deselect();
      return true;  // the line acts on the release
    }
    if (k->key() == Qt::Key_Escape) return true;
    // The history is not browsed from an empty line: Up and Down lead back to the panel on release.
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && comand_->currentText().isEmpty()) return true;
  } else if (inLine && event->type() == QEvent::KeyRelease) {
    comandKeyUp(static_cast<QKeyEvent*>(event));
    return false;  // the window's global keys see it too
  } else if (watched == menubox_ && event->type() == QEvent::KeyRelease) {
    menuboxKeyUp(static_cast<QKeyEvent*>(event));
    return true;
  } else if (watched == menubox_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape ||
        k->key() == Qt::Key_Space)
      return true;
  } else if (watched == label_ && event->type() == QEvent::MouseMove) {
    label_->setToolTip(label_->text());
  } else if (watched == label_ && event->type() == QEvent::MouseButtonDblClick) {
    comand_labelDblClick();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void CommandLine::comandKeyUp(QKeyEvent* e) {
  actions_.commandLineTouched();
  menubox_->hide();
  const QString text = comand_->currentText();
  if (text == "e.") {
    showPickList();
    return;
  }
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (text.isEmpty()) actions_.focusActivePanel();
      break;
    case Qt::Key_Escape:
      menubox_->hide();
      comand_->setEditText({});
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!text.isEmpty()) {
        comand_->lineEdit()->setCursorPosition(0);
        comand_->lineEdit()->deselect();
        run(text);
      }
      break;
    default:
      break;
  }
}

void CommandLine::run(const QString& text) {
  // Every command stays in the history, repeated ones too.
  comand_->addItem(text);
  const Command c = classifyCommand(text);
  switch (c.kind) {
    case CommandKind::Drive:
      if (actions_.windowShown()) actions_.changeDrive(c.argument);
      break;
    case CommandKind::WebAddress:
      actions_.openAddress(c.argument);
      break;
    case CommandKind::DriveRoot:
      actions_.goToDriveRoot();
      break;
    case CommandKind::Parent:
      actions_.goToParent();
      break;
    case CommandKind::ChangeFolder:
      actions_.enterFolder(c.argument);
      break;
    case CommandKind::Remove:
      actions_.removeEntry(c.argument);
      break;
    case CommandKind::MakeFolder:
      actions_.makeFolder(c.argument);
      break;
    case CommandKind::Program:
      if (auto it = programCommands_.find(c.argument); it != programCommands_.end() && it->second) it->second();
      break;
    case CommandKind::Open:
      actions_.openOrRun(c.argument);
      break;
  }
  comand_->setEditText({});
}

void CommandLine::startWith(const QString& character) {
  comand_->setFocus();
  comand_->setEditText(character);
  comand_->lineEdit()->setCursorPosition(int(character.size()));
}

void CommandLine::clear() { comand_->setEditText({}); }

void CommandLine::hidePickList() { menubox_->hide(); }

void CommandLine::showFolder(const QString& folder) {
  if (label_->text() == folder) return;
  label_->setText(folder);
  label_->setToolTip(folder);
  placeLabel();
}

void CommandLine::placeLabel() {
  label_->adjustSize();
  label_->move(comand_->x() - label_->width() - 5, label_->y());
}

void CommandLine::showPickList() {
  const int fontSize = comand_->font().pointSize() > 0 ? comand_->font().pointSize() : 8;
  QWidget* host = menubox_->parentWidget();
  const int rows = int(menubox_->count());
  const int height = std::min(rows, 12) * std::max(menubox_->sizeHintForRow(0), 14) + 4;
  const QPoint bottomPos = bottom_->mapTo(host, QPoint(0, 0));
  menubox_->setGeometry(bottomPos.x() + comand_->x() + 2 * fontSize,
                        bottomPos.y() + comand_->y() + comand_->height() - height - 1, 160, height);
  menubox_->setCurrentRow(0);
  menubox_->show();
  menubox_->raise();
  menubox_->setFocus();
}

void CommandLine::takePickListItem() {
  if (QListWidgetItem* item = menubox_->currentItem()) comand_->setEditText(comand_->currentText() + item->text());
  menubox_->hide();
  comand_->setFocus();
  comand_->lineEdit()->setCursorPosition(int(comand_->currentText().size()));
  comand_->lineEdit()->deselect();
}

void CommandLine::menuboxDblClick() { takePickListItem(); }

void CommandLine::menuboxKeyUp(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      menubox_->hide();
      comand_->setFocus();
      break;
    case Qt::Key_Space:
      takePickListItem();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      takePickListItem();
      const QString text = comand_->currentText();
      if (!text.isEmpty()) run(text);
      break;
    }
    default:
      break;
  }
}

void CommandLine::comand_labelDblClick() {
  if (!comand_->hasFocus()) comand_->setFocus();
  comand_->lineEdit()->insert(label_->text());
}

}  // namespace tulm
