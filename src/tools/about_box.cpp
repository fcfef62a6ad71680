// The about box: its labels, the two links through the desktop, and its keys.
#include "tools/about_box.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include "core/settings_records.h"
#include "platform/shell.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/picture.h"

namespace tulm {

AboutBox::AboutBox(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("TForm12");
  setWindowTitle("About");
  setFixedSize(300, 110);
  auto* icon = new QLabel(this);
  icon->setObjectName("Image1");
  icon->setPixmap(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                                                      : QApplication::windowIcon().pixmap(48, 48));
  icon->setGeometry(12, 12, 48, 48);
  mes_ = new QLabel(this);
  mes_->setObjectName("mes");
  mes_->setGeometry(72, 12, 220, 24);
  QFont big = mes_->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 2);
  mes_->setFont(big);
  auto link = [this](const char* name, const QString& text, int y, void (AboutBox::*click)()) {
    auto* l = new ui::Picture(name, this);
    l->setText(text);
    l->setGeometry(72, y, 220, 18);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    connect(l, &ui::Picture::clicked, this, click);
  };
  link("Label1", QString(kWebPage).remove("https://").remove(QRegularExpression("/$")), 48, &AboutBox::Label1Click);
  link("Label2", QString(kMail).remove("mailto:"), 72, &AboutBox::Label2Click);
  new ui::DialogKeys(
      this, [this] { done(0); }, [this] { done(0); }, true);
  ui::setColor(this, setup.window_color);
}

void AboutBox::About1Click(const QString& title) {
  mes_->setText(title);
  exec();
}

void AboutBox::Label1Click() { platform::shell().openDocument(kWebPage); }

void AboutBox::Label2Click() { platform::shell().openDocument(kMail); }

void AboutBox::showEvent(QShowEvent* e) {
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(e);
}

}  // namespace tulm
