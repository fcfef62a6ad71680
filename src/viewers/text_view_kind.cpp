// The text view as a viewer kind: a file's text in the main memo, pinned copies, and their windows.
#include "viewers/text_view_kind.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

#include "core/image_format_code.h"
#include "core/message_texts.h"
#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "viewers/extension_lists.h"
#include "viewers/open_decision.h"
#include "viewers/text_file_codec.h"
#include "viewers/viewer_player.h"

namespace tulm {

namespace {

// The size label's note on a text of which only the start is shown, or that is no text at all.
// How much of the file the view holds: the read limit, or the shorter start of a text with a very long line.
QString cutNote(const TextFileContent& c) {
  const QString binary = c.binary ? QStringLiteral(" | binary") : QString();
  if (!c.cut) return binary;
  if (c.text.size() >= kTextPreviewLimit / 2)
    return binary + QString(" | first %1 MB shown").arg(kTextPreviewLimit / (1024 * 1024));
  return binary + QString(" | first %1 KB shown").arg(std::max<qsizetype>(1, c.text.size() / 1024));
}

}  // namespace

bool ViewerEngine::TextView::accepts(const OpenPlan& plan) const { return plan.content == OpenContent::Text; }

bool ViewerEngine::TextView::holdsMain(const ViewerEngine& e) const { return e.main_text_; }

OpenEnd ViewerEngine::TextView::open(ViewerEngine& e, const OpenPlan&) {
  // 1
  e.request_.force_text = true;
  QWidget* show = e.host_.show;
  if (e.viewing_main_) {
    e.moveTextBreak(e.text_panel_);
    e.setMainState(2);
  } else {
    e.setMainState(0);
  }
  e.text_panel_->setGeometry(2, show->height() - e.text_panel_->height(), std::max(0, show->width() - 4),
                             e.text_panel_->height());
  // 2
  if (!e.main_text_ || !e.memo0_) {
    if (!e.memo0_) {
      e.memo0_ = e.makeMemo("main_memo");
      emit e.memoCreated(e.memo0_);
    }
  }
  e.main_text_ = true;
  QPlainTextEdit* m = e.memo0_;
  m->setProperty("informationPage", false);
  if (e.mainButtonState() == 0) m->hide();
  // 3, 4
  e.setMainHint(e.fileHint(), true);
  if (e.viewing_main_)
    e.setLabels(QFileInfo(e.current_file_).fileName(),
                " | " + messageText(MessageLine::Size) + ": " + e.request_.current_size);
  // 5
  m->setGeometry(2, 17, std::max(0, show->width() - 4), std::max(0, e.text_panel_->y() - 17));
  m->setReadOnly(false);
  m->viewport()->setCursor(Qt::IBeamCursor);
  m->setContextMenuPolicy(Qt::DefaultContextMenu);
  ui::setColor(m, e.setup_.text_edit_color);
  ui::setFontColor(m, e.setup_.text_edit_text_color);
  m->setFont(QFont(text(e.setup_.text_font_name), e.setup_.text_font_size > 0 ? e.setup_.text_font_size : 10));
  // 7 (the memo's form first, so the text is laid out once)
  m->setFrameShape(e.setup_.text_border_2d ? QFrame::Box : QFrame::NoFrame);
  applyScrollMode(m, e.textScrollMode);
  // 6
  bool read = true;
  if (e.current_file_ == "*.txt") {
    m->clear();
    m->setProperty("textEncoding", QByteArray("UTF-8"));
    m->setProperty("lineEnd", QByteArray("\n"));
    m->setProperty("byteOrderMark", false);
    m->insertPlainText(QApplication::clipboard()->text());
    m->setProperty("textCut", false);
    m->setProperty("textBinary", false);
  } else if (auto content = readTextFile(e.current_file_)) {
    // Shown at its final size before it is filled, so the text is laid out once and not again on showing.
    if (e.viewing_main_) m->show();
    m->setPlainText(content->text);
    m->setProperty("textEncoding", content->encoding);
    m->setProperty("lineEnd", content->lineEnd);
    m->setProperty("byteOrderMark", content->byteOrderMark);
    // Only the start of a long file is shown: read-only, so the rest of it can never be lost by saving this.
    // A binary one likewise: its zeros are shown as dots, saving it would write the dots.
    m->setProperty("textCut", content->cut || content->binary);
    m->setProperty("textBinary", content->binary);
    if (content->cut || content->binary) {
      m->setReadOnly(true);
      const QString note = cutNote(*content);
      e.setMainHint(e.mainHint_ + note, true);  // the note goes with the file into a pinned window
      if (e.viewing_main_) e.FILE_SIZE_->setText(e.FILE_SIZE_->text() + note);
      e.alignLabels();
    }
  } else {
    read = false;
  }
  m->setToolTip(e.current_file_);
  if (read) {
    if (e.viewing_main_) e.obarvy_panel_main(0);
    m->moveCursor(QTextCursor::Start);
    return OpenEnd::Done;
  }
  // 8
  e.freeMainMemo();
  if (e.player_ && e.player_->exists() && e.player_->locked()) return OpenEnd::Ended;
  e.setMainState(ViewerEngine::kEmptyState);
  e.setMainHint(e.mainHint_, false);
  if (e.viewing_main_) {
    e.text_panel_->hide();
    e.showWindowCommand(false, false);
    e.setLabels({}, {});
  }
  return OpenEnd::Failed;
}

void ViewerEngine::TextView::pin(ViewerEngine& e) {
  const int position = e.windowCount() - 1;
  QPlainTextEdit* m = e.makeMemo("pinned_memo");
  QWidget* show = e.host_.show;
  m->setGeometry(2, 17, std::max(0, show->width() - 4), std::max(0, e.text_panel_->y() - 17));
  ui::setColor(m, e.setup_.text_color);
  m->setFont(e.memo0_->font());
  ui::setFontColor(m, e.setup_.text_text_color);
  m->setPlainText(e.memo0_->toPlainText());
  for (const char* p : {"textEncoding", "lineEnd", "byteOrderMark", "informationPage", "textCut", "textBinary"})
    m->setProperty(p, e.memo0_->property(p));
  m->setReadOnly(e.memo0_->isReadOnly());
  m->setToolTip(e.memo0_->toolTip());  // the main text's path, which Save As may have changed
  ui::setTag(m, position);
  applyScrollMode(m, ui::helpContext(e.memo0_));
  e.textMemos_.push_back(m);
  emit e.memoCreated(m);
}

void ViewerEngine::TextView::show(ViewerEngine& e, int pos) {
  const PinnedDocument& doc = e.table_.at(pos);
  QWidget* show = e.host_.show;
  e.text_panel_->show();
  e.paint_panel_->hide();
  e.musik_panel_->hide();
  e.video_->hide();
  e.platno_->hide();
  e.moveTextBreak(e.text_panel_);
  QPlainTextEdit* memo = e.textMemos_.at(doc.number - 1);
  const std::uint32_t view = e.setup_.text_view_color;
  ui::setColor(show, view);
  ui::setColor(e.text_panel_, view);
  ui::setColor(e.text_controll_, view);
  emit e.toolbarLookChanged({1, view, e.setup_.text_button_down_color, ui::helpContext(memo), 0});
  ui::setColor(e.text_break_, view);
  e.showWindowCommand(true, false);
  ui::setFontColor(e.main_resize_, e.setup_.splitter_text_color_doc);
  ui::setFontColor(e.FILE_NAME_CAPTION_, e.setup_.caption_text_color_text);
  ui::setFontColor(e.FILE_SIZE_, e.setup_.size_text_color_text);
  const QStringList lines = doc.hint.split('\n');
  e.setLabels(lines.value(0), lines.size() >= 3 ? " | " + lines.value(2) : QString());
  e.viewing_main_ = false;
  e.setMainState(0);
  memo->show();
  memo->raise();
  if (e.memo0_) e.memo0_->hide();
  for (QPlainTextEdit* m : e.textMemos_)
    if (m != memo) m->hide();
  for (PinnedImage& p : e.images_) p.control->hide();
  e.showResize();
}

}  // namespace tulm
