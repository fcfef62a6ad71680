// The program manager (TForm15): edits the list of programs and files the main menu offers to start.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace tulm {

struct SetupRecord;
namespace ui {
class CaptionPanel;
}

class ProgramManagerWindow : public QDialog {
  Q_OBJECT
 public:
  // Reads data/programs.dat.
  explicit ProgramManagerWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // The list in its order, as the list box holds it.
  QStringList programs() const;
  QListWidget* list() const { return ListBox1_; }
  QLineEdit* edit() const { return Edit1_; }

  void FormCreate();
  void FormResize();
  void Panel1Click();  // Delete
  void Panel2Click();  // Add
  void Panel3Click();  // browse
  void Panel4Click();  // Close
  // Every close writes the list.
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void setPrograms(const QStringList& list);

  const SetupRecord& setup_;
  QListWidget* ListBox1_;
  QLineEdit* Edit1_;
  ui::CaptionPanel *Panel1_, *Panel2_, *Panel3_, *Panel4_;
};

}  // namespace tulm
