// A viewer engine on a window of its own, with default records, lists from a temporary program folder and a
// recording shell.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/settings_records.h"
#include "fake_shell.h"
#include "image/library_image_loader.h"
#include "program_folder_fixture.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "viewers/extension_lists.h"
#include "viewers/viewer_engine.h"

namespace tulm::test {

class ViewerEngineTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ttype.dat", "INI\r\nLOG\r\nPSD\r\nTXT\r\n");
    writeFile("data/itype.dat", "BMP\r\nJPG\r\nPNG\r\nPSD\r\nXCF\r\n");
    writeFile("data/mtype.dat", "MP3\r\nOGG\r\nWAV\r\nXCF\r\n");
    lists.load();
    setup = defaultSetupRecord();
    lang = defaultLangRecord("tester");
    panels = defaultPanelsRecord(0, 0, 800, 600);
    window = std::make_unique<QWidget>();
    window->resize(640, 480);
    main = new QWidget(window.get());
    main->setObjectName("main");
    main->setGeometry(0, 0, 600, 460);
    show = new QWidget(main);
    show->setObjectName("show");
    show->setGeometry(2, 2, 596, 416);
    menu = new QWidget(main);
    menu->setObjectName("menu");
    menu->setGeometry(0, 420, 600, 40);
    bottom = new QWidget(window.get());
    bottom->setObjectName("bottom");
    bottom->setGeometry(0, 460, 600, 20);
    makeEngine();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void TearDown() override {
    engine.reset();
    window.reset();
    ProgramFolderTest::TearDown();
  }

  virtual void makeEngine() {
    ViewerHost host;
    host.main = main;
    host.show = show;
    host.menu = menu;
    host.bottom = bottom;
    host.setup = &setup;
    host.lang = &lang;
    host.panels = &panels;
    host.lists = &lists;
    host.locateInActivePanel = [this](const QString& p) { located << p; };
    host.setViewShare = [this](int s) { shares << s; };
    host.isFullMode = [this] { return fullMode; };
    engine = std::make_unique<ViewerEngine>(host);
    engine->setImageLoader(libraryImageLoader());
  }

  // A file in the temporary folder "files".
  QString file(const QString& name, const QByteArray& bytes) {
    writeFile("files/" + name, bytes);
    return path("files/" + name);
  }
  QString folder(const QString& name) {
    QDir().mkpath(path(name));
    return path(name);
  }
  void openNow(const QString& p, ForceKind force = ForceKind::None) {
    engine->open(p, "12 KB", "Type Of File", "01.02.2026 10:00", force, true);
  }

  template <class T = QWidget>
  T* control(const char* name) {
    return ui::find<T>(window.get(), name);
  }
  QString labelText(const char* name) { return control<QLabel>(name)->text(); }

  SetupRecord setup;
  LangRecord lang;
  PanelsRecord panels;
  ExtensionLists lists;
  std::unique_ptr<QWidget> window;
  QWidget *main = nullptr, *show = nullptr, *menu = nullptr, *bottom = nullptr;
  std::unique_ptr<ViewerEngine> engine;
  ScopedRecordingShell shell;
  QStringList located;
  QList<int> shares;
  bool fullMode = false;  // the main window's borderless full mode
};

}  // namespace tulm::test
