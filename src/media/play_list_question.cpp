// The play-list question window.
#include "media/play_list_question.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/language_table.h"

namespace tulm::media {

PlayListQuestion::PlayListQuestion(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm20");
  setWindowTitle("Media Player");
  setFixedSize(308, 142);
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "RadioButton" + QByteArray::number(i + 1);
    choices_[i] = new QRadioButton(builtInText(20, name.constData()), this);
    choices_[i]->setObjectName(QString::fromLatin1(name));
    choices_[i]->setGeometry(8, 8 + 24 * i, 200, 22);
  }
  choices_[0]->setChecked(true);
  check_ = new QCheckBox(builtInText(20, "check"), this);
  check_->setObjectName("check");
  check_->setGeometry(8, 8 + 24 * 4, 200, 22);
  auto* yes = new QPushButton("Yes", this);
  yes->setObjectName("yes");
  yes->setGeometry(220, 20, 80, 30);
  yes->setDefault(true);
  auto* no = new QPushButton("No", this);
  no->setObjectName("no");
  no->setGeometry(220, 60, 80, 30);
  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

bool PlayListQuestion::stopShowing() const { return check_->isChecked(); }

void PlayListQuestion::setStopShowing(bool stop) { check_->setChecked(stop); }

PlayListChoice PlayListQuestion::ask() {
  if (stopShowing()) return PlayListChoice::PlayFolder;
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  if (exec() != QDialog::Accepted) return PlayListChoice::No;
  static constexpr PlayListChoice byButton[] = {PlayListChoice::PlayFolder, PlayListChoice::AddFile,
                                                PlayListChoice::AddSelected, PlayListChoice::AddFolder};
  for (int i = 0; i < 4; ++i)
    if (choices_[i]->isChecked()) return byButton[i];
  return PlayListChoice::PlayFolder;
}

}  // namespace tulm::media
