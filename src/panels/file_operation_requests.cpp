#include "panels/file_operation_requests.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "panels/copy_window.h"
#include "panels/create_dir_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/panel_keys.h"

namespace tulm {
namespace {

// What a drag between the panels carries: the number of the side it started from.
constexpr char kPanelEntriesFormat[] = "application/x-tulm-panel-entries";

int draggedSide(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(kPanelEntriesFormat)) return 0;
  return mime->data(kPanelEntriesFormat).toInt();
}

}  // namespace

FileOperationRequests::FileOperationRequests(FilePanel& left, FilePanel& right, CopyWindow& copyWindow,
                                             CreateDirWindow& createDir, QObject* parent)
    : QObject(parent), left_(left), right_(right), copy_(copyWindow), createDir_(createDir) {
  for (FilePanel* p : {&left_, &right_}) {
    p->list()->setAcceptDrops(true);
    p->list()->viewport()->setAcceptDrops(true);
    p->list()->viewport()->installEventFilter(this);
  }
}

void FileOperationRequests::registerCommands(CommandRegistry& commands) {
  commands.addForPanel(CommandId::Copy, [this](int side) { copyFrom(side); });
  commands.addForPanel(CommandId::Move, [this](int side) { moveFrom(side); });
  commands.addForPanel(CommandId::Delete, [this](int side) { deleteFrom(side); });
  commands.addForPanel(CommandId::MakeFolder, [this](int side) { createFolderIn(side); });
  commands.addForPanel(CommandId::CopyWaiting, [this](int side) { holdCopy(side); });
  commands.addForPanel(CommandId::MoveWaiting, [this](int side) { holdMove(side); });
  commands.addForPanel(CommandId::Paste, [this](int side) { pasteInto(side); });
}

void FileOperationRequests::removeEntry(const QString& path) { copy_.del(path); }

int FileOperationRequests::makeFolderNamed(int side, const QString& nameOrFullPath) {
  const bool full = nameOrFullPath.startsWith('/');
  const int made = copy_.runAbove(
      &createDir_, [&] { return createDir_.showPreset(full ? QString() : panel(side).root(), nameOrFullPath); });
  if (made == 1) panel(side).refresh();
  return made;
}

bool FileOperationRequests::copyFrom(int side) {
  return copy_.requestCopy(panel(side).root(), panel(side).selectedNames(), other(side).root());
}

bool FileOperationRequests::moveFrom(int side) {
  return copy_.requestMove(panel(side).root(), panel(side).selectedNames(), other(side).root());
}

bool FileOperationRequests::deleteFrom(int side) {
  return copy_.requestDelete(panel(side).root(), panel(side).selectedNames(), other(side).root());
}

bool FileOperationRequests::holdCopy(int side) {
  return copy_.holdCopy(panel(side).root(), panel(side).selectedNames());
}

bool FileOperationRequests::holdMove(int side) {
  return copy_.holdMove(panel(side).root(), panel(side).selectedNames());
}

bool FileOperationRequests::pasteInto(int side) { return copy_.paste(panel(side).root()); }

int FileOperationRequests::createFolderIn(int side) {
  const int made = copy_.runAbove(&createDir_, [&] { return createDir_.showFor(panel(side).root()); });
  // The new folder shows at once rather than at the next periodic refresh.
  if (made == 1) panel(side).refresh();
  return made;
}

bool FileOperationRequests::handleKey(int side, const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier) {
    switch (key->key()) {
      case Qt::Key_F5:
        copyFrom(side);
        return true;
      case Qt::Key_F6:
        moveFrom(side);
        return true;
      case Qt::Key_F7:
        createFolderIn(side);
        return true;
      case Qt::Key_F8:
      case Qt::Key_Delete:
        deleteFrom(side);
        return true;
      default:
        return false;
    }
  }
  if (mods == Qt::ControlModifier) {
    switch (key->key()) {
      case Qt::Key_C:
        holdCopy(side);
        return true;
      case Qt::Key_X:
        holdMove(side);
        return true;
      case Qt::Key_V:
        pasteInto(side);
        return true;
      default:
        return false;
    }
  }
  return false;
}

bool FileOperationRequests::dropOnto(int fromSide, bool altPressed) {
  return copy_.drop(panel(fromSide).root(), panel(fromSide).selectedNames(), other(fromSide).root(), altPressed);
}

int FileOperationRequests::sideOfViewport(QObject* o) const {
  if (o == left_.list()->viewport()) return 1;
  if (o == right_.list()->viewport()) return 2;
  return 0;
}

void FileOperationRequests::startDrag(int side) {
  if (panel(side).selectedNames().isEmpty()) return;
  auto* mime = new QMimeData;
  mime->setData(kPanelEntriesFormat, QByteArray::number(side));
  auto* drag = new QDrag(panel(side).list()->viewport());
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

bool FileOperationRequests::eventFilter(QObject* watched, QEvent* event) {
  const int side = sideOfViewport(watched);
  if (side == 0) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) {
        pressPos_ = m->position().toPoint();
        pressSide_ = side;
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      pressSide_ = 0;
      return false;
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (pressSide_ != side || !(m->buttons() & Qt::LeftButton) ||
          (m->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return false;
      pressSide_ = 0;
      startDrag(side);
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDragMoveEvent*>(event);
      // A panel does not take its own entries.
      const int from = draggedSide(d->mimeData());
      if (from != 0 && from != side)
        d->acceptProposedAction();
      else
        d->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(event);
      const int from = draggedSide(d->mimeData());
      if (from == 0 || from == side) {
        d->ignore();
        return true;
      }
      const bool alt = altPressed_ ? altPressed_() : bool(d->modifiers() & Qt::AltModifier);
      d->acceptProposedAction();
      dropOnto(from, alt);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace tulm
