#include "panels/copy_window.h"

#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaMethod>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/file_names.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/settings_records.h"
#include "panels/conflict_window.h"
#include "panels/copy_engine.h"
#include "panels/copy_pictures.h"
#include "platform/sound.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/ext_progress_bar.h"
#include "ui/message_window.h"
#include "ui/picture.h"

namespace tulm {
namespace {

constexpr int kClientWidth = 346, kClientHeight = 165;
constexpr std::uint64_t kMegabyte = 1'000'000;
// At most this many entries are listed by name in the report at the end of an operation.
constexpr std::size_t kReportLines = 15;

QString joined(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + "/" + name;
}

// The flags of a move by conflict mode, and of a delete by delete mode, as the Windows values.
unsigned moveFlags(int conflictMode) {
  switch (conflictMode) {
    case 1:
      return 0x414;
    case 2:
      return 0x410;
    case 3:
      return 0x40C;
    default:
      return 0x404;
  }
}

ui::Picture* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new ui::Picture(name, parent);
  b->setText(caption);
  b->setFrameShape(QFrame::Panel);
  b->setFrameShadow(QFrame::Raised);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// A radio group of the copy window with its entries' texts.
QGroupBox* makeGroup(const char* name, int items, QButtonGroup*& buttons, QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  buttons = new QButtonGroup(box);
  for (int i = 0; i < items; ++i) {
    auto* r = new QRadioButton(builtInText(9, name, TextTarget::Item, i), box);
    r->setObjectName(QString("item%1").arg(i));
    r->setGeometry(10, 8 + i * 22, 200, 20);
    buttons->addButton(r, i);
  }
  box->hide();
  return box;
}

// The Copy window stays on top of the others, so while it is shown a question belongs to it: otherwise the
// window manager opens the question hidden behind it and the whole program waits for an answer nobody sees.
// The question becomes the Copy window's own dialog for the time of the answer (its Qt parent, hence its
// transient parent and the window it is modal over), and returns to its owner afterwards. Nothing asks the
// platform for window handles: a handle asked of a widget makes native windows of the main window's children,
// which an OpenGL view in the main window can no longer compose.
int overOwner(QWidget* owner, QWidget* question, const std::function<int()>& ask) {
  QWidget* before = question->parentWidget();
  const bool adopt = owner->isVisible() && before != owner;
  if (adopt) question->setParent(owner, question->windowFlags());
  const int answer = ask();
  if (adopt && question->parentWidget() == owner) question->setParent(before, question->windowFlags());
  return answer;
}

}  // namespace

void MyBeep(int frequency, int duration) {
  (void)frequency;
  (void)duration;
  platform::sound().beep();
}

CopyWindow::CopyWindow(const SetupRecord& setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setup_(setup) {
  setObjectName("TForm9");
  setWindowTitle(titleFor(KindCopy));
  resize(kClientWidth, kClientHeight);
  setMinimumSize(200, 165);

  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->installEventFilter(this);
  group1_ = makeGroup("RadioGroup1", 4, modes1_, this);
  group2_ = makeGroup("RadioGroup2", 2, modes2_, this);
  connect(modes1_, &QButtonGroup::idClicked, this, [this](int id) { conflictMode_ = id; });
  connect(modes2_, &QButtonGroup::idClicked, this, [this](int id) { deleteMode_ = id; });
  edit_ = new QLineEdit("/", this);
  edit_->setObjectName("Edit1");

  ye_ = new QWidget(this);
  ye_->setObjectName("ye");
  n_ = new QWidget(this);
  n_->setObjectName("n");
  yes_ = new ui::Picture("yes", ye_);
  yes_->setPixmap(copyButtonPicture(true));
  yes_->setGeometry(2, 2, 80, 30);
  no_ = new ui::Picture("no", n_);
  no_->setPixmap(copyButtonPicture(false));
  no_->setGeometry(2, 2, 80, 30);
  connect(yes_, &ui::Picture::clicked, this, &CopyWindow::yesClick);
  connect(no_, &ui::Picture::clicked, this, &CopyWindow::noClick);
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(yes_), static_cast<QWidget*>(no_)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }

  mButton_ = makeButton("Panel1", "M", this);
  background_ = makeButton("Panel2", builtInText(9, "Panel2"), this);
  stopButton_ = makeButton("Panel3", builtInText(9, "Panel3"), this);
  connect(mButton_, &ui::Picture::clicked, this, &CopyWindow::Panel1Click);
  connect(background_, &ui::Picture::clicked, this, &CopyWindow::Panel2Click);
  connect(stopButton_, &ui::Picture::clicked, this, &CopyWindow::Panel3Click);

  bar1_ = new ui::ExtProgressBar("ABExtProgressBar1", this);
  bar2_ = new ui::ExtProgressBar("ABExtProgressBar2", this);
  // The main window shows a mirror of the overall bar while the operation runs in the background.
  connect(bar2_, &ui::ExtProgressBar::progressChanged, this, &CopyWindow::overallProgressChanged);

  keys_ = new ui::DialogKeys(
      this, [this] { running_ ? Panel2Click() : yesClick(); }, [this] { running_ ? Panel3Click() : noClick(); });

  ask_ = [this](const QString& caption, const QString& text) {
    return QMessageBox::question(this, caption, text) == QMessageBox::Yes ? 1 : 999;
  };
  report_ = [this](const QString& caption, const QString& text) { QMessageBox::warning(this, caption, text); };

  setRunningLook(false);
  applyColors();
  resizeEvent(nullptr);
  // The main window closing (also on SIGTERM) first stops a running job, so the closing sequence never
  // runs underneath it.
  if (parent) parent->installEventFilter(this);
}

CopyWindow::~CopyWindow() { stopJobs(); }

void CopyWindow::applyColors() {
  // The window, its fields and the mode groups' texts take the dialog styles at start. The groups lie over the
  // list, so they paint their own background, in the window's colour.
  for (QWidget* g : {group1_, group2_}) {
    g->setAutoFillBackground(true);
    ui::setColor(g, setup_.frame_color);
  }
  // Stop shows in the place of the mode button while a job runs, so it looks like the other fields.
  ui::setColor(stopButton_, setup_.command_color);
  ui::setFontColor(stopButton_, setup_.command_text_color);
  bar1_->setColors(setup_.copy_bar1_color, setup_.frame_color, setup_.copy_bar1_color, setup_.frame_color);
  bar2_->setColors(setup_.copy_bar2_color, setup_.frame_color, setup_.copy_bar2_color, setup_.frame_color);
  hover(nullptr);
}

int CopyWindow::runAbove(QWidget* window, const std::function<int()>& ask) { return overOwner(this, window, ask); }

void CopyWindow::setConflictWindow(ConflictWindow* conflict) { conflict_ = conflict; }

void CopyWindow::setMessageWindow(MessageWindow* messages, QWidget* centreOn) {
  if (!messages) return;
  ask_ = [this, messages, centre = QPointer<QWidget>(centreOn)](const QString& caption, const QString& text) {
    messages->setCentreOn(centre);
    return overOwner(this, messages, [&] { return messages->ask(caption, text); });
  };
}

QString CopyWindow::titleFor(int kind) const {
  static constexpr MessageLine titles[] = {MessageLine::CopyTitle, MessageLine::MoveTitle, MessageLine::DeleteTitle};
  return messageText(titles[std::clamp(kind, 0, 2)]);
}

QStringList CopyWindow::names() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i) out << nameAt(i);
  return out;
}

