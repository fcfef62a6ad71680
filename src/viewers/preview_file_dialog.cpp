// The preview file dialog TOpenDILPicDialog.
#include "viewers/preview_file_dialog.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolTip>

#include "core/image_format_code.h"
#include "viewers/text_file_codec.h"

namespace tulm {

PreviewKind previewKindOf(const QString& path, const QStringList& textExtensions) {
  if (image::formatCodeOfFile(path) != -1) return PreviewKind::Picture;
  const QString extension = image::upperDotExtension(path);
  for (const QString& entry : textExtensions)
    if ("." + entry == extension) return PreviewKind::Text;
  return PreviewKind::Nothing;
}

QRect previewPlace(QSize panel, QSize picture) {
  if (picture.isEmpty()) return {};
  const double scale = panel.width() - picture.width() < panel.height() - picture.height()
                           ? double(panel.width() - 4) / picture.width()
                           : double(panel.height() - 4) / picture.height();
  const int w = int(picture.width() * scale), h = int(picture.height() * scale);
  return QRect((panel.width() - w) / 2, (panel.height() - h) / 2, w, h);
}

PreviewFileDialog::PreviewFileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
  setObjectName("TOpenDILPicDialog");
  // Our own kind of dialog on every desktop: the platform's dialogs take no side panel.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  panel_ = new QFrame(this);
  panel_->setObjectName("preview");
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel_->setLineWidth(1);
  panel_->resize(kPanelSize);
  picture_ = new QLabel(panel_);
  picture_->setObjectName("picture");
  picture_->setScaledContents(true);
  picture_->hide();
  memo_ = new QPlainTextEdit(panel_);
  memo_->setObjectName("memo");
  memo_->setReadOnly(true);
  memo_->setFrameShape(QFrame::NoFrame);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette pal = memo_->palette();
  pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
  memo_->setPalette(pal);
  memo_->setGeometry(1, 1, kPanelSize.width() - 2, kPanelSize.height() - 2);
  memo_->hide();
  pool_.setMaxThreadCount(1);
  connect(this, &QFileDialog::currentChanged, this, &PreviewFileDialog::previewSelection);
}

PreviewFileDialog::~PreviewFileDialog() {
  *newest_ = -1;  // what still waits is skipped
  pool_.clear();
  pool_.waitForDone();
}

void PreviewFileDialog::set_params(ImageLoader pictures, const QStringList& textExtensions) {
  pictures_ = std::move(pictures);
  textExtensions_ = textExtensions;
}

void PreviewFileDialog::showEvent(QShowEvent* event) {
  if (!widened_) {
    widened_ = true;
    // No places bar (the dialog's controls are all made by now, whichever platform).
    if (QWidget* places = findChild<QWidget*>("sidebar")) places->hide();
    // The panel takes the added width at the right; the dialog's own controls keep theirs.
    if (QLayout* own = layout()) {
      QMargins m = own->contentsMargins();
      m.setRight(m.right() + kExtraWidth);
      own->setContentsMargins(m);
    }
    resize(width() + kExtraWidth, std::max(height() + kExtraHeight, kPanelSize.height() + 60));
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  }
  placePanel();
  QFileDialog::showEvent(event);
}

void PreviewFileDialog::resizeEvent(QResizeEvent* event) {
  QFileDialog::resizeEvent(event);
  placePanel();
}

void PreviewFileDialog::placePanel() {
  panel_->setGeometry(width() - 220, height() - 280, kPanelSize.width(), kPanelSize.height());
  panel_->raise();
}

void PreviewFileDialog::previewSelection(const QString& path) {
  if (path == last_) return;
  last_ = path;
  const PreviewKind kind = previewKindOf(path, textExtensions_);
  if (kind == PreviewKind::Picture && !pictures_) return;  // no library: the panel stays as it is
  const int request = ++*newest_;
  if (kind == PreviewKind::Nothing) {
    picture_->hide();
    memo_->hide();
    emit previewShown(path);
    return;
  }
  auto newest = newest_;
  if (kind == PreviewKind::Text) {
    picture_->hide();
    memo_->clear();
    memo_->show();
    pool_.start([this, newest, request, path] {
      if (*newest != request) return;
      const std::optional<TextFileContent> content = readTextFile(path, kTextPreviewBytes);
      const QString text = content ? content->text : QString();
      QMetaObject::invokeMethod(
          this, [this, request, path, text] { showText(request, path, text); }, Qt::QueuedConnection);
    });
    return;
  }
  memo_->hide();
  picture_->clear();
  picture_->show();
  pool_.start([this, newest, request, path, load = pictures_] {
    if (*newest != request) return;
    const LoadedImage loaded = load(path, image::formatCodeOfFile(path), kPanelSize);
    QMetaObject::invokeMethod(
        this, [this, request, path, loaded] { showPicture(request, path, loaded); }, Qt::QueuedConnection);
  });
}

void PreviewFileDialog::showText(int request, const QString& path, const QString& text) {
  if (request != *newest_) return;
  memo_->setPlainText(text);
  emit previewShown(path);
}

void PreviewFileDialog::showPicture(int request, const QString& path, const LoadedImage& loaded) {
  if (request != *newest_) return;
  picture_->clear();
  if (loaded.ok() && !loaded.image.isNull()) {
    const QSize natural = loaded.fileSize.isEmpty() ? loaded.image.size() : loaded.fileSize;
    picture_->setGeometry(previewPlace(panel_->size(), natural));
    picture_->setPixmap(QPixmap::fromImage(loaded.image));
  }
  emit previewShown(path);
}

}  // namespace tulm
