// The program manager's dialog: adding, deleting, browsing, its layout, and writing the list on close.
#include "tools/program_manager_window.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

#include "core/language_table.h"
#include "core/program_folder.h"
#include "core/settings_records.h"
#include "tools/program_list.h"
#include "ui/caption_panel.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"

namespace tulm {

ProgramManagerWindow::ProgramManagerWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), setup_(setup) {
  setObjectName("TForm15");
  setWindowTitle(builtInTitle(15));
  ListBox1_ = new QListWidget(this);
  ListBox1_->setObjectName("ListBox1");
  ListBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1_->move(8, 8);
  Edit1_ = new QLineEdit(this);
  Edit1_->setObjectName("Edit1");
  Edit1_->move(8, 0);
  auto button = [this](const char* name, const QString& caption, int width, void (ProgramManagerWindow::*click)()) {
    auto* b = new ui::CaptionPanel(name, caption, this);
    b->resize(width, 24);
    connect(b, &ui::CaptionPanel::clicked, this, click);
    return b;
  };
  Panel1_ = button("Panel1", builtInText(15, "Panel1"), 80, &ProgramManagerWindow::Panel1Click);
  Panel1_->move(8, 0);
  Panel3_ = button("Panel3", "\u00bb\u00ab", 40, &ProgramManagerWindow::Panel3Click);
  Panel3_->setToolTip(builtInText(15, "Panel3", TextTarget::Hint));
  Panel2_ = button("Panel2", builtInText(15, "Panel2"), 80, &ProgramManagerWindow::Panel2Click);
  Panel4_ = button("Panel4", builtInText(15, "Panel4"), 80, &ProgramManagerWindow::Panel4Click);
  // Enter adds what the edit box holds; Escape closes from the list, the edit box or the window.
  new ui::DialogKeys(
      this,
      [this] {
        if (Edit1_->hasFocus()) Panel2Click();
      },
      [this] { Panel4Click(); });
  ui::setColor(this, setup_.window_color);
  ui::setColor(ListBox1_, setup_.panel_color);
  ui::setFontColor(ListBox1_, setup_.panel_text_color);
  resize(420, 300);
  FormCreate();
}

void ProgramManagerWindow::FormCreate() { setPrograms(readProgramList(programPath("data/programs.dat"))); }

QStringList ProgramManagerWindow::programs() const {
  QStringList list;
  for (int i = 0; i < ListBox1_->count(); ++i) list << ListBox1_->item(i)->text();
  return list;
}

void ProgramManagerWindow::setPrograms(const QStringList& list) {
  QStringList sorted = list;
  sortPrograms(sorted);
  ListBox1_->clear();
  ListBox1_->addItems(sorted);
}

void ProgramManagerWindow::FormResize() {
  const int W = width(), H = height();
  ListBox1_->resize(W - 19, H - 104);
  const int listBottom = ListBox1_->y() + ListBox1_->height();
  Panel1_->move(Panel1_->x(), listBottom + 4);
  const int panel1Bottom = Panel1_->y() + Panel1_->height();
  Edit1_->setGeometry(Edit1_->x(), panel1Bottom + 4, W - 115, 22);
  Panel3_->move(W - 135, panel1Bottom + 2);
  Panel2_->move(W - 90, panel1Bottom + 2);
  Panel4_->move(Panel2_->x(), listBottom + 4);
}

void ProgramManagerWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  FormResize();
}

void ProgramManagerWindow::showEvent(QShowEvent* e) {
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(e);
}

void ProgramManagerWindow::Panel1Click() { qDeleteAll(ListBox1_->selectedItems()); }

void ProgramManagerWindow::Panel2Click() {
  QStringList list = programs();
  if (addProgram(list, Edit1_->text())) setPrograms(list);
  Edit1_->clear();
}

void ProgramManagerWindow::Panel3Click() {
  const QString file = QFileDialog::getOpenFileName(this, "Programs/Files");
  if (!file.isEmpty()) Edit1_->setText(file);
}

void ProgramManagerWindow::Panel4Click() { done(0); }

void ProgramManagerWindow::done(int result) {
  writeProgramList(programPath("data/programs.dat"), programs());
  QDialog::done(result);
}

}  // namespace tulm