QString CopyWindow::targetFolder() const { return edit_->text(); }

// The list shows the names with their undecodable bytes marked; the exact name rides along in the item.
QString CopyWindow::nameAt(int row) const { return list_->item(row)->data(Qt::UserRole).toString(); }

void CopyWindow::addNames(const QStringList& names) {
  for (const QString& name : names) {
    auto* item = new QListWidgetItem(displayPath(name), list_);
    item->setData(Qt::UserRole, name);
  }
}

bool CopyWindow::barInBottom() const { return inBackground_; }

// ---- requests ----

bool CopyWindow::fill(int kind, const QString& sourceFolder, const QStringList& names, const QString* targetFolder,
                      bool show) {
  if (busy_) return false;
  list_->clear();
  kind_ = kind;
  setWindowTitle(titleFor(kind));
  sourceFolder_ = sourceFolder;
  addNames(names);
  if (targetFolder) edit_->setText(*targetFolder);
  if (show && list_->count() > 0) showRequest();
  return true;
}

bool CopyWindow::requestCopy(const QString& sourceFolder, const QStringList& names, const QString& targetFolder) {
  return fill(KindCopy, sourceFolder, names, &targetFolder, true);
}

bool CopyWindow::requestMove(const QString& sourceFolder, const QStringList& names, const QString& targetFolder) {
  return fill(KindMove, sourceFolder, names, &targetFolder, true);
}

