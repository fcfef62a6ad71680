#include "panels/sort_bar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "core/language_table.h"
#include "panels/panel_sort.h"
#include "ui/color.h"
#include "ui/controls.h"

namespace tulm {

static constexpr int kArrowWidth = 14;

// A small filled triangle pointing up (ascending) or down (descending), drawn in the given colour.
static QPixmap arrowPicture(bool up, const QColor& c) {
  QPixmap pm(9, 6);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  const QPolygon tri =
      up ? QPolygon({QPoint(0, 5), QPoint(8, 5), QPoint(4, 1)}) : QPolygon({QPoint(0, 1), QPoint(8, 1), QPoint(4, 5)});
  p.drawPolygon(tri);
  return pm;
}

SortBar::SortBar(int side, QWidget* parent) : QWidget(parent) {
  const QString n = QString::number(side);
  setObjectName("sort" + n);
  setAutoFillBackground(false);
  auto makeField = [this](const QString& name) {
    const QByteArray control = name.toLatin1();
    auto* l = new QLabel(builtInText(1, control.constData()), this);
    l->setObjectName(name);
    l->setToolTip(builtInText(1, control.constData(), TextTarget::Hint));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(10);
    l->setFont(f);
    l->installEventFilter(this);
    return l;
  };
  name_ = makeField("name" + n);
  ext_ = makeField("ext" + n);
  size_ = makeField("size" + n);
  arrow_ = new QLabel(this);
  arrow_->setObjectName("sipka" + n);
  arrow_->installEventFilter(this);
  ascending_ = new QLabel(arrow_);
  ascending_->setObjectName(side == 1 ? "sip1" : "sip3");
  descending_ = new QLabel(arrow_);
  descending_->setObjectName(side == 1 ? "sip2" : "sip4");
  for (QLabel* pic : {ascending_, descending_}) {
    pic->setAlignment(Qt::AlignCenter);
    pic->installEventFilter(this);
  }
  setFixedHeight(14);
  sortResize();
}

QLabel* SortBar::field(Field f) const {
  switch (f) {
    case kName:
      return name_;
    case kExt:
      return ext_;
    case kSize:
      return size_;
    case kArrow:
      return arrow_;
  }
  return nullptr;
}

void SortBar::showMode(int mode, std::uint32_t activeColor, std::uint32_t activeText, std::uint32_t inactiveColor,
                       std::uint32_t inactiveText) {
  ascending_->hide();
  descending_->hide();
  for (QLabel* f : {name_, ext_, size_}) {
    ui::setColor(f, inactiveColor);
    ui::setFontColor(f, inactiveText);
  }
  QLabel* current = mode == kExtAscending || mode == kExtDescending     ? ext_
                    : mode == kSizeAscending || mode == kSizeDescending ? size_
                                                                        : name_;
  ui::setColor(current, activeColor);
  ui::setFontColor(current, activeText);
  const QColor arrowColor = ui::toQColor(activeText);
  ascending_->setPixmap(arrowPicture(true, arrowColor));
  descending_->setPixmap(arrowPicture(false, arrowColor));
  (mode % 2 == 0 ? ascending_ : descending_)->show();
}

void SortBar::sortResize() {
  const int h = height();
  const int w = (width() - kArrowWidth - 4) / 3;
  arrow_->setGeometry(0, 0, kArrowWidth, h);
  ascending_->setGeometry(0, 0, kArrowWidth, h);
  descending_->setGeometry(0, 0, kArrowWidth, h);
  name_->setGeometry(kArrowWidth + 2, 0, w, h);
  ext_->setGeometry(w + kArrowWidth + 4, 0, w, h);
  size_->setGeometry(2 * w + kArrowWidth + 6, 0, w, h);
}

void SortBar::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  sortResize();
}

bool SortBar::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (o == name_)
      emit clicked(kName);
    else if (o == ext_)
      emit clicked(kExt);
    else if (o == size_)
      emit clicked(kSize);
    else if (o == arrow_ || o == ascending_ || o == descending_)
      emit clicked(kArrow);
    return true;
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace tulm
