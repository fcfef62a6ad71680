// The frame round the playing file in a file panel.
#include "media/playing_frame.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>

#include "panels/folder_model.h"

namespace tulm::media {

PlayingFrame::PlayingFrame(QAbstractItemView* list, std::function<QString()> playing, std::function<QColor()> color)
    : QWidget(list->viewport()), list_(list), playing_(std::move(playing)), color_(std::move(color)) {
  setObjectName("playing_frame");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(list->viewport()->rect());
  list->viewport()->installEventFilter(this);
  show();
}

QRect PlayingFrame::frameRow() const {
  const QString path = playing_ ? playing_() : QString();
  auto* model = qobject_cast<FolderModel*>(list_->model());
  if (path.isEmpty() || !model || !color_ || !color_().isValid()) return {};
  const QFileInfo info(path);
  const int row = model->rowOf(info.fileName());
  if (row < 0 || QFileInfo(model->filePath(row)).absoluteFilePath() != info.absoluteFilePath()) return {};
  const QRect r = list_->visualRect(model->index(row, 0));
  if (!r.isValid() || !list_->viewport()->rect().intersects(r)) return {};
  return QRect(0, r.top(), list_->viewport()->width(), r.height());
}

void PlayingFrame::paintEvent(QPaintEvent*) {
  const QRect row = frameRow();
  drawnRow_ = row;
  if (row.isEmpty()) return;
  QPainter p(this);
  p.setPen(QPen(color_(), 2));
  p.drawLine(0, row.top(), width(), row.top());
  p.drawLine(0, row.top() + row.height(), width(), row.top() + row.height());
}

bool PlayingFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport()) {
    QWidget* viewport = list_->viewport();
    if (event->type() == QEvent::Resize) setGeometry(viewport->rect());
    // The list repainted (scrolled, refreshed): the frame follows on top of it. Qt draws the frame again over
    // whatever part of the list it repaints; only a move of the row needs a drawing of the frame's own. Raising
    // or updating this see-through layer repaints the list under it, which brings us back here: done on every
    // paint, the window would repaint without end.
    if (event->type() == QEvent::Paint) {
      if (geometry() != viewport->rect()) setGeometry(viewport->rect());  // scrolling moves the list's children
      if (viewport->children().last() != this) raise();
      if (frameRow() != drawnRow_) update();
    }
  }
  return false;
}

}  // namespace tulm::media