bool CopyWindow::requestDelete(const QString& sourceFolder, const QStringList& names, const QString& otherFolder) {
  return fill(KindDelete, sourceFolder, names, &otherFolder, true);
}

bool CopyWindow::holdCopy(const QString& sourceFolder, const QStringList& names) {
  return fill(KindCopy, sourceFolder, names, nullptr, false);
}

bool CopyWindow::holdMove(const QString& sourceFolder, const QStringList& names) {
  return fill(KindMove, sourceFolder, names, nullptr, false);
}

bool CopyWindow::paste(const QString& targetFolder) {
  if (busy_) return false;
  edit_->setText(targetFolder);
  if (list_->count() > 0) showRequest();
  return true;
}

bool CopyWindow::drop(const QString& sourceFolder, const QStringList& names, const QString& targetFolder,
                      bool altPressed) {
  return fill(altPressed ? KindMove : KindCopy, sourceFolder, names, &targetFolder, true);
}

void CopyWindow::showRequest() {
  list_->selectAll();
  busy_ = true;
  const bool first = !isVisible();
  show();
  if (first) {
    if (QScreen* s = screen()) QWidget::move(s->availableGeometry().center() - rect().center());
  }
  raise();
  activateWindow();
  list_->setFocus();
}

void CopyWindow::showEvent(QShowEvent* e) {
  conflictMode_ = ConflictManual;
  deleteMode_ = 1;
  modes1_->button(0)->setChecked(true);
  modes2_->button(1)->setChecked(true);
  group1_->hide();
  group2_->hide();
  edit_->setVisible(kind_ != KindDelete);
  hover(nullptr);
  QWidget::showEvent(e);
}

void CopyWindow::closeEvent(QCloseEvent* e) {
  // While a request is open, only the window's own buttons and the end of the operation close it.
  if (busy_)
    e->ignore();
  else
    e->accept();
}

void CopyWindow::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  list_->setGeometry(5, 5, w - 110, h - 60);
  group1_->setGeometry(5, 5, w - 110, h - 60);
  group2_->setGeometry(5, 5, w - 110, h - 60);
  edit_->setGeometry(5, h - 50, w - 110, 22);
  ye_->setGeometry(w - 95, 8, 84, 34);
  n_->setGeometry(w - 95, 46, 84, 34);
  mButton_->setGeometry(w - 65, h - 77, 24, 20);
  background_->setGeometry(w - 95, 8, 78, 25);
  stopButton_->setGeometry(w - 95, 40, 78, 25);
  bar1_->setGeometry(w - 95, 100, 78, 25);
  bar2_->setGeometry(w - 95, 136, 78, 25);
}

bool CopyWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Close) {
    stopJobs();
    return false;
  }
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !running_) {
    for (QListWidgetItem* item : list_->selectedItems()) delete item;
    return true;
  }
  if (event->type() == QEvent::MouseMove && (watched == this || watched == yes_ || watched == no_))
    hover(watched == yes_ ? ye_ : watched == no_ ? n_ : nullptr);
  return QWidget::eventFilter(watched, event);
}

void CopyWindow::hover(QWidget* backing) {
  ui::setColor(ye_, backing == ye_ ? setup_.video_bar_color : setup_.video_bar_text_color);
  ui::setColor(n_, backing == n_ ? setup_.video_bar_color : setup_.video_bar_text_color);
}

// ---- the buttons ----

