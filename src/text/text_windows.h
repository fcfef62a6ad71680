// The text windows' own work on the shown memo (main or pinned): the text toolbar, the context menu pm_text,
// saving, printing, find and replace, sending, inserting and the byte views.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "text/byte_views.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace tulm {

class ExtensionLists;
class MessageWindow;
class Program;
class SearchDialog;
class ViewerEngine;
struct ToolbarLook;
namespace ui {
class Picture;
class ViewerMenuPainter;
}  // namespace ui

class TextWindows : public QObject {
  Q_OBJECT
 public:
  TextWindows(Program& program, ViewerEngine& engine, const ExtensionLists& lists);
  ~TextWindows() override;

  // The memo every operation acts on: memo slot 0 while the main window is shown, else the selected pinned one.
  QPlainTextEdit* shownMemo() const;

  // Toolbar and menu.
  void setScrollMode(int mode);  // tbi01..tbi04
  void save();                   // tbi05, "Save"
  void saveAs();                 // right click on tbi05, "Save As"
  void find();                   // tbi06
  void replace();                // tbi07
  void sendAsEmail();            // tbi08, "Email"
  void print();                  // tbi09, "Print"
  void sendToMailProgram();      // "Outlook Email"
  void copyAll();                // "Clipboard"
  void insertDateTime();
  void insertTextFile();
  void showBytes(ByteView view);
  void leaveFullScreen();  // the hidden "Esc" entry: leaves the full-screen view when it is shown

  // The dialogs' buttons.
  void findNext();
  void replaceOnce();
  void replaceAllFromCaret();

  QMenu* textMenu() const { return pm_text_; }
  SearchDialog* findDialog() const { return findDialog_; }
  SearchDialog* replaceDialog() const { return replaceDialog_; }
  // The address "Outlook Email" hands to the desktop's mail program.
  static QString mailtoAddress(const QString& text);

 private:
  void buildToolbar();
  void buildMenu();
  void attachMemo(QPlainTextEdit* memo);
  void colourToolbar(const ToolbarLook& look);
  void hoverButton(int index);
  void resetHovers();
  void updateMenu();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Writes the memo to path in the form its file had; reports a failed write.
  bool writeMemo(QPlainTextEdit* memo, const QString& path);
  // The file dialog of Save As and Insert Text File; empty when cancelled.
  QString chooseTextFile(const QString& title);
  void searchFrom(SearchDialog* dialog);
  MessageWindow* messages() const;

  Program& program_;
  ViewerEngine& engine_;
  const ExtensionLists& lists_;
  std::array<ui::Picture*, 9> buttons_{};
  std::uint32_t background_ = 0;
  std::uint32_t hover_ = 0;
  int pressedMode_ = 0;           // the scroll-bar mode button shown pressed
  QTimer* hoverTimer_ = nullptr;  // returns the action buttons to their colour 750 ms after the last hover
  QMenu* pm_text_ = nullptr;
  std::unique_ptr<ui::ViewerMenuPainter> painter_;
  QPointer<QPlainTextEdit> menuMemo_;  // the memo the open menu was asked on
  SearchDialog* findDialog_ = nullptr;
  SearchDialog* replaceDialog_ = nullptr;
};

}  // namespace tulm
