#include "ui/edit_context_menu.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/controls.h"
#include "ui/menu_painters.h"

namespace tulm::ui {

namespace {

// Marks the widgets that show no context menu.
class NoContextMenu : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ContextMenu; }
};

// The widget that receives the context-menu event of a control: a memo's viewport, a combo's edit field.
QWidget* eventWidget(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control))
    if (combo->lineEdit()) return combo->lineEdit();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) return area->viewport();
  return control;
}

// The editing control behind a widget that received a context-menu event.
QWidget* editorOf(QObject* watched) {
  QWidget* w = qobject_cast<QWidget*>(watched);
  if (!w) return nullptr;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return w;
  QWidget* parent = w->parentWidget();
  if (parent && (qobject_cast<QPlainTextEdit*>(parent) || qobject_cast<QTextEdit*>(parent))) return parent;
  return nullptr;
}

bool clipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

struct EditState {
  bool selection = false, empty = true, readOnly = true;
};

EditState stateOf(QWidget* editor) {
  EditState s;
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    s = {line->hasSelectedText(), line->text().isEmpty(), line->isReadOnly()};
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
    s = {plain->textCursor().hasSelection(), plain->document()->isEmpty(), plain->isReadOnly()};
  } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
    s = {rich->textCursor().hasSelection(), rich->document()->isEmpty(), rich->isReadOnly()};
  }
  return s;
}

}  // namespace

EditContextMenu::EditContextMenu(MenuPainter* painter, QObject* parent) : QObject(parent), menu_(new QMenu) {
  menu_->setObjectName(QStringLiteral("pm_edit"));
  setMenuItemKind(menu_, MenuItemKind::EditContext);
  int tagValue = 1;
  auto add = [&](const char* caption, const char* name) {
    QAction* a = menu_->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    // A non-zero tag: the main painter frames items of tag 0 like separators. These tags have no key text.
    setTag(a, tagValue++);
    connect(a, &QAction::triggered, this, [this, a] { run(a); });
    return a;
  };
  cut_ = add("Cut", "edit_cut");
  copy_ = add("Copy", "edit_copy");
  paste_ = add("Paste", "edit_paste");
  delete_ = add("Delete", "edit_delete");
  selectAll_ = add("Select All", "edit_select_all");
  if (painter) paintMenuWith(menu_, painter);
}

EditContextMenu::~EditContextMenu() { delete menu_; }

void EditContextMenu::install(QWidget* control) {
  QWidget* w = eventWidget(control);
  w->setContextMenuPolicy(Qt::DefaultContextMenu);
  w->installEventFilter(this);
}

void EditContextMenu::installEmpty(QWidget* control) {
  QWidget* w = eventWidget(control);
  w->installEventFilter(new NoContextMenu(w));
}

bool EditContextMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    if (QWidget* editor = editorOf(watched)) {
      popup(editor, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void EditContextMenu::prepareFor(QWidget* control) {
  QWidget* editor = editorOf(eventWidget(control));
  target_ = editor;
  const EditState s = stateOf(editor);
  const bool editable = editor && !s.readOnly;
  cut_->setEnabled(s.selection && editable);
  copy_->setEnabled(s.selection);
  paste_->setEnabled(editable && clipboardHasText());
  delete_->setEnabled(s.selection && editable);
  selectAll_->setEnabled(!s.empty);
}

void EditContextMenu::popup(QWidget* control, const QPoint& globalPos) {
  prepareFor(control);
  menu_->popup(globalPos);
}

void EditContextMenu::run(QAction* action) {
  QWidget* editor = target_;
  if (!editor) return;
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    if (action == cut_) line->cut();
    if (action == copy_) line->copy();
    if (action == paste_) line->paste();
    if (action == delete_ && line->hasSelectedText()) line->del();
    if (action == selectAll_) line->selectAll();
    return;
  }
  auto apply = [&](auto* edit) {
    if (action == cut_) edit->cut();
    if (action == copy_) edit->copy();
    if (action == paste_) edit->paste();
    if (action == delete_) {
      QTextCursor cursor = edit->textCursor();
      cursor.removeSelectedText();
      edit->setTextCursor(cursor);
    }
    if (action == selectAll_) edit->selectAll();
  };
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) apply(plain);
  if (auto* rich = qobject_cast<QTextEdit*>(editor)) apply(rich);
}

}  // namespace tulm::ui
