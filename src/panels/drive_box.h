// The drive box of a panel: a combo box that says when it is about to open its list.
#pragma once

#include <QComboBox>

namespace tulm {

class DriveBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    emit dropDown();
    QComboBox::showPopup();
  }

 signals:
  void dropDown();
};

}  // namespace tulm
