#include "panels/panel_pair.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "core/settings_records.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/listing_worker.h"
#include "platform/volumes.h"
#include "ui/controls.h"

namespace tulm {

namespace {

// How long the drive list waits for the volumes before it goes on with the ones it had.
constexpr int kDrivesWaitMs = 100;

QList<platform::Volume> readVolumes() {
  QList<platform::Volume> out;
  for (const platform::Volume& v : platform::volumes().mounted()) {
    // A file mounted over another (as containers do) is no drive.
    if (v.rootPath != "/" && !QFileInfo(v.rootPath).isDir()) continue;
    out.append(v);
  }
  // In a chroot or a container "/" is often no mount point of its own, so the mount table leaves it out;
  // every path still lies on it, and without it the panels would take such folders for network shares.
  if (std::none_of(out.begin(), out.end(), [](const platform::Volume& v) { return v.rootPath == "/"; }))
    out.prepend({"/", QString(), false});
  return out;
}

bool sameVolumes(const QList<platform::Volume>& a, const QList<platform::Volume>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const platform::Volume& x, const platform::Volume& y) {
    return x.rootPath == y.rootPath && x.network == y.network && x.fileSystemType == y.fileSystemType;
  });
}

}  // namespace

PanelPair::PanelPair(QObject* owner) : QObject(owner), gate_(std::make_shared<Gate>(this)) {
  setObjectName("panels");
  // Until the volumes answer, every path lies on the root.
  volumes_ = {{"/", QString(), false}};
  drives_ = letterDrives(volumes_);
  readDrives();
}

PanelPair::~PanelPair() { gate_->close(); }

void PanelPair::add(FilePanel* p) {
  if (p->side() == 1)
    left_ = p;
  else
    right_ = p;
}

FilePanel* PanelPair::other(const FilePanel* p) const { return p == left_ ? right_ : p == right_ ? left_ : nullptr; }

void PanelPair::setActivePanel(int index) {
  activePanel_ = index == 1 ? 1 : 0;
  setheader();
}

void PanelPair::setheader() {
  FilePanel* active = panel(activePanel_ + 1);
  FilePanel* inactive = panel(2 - activePanel_);
  FilePanel* any = active ? active : inactive;
  if (!any) return;
  if (active) active->list()->setCursorActive(true);
  if (inactive) inactive->list()->setCursorActive(false);
  const SetupRecord& s = any->setup();  // both panels hold the main window's one record
  if (active && ui::color(active->pathBar()) == s.active_path_color && active->pathBar()->autoFillBackground() &&
      (!inactive || ui::color(inactive->pathBar()) == s.inactive_path_color))
    return;
  if (active) {
    ui::setColor(active->pathBar(), s.active_path_color);
    ui::setFontColor(active->pathBar(), s.active_path_text_color);
  }
  if (inactive) {
    ui::setColor(inactive->pathBar(), s.inactive_path_color);
    ui::setFontColor(inactive->pathBar(), s.inactive_path_text_color);
  }
}

void PanelPair::applySetup() {
  for (FilePanel* p : {left_, right_})
    if (p) p->applySetup();
  setheader();
  // New colours change no order: the lists stay as they were read.
  for (FilePanel* p : {right_, left_})
    if (p) p->showSortMode();
}

void PanelPair::attachTimers(QTimer* lised, QTimer* update, QTimer* driveSize) {
  // Attaching twice (by the owner and by name) connects each timer once.
  if (lised) connect(lised, &QTimer::timeout, this, &PanelPair::t_lisedTimer, Qt::UniqueConnection);
  if (update) connect(update, &QTimer::timeout, this, &PanelPair::t_updateTimer, Qt::UniqueConnection);
  if (driveSize) {
    driveSize->setSingleShot(true);
    connect(driveSize, &QTimer::timeout, this, &PanelPair::t_drive_sizeTimer, Qt::UniqueConnection);
  }
  update_ = update;
  driveSize_ = driveSize;
}

void PanelPair::t_lisedTimer() {
  for (FilePanel* p : {right_, left_})
    if (p) p->watchTick();
}

void PanelPair::t_updateTimer() {
  if (copyWindowVisible()) return;
  const bool running = update_ && update_->isActive();
  if (running) update_->stop();
  for (FilePanel* p : {left_, right_})
    if (p) p->refreshTick();
  if (running) update_->start();
}

void PanelPair::refreshPanels() {
  for (FilePanel* p : {left_, right_})
    if (p && p->root() != kNetworkRoot) p->refreshKeepingSelection();
}

void PanelPair::t_drive_sizeTimer() {
  if (driveSize_) driveSize_->stop();
  showDriveSizes();
}

void PanelPair::showDriveSizes() {
  for (FilePanel* p : {left_, right_})
    if (p) p->showDriveSize();
}

void PanelPair::restartDriveTimer() {
  if (!driveSize_) return;
  driveSize_->stop();
  driveSize_->start();
}

void PanelPair::readDrives() {
  // A reading that has not answered yet (a hung mount) is not joined by another.
  if (drivesPending_) return;
  drivesPending_ = true;
  inReadDrives_ = true;
  callBounded<QList<platform::Volume>>(gate_, kDrivesWaitMs, readVolumes, [this](QList<platform::Volume> v) {
    drivesPending_ = false;
    const bool changed = !sameVolumes(v, volumes_);
    volumes_ = std::move(v);
    drives_ = letterDrives(volumes_);
    if (changed && !inReadDrives_) emit drivesChanged();
  });
  inReadDrives_ = false;
}

bool PanelPair::isDriveRoot(const QString& path) const {
  if (path == "/" || path == kNetworkRoot) return true;
  for (const auto& v : volumes_)
    if (v.rootPath == path) return true;
  return false;
}

bool PanelPair::onNetwork(const QString& path) const {
  if (path == kNetworkRoot) return true;
  QStringList roots;
  for (const auto& v : volumes_) roots.append(v.rootPath);
  const QString root = volumeRootOf(path, roots);
  for (const auto& v : volumes_)
    if (v.rootPath == root) return v.network;
  return false;
}

}  // namespace tulm
