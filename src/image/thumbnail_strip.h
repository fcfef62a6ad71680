// The thumbnail strip `slide` at the right of the canvas: one run of tiles for each image control that opened it,
// its buttons, sizes and scrolling, and the steps through its entries.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace tulm {
class ViewerEngine;
}

namespace tulm::image {

class ThumbnailLoader;

class ThumbnailStrip : public QObject {
  Q_OBJECT
 public:
  explicit ThumbnailStrip(ViewerEngine& engine, QObject* parent = nullptr);
  ~ThumbnailStrip() override;

  ThumbnailLoader& loader() const { return *loader_; }

  // `runslide` for the shown image: at most count files (0 all), each thumbnail's longer side at most
  // largestSide (150 when below 1). An open strip of that image is closed first.
  void open(int count, int largestSide);
  void close(QLabel* control);
  bool isOpen(const QLabel* control) const;
  bool shownOpen() const;  // the shown image's strip is open

  // The program-wide tile size offset, -125..125.
  int offset() const { return offset_; }
  void setOffset(int offset);
  void larger(bool big);       // "+"
  void smaller(bool big);      // "-"
  void scrollDown(bool page);  // "»"
  void scrollUp(bool page);    // "«"

  // The shown image's strip: its scroll, entry count and current entry (0 when closed).
  int scroll() const;
  int count() const;
  int current() const;
  int tileWidth() const;
  QWidget* tile(int index) const;
  QLabel* picture(int index) const;

  // Steps 1 first, 2 last, 3 next, 4 previous; the entry's file is shown.
  void post(int code);
  // A mouse release on a tile or its picture.
  void click(int index);
  // The strip's part of the display layout.
  void layout();
  // Width the canvas leaves free for the strip.
  int reserve() const;

 signals:
  void showRequested(const QString& path);
  // A thumbnail arrived in its tile.
  void tileFilled(int index);

 private:
  struct Tile;
  struct Run;
  Run* runOf(const QLabel* control) const;
  Run* shownRun() const;
  void filled(int batch, int index, const QImage& picture);
  void layoutTile(const Run& run, int index, int w, int h) const;
  void paintTile(const Run& run, int index) const;
  void relayDisplay();
  bool eventFilter(QObject* watched, QEvent* event) override;

  ViewerEngine& engine_;
  QWidget* slide_;
  QPushButton *down_, *up_, *plus_, *minus_;
  ThumbnailLoader* loader_;
  std::vector<std::unique_ptr<Run>> runs_;
  int offset_ = 0;
};

}  // namespace tulm::image
