// The Copy window (TForm9): holds a copy, move or delete request, lets the user check it, and runs it with two
// progress bars, "Background" and "Stop"; also the requests of the panels and the operations others call.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/file_operations.h"
#include "ui/picture.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QThread;

namespace tulm {

struct SetupRecord;
class ConflictWindow;

class MessageWindow;
namespace ui {
class ExtProgressBar;
class DialogKeys;
class Picture;
}  // namespace ui

// Sounds a beep of the given frequency (Hz) and length (ms); the platform gives one beep sound for all.
void MyBeep(int frequency, int duration);

class CopyWindow : public QWidget {
  Q_OBJECT
 public:
  enum Kind { KindCopy = 0, KindMove = 1, KindDelete = 2 };

  explicit CopyWindow(const SetupRecord& setup, QWidget* parent = nullptr);
  ~CopyWindow() override;

  // ---- the program around the window ----
  // A yes/no question: returns 1 Yes, 999 No, 0 closed. A message box until the message window is given.
  using Question = std::function<int(const QString& caption, const QString& text)>;
  void setQuestion(Question ask) { ask_ = std::move(ask); }
  // Asks through the program's message window, centred on centreOn (the main window).
  void setMessageWindow(MessageWindow* messages, QWidget* centreOn);
  // Shows an error or the end-of-operation report; a plain message box unless replaced.
  void setErrorReporter(std::function<void(const QString& caption, const QString& text)> report) {
    report_ = std::move(report);
  }
  // The file the media player is playing (empty when none) and how to close it before that file is deleted.
  void setPlayer(std::function<QString()> playingFile, std::function<void()> closePlayer) {
    playingFile_ = std::move(playingFile);
    closePlayer_ = std::move(closePlayer);
  }
  // The "What?" window asked in Manual mode; without one a conflict is skipped.
  void setConflictWindow(ConflictWindow* conflict);
  // Whether copies keep the owner (as far as allowed) and times of their sources; off, a copy is new data
  // with the current time. Moves to another volume always keep them.
  void setKeepTimesOnCopy(bool keep) { keepTimesOnCopy_ = keep; }
  bool keepTimesOnCopy() const { return keepTimesOnCopy_; }
  // Runs another modal window of the program (ask shows it and returns its answer) so that, while this window
  // is shown, it belongs to this one: this window stays on top, and the other would open hidden behind it.
  int runAbove(QWidget* window, const std::function<int()>& ask);

  // ---- requests of the panels, the command line and drops; each does nothing while busy ----
  // Returns whether the request was taken (the window is shown when it holds at least one name).
  bool requestCopy(const QString& sourceFolder, const QStringList& names, const QString& targetFolder);   // F5
  bool requestMove(const QString& sourceFolder, const QStringList& names, const QString& targetFolder);   // F6
  bool requestDelete(const QString& sourceFolder, const QStringList& names, const QString& otherFolder);  // F8
  bool holdCopy(const QString& sourceFolder, const QStringList& names);  // Ctrl+C: waits without a window
  bool holdMove(const QString& sourceFolder, const QStringList& names);  // Ctrl+X
  bool paste(const QString& targetFolder);                               // Ctrl+V
  // A drop of entries dragged from the other panel: a move when Alt was held.
  bool drop(const QString& sourceFolder, const QStringList& names, const QString& targetFolder, bool altPressed);

  // ---- operations other parts call directly ----
  // Each runs as a job on a worker thread while this window's thread goes on handling events (progress,
  // Stop, the other windows); it returns when the job has ended. Questions of the job are asked here and
  // the job waits for them.
  void copy(const QString& source, const QString& target);
  void move(const QString& source, const QString& target);
  void del(const QString& path);
  // 0: go on with deleting path; 1: leave it (it is playing and the user said no).
  int playerstop(const QString& path);
  // Asks the running jobs to stop at their next safe point (between blocks: the target is the old file or
  // the whole new one) and waits until they have. The program closing runs it before its closing sequence.
  void stopJobs();
  // The progress of a job reaches the bars at most this often (ms); 0 shows every step.
  void setProgressInterval(int ms) { progressIntervalMs_ = ms; }

