// The caption drawn on a pinned window's button, from the tab settings of its kind.
#pragma once

#include <QFont>
#include <QString>
#include <functional>

namespace tulm {

struct SetupRecord;

struct TabCaptionSettings {
  bool showCaption = false;
  bool showStrings = false;
  QString fixedCaption;
  bool showExt = false;
  bool showNumber = false;
  bool showCount = false;
  bool autosize = false;
};

// The text window's (image = false) or image window's settings of the record.
TabCaptionSettings tabCaptionSettings(const SetupRecord& setup, bool image);

// filePath is the window's own file; number is the shown window number, count the total of windows.
QString buttonCaptionText(const TabCaptionSettings& s, const QString& filePath, int number, int count);

// With auto-size, shrinks the font until the text fits into pictureWidth - 25: bold goes at size 5, the font
// becomes "Small Fonts" at size 8. width(font, text) measures a text.
QFont fitCaptionFont(QFont font, const QString& text, int pictureWidth, bool autosize,
                     const std::function<int(const QFont&, const QString&)>& width);

}  // namespace tulm
