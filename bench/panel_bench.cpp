// Measures how long a file panel takes to show a sorted folder (first rows painted, names shown, then complete
// with sizes and times) and the longest time the window's thread is held meanwhile (median and worst run), beside `ls
// -l` with the same order and `ls -U -l` on the same folder run in turns with it, and what the watcher and refresh
// ticks cost when nothing changed. Usage: panel_bench [--repeat N] [--mode M]... FOLDER...   or   panel_bench --drives
// (the drive box and free space here); --mode limits the run to the sort modes named (0 name asc ... 5 size desc);
// --stages prints where a listing's time goes, each step timed on its own (median of the runs).
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "core/settings_records.h"
#include "panels/drive_list.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_listing.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Median milliseconds of repeat runs of f, after one warm-up run.
double timeMs(int repeat, const std::function<void()>& f) {
  f();
  std::vector<double> ms;
  for (int i = 0; i < repeat; ++i) {
    const auto t0 = Clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return median(ms);
}

// Runs ls with its output thrown away, in the C locale (byte order, as the panel compares names).
void runLs(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("ls"));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> env;
  env.push_back(const_cast<char*>("LC_ALL=C"));
  env.push_back(const_cast<char*>("PATH=/usr/bin:/bin"));
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ls", &fa, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&fa);
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct PanelRun {
  double first = 0;     // until the first rows are painted (a huge folder shows some while it is read)
  double shown = 0;     // until the names are in the list, sorted, and the visible rows painted
  double complete = 0;  // until sizes and times are in too and painted
  double stall = 0;     // the longest single piece of work on the window's thread meanwhile
  int rows = 0;
};

// Shows folder in the panel and runs the event loop until the reading is complete, timing every turn.
PanelRun showFolder(tulm::FilePanel& p, const QString& folder) {
  PanelRun r;
  const auto t0 = Clock::now();
  const auto timed = [&](const std::function<void()>& f) {
    const auto s = Clock::now();
    f();
    r.stall = std::max(r.stall, msSince(s));
  };
  timed([&] { p.setRoot(folder); });
  bool shown = false, first = false;
  for (;;) {
    if (!first && p.model()->rowCount() > 0) {
      timed([&] { p.list()->viewport()->grab(); });
      r.first = msSince(t0);
      first = true;
    }
    if (!shown && !p.listingPending()) {
      timed([&] { p.list()->viewport()->grab(); });
      r.shown = msSince(t0);
      shown = true;
    }
    if (shown && !p.detailsPending()) break;
    timed([] { QCoreApplication::processEvents(); });
    usleep(200);  // an idle window's thread: the worker gets the processor
  }
  timed([&] { p.list()->viewport()->grab(); });
  r.complete = msSince(t0);
  r.rows = p.model()->rowCount();
  return r;
}

// Each step of a listing on its own, in the order the panel takes them, medians of repeat runs.
void printStages(tulm::FilePanel& p, const QString& folder, int repeat, int mode) {
  const auto step = [&](const char* name, const std::function<void()>& before, const std::function<void()>& f) {
    std::vector<double> ms;
    for (int i = 0; i <= repeat; ++i) {
      before();
      const auto t0 = Clock::now();
      f();
      if (i > 0) ms.push_back(msSince(t0));  // the first run warms the caches
    }
    std::printf("  %-34s %9.2f\n", name, median(ms));
  };
  const auto nothing = [] {};
  std::printf("  stages of mode %d (ms):\n", mode);
  step("read the names (getdents only)", nothing, [&] { tulm::countEntries(folder); });
  tulm::FolderListing l;
  step("names into items", nothing, [&] { l = tulm::listFolderNames(folder); });
  step("names and details, as the panel reads", nothing, [&] { tulm::listFolder(folder); });
  std::vector<tulm::PanelItem> items;
  step(
      "stat every entry again", [&] { items = l.items; }, [&] { tulm::fillDetails(folder, items); });
  step(
      "sort", [&] { items = l.items; }, [&] { tulm::sortPanelItems(items, mode); });
  tulm::FolderModel& model = *p.model();
  std::vector<tulm::PanelItem> shown;
  step(
      "model reset + first paint",
      [&] {
        model.setItems(QString(), {});
        shown = items;
      },
      [&] {
        model.setItems(folder, std::move(shown));
        p.list()->viewport()->grab();
      });
  std::vector<tulm::EntryDetails> details(items.size());
  step("details into the model + paint", nothing, [&] {
    model.setDetails(details);
    p.list()->viewport()->grab();
  });
  step(
      "free the items", [&] { items = l.items; }, [&] { std::vector<tulm::PanelItem>().swap(items); });
}

struct Mode {
  int mode;
  const char* name;
  std::vector<std::string> lsArgs;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int repeat = 5;
  QStringList folders;
  bool drives = false, stages = false;
  std::vector<int> only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc)
      repeat = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--mode") && i + 1 < argc)
      only.push_back(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--drives"))
      drives = true;
    else if (!std::strcmp(argv[i], "--stages"))
      stages = true;
    else
      folders.append(QString::fromLocal8Bit(argv[i]));
  }
  if (drives) {
    const auto volumes = tulm::platform::volumes().mounted();
    for (const auto& v : volumes)
      std::printf("volume %-30s %-10s%s\n", qPrintable(v.rootPath), qPrintable(v.fileSystemType),
                  v.network ? " network" : "");
    for (const tulm::Drive& d : tulm::letterDrives(volumes)) {
      const auto s = tulm::platform::volumes().space(d.rootPath);
      std::printf("%-30s %s | %s | %s\n", qPrintable(d.caption()), qPrintable(tulm::driveSizeText(s.free, s.total, 0)),
                  qPrintable(tulm::driveSizeText(s.free, s.total, 1)),
                  qPrintable(tulm::driveSizeText(s.free, s.total, 2)));
    }
    return 0;
  }
  if (folders.isEmpty()) {
    std::fprintf(stderr, "usage: panel_bench [--repeat N] FOLDER...\n");
    return 2;
  }

  tulm::SetupRecord setup = tulm::defaultSetupRecord();
  tulm::LangRecord lang = tulm::defaultLangRecord("bench");
  QWidget window;
  window.resize(900, 600);
  auto* first = new QWidget(&window);
  auto* second = new QWidget(&window);
  auto* front = new QWidget(&window);
  first->setGeometry(4, 44, 440, 550);
  second->setGeometry(450, 44, 440, 550);
  front->setGeometry(4, 4, 890, 36);
  tulm::PanelPair panels(&window);
  tulm::FilePanel left(1, panels, first, front, setup, lang, &window);
  tulm::FilePanel right(2, panels, second, front, setup, lang, &window);
  left.layoutPanel();
  right.layoutPanel();
  window.show();
  QCoreApplication::processEvents();
  tulm::PanelPair* pair = left.pair();

  const std::vector<Mode> modes = {
      {tulm::kNameAscending, "name asc", {"-l"}},
      {tulm::kNameDescending, "name desc", {"-l", "-r"}},
      {tulm::kExtAscending, "ext asc", {"-l", "--sort=extension"}},
      {tulm::kExtDescending, "ext desc", {"-l", "--sort=extension", "-r"}},
      {tulm::kSizeAscending, "size asc", {"-l", "--sort=size", "-r"}},
      {tulm::kSizeDescending, "size desc", {"-l", "--sort=size"}},
  };

  for (const QString& folder : folders) {
    const std::string f = QFile::encodeName(folder).toStdString();
    const int entries = tulm::countEntries(folder);
    std::printf("\n%s: %d entries, median of %d runs (ms)\n", f.c_str(), entries, repeat);
    if (stages) {
      showFolder(left, "/");
      printStages(left, folder, repeat, only.empty() ? tulm::kNameAscending : only.front());
      continue;
    }
    const double unsorted = timeMs(repeat, [&] { runLs({"-U", "-l", f}); });
    std::printf("  %-10s %9s %9s %9s %9s %9s %9s %9s %9s %12s\n", "mode", "rows", "shown", "complete", "stall", "worst",
                "ls -l", "ls -U -l", "shown/ls", "list+sort");
    for (const Mode& m : modes) {
      if (!only.empty() && std::find(only.begin(), only.end(), m.mode) == only.end()) continue;
      std::vector<std::string> args = m.lsArgs;
      args.push_back(f);
      left.setSortMode(m.mode);
      // ls and the panel take turns, run after run, so a change in the machine's load hits both alike.
      std::vector<double> ls, first, shown, complete, stall;
      showFolder(left, "/");
      showFolder(left, folder);  // warm-up
      for (int i = 0; i < repeat; ++i) {
        const auto t0 = Clock::now();
        runLs(args);
        ls.push_back(msSince(t0));
        showFolder(left, "/");
        const PanelRun r = showFolder(left, folder);
        if (r.rows != entries) {
          std::fprintf(stderr, "the panel shows %d rows of %d entries\n", r.rows, entries);
          return 1;
        }
        first.push_back(r.first);
        shown.push_back(r.shown);
        complete.push_back(r.complete);
        stall.push_back(r.stall);
      }
      const double core = timeMs(repeat, [&] {
        auto l = tulm::listFolder(folder);
        tulm::sortPanelItems(l.items, m.mode);
      });
      std::printf("  %-10s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %12.2f\n", m.name, median(first),
                  median(shown), median(complete), median(stall), *std::max_element(stall.begin(), stall.end()),
                  median(ls), unsorted, median(shown) / median(ls), core);
    }

    // Ticks on a folder that did not change: the watcher compares paths, the refresh compares counts.
    showFolder(left, folder);
    showFolder(right, folder);
    pair->t_lisedTimer();
    struct stat st {};
    stat(f.c_str(), &st);
    const double age = double(time(nullptr) - st.st_mtim.tv_sec);
    if (age < 3) sleep(unsigned(3 - age));  // a folder changed within the last moment is always recounted
    pair->t_updateTimer();                  // remembers the folders and counts
    const int ticks = 2000;
    const double lised = timeMs(5,
                                [&] {
                                  for (int i = 0; i < ticks; ++i) pair->t_lisedTimer();
                                }) *
                         1000 / ticks;
    const double update = timeMs(5,
                                 [&] {
                                   for (int i = 0; i < ticks; ++i) pair->t_updateTimer();
                                 }) *
                          1000 / ticks;
    const double count = timeMs(repeat, [&] { tulm::countEntries(folder); });
    std::printf("  t_lised tick (both panels): %.2f us   t_update tick (both panels): %.2f us\n", lised, update);
    std::printf("  a full count when the folder changed: %.2f ms per panel\n", count);
  }
  return 0;
}
