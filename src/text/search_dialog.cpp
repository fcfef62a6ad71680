// The find and replace dialogs of the text windows.
#include "text/search_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tulm {

SearchDialog::SearchDialog(Mode mode, QWidget* parent) : QDialog(parent) {
  const bool replacing = mode == Mode::Replace;
  setObjectName(replacing ? "ReplaceDialog1" : "FindDialog1");
  setWindowTitle(replacing ? "Replace" : "Find");
  auto* grid = new QGridLayout(this);
  auto* findLabel = new QLabel("Find what:", this);
  find_ = new QLineEdit(this);
  find_->setObjectName("find_text");
  findLabel->setBuddy(find_);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(find_, 0, 1);
  int row = 1;
  if (replacing) {
    auto* replaceLabel = new QLabel("Replace with:", this);
    replace_ = new QLineEdit(this);
    replace_->setObjectName("replace_text");
    replaceLabel->setBuddy(replace_);
    grid->addWidget(replaceLabel, row, 0);
    grid->addWidget(replace_, row++, 1);
  }
  wholeWord_ = new QCheckBox("Match whole word only", this);
  wholeWord_->setObjectName("whole_word");
  matchCase_ = new QCheckBox("Match case", this);
  matchCase_->setObjectName("match_case");
  grid->addWidget(wholeWord_, row++, 0, 1, 2);
  grid->addWidget(matchCase_, row++, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  auto button = [&](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* next = button("find_next", "Find Next");
  next->setDefault(true);
  connect(next, &QPushButton::clicked, this, &SearchDialog::findNextRequested);
  if (replacing) {
    connect(button("replace", "Replace"), &QPushButton::clicked, this, &SearchDialog::replaceRequested);
    connect(button("replace_all", "Replace All"), &QPushButton::clicked, this, &SearchDialog::replaceAllRequested);
  }
  connect(button("cancel", "Cancel"), &QPushButton::clicked, this, &QDialog::hide);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, row, 1);
  auto enable = [this, next] { next->setEnabled(!find_->text().isEmpty()); };
  connect(find_, &QLineEdit::textChanged, this, enable);
  enable();
}

void SearchDialog::start(const QString& findText) {
  find_->setText(findText);
  find_->selectAll();
  show();
  raise();
  activateWindow();
  find_->setFocus();
}

QString SearchDialog::findText() const { return find_->text(); }
QString SearchDialog::replacement() const { return replace_ ? replace_->text() : QString(); }
SearchOptions SearchDialog::options() const { return {matchCase_->isChecked(), wholeWord_->isChecked()}; }

}  // namespace tulm