  // ---- state ----
  bool busy() const { return busy_; }
  bool running() const { return running_; }
  // Whether a job is still at work on its thread (it may have ended while its window has yet to notice).
  bool jobWorking() const;
  int kind() const { return kind_; }
  QString sourceFolder() const { return sourceFolder_; }
  QStringList names() const;
  QString targetFolder() const;
  int conflictMode() const { return conflictMode_; }
  int deleteMode() const { return deleteMode_; }
  bool stopFlag() const { return stop_.load(); }
  bool singleItem() const { return singleItem_; }
  // Whether the operation runs in the background, its overall progress shown in the main window.
  bool barInBottom() const;
  ui::ExtProgressBar* fileBar() const { return bar1_; }
  ui::ExtProgressBar* overallBar() const { return bar2_; }
  // The failures of the last operation (reported at its end).
  const std::vector<platform::FileFailure>& lastFailures() const { return lastFailures_; }

  // Colours from the settings record (bars, window, fields); run again after a skin was applied.
  void applyColors();

 public slots:
  void yesClick();
  void noClick();
  void Panel1Click();  // "M"
  void Panel2Click();  // "Background"
  void Panel3Click();  // "Stop"
  void copy_boxClick();

 signals:
  // An operation ended (complete or stopped); the panels may refresh.
  void operationFinished();
  // "Background" sent the running operation out of sight (true), or it came back or ended (false); the main
  // window shows the overall progress meanwhile. Background does nothing until someone listens here.
  void backgroundChanged(bool inBackground);
  // A running operation's progress reached the bars.
  void progressShown();
  // The overall bar moved; the main window's mirror follows.
  void overallProgressChanged(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t position);

 protected:
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool fill(int kind, const QString& sourceFolder, const QStringList& names, const QString* targetFolder, bool show);
  void showRequest();
  QString nameAt(int row) const;
  void addNames(const QStringList& names);
  void setRunningLook(bool running);
  void putBarBack();
  struct Bars {
    std::uint64_t filePos = 0, fileMax = 1, allPos = 0, allMax = 1;
  };
  class Progress;
  // Runs work on a thread of its own and handles events until it ends.
  void runJob(const std::function<void()>& work);
  // From a job: asks question on this window's thread and waits for the answer (0 when the job is told to
  // stop first). The question may give a text back through its argument.
  std::pair<int, QString> askFromJob(std::function<int(QString* text)> question);
  Bars bars() const;
  void showBars(const Bars& b);
  void focusRule();
  void report(std::vector<platform::FileFailure> failures);
  int ask(const QString& caption, const QString& text);
  void hover(QWidget* backing);
  QString titleFor(int kind) const;

  const SetupRecord& setup_;
  QPointer<ConflictWindow> conflict_;
  QListWidget* list_;
  QLineEdit* edit_;
  QWidget* ye_;
  QWidget* n_;
  ui::Picture* yes_;
  ui::Picture* no_;
  ui::Picture* mButton_;
  ui::Picture* background_;
  ui::Picture* stopButton_;
  QGroupBox* group1_;
  QGroupBox* group2_;
  QButtonGroup* modes1_;
  QButtonGroup* modes2_;
  ui::ExtProgressBar* bar1_;
  ui::ExtProgressBar* bar2_;
  ui::DialogKeys* keys_;

  int kind_ = KindCopy;
  QString sourceFolder_;
  bool busy_ = false;
  bool running_ = false;
  bool inBackground_ = false;
  std::atomic<bool> stop_{false};
  std::vector<QThread*> jobs_;  // running jobs, innermost last
  int progressIntervalMs_ = 100;
  int conflictMode_ = 0;
  int deleteMode_ = 0;
  bool singleItem_ = false;
  bool keepTimesOnCopy_ = false;
  int depth_ = 0;  // nesting of operations: failures are reported when the outermost one ends
  std::vector<platform::FileFailure> failures_;
  std::vector<platform::FileFailure> lastFailures_;

  Question ask_;
  std::function<void(const QString&, const QString&)> report_;
  std::function<QString()> playingFile_;
  std::function<void()> closePlayer_;
};

}  // namespace tulm
