// Time from the t_execute tick to the file being shown in the viewer's main window, for one file; with --plain,
// the same text shown in a bare QPlainTextEdit (read whole, decoded, set, painted) for comparison.
// Usage: viewer_bench [--plain] FILE RUNS CANVAS_WIDTH CANVAS_HEIGHT   (TULM_HOME must hold data/image.dll)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/settings_records.h"
#include "image/library_image_loader.h"
#include "ui/controls.h"
#include "viewers/extension_lists.h"
#include "viewers/viewer_engine.h"

using namespace tulm;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool plain = args.removeAll("--plain") > 0;
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: viewer_bench [--plain] FILE RUNS CANVAS_WIDTH CANVAS_HEIGHT\n");
    return 2;
  }
  const QString file = args[0];
  const int runs = args[1].toInt();
  const int cw = args[2].toInt(), ch = args[3].toInt();

  SetupRecord setup = defaultSetupRecord();
  LangRecord lang = defaultLangRecord();
  PanelsRecord panels = defaultPanelsRecord(0, 0, cw + 20, ch + 100);
  ExtensionLists lists;
  lists.load();
  // The canvas is `show` less 4 wide and less 17 and the toolbar high.
  QWidget window;
  window.resize(cw + 8, ch + 100);
  auto* main = new QWidget(&window);
  main->setObjectName("main");
  main->setGeometry(0, 0, cw + 8, ch + 90);
  auto* show = new QWidget(main);
  show->setObjectName("show");
  show->setGeometry(2, 2, cw + 4, ch + 17 + ViewerEngine::kImageToolbarHeight);
  auto* menu = new QWidget(main);
  menu->setObjectName("menu");
  menu->setGeometry(0, ch + 50, cw + 8, 40);
  auto* bottom = new QWidget(&window);
  bottom->setObjectName("bottom");

  ViewerHost host;
  host.main = main;
  host.show = show;
  host.menu = menu;
  host.bottom = bottom;
  host.setup = &setup;
  host.lang = &lang;
  host.panels = &panels;
  host.lists = &lists;
  // The loader enlarges the canvas to the screen: the script checks that the screen it configured is the one seen.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    std::fprintf(stderr, "screen %dx%d\n", screen->size().width(), screen->size().height());
  ViewerEngine engine(host);
  engine.setImageLoader(libraryImageLoader());
  window.show();
  QCoreApplication::processEvents();

  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    if (plain) {
      QPlainTextEdit edit(show);
      edit.setGeometry(2, 17, cw, ch);
      edit.setFont(QFont(text(setup.text_font_name), setup.text_font_size));  // the viewer's font, for fairness
      edit.show();
      QCoreApplication::processEvents();
      t.start();
      QFile f(file);
      if (!f.open(QIODevice::ReadOnly)) return 1;
      edit.setPlainText(QString::fromUtf8(f.readAll()));
      // Until the event loop is idle, as the viewer's open ends: the widget's posted layout work counts too.
      QCoreApplication::processEvents();
      edit.repaint();
      ms.push_back(t.nsecsElapsed() / 1e6);
    } else {
      engine.request().pending_open = file;
      t.start();
      engine.t_executeTimer();
      QWidget* shown = engine.shownContent();
      if (!shown) {
        std::fprintf(stderr, "nothing shown: %s\n", qPrintable(ui::find<QLabel>(show, "platno")->text()));
        return 1;
      }
      shown->repaint();
      ms.push_back(t.nsecsElapsed() / 1e6);
      engine.request().pending_open = "999";
      engine.t_executeTimer();
    }
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%.1f\n", ms[ms.size() / 2]);
  return 0;
}