void CopyWindow::Panel1Click() {
  if (running_) return;
  QGroupBox* g = kind_ == KindDelete ? group2_ : group1_;
  g->setVisible(!g->isVisible());
  if (g->isVisible()) g->raise();
}

void CopyWindow::Panel2Click() {
  // Only where a main window shows the overall progress can the operation go on out of sight.
  if (!running_ || barInBottom() || !isSignalConnected(QMetaMethod::fromSignal(&CopyWindow::backgroundChanged))) return;
  inBackground_ = true;
  emit overallProgressChanged(bar2_->minimum(), bar2_->maximum(), bar2_->position());
  emit backgroundChanged(true);
  hide();
}

void CopyWindow::Panel3Click() {
  if (running_) stop_ = true;
}

void CopyWindow::copy_boxClick() {
  if (!barInBottom()) return;
  putBarBack();
  showRequest();
}

void CopyWindow::putBarBack() {
  if (!barInBottom()) return;
  inBackground_ = false;
  emit backgroundChanged(false);
}

void CopyWindow::setRunningLook(bool running) {
  edit_->setEnabled(!running);
  mButton_->setVisible(!running);
  ye_->setVisible(!running);
  n_->setVisible(!running);
  bar1_->setVisible(running);
  bar2_->setVisible(running);
  background_->setVisible(running);
  stopButton_->setVisible(running);
}

void CopyWindow::noClick() {
  if (running_) return;
  busy_ = false;
  hide();
}

int CopyWindow::ask(const QString& caption, const QString& text) { return ask_ ? ask_(caption, text) : 0; }

void CopyWindow::yesClick() {
  if (running_ || !busy_) return;
  group1_->hide();
  stop_ = false;
  if (list_->count() > 0) {
    bool go = true;
    if (kind_ != KindDelete) {
      const QString target = edit_->text();
      if (!platform::isFolderPath(target) && ask("Create Directory?", displayPath(target)) == 1 &&
          !platform::makeFolders(target)) {
        report_(windowTitle(), "Cannot create directory.");
        return;  // stays open and idle
      }
      go = platform::isFolderPath(target);
    }
    if (go) {
      running_ = true;
      ++depth_;
      setRunningLook(true);
      bar1_->setMaximum(100);
      bar1_->setPosition(0);
      bar2_->setPosition(0);
      bar2_->setMaximum(4 * std::uint64_t(list_->count()));
      singleItem_ = list_->count() == 1;
      const QString target = edit_->text();
      while (!stop_ && list_->count() > 0) {
        const QString name = nameAt(0);
        const QString source = joined(sourceFolder_, name);
        if (kind_ == KindCopy)
          copy(source, joined(target, name));
        else if (kind_ == KindMove)
          move(source, joined(target, name));
        else
          del(source);
        bar2_->stepBy(4);
        delete list_->takeItem(0);
      }
      --depth_;
      running_ = false;
      setRunningLook(false);
    }
  }
  putBarBack();
  if (!QApplication::activeWindow()) MyBeep(800, 100);
  busy_ = false;
  hide();
  report(std::move(failures_));
  failures_.clear();
  emit operationFinished();
}

void CopyWindow::report(std::vector<platform::FileFailure> failures) {
  lastFailures_ = std::move(failures);
  if (lastFailures_.empty()) return;
  QStringList lines;
  for (std::size_t i = 0; i < lastFailures_.size() && i < kReportLines; ++i)
    lines << displayPath(lastFailures_[i].path) + ": " + lastFailures_[i].reason;
  if (lastFailures_.size() > kReportLines)
    lines << QString("... and %1 more.").arg(lastFailures_.size() - kReportLines);
  report_(titleFor(kind_), "Not done:\n" + lines.join("\n"));
}

// ---- jobs ----

// The bars as a job sees them: kept on the job's side and sent to the window at most once per interval, and
// always at the end, so thousands of small files a second cost the window a few updates.
class CopyWindow::Progress {
 public:
  Progress(CopyWindow& w) : window_(w), bars(w.bars()) {}
  void publish(bool always = false) {
    const auto now = std::chrono::steady_clock::now();
    if (!always && sent_ && now - last_ < std::chrono::milliseconds(window_.progressIntervalMs_)) return;
    sent_ = true;
    last_ = now;
    QMetaObject::invokeMethod(
        &window_, [w = &window_, b = bars] { w->showBars(b); }, Qt::QueuedConnection);
  }

