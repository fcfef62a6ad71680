// The sort bar above a folder list: the fields "Name", "Ext", "Size" and the arrow field with its two pictures.
#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;

namespace tulm {

class SortBar : public QWidget {
  Q_OBJECT
 public:
  enum Field { kName, kExt, kSize, kArrow };

  // side 1 names the controls name1, ext1, size1, sipka1 with sip1/sip2; side 2 name2 ... sipka2 with sip3/sip4.
  SortBar(int side, QWidget* parent);

  QLabel* field(Field f) const;
  QLabel* ascendingPicture() const { return ascending_; }
  QLabel* descendingPicture() const { return descending_; }

  // Colours the fields for a sort mode and shows the arrow of its direction.
  void showMode(int mode, std::uint32_t activeColor, std::uint32_t activeText, std::uint32_t inactiveColor,
                std::uint32_t inactiveText);
  // The field geometry for the bar's width (the sort bar's resize handler).
  void sortResize();

 signals:
  void clicked(tulm::SortBar::Field field);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLabel* name_;
  QLabel* ext_;
  QLabel* size_;
  QLabel* arrow_;
  QLabel* ascending_;
  QLabel* descending_;
};

}  // namespace tulm
