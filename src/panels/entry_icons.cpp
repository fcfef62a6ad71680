#include "panels/entry_icons.h"

#include <QCoreApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>

namespace tulm {
namespace {

// Both shapes on a 16-unit grid, scaled to the size asked for.
void drawFolder(QPainter& p) {
  const QColor outline(0x1d, 0x4a, 0x84);
  QPainterPath tab;
  tab.moveTo(1.5, 4.5);
  tab.lineTo(1.5, 2.5);
  tab.lineTo(6.0, 2.5);
  tab.lineTo(7.5, 4.0);
  tab.lineTo(14.5, 4.0);
  tab.lineTo(14.5, 6.0);
  tab.closeSubpath();
  p.setPen(QPen(outline, 1.0));
  p.setBrush(QColor(0x6f, 0xa4, 0xe4));
  p.drawPath(tab);
  QLinearGradient body(0, 5, 0, 14);
  body.setColorAt(0, QColor(0xb4, 0xd6, 0xf8));
  body.setColorAt(1, QColor(0x62, 0x9c, 0xe0));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(1.5, 5.5, 13.0, 8.5), 1.0, 1.0);
}

void drawFile(QPainter& p) {
  QPainterPath sheet;
  sheet.moveTo(3.5, 1.5);
  sheet.lineTo(9.5, 1.5);
  sheet.lineTo(12.5, 4.5);
  sheet.lineTo(12.5, 14.5);
  sheet.lineTo(3.5, 14.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.0));
  p.setBrush(QColor(0xfb, 0xfb, 0xfb));
  p.drawPath(sheet);
  QPainterPath fold;
  fold.moveTo(9.5, 1.5);
  fold.lineTo(9.5, 4.5);
  fold.lineTo(12.5, 4.5);
  p.setBrush(QColor(0xd8, 0xd8, 0xd8));
  p.drawPath(fold);
}

class DrawnEntryEngine : public QIconEngine {
 public:
  explicit DrawnEntryEngine(EntryPicture kind) : kind_(kind) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, drawn(rect.size(), ratio));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return drawn(size, 1.0); }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return drawn(size, scale);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new DrawnEntryEngine(kind_); }
  QString key() const override { return QStringLiteral("tulm-entry"); }

 private:
  // A panel draws the same few sizes on every row: each is drawn once.
  QPixmap drawn(const QSize& size, qreal ratio) {
    if (size.isEmpty()) return {};
    const QSize pixels = size * ratio;
    const quint64 key = (quint64(pixels.width()) << 32) | quint64(pixels.height());
    auto found = drawings_.constFind(key);
    if (found != drawings_.constEnd()) return *found;
    QPixmap picture(pixels);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(size.width(), size.height());
    p.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
    p.scale(side / 16.0, side / 16.0);
    kind_ == EntryPicture::Folder ? drawFolder(p) : drawFile(p);
    p.end();
    drawings_.insert(key, picture);
    return picture;
  }

  EntryPicture kind_;
  QHash<quint64, QPixmap> drawings_;
};

// Kept by the application object, so that the drawings go while it still exists (a picture freed after it would
// find no platform to free it with).
class KeptIcons : public QObject {
 public:
  explicit KeptIcons(QObject* application)
      : QObject(application),
        folder(new DrawnEntryEngine(EntryPicture::Folder)),
        file(new DrawnEntryEngine(EntryPicture::File)) {}
  QIcon folder, file;
};

}  // namespace

QIcon entryIcon(EntryPicture kind) {
  static QPointer<KeptIcons> kept;
  if (!kept) kept = new KeptIcons(QCoreApplication::instance());
  return kind == EntryPicture::Folder ? kept->folder : kept->file;
}

}  // namespace tulm