 private:
  CopyWindow& window_;
  bool sent_ = false;
  std::chrono::steady_clock::time_point last_;

 public:
  Bars bars;
};

CopyWindow::Bars CopyWindow::bars() const {
  return {bar1_->position(), bar1_->maximum(), bar2_->position(), bar2_->maximum()};
}

void CopyWindow::showBars(const Bars& b) {
  bar1_->setMaximum(b.fileMax);
  bar1_->setPosition(b.filePos);
  bar2_->setMaximum(b.allMax);
  bar2_->setPosition(b.allPos);
  focusRule();
  emit progressShown();
}

void CopyWindow::runJob(const std::function<void()>& work) {
  std::unique_ptr<QThread> thread(QThread::create(work));
  thread->setObjectName("copy job");
  QEventLoop loop;
  connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  jobs_.push_back(thread.get());
  thread->start();
  loop.exec();
  // The loop also ends when the program quits under the job: the job stops at its next safe point first.
  if (!thread->isFinished()) {
    stop_ = true;
    thread->wait();
  }
  jobs_.erase(std::find(jobs_.begin(), jobs_.end(), thread.get()));
  // What the job sent before it ended is shown now, before anything that follows it.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool CopyWindow::jobWorking() const {
  return std::any_of(jobs_.begin(), jobs_.end(), [](QThread* t) { return !t->isFinished(); });
}

void CopyWindow::stopJobs() {
  if (jobs_.empty()) return;
  stop_ = true;
  for (QThread* t : jobs_) t->wait();
}

