// The main window's layout: the layout pass and resize handlers, the splitters, the full mode and the
// title-bar buttons.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include "panels/file_panel.h"
#include "shell/main_layout.h"
#include "shell/main_window.h"
#include "shell/splitter_bar.h"
#include "ui/ext_progress_bar.h"
#include "ui/picture.h"

namespace tulm {
namespace {

// How long after F12 the window manager may still be carrying out the border and the place.
constexpr qint64 kPlaceSettleMs = 3000;
constexpr int kDriveRowTop = 1, kDriveRowHeight = 20, kPathRowTop = 22, kPathRowHeight = 14;

}  // namespace

// ---- layout ----

int MainWindow::outerWidth() const { return outerSize().width(); }
int MainWindow::outerHeight() const { return outerSize().height(); }

QSize MainWindow::outerSize() const {
  // For a moment after the border comes back the window manager reports it late, or first the border it gives
  // a maximized window, and no event follows when the real one arrives, since the inside keeps its size: until
  // the place has settled, the border is the one the window had before full mode.
  if (!isFullMode() && !borderBeforeFullMode_.isNull() && placeClock_.isValid() &&
      placeClock_.elapsed() <= kPlaceSettleMs)
    return size() + borderBeforeFullMode_;
  return frameGeometry().size();
}

void MainWindow::resetPlacement() {
  panels_.view_share = 50;
  panels_.left_panel_share = 50;
  panels_.window_left = 100;
  panels_.window_top = 90;
  panels_.window_width = 554;
  panels_.window_height = 375;
  panels_.fullscreen = 0;
  placeWindow(100, 90, 554, 375);
}

void MainWindow::placeWindow(int left, int top, int outerWidth, int outerHeight) {
  // A window's position is its frame's; its size is the inside, so the frame is taken off the stored size.
  move(left, top);
  const int dw = frameGeometry().width() - width(), dh = frameGeometry().height() - height();
  resize(std::max(1, outerWidth - dw), std::max(1, outerHeight - dh));
  pendingOuterSize_ = dw == 0 && dh == 0 ? QSize(outerWidth, outerHeight) : QSize();
}

void MainWindow::correctForFrame() {
  if (pendingOuterSize_.isEmpty()) return;
  const int dw = frameGeometry().width() - width(), dh = frameGeometry().height() - height();
  if (dw == 0 && dh == 0) return;
  const QSize outer = pendingOuterSize_;
  pendingOuterSize_ = QSize();
  resize(std::max(1, outer.width() - dw), std::max(1, outer.height() - dh));
}

void MainWindow::correctPlaceForFrame() {
  if (!pendingPlace_) return;
  // The window manager carries out the border, the end of the maximized state and the place asked for in an
  // order of its own: for a moment after F12 it may still put the frame's corner where the client area was
  // asked for, or leave the window at the maximized size. Every change that leaves the window elsewhere in
  // that moment is answered by asking for the place again, a few times at most; after that any other place
  // is the window manager's or the user's choice.
  constexpr int kMostCorrections = 6;
  if (placeClock_.elapsed() > kPlaceSettleMs || placeCorrections_ >= kMostCorrections) {
    pendingPlace_.reset();
    return;
  }
  if (geometry() == *pendingPlace_) return;
  ++placeCorrections_;
  setGeometry(*pendingPlace_);
}

void MainWindow::FormResize() {
  if (layingOut_) return;
  layingOut_ = true;
  const int W = outerWidth(), H = outerHeight();
  if (placementNeedsReset(W, H, panels_.window_width, panels_.window_height)) {
    resetPlacement();
    layingOut_ = false;
    return;
  }
  MainLayoutInput in;
  in.windowWidth = W;
  in.windowHeight = H;
  in.viewShare = panels_.view_share;
  in.leftPanelShare = panels_.left_panel_share;
  in.fullscreen = isFullMode();
  in.mainLeft = main_->x();
  in.frontLeft = front_->x();
  const MainLayout l = computeMainLayout(in);
  auto nonNeg = [](int v) { return std::max(0, v); };
  if (!property("mainInFullScreenViewer").toBool()) main_->resize(nonNeg(l.mainWidth), nonNeg(l.mainHeight));
  first_->setGeometry(l.firstLeft, main_->y(), nonNeg(l.firstWidth), main_->height());
  second_->setGeometry(l.secondLeft, main_->y(), nonNeg(l.secondWidth), main_->height());
  resize1_->setGeometry(l.resize1Left, main_->y(), 4, main_->height());
  resize2_->setGeometry(l.resize2Left, main_->y(), 4, main_->height());
  front_->resize(nonNeg(l.frontWidth), front_->height());
  bottom_->setGeometry(bottom_->x(), main_->y() + main_->height() + 3, nonNeg(l.bottomWidth), bottom_->height());
  if (isFullMode()) top_->resize(front_->width(), top_->height());
  for (FilePanel* p : {panel1_, panel2_}) {
    QWidget* frame = p->pathBarFrame();
    const int left = p->side() == 1 ? l.pathFrame1Left : l.pathFrame2Left;
    const int width = p->side() == 1 ? l.pathFrame1Width : l.pathFrame2Width;
    // The tool bar holds two rows over each panel: drive box and free space, then the path bar.
    frame->setGeometry(left, kPathRowTop, nonNeg(width), kPathRowHeight);
    p->driveBox()->setGeometry(left, kDriveRowTop, p->driveBox()->width(), kDriveRowHeight);
    p->driveSize()->setGeometry(left + p->driveBox()->width(), kDriveRowTop, nonNeg(width - p->driveBox()->width()),
                                kDriveRowHeight);
  }
  panels_.window_left = x();
  panels_.window_top = y();
  panels_.window_width = W;
  panels_.window_height = H;
  layingOut_ = false;
}

void MainWindow::firstResize() { panel1_->layoutPanel(); }
void MainWindow::secondResize() { panel2_->layoutPanel(); }

void MainWindow::mainResize() {
  menu_->setGeometry(0, main_->height() - menu_->height(), main_->width(), menu_->height());
  show_->resize(std::max(0, main_->width() - 4), std::max(0, menu_->y() - 2));
}

void MainWindow::bottomResize() {
  const CommandBarLayout c = computeCommandBar(bottom_->width(), bottom_->height(), comand_->height(),
                                               comand_label_->width(), comand_label_->height());
  comand_->setGeometry(c.comandLeft, c.comandTop, std::max(0, c.comandWidth), comand_->height());
  comand_label_->move(c.labelLeft, c.labelTop);
  if (copyBar_->isVisible()) {
    copyBar_->setGeometry(comand_->x(), 1, comand_->width(), 10);
    copy_box_->setGeometry(comand_->x(), 1, comand_->width(), 10);
    copy_box_->show();
    copy_box_->raise();
  } else if (copy_box_->isVisible()) {
    copy_box_->hide();
  }
}

void MainWindow::showCopyProgress(bool inBackground) {
  copyBar_->setColors(setup_.copy_bar2_color, setup_.frame_color, setup_.copy_bar2_color, setup_.frame_color);
  copyBar_->setVisible(inBackground);
  bottomResize();
}

void MainWindow::followCopyProgress(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t position) {
  copyBar_->follow(minimum, maximum, position);
}

void MainWindow::topResize() {
  const TitleBarLayout t = computeTitleBar(top_->width(), close_->width(), minimize_->width(), minimize1_->width(),
                                           mini_->width(), logo_->width());
  close_->move(t.closeLeft, close_->y());
  close1_->move(t.closeLeft, close1_->y());
  minimize_->move(t.minimizeLeft, minimize_->y());
  minimize1_->move(t.minimizeLeft, minimize1_->y());
  mini_->move(t.miniLeft, mini_->y());
  mini1_->move(t.miniHoverLeft, mini1_->y());
  full_->move(t.miniLeft - full_->width() - 2, full_->y());
  full1_->move(full_->pos());
  logo_->move(t.logoLeft, logo_->y());
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  correctForFrame();
  correctPlaceForFrame();
  FormResize();
}

void MainWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  correctForFrame();
  correctPlaceForFrame();
  if (!layingOut_ && isVisible()) {
    panels_.window_left = x();
    panels_.window_top = y();
  }
}

