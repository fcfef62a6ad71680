// Stepping through a picture's folder and the timed slideshow: the play controls on the canvas, `t_slide`, showing
// another file of the folder in the same image control, and the image rows of the full-screen key table.
#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "viewers/loaded_image.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace tulm {
class ThemedParts;
class ViewerEngine;
}  // namespace tulm

namespace tulm::image {

class ImageViewer;
class ThumbnailStrip;
class ValueDialog;

class Slideshow : public QObject {
  Q_OBJECT
 public:
  Slideshow(ViewerEngine& engine, ImageViewer& viewer, ValueDialog* dialog, QObject* parent = nullptr);
  ~Slideshow() override;  // waits for a file still being loaded

  // The play and slideshow buttons' hints a language replaces; the play button shows the player's Play and
  // Pause hints in turn, so it keeps both lines.
  void addThemedParts(ThemedParts& themes);

  ThumbnailStrip& strip() const { return *strip_; }
  QTimer* timer() const { return t_slide_; }
  int interval() const;  // seconds

  void thumbnailsClick();    // "Thumbnails": opens the strip, or closes it
  void thumbnailsExClick();  // the right button on it: "ThumbnailsEx"
  void slideShowClick();     // "SlideShow": the full-screen view without its chrome
  void exitClick();          // "Exit": leaves it

  // `slide_post`: 1 to 4 through the strip, 5 next and 6 previous image of the folder.
  void post(int code);
  // `slidemouse`: the file takes the place of the shown picture (loaded off the user-interface thread).
  void showFile(const QString& path);

  void sl1Click();   // play / pause
  void sl2Click();   // slides the controls in and out
  void sll1Click();  // interval + 1 s
  void sll2Click();  // interval - 1 s
  void sl4Click();   // full-screen slideshow in and out
  void t_slideTimer();

  // The image rows of the full-screen window's key table; true when the key was used.
  bool fullScreenKey(QKeyEvent* e);

 signals:
  // A file took the place of the shown picture (or could not, and the picture stayed).
  void fileShown(const QString& path);

 private:
  void shown(QPointer<QLabel> control, const QString& path, const LoadedImage& loaded, int generation);
  void spaceStep();
  void layout();  // after every layout pass: the timer and the controls follow the shown image
  void placeControls();

  ViewerEngine& engine_;
  ImageViewer& viewer_;
  QPointer<ValueDialog> dialog_;
  ThumbnailStrip* strip_ = nullptr;
  QTimer* t_slide_ = nullptr;
  QWidget* group_ = nullptr;  // sll1, sll2, sl3, sl4
  QPushButton *sl1_ = nullptr, *sl2_ = nullptr, *sll1_ = nullptr, *sll2_ = nullptr, *sl4_ = nullptr;
  QLabel* sl3_ = nullptr;
  QString playHint_, pauseHint_;
  bool controlsIn_ = false;
  int generation_ = 0;
  int waiting_ = 0;  // loads under way, each with its hourglass
  std::vector<QFuture<LoadedImage>> loads_;
};

// The symbols standing for the play controls' Webdings characters ("4" play, ";" pause, "5" up, "6" down,
// "7 " / "8 " the tab, "1" / "2" full screen in and out).
QString slideSymbol(const QString& webdings);

}  // namespace tulm::image
