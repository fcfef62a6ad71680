// The image view as a viewer kind: a picture on the canvas of the main window, pinned copies, and their windows.
#include "viewers/image_view_kind.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/image_format_code.h"
#include "core/message_texts.h"
#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "viewers/extension_lists.h"
#include "viewers/open_decision.h"
#include "viewers/viewer_player.h"

namespace tulm {

bool ViewerEngine::ImageView::accepts(const OpenPlan& plan) const { return plan.content == OpenContent::Image; }

bool ViewerEngine::ImageView::holdsMain(const ViewerEngine& e) const { return !e.main_text_ && e.main_image_; }

OpenEnd ViewerEngine::ImageView::open(ViewerEngine& e, const OpenPlan&) {
  // 1
  e.request_.force_image = true;
  QWidget* show = e.host_.show;
  e.paint_ = new QLabel(e.platno_);
  e.paint_->setObjectName("paint");
  e.paint_->setScaledContents(true);
  e.paint_->setMouseTracking(true);
  e.paint_->hide();
  e.paint_->setToolTip(e.current_file_);
  ui::setHelpContext(e.paint_, e.imageTool);
  e.main_image_ = true;
  e.mainRecord_ = ImageStateRecord();
  e.mainRecord_.display_mode = e.displayMode;
  e.mainRecord_.slideshow_running = 0;
  // 2
  QImage picture;
  QSize natural;
  QString failure;
  if (e.current_file_ == "*.bmp") {
    picture = QApplication::clipboard()->image();
  } else if (e.loader_) {
    const LoadedImage loaded =
        e.loader_(e.current_file_, ImageFormatCode(ExtensionLists::upperExtension(e.current_file_)),
                  QSize(std::max(1, show->width() - 4), std::max(1, show->height() - 34)));
    picture = loaded.image;
    natural = loaded.fileSize;
    failure = loaded.error;
    e.mainRecord_.image_setting = loaded.settings.encodeOption;
    e.mainRecord_.image_setting_flag = loaded.settings.quality;
    e.mainRecord_.setting_low = loaded.settings.dpiX & 0xFFFF;
    e.mainRecord_.setting_high = loaded.settings.dpiY & 0xFFFF;
  }
  // 3
  if (picture.width() < 1 || picture.height() < 1) {
    delete e.paint_;
    e.paint_ = nullptr;
    e.mainRecord_ = ImageStateRecord();
    e.main_image_ = false;
    e.setMainState(ViewerEngine::kEmptyState);
    e.platno_->setText(failure.isEmpty() ? messageText(MessageLine::ErrorLoadImage) : failure);
    emit e.imageDiscarded();
    if (e.player_ && e.player_->exists() && e.player_->locked()) return OpenEnd::Ended;
    e.platno_->setGeometry(2, 17, std::max(0, show->width() - 4), std::max(0, show->height() - 34));
    ui::setColor(e.platno_, e.setup_.canvas_color);
    e.platno_->setVisible(e.viewing_main_);
    return OpenEnd::Failed;
  }
  e.paint_->setPixmap(QPixmap::fromImage(picture));
  e.paint_->resize(picture.size());
  e.paint_->setProperty("pictureSize", natural.isEmpty() ? picture.size() : natural);
  // 4
  if (e.viewing_main_) e.moveTextBreak(e.paint_panel_);
  e.paint_->setCursor(e.imageTool == 2 ? Qt::SizeAllCursor : Qt::ArrowCursor);
  e.paint_panel_->setGeometry(2, show->height() - e.paint_panel_->height(), std::max(0, show->width() - 4),
                              e.paint_panel_->height());
  emit e.imageControlCreated(e.paint_);
  if (e.viewing_main_) {
    e.obarvy_panel_main(1);
    e.setMainState(5);
  } else {
    e.setMainState(3);
    e.paint_->hide();
  }
  e.showResize();
  // 5
  e.setMainHint(e.fileHint(), true);
  if (e.viewing_main_)
    e.setLabels(QFileInfo(e.current_file_).fileName(),
                " | " + messageText(MessageLine::Size) + ": " + e.request_.current_size);
  return OpenEnd::Done;
}

void ViewerEngine::ImageView::pin(ViewerEngine& e) {
  const int position = e.windowCount() - 1;
  PinnedImage pinned;
  pinned.record = e.mainRecord_;
  pinned.record.slideshow_running = 0;
  auto* c = new QLabel(e.platno_);
  c->setObjectName("pinned_image");
  c->setScaledContents(true);
  c->setMouseTracking(true);
  c->setGeometry(e.paint_->geometry());
  c->setPixmap(e.paint_->pixmap());
  c->setProperty("pictureSize", e.paint_->property("pictureSize"));
  c->setToolTip(e.current_file_);
  ui::setTag(c, position);
  ui::setHelpContext(c, ui::helpContext(e.paint_));
  c->setCursor(e.paint_->cursor());
  c->hide();
  pinned.control = c;
  e.images_.push_back(pinned);
  emit e.imageControlCreated(c);
}

void ViewerEngine::ImageView::show(ViewerEngine& e, int pos) {
  const PinnedDocument& doc = e.table_.at(pos);
  QWidget* show = e.host_.show;
  PinnedImage& pinned = e.images_.at(doc.number);
  const std::uint32_t view = e.setup_.image_view_color;
  e.text_panel_->hide();
  e.musik_panel_->hide();
  e.video_->hide();
  e.paint_panel_->show();
  e.platno_->show();
  e.moveTextBreak(e.paint_panel_);
  ui::setColor(show, view);
  ui::setColor(e.paint_panel_, view);
  ui::setColor(e.paint_controll_, view);
  ui::setColor(e.platno_, e.setup_.image_canvas_color);
  emit e.toolbarLookChanged(
      {2, view, e.setup_.image_button_down_color, ui::helpContext(pinned.control), pinned.record.display_mode});
  ui::setColor(e.text_break_, view);
  e.showWindowCommand(true, false);
  ui::setFontColor(e.main_resize_, e.setup_.splitter_text_color_doc);
  ui::setFontColor(e.FILE_NAME_CAPTION_, e.setup_.caption_text_color_image);
  ui::setFontColor(e.FILE_SIZE_, e.setup_.size_text_color_image);
  const QStringList lines = doc.hint.split('\n');
  e.setLabels(lines.value(0), lines.size() >= 3 ? " | " + lines.value(2) : QString());
  e.viewing_main_ = false;
  e.setMainState(3);
  if (e.paint_) e.paint_->hide();
  for (PinnedImage& p : e.images_) p.control->setVisible(&p == &pinned);
  for (QPlainTextEdit* m : e.textMemos_) m->hide();
  if (e.memo0_) e.memo0_->hide();
  e.showResize();
}

}  // namespace tulm
