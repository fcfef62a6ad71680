#include "viewers/auto_open_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include "core/language_table.h"
#include "core/program_folder.h"
#include "platform/file_type_registry.h"
#include "ui/controls.h"

namespace tulm {
namespace {

constexpr ListKind kKinds[3] = {ListKind::Text, ListKind::Image, ListKind::Music};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setDefault(false);
  b->setGeometry(geometry);
  return b;
}

}  // namespace

AutoOpenDialog::~AutoOpenDialog() {
  if (registering_) registering_->wait();
}

AutoOpenDialog::AutoOpenDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm16");
  setWindowTitle(builtInTitle(16));
  setModal(true);
  setFixedSize(488, 321);

  // Per column: label name; list name; the ADD, DEL and SEL buttons; REG SELECTED.
  struct Column {
    const char* label;
    const char* list;
    const char* add;
    const char* del;
    const char* sel;
    const char* reg;
  };
  static const Column columns[3] = {
      {"Label2", "text", "Button1", "Panel1", "Panel2", "Panel10"},
      {"Label1", "img", "Panel3", "Panel4", "Panel5", "Panel11"},
      {"Label3", "musik", "Panel6", "Panel7", "Panel8", "Panel12"},
  };
  for (int c = 0; c < 3; ++c) {
    const Column& col = columns[c];
    const ListKind kind = kKinds[c];
    const int x = 8 + c * 160;
    auto* label = new QLabel(builtInText(16, col.label), this);
    label->setObjectName(col.label);
    label->setToolTip(builtInText(16, col.label, TextTarget::Hint));
    label->setGeometry(x, 4, 152, 18);

    auto* list = new QListWidget(this);
    list->setObjectName(col.list);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setGeometry(x, 22, 152, 190);
    list->installEventFilter(this);
    listWidgets_[c] = list;

    auto* reg = makeButton(this, col.reg, builtInText(16, col.reg), QRect(x, 216, 152, 24));
    reg->setToolTip(builtInText(16, col.reg, TextTarget::Hint));
    connect(reg, &QPushButton::clicked, this, [this, kind] { registerSelected(kind); });
    regButtons_[c] = reg;
    auto* add = makeButton(this, col.add, "ADD", QRect(x, 244, 48, 22));
    connect(add, &QPushButton::clicked, this, [this, kind] { showAddRow(kind); });
    auto* del = makeButton(this, col.del, "DEL", QRect(x + 52, 244, 48, 22));
    connect(del, &QPushButton::clicked, this, [this, kind] { deleteSelected(kind); });
    auto* sel = makeButton(this, col.sel, "SEL", QRect(x + 104, 244, 48, 22));
    connect(sel, &QPushButton::clicked, this, [this, kind] { selectAll(kind); });
  }

  Label4_ = new QLabel(this);
  Label4_->setObjectName("Label4");
  Label4_->setGeometry(8, 276, 44, 22);
  Edit1_ = new QLineEdit(this);
  Edit1_->setObjectName("Edit1");
  Edit1_->setGeometry(54, 276, 140, 22);
  Edit1_->installEventFilter(this);
  // What is typed is stored upper-case, since only upper-case entries match a file's extension.
  connect(Edit1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int at = Edit1_->cursorPosition();
    Edit1_->setText(t.toUpper());
    Edit1_->setCursorPosition(at);
  });
  ok_ = makeButton(this, "ok", builtInText(16, "ok"), QRect(198, 276, 56, 22));
  connect(ok_, &QPushButton::clicked, this, &AutoOpenDialog::okClick);
  no_ = makeButton(this, "no", "STORNO", QRect(258, 276, 64, 22));
  connect(no_, &QPushButton::clicked, this, &AutoOpenDialog::noClick);
  hideAddRow();

  auto* okButton = makeButton(this, "Button3", "OK", QRect(328, 290, 72, 24));
  connect(okButton, &QPushButton::clicked, this, &AutoOpenDialog::Button3Click);
  auto* storno = makeButton(this, "Panel9", "STORNO", QRect(408, 290, 72, 24));
  connect(storno, &QPushButton::clicked, this, &AutoOpenDialog::Panel9Click);

  lists_.load();
  refreshAll();
}

void AutoOpenDialog::refresh(ListKind kind) {
  QListWidget* w = listWidget(kind);
  w->clear();
  w->addItems(lists_.list(kind));
}

void AutoOpenDialog::refreshAll() {
  for (ListKind k : kKinds) refresh(k);
}

ListKind AutoOpenDialog::kindOf(QObject* list) const {
  for (ListKind k : kKinds)
    if (listWidget(k) == list) return k;
  return ListKind::Text;
}

void AutoOpenDialog::hideAddRow() {
  Edit1_->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1_, ok_, no_, Label4_}) w->hide();
}

