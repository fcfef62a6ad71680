#include "core/message_texts.h"

#include <map>

namespace tulm {
namespace {

// Built-in English texts by their line in a language file.
const std::map<int, const char*>& builtIns() {
  static const std::map<int, const char*> table{
      {206, "Save Image?"},
      {207, "Save Text?"},
      {208, "File"},
      {213, "Dither"},
      {214, "FloydSteinberg error diffusion"},
      {215, "Ordered dither"},
      {216, "Colorize"},
      {217, "Color"},
      {218, "Gamma"},
      {219, "Correction [0 .. 255]"},
      {220, "Threshold"},
      {221, "Level [0 .. 255]"},
      {222, "Darken"},
      {223, "Volume [0 .. 255]"},
      {224, "Less Contrast"},
      {225, "Lighten"},
      {226, "More Contrast"},
      {227, "Noise"},
      {228, "Size"},
      {229, "Median"},
      {230, "Size [o .. 100]"},
      {231, "Repair"},
      {232, "Radius"},
      {233, "Interactions"},
      {234, "Color Space"},
      {255, "Send Email"},
      {287, "Copy"},
      {288, "Move"},
      {289, "Delete"},
      {396, "Size"},
      {397, "Type"},
      {398, "Created"},
      {399, "F2 - open file as image file"},
      {400, "F3 - open file as text file"},
      {401, "F4 - open file as music file"},
      {402, "F5 - copy"},
      {403, "F6 - move"},
      {404, "F8 - delete"},
      {405, "Ctrl+E - send as email"},
      {406, "Ctrl+F2 - add this ext file to image list"},
      {407, "Ctrl+F3 - add this ext file to text list"},
      {408, "Ctrl+F4 - add this ext file to music list"},
      {409, "ThumbnailsEx"},
      {410, "Load All Images"},
      {411, "Load Images:"},
      {412, "Preview Image Size(max.):"},
      {413, "FILE FOLDER"},
      {414, "File 'image.dll' not exist !"},
      {415, "Error in load file 'image.dll' !"},
      {416, "Error load image !"},
      {417, "Error open media file !"},
      {418, "Clipboard File"},
      {419, "Update Tulm Veruduved?"},
      {420, "Download new version: 2."},
      {421, "Update Tulm Veruduved : no found."},
      {422, "Update server not found."},
  };
  return table;
}

std::map<int, QString>& replaced() {
  static std::map<int, QString> texts;
  return texts;
}

}  // namespace

QString messageText(MessageLine which) {
  const int line = int(which);
  if (auto it = replaced().find(line); it != replaced().end()) return it->second;
  if (auto it = builtIns().find(line); it != builtIns().end()) return QString::fromUtf8(it->second);
  return {};
}

bool isMessageTextLine(int line) { return builtIns().count(line) != 0; }

void setMessageText(int line, const QString& text) {
  if (isMessageTextLine(line)) replaced()[line] = text;
}

void resetMessageTexts() { replaced().clear(); }

}  // namespace tulm