std::pair<int, QString> CopyWindow::askFromJob(std::function<int(QString* text)> question) {
  struct Asked {
    std::mutex mutex;
    std::condition_variable answeredOrStopped;
    bool answered = false, abandoned = false;
    int answer = 0;
    QString text;
  };
  auto asked = std::make_shared<Asked>();
  QMetaObject::invokeMethod(
      this,
      [asked, question = std::move(question)] {
        {
          const std::lock_guard lock(asked->mutex);
          if (asked->abandoned) return;
        }
        QString text;
        const int answer = question(&text);
        {
          const std::lock_guard lock(asked->mutex);
          asked->answer = answer;
          asked->text = text;
          asked->answered = true;
        }
        asked->answeredOrStopped.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(asked->mutex);
  // A job told to stop (the program closing) does not wait for an answer that may never come.
  while (!asked->answered) {
    if (stop_) {
      asked->abandoned = true;
      return {0, {}};
    }
    asked->answeredOrStopped.wait_for(lock, std::chrono::milliseconds(20));
  }
  return {asked->answer, asked->text};
}

void CopyWindow::focusRule() {
  if (!barInBottom() && isVisible() && !isActiveWindow()) activateWindow();
}

// ---- operations ----

void CopyWindow::copy(const QString& source, const QString& target) {
  Progress progress(*this);
  Bars& bars = progress.bars;
  std::uint64_t start = 0;  // the overall bar when this copy began
  std::uint64_t fileMax = 1;
  const bool single = singleItem_;
  CopyEngine::Hooks hooks;
  if (conflict_) {
    hooks.askConflict = [this, conflict = conflict_.data()](const QString& t, bool overwriteOffered, QString* typed) {
      auto [answer, text] = askFromJob([this, conflict, t, overwriteOffered](QString* out) {
        return overOwner(this, conflict, [&] { return conflict->ask(t, overwriteOffered, out); });
      });
      *typed = text;
      return answer == 0 ? int(AnswerSkip) : answer;
    };
  }
  hooks.copyStarted = [&] {
    start = bars.allPos;
    bars.filePos = 0;
    if (single) bars.allPos = 0;
  };
  hooks.fileStarted = [&](std::uint64_t size) {
    fileMax = std::max<std::uint64_t>(1, size / kMegabyte);
    bars.filePos = 0;
    bars.fileMax = fileMax;
    if (single) bars.allMax = fileMax;
    progress.publish();
  };
  hooks.fileProgress = [&](std::uint64_t done, std::uint64_t) {
    const std::uint64_t pos = std::min(done / kMegabyte, fileMax);
    bars.filePos = pos;
    bars.allPos = single ? pos : start + pos * 4 / fileMax;
    progress.publish();
  };
  hooks.fileFinished = [&] {
    bars.filePos = bars.fileMax;
    if (!single) bars.allPos = start;
    progress.publish();
  };
  hooks.entryFinished = [&] { progress.publish(); };
  hooks.stopRequested = [this] { return stop_.load(); };
  ++depth_;
  const auto keeps = keepTimesOnCopy_ ? platform::CopyKeeps::TimesAndOwner : platform::CopyKeeps::DataOnly;
  std::vector<platform::FileFailure> found;
  runJob([&] {
    CopyEngine engine(conflictMode_, hooks, keeps);
    engine.copy(source, target);
    found = engine.failures();
    progress.publish(true);
  });
  failures_.insert(failures_.end(), found.begin(), found.end());
  if (--depth_ == 0) {
    report(std::move(failures_));
    failures_.clear();
  }
}

void CopyWindow::move(const QString& source, const QString& target) {
  ++depth_;
  Progress progress(*this);
  Bars& bars = progress.bars;
  const unsigned flags = moveFlags(conflictMode_);
  const bool skipTaken = conflictMode_ == ConflictSkipAll;
  platform::FileOperationHooks hooks;
  hooks.confirm = [this](const QString& caption, const QString& path) {
    const QString shown = displayPath(path);
    return askFromJob([this, caption, shown](QString*) { return ask(caption, shown); }).first == 1;
  };
  hooks.progress = [&](std::uint64_t done, std::uint64_t size) {
    bars.fileMax = std::max<std::uint64_t>(1, size / kMegabyte);
    bars.filePos = done / kMegabyte;
    progress.publish();
  };
  hooks.stopRequested = [this] { return stop_.load(); };
  std::vector<platform::FileFailure> found;
  runJob([&] {
    if (!(skipTaken && platform::entryInfo(target).exists)) {
      platform::FileOperationResult r =
          platform::fileOperations().move(source, target, platform::FileOperationFlags::fromValue(flags), hooks);
      found = std::move(r.failures);
    }
    progress.publish(true);
  });
  failures_.insert(failures_.end(), found.begin(), found.end());
  focusRule();
  if (--depth_ == 0) {
    report(std::move(failures_));
    failures_.clear();
  }
}

void CopyWindow::del(const QString& path) {
  if (playerstop(path) == 1) return;
  ++depth_;
  const unsigned flags = deleteMode_ == 0 ? 0x404 : 0x414;
  platform::FileOperationHooks hooks;
  hooks.confirm = [this](const QString& caption, const QString& p) {
    const QString shown = displayPath(p);
    return askFromJob([this, caption, shown](QString*) { return ask(caption, shown); }).first == 1;
  };
  hooks.stopRequested = [this] { return stop_.load(); };
  std::vector<platform::FileFailure> found;
  runJob([&] {
    platform::FileOperationResult r =
        platform::fileOperations().remove(path, platform::FileOperationFlags::fromValue(flags), hooks);
    found = r.failures;
    // A folder left behind empty goes with a plain remove; one that still holds entries stays, and so does
    // one the user chose to keep.
    if ((r.done || !r.failures.empty()) && platform::entryInfo(path).isFolder) ::rmdir(pathBytes(path).constData());
  });
  failures_.insert(failures_.end(), found.begin(), found.end());
  focusRule();
  if (--depth_ == 0) {
    report(std::move(failures_));
    failures_.clear();
  }
}

int CopyWindow::playerstop(const QString& path) {
  if (!playingFile_ || playingFile_().isEmpty() || playingFile_() != path) return 0;
  if (ask("This file play - delete?", displayPath(path)) == 1) {
    if (closePlayer_) closePlayer_();
    return 0;
  }
  return 1;
}

}  // namespace tulm