void MainWindow::splitterDragged(Splitter* s, int) {
  const int W = outerWidth();
  const double x =
      s == resize1_ ? leftSplitterShare(resize1_->x(), W) : rightSplitterShare(resize2_->x(), main_->width(), W);
  if (!isStorableShare(x)) return;
  (s == resize1_ ? panels_.view_share : panels_.left_panel_share) = int(x);
}

void MainWindow::setViewShare(int share) {
  panels_.view_share = share;
  FormResize();
}

// ---- full mode and title bar ----

void MainWindow::enterFullLayout() {
  for (QWidget* w : {main_, top_, front_, bottom_}) w->move(8, w->y());
  const int mainTop = front_->height() + 27;
  for (QWidget* w : {main_, first_, second_}) w->move(w->x(), mainTop);
  resize1_->move(resize1_->x(), mainTop);
  resize2_->move(resize2_->x(), mainTop);
  front_->move(front_->x(), 24);
  top_->setGeometry(main_->x(), top_->y(), front_->width(), top_->height());
  top_->show();
}

void MainWindow::leaveFullLayout() {
  top_->hide();
  front_->move(4, 4);
  for (QWidget* w : {main_, bottom_}) w->move(4, w->y());
  for (QWidget* w : {main_, first_, second_}) w->move(w->x(), 43);
  resize1_->move(resize1_->x(), 43);
  resize2_->move(resize2_->x(), 43);
}