void AutoOpenDialog::showAddRow(ListKind kind) {
  static const char* words[3] = {"text", "image", "musik"};
  addTarget_ = kind;
  Edit1_->clear();
  Label4_->setText(words[int(kind) - 1]);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1_, ok_, no_, Label4_}) w->show();
  Edit1_->setFocus();
}

void AutoOpenDialog::okClick() {
  lists_.addExtension(addTarget_, Edit1_->text());
  refreshAll();
  hideAddRow();
}

void AutoOpenDialog::noClick() { hideAddRow(); }

void AutoOpenDialog::addFromPanel(ListKind kind, const QString& fileName) {
  addTarget_ = kind;
  Edit1_->setText(ExtensionLists::upperExtension(fileName).mid(1));
  okClick();
}

void AutoOpenDialog::deleteSelected(ListKind kind) {
  QListWidget* w = listWidget(kind);
  QList<int> rows;
  for (int i = 0; i < w->count(); ++i)
    if (w->item(i)->isSelected()) rows << i;
  lists_.removeAt(kind, rows);
  refresh(kind);
  w->setFocus();
}

void AutoOpenDialog::selectAll(ListKind kind) {
  listWidget(kind)->selectAll();
  listWidget(kind)->setFocus();
}

void AutoOpenDialog::registerSelected(ListKind kind) {
  if (registering_) return;
  QListWidget* w = listWidget(kind);
  QStringList entries;
  for (int i = 0; i < w->count(); ++i)
    if (w->item(i)->isSelected()) entries << w->item(i)->text();
  if (entries.isEmpty()) return;
  struct Outcome {
    int done = 0;
    QStringList failed;
  };
  auto outcome = std::make_shared<Outcome>();
  const QString exe = QCoreApplication::applicationFilePath();
  registering_.reset(QThread::create([kind, entries, exe, outcome] {
    for (const QString& entry : entries) {
      const FileTypeEntry type = ExtensionLists::fileTypeFor(kind, entry);
      if (platform::fileTypes().createAssociation(type.description, type.progId, type.iconNumber, exe, "." + entry))
        ++outcome->done;
      else
        outcome->failed << entry;
    }
  }));
  connect(registering_.get(), &QThread::finished, this, [this, outcome] {
    registering_->wait();  // finished comes just before the thread's very end
    registering_.reset();
    registered(outcome->done, outcome->failed);
  });
  for (QPushButton* b : regButtons_) b->setEnabled(false);
  setCursor(Qt::BusyCursor);
  registering_->start();
}

void AutoOpenDialog::registered(int done, const QStringList& failed) {
  for (QPushButton* b : regButtons_) b->setEnabled(true);
  unsetCursor();
  // A registration that could not be written is said so, never reported as done.
  QString text;
  if (done > 0) text = "File(s) is registered - please restart Windows for change";
  if (!failed.isEmpty()) text += QString(text.isEmpty() ? "" : "\n") + "Could not register: " + failed.join(", ");
  if (!text.isEmpty()) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    box.exec();
  }
}

void AutoOpenDialog::Button3Click() {
  // The lists stay as edited for this run; a list that did not reach its file is said so, not lost in silence.
  if (!lists_.save()) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    "Could not save the lists in " + QFileInfo(programPath("data/ttype.dat")).absolutePath(),
                    QMessageBox::Ok, this);
    box.exec();
  }
  ui::setTag(this, 1);
  accept();
}

void AutoOpenDialog::Panel9Click() { restoreAndClose(); }

void AutoOpenDialog::restoreAndClose() {
  for (ListKind k : kKinds) lists_.setText(k, snapshot_[int(k) - 1]);
  refreshAll();
  ui::setTag(this, 0);
  reject();
}

void AutoOpenDialog::showEvent(QShowEvent* e) {
  for (ListKind k : kKinds) snapshot_[int(k) - 1] = lists_.text(k);
  refreshAll();
  hideAddRow();
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(e);
}

void AutoOpenDialog::done(int result) {
  for (QString& s : snapshot_) s.clear();
  QDialog::done(result);
}

void AutoOpenDialog::keyPressEvent(QKeyEvent* e) {
  // Escape acts on release and Enter has no binding; neither may close the dialog on its press.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void AutoOpenDialog::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && !e->isAutoRepeat()) {
    restoreAndClose();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool AutoOpenDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress, release = event->type() == QEvent::KeyRelease;
  if (!press && !release) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == Edit1_) {
    if (key->key() == Qt::Key_Escape) {
      if (release) noClick();
      return true;
    }
    if (press && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) return true;
    return false;
  }
  if (press && key->key() == Qt::Key_Escape) {
    restoreAndClose();
    return true;
  }
  if (release && key->key() == Qt::Key_Delete) {
    deleteSelected(kindOf(watched));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm
