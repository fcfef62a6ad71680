// The about box (TForm12): the program title and the maker's web page and mail address.
#pragma once

#include <QDialog>

class QLabel;

namespace tulm {

struct SetupRecord;

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kWebPage = "https://tulmcommander.example.org/";
  static constexpr const char* kMail = "mailto:tulmcommander@example.org";

  explicit AboutBox(const SetupRecord& setup, QWidget* parent = nullptr);

  // Shows the box modally with the program title.
  void About1Click(const QString& title);
  QLabel* mes() const { return mes_; }
  void Label1Click();
  void Label2Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QLabel* mes_;
};

}  // namespace tulm
