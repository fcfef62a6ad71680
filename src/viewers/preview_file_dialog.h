// The preview file dialog TOpenDILPicDialog: a save-file dialog of our own kind with a side panel that shows the
// picture or the start of the text the selection names. The image and text windows choose their files with it.
#pragma once

#include <QFileDialog>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "viewers/loaded_image.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace tulm {

// The picture loader the image tier provides to everyone (found by type); without it only texts are previewed.
struct PreviewPictures {
  ImageLoader load;  // any thread may call it
};

// What the panel shows for a selected name.
enum class PreviewKind { Nothing, Text, Picture };
// By the name's upper-cased extension: a picture when the image library has a format for it, a text when the text
// list holds it exactly ("." + entry), else nothing.
PreviewKind previewKindOf(const QString& path, const QStringList& textExtensions);
// Where a picture of that size goes in the panel: scaled by the side that has less room (enlarged too), less 4
// pixels, and centred; empty for an empty picture.
QRect previewPlace(QSize panel, QSize picture);

class PreviewFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  static constexpr int kExtraWidth = 224;
  static constexpr int kExtraHeight = 0;
  static constexpr QSize kPanelSize{200, 240};
  // The most of a text file the preview reads.
  static constexpr qint64 kTextPreviewBytes = 64 * 1024;

  PreviewFileDialog(QWidget* parent, const QString& title);
  ~PreviewFileDialog() override;

  // Before it is shown: the picture loader (empty: no pictures) and the text list (extensions without the dot).
  void set_params(ImageLoader pictures, const QStringList& textExtensions);

  QFrame* previewPanel() const { return panel_; }
  QLabel* picture() const { return picture_; }
  QPlainTextEdit* memo() const { return memo_; }
  QString lastPreviewed() const { return last_; }

  // The preview of the selection `path` (what a selection change runs).
  void previewSelection(const QString& path);

 signals:
  // A preview the user asked for last has arrived in the panel.
  void previewShown(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placePanel();
  void showPicture(int request, const QString& path, const LoadedImage& loaded);
  void showText(int request, const QString& path, const QString& text);

  ImageLoader pictures_;
  QStringList textExtensions_;
  QString last_;
  QFrame* panel_;
  QLabel* picture_;
  QPlainTextEdit* memo_;
  bool widened_ = false;
  // The newest request wins: older ones still waiting are skipped, finished ones are dropped.
  std::shared_ptr<std::atomic<int>> newest_ = std::make_shared<std::atomic<int>>(0);
  QThreadPool pool_;
};

}  // namespace tulm