void MainWindow::setFrameless(bool frameless) {
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::FramelessWindowHint, frameless);
  QWindow* native = windowHandle();
  if (!native || !native->handle()) {
    setWindowFlags(flags);
    return;
  }
  // The border changes on the window as it is: a new native window would be placed by the window manager while
  // Qt still learns its frame, and came back lower by the title bar now and then.
  overrideWindowFlags(flags);
  native->setFlags(flags);
}

void MainWindow::full1Click() {
  const bool entering = panels_.fullscreen == 0;
  panels_.fullscreen = entering ? 1 : 0;
  const QRect keep = geometry();
  if (entering) {
    // Where the framed window's client area stood: the window comes back there. Restored by the platform, the new
    // framed window would take the frame's corner for the client's and come back lower by its title bar.
    normalPlace_ = geometry();
    // The border of the framed window, taken the first time: on a later round Qt may still hold the border of
    // the last return's moment as a maximized window.
    if (borderBeforeFullMode_.isNull()) borderBeforeFullMode_ = frameGeometry().size() - size();
    pendingPlace_.reset();
    enterFullLayout();
    setFrameless(true);
    showMaximized();
  } else {
    leaveFullLayout();
    setFrameless(false);
    showNormal();
    if (normalPlace_.isValid()) {
      setGeometry(normalPlace_);
      pendingPlace_ = normalPlace_;
      placeClock_.start();
      placeCorrections_ = 0;
    } else if (geometry().isEmpty()) {
      setGeometry(keep);
    }
  }
  // A window that had no native window yet gets a new one; it must take the keyboard, or the next F12 goes nowhere.
  raise();
  activateWindow();
  FormResize();
  firstResize();
  secondResize();
}

void MainWindow::titleButtonHover(ui::Picture* normal, QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool inside = p.x() > 1 && p.x() < normal->width() - 1 && p.y() > 1 && p.y() < normal->height() - 1;
  const std::pair<ui::Picture*, ui::Picture*> pairs[] = {
      {close_, close1_}, {minimize_, minimize1_}, {mini_, mini1_}, {full_, full1_}};
  for (auto [n, h] : pairs) {
    const bool hoverThis = n == normal && inside;
    // Moving over close, minimise or mini also puts the other two back; full only changes itself.
    if (n != normal && (normal == full_ || n == full_)) continue;
    n->setVisible(!hoverThis);
    h->setVisible(hoverThis);
  }
}

void MainWindow::resetTitleButtons() {
  for (ui::Picture* n : {close_, minimize_, mini_, full_}) n->show();
  for (ui::Picture* h : {close1_, minimize1_, mini1_, full1_}) h->hide();
}

}  // namespace tulm
