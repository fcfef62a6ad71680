// What pointing at, clicking and entering items of a panel does: opening, entering folders, going up.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tulm {

class FilePanel;
class PanelPair;

// How the viewer is asked to take a file regardless of its extension (F2, F3, F4).
enum class OpenAs { ByExtension, Image, Text, Music };

class PanelNavigation : public QObject {
  Q_OBJECT
 public:
  explicit PanelNavigation(PanelPair& pair, QObject* parent = nullptr);

  // The viewer's open request: the path and the item's Size, Type and Modified texts.
  using OpenFile = std::function<void(const QString& path, const QString& size, const QString& type,
                                      const QString& date, OpenAs as)>;
  void setOpenFile(OpenFile open) { openFile_ = std::move(open); }
  // A skin file (".exs") opened from a panel is installed rather than viewed.
  void setInstallSkin(std::function<void(const QString& path)> install) { installSkin_ = std::move(install); }
  // A file handed to the desktop (Shift+Enter, double click with Hot Track on).
  void setShellOpen(std::function<void(const QString& path, const QString& folder)> open) {
    shellOpen_ = std::move(open);
  }

  // list1open: opens the focused item; false when there is none.
  bool listOpen(FilePanel& p, OpenAs as = OpenAs::ByExtension);
  // list1DblClick: enters a folder or opens a file (Hot Track off), or the list's own action (Hot Track on).
  void listDblClick(FilePanel& p);
  // listup1Click: the panel becomes active and its selection is emptied.
  void listupClick(FilePanel& p);
  // listup1DblClick, Enter on the up row, Backspace: the parent folder, with the folder left selected.
  void goToParent(FilePanel& p);
  // up1Click: the root of the panel's drive, read anew when the panel is already there.
  void upClick(FilePanel& p);
  // list1MouseUp: both up rows lose their selection.
  void listMouseUp(FilePanel& p);
  // Enters the focused folder of the list (the two-step root change).
  void enterFolder(FilePanel& p, const QString& folder);

  bool hotTrack(const FilePanel& p) const;

  // Connects the clicks of both panels of the pair to the handlers above.
  void attach();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FilePanel* panelOf(QObject* control) const;

  PanelPair& pair_;
  OpenFile openFile_;
  std::function<void(const QString&)> installSkin_;
  std::function<void(const QString&, const QString&)> shellOpen_;
};

}  // namespace tulm
