// The page preview of the Print Image window: the sheet in its paper colour, fitted into the control, with the
// picture where it will be printed and cut where the sheet ends.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace tulm::image {

class PrintPreview : public QWidget {
  Q_OBJECT
 public:
  explicit PrintPreview(QWidget* parent = nullptr);

  // The sheet in page pixels.
  void setPaperSize(QSize pagePixels);
  QSize paperSize() const { return paper_; }
  void setPaperColour(const QColor& colour);
  QColor paperColour() const { return colour_; }
  // The picture to show; the preview keeps a small copy of it, so that redrawing never scales a large picture.
  void setPicture(const QImage& picture);
  // Where the picture is stretched to, in page pixels.
  void setPlace(const QRect& place);
  QRect place() const { return place_; }

  // Where the sheet is drawn inside the control.
  QRectF sheetRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize paper_{793, 1123};
  QColor colour_ = Qt::white;
  QImage small_;
  QRect place_;
};

}  // namespace tulm::image
