// The values the Options dialog edits, copied from the records and back, apart from the dialog's widgets.
#pragma once

#include <QString>
#include <array>

#include "core/settings_records.h"

namespace tulm::appearance {

// What the dialog edits that no record holds: it lasts until the program ends.
struct RunOptions {
  bool gridLines = false;         // of both file lists, shown from the left one
  bool rowSelect = true;          // whole-row selection of both file lists
  int previewDelay = 500;         // milliseconds before the viewer shows the file a panel points at
  bool playerStopAsking = false;  // the "Stop show this dialog" box of the small player's question
};

// One value per control of the dialog, as the control shows it (the inverse flags already turned).
struct OptionValues {
  bool hotTrack = false;  // CheckBox6
  bool gridLines = false;
  bool rowSelect = true;
  QString previewDelay = "500";  // Edit3
  bool autoUpdate = false;       // CheckBox5
  bool textResave = true, text2dStroke = false;
  bool textCaption = true, textStrings = true, textExts = false, textNumber = true, textCount = false,
       textAutoSize = false;
  bool imageResave = true;
  bool imageCaption = true, imageStrings = true, imageExts = false, imageNumber = true, imageCount = false,
       imageAutoSize = false;
  bool playingFrame = true, playerShowDialog = true;  // CheckBox7, CheckBox21
  QString textCaptionText = "text", imageCaptionText = "image";
  std::array<int, 5> fontSizes{8, 8, 8, 10, 8};  // den, CSpinEdit1 .. CSpinEdit4
  QString language = "default", skin = "default";
};

// The preview delay as typed: a number is kept within 100 to 10000, anything else is 500.
int previewDelayFrom(const QString& typed);

OptionValues optionValuesFrom(const SetupRecord& setup, const LangRecord& lang, const RunOptions& run);

// The confirmed values back into the records and the run options, in the dialog's order. The language and skin
// choices are not copied here: they go through the switch that restarts the program.
void copyBack(const OptionValues& values, SetupRecord& setup, LangRecord& lang, RunOptions& run);

}  // namespace tulm::appearance
