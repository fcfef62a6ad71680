// The main window's settings: reading and applying the records at creation, writing them at close,
// and the restart that switches skin and language.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <QTreeView>

#include "core/atomic_file.h"
#include "core/program_folder.h"
#include "core/settings_file_read.h"
#include "core/settings_files.h"
#include "core/window_placement.h"
#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "shell/main_window.h"
#include "ui/color.h"
#include "ui/controls.h"

namespace tulm {
namespace {

void setFontName(QWidget* w, const QString& name, int pointSize) {
  QFont f = w->font();
  f.setFamily(name);
  if (pointSize > 0) f.setPointSize(pointSize);
  w->setFont(f);
}

// Where a window may lie: each screen less its panels and docks, the primary screen first.
QList<QRect> availableScreens() {
  QList<QRect> rects;
  if (QScreen* primary = QGuiApplication::primaryScreen()) rects << primary->availableGeometry();
  for (QScreen* s : QGuiApplication::screens())
    if (s != QGuiApplication::primaryScreen()) rects << s->availableGeometry();
  return rects;
}

}  // namespace

void MainWindow::readSettingsRecords() {
  if (!readLangRecord(programPath("data/lang.dat"), lang_)) lang_ = defaultLangRecord(platform::user().loginName());
  if (!readSetupRecord(programPath("data/setup.dat"), setup_)) setup_ = defaultSetupRecord();
}

void MainWindow::load_setup() {
  // The records were read before the controls were built, so each control was made with the user's fonts and
  // colours once; this reaches what the controls did not take themselves.
  applySetup();
}

void MainWindow::applySetup() {
  // The main window colours its own controls; the viewer, the player and the panels colour theirs.
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, ui::toQColor(setup_.hint_color));
  QToolTip::setPalette(tips);
  scratch_ = QImage(1, 1, QImage::Format_RGB32);
  userName_ = platform::user().loginName().left(255);

  // The path bars, free-space fields, lists, up rows, drive boxes, list fonts, sort bars and listings.
  pair_->applySetup();
  ui::setFontColor(comand_, setup_.command_text_color);
  ui::setColor(comand_, setup_.command_color);
  setFontName(comand_, text(setup_.command_font_name), setup_.command_font_size);
  ui::setColor(show_, setup_.view_color);
  ui::setColor(this, setup_.window_color);
  for (QWidget* w : {top_, front_, main_, first_, second_, bottom_}) ui::setColor(w, setup_.frame_color);
  time_->setFont(panel1_->driveSize()->font());
  ui::setFontColor(time_, ui::fontColor(panel1_->driveSize()));
  menubox_->setFont(comand_->font());
  ui::setColor(menubox_, ui::color(comand_));
  ui::setFontColor(menubox_, ui::fontColor(comand_));
  ui::setFontColor(comand_label_, setup_.logo_text_color);
  ui::setFontColor(logo_, setup_.logo_text_color);
  setProperty("hotTrack", lang_.hot_track_off != 1);
}

void MainWindow::load_panels() {
  title_ = titleFromVersionFile(programPath("data/ver.ver"));
  QCoreApplication::setApplicationName(title_);
  setWindowTitle(title_);
  logo_->setText(title_);
  tray_->setToolTip(title_);
  logo_->adjustSize();
  if (!readPanelsRecord(programPath("data/panels.dat"), panels_))
    panels_ = defaultPanelsRecord(kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight);
  else
    panels_ =
        fitPanelsToScreens(panels_, availableScreens(), QRect(kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight));
  placeWindow(panels_.window_left, panels_.window_top, panels_.window_width, panels_.window_height);
  front_->move(4, 4);
  bottom_->move(4, bottom_->y());
  if (panels_.fullscreen == 1) {
    enterFullLayout();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowState(Qt::WindowMaximized);
  }
  FormResize();
}

std::pair<QString, QString> MainWindow::startFolders() {
  // The path file's lines in turn, each folder that still exists moving its panel: every line before the last
  // goes left, the last right. Worked out before the panels are built, so that each reads its folder once.
  QString left = QStringLiteral("/"), right = QStringLiteral("/");
  if (const std::optional<PathReplay> replay = readPathFile(programPath("data/path.dat"))) {
    auto take = [](QString& folder, const QString& line) {
      if (!line.isEmpty() && QFileInfo(line).isDir()) folder = QDir::cleanPath(line);
    };
    for (const QString& line : replay->leftLines) take(left, line);
    take(right, replay->rightLine);
  }
  return {left, right};
}

void MainWindow::writeSettings() {
  QDir().mkpath(programPath("data"));
  writeRecordFile(programPath("data/setup.dat"), &setup_, sizeof setup_);
  writeRecordFile(programPath("data/lang.dat"), &lang_, sizeof lang_);
}

void MainWindow::save_panels() { writePanelsRecord(programPath("data/panels.dat"), panels_); }

void MainWindow::writePathFile() {
  writeFileAtomically(programPath("data/path.dat"), encodePathFile(panel1_->root(), panel2_->root()));
}

bool MainWindow::switch_skin_and_language(const QString& language, const QString& skin) {
  const bool restart = text(lang_.language_name) != language || text(lang_.skin_name) != skin;
  setText(lang_.language_name, language);
  setText(lang_.skin_name, skin);
  if (!restart) return false;
  const QString skinFile = programPath("Skins/" + text(lang_.skin_name) + ".exs");
  const QString settingsFile = programPath("data/setup.dat");
  close();
  if (text(lang_.skin_name) == "default") {
    QFile::remove(settingsFile);
  } else {
    // A skin is a settings record; what lies beyond one is never read, so it is not copied either.
    if (const std::optional<QByteArray> skinData = readSettingsFile(skinFile, sizeof(SetupRecord)))
      writeFileAtomically(settingsFile, *skinData, FileAccess::OwnerOnly);
  }
  platform::shell().startProgram(QCoreApplication::applicationFilePath(), {}, programFolder());
  return true;
}

}  // namespace tulm
