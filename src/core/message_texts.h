// The replaceable message texts: built-in English by language-file line, replaced by the active language.
#pragma once

#include <QString>

namespace tulm {

// Every message line the program shows, by its line in a language file; the comment is the built-in text.
enum class MessageLine : int {
  SaveImageQuestion = 206,     // "Save Image?"
  SaveTextQuestion = 207,      // "Save Text?"
  File = 208,                  // "File"
  Dither = 213,                // "Dither"
  DitherFloydSteinberg = 214,  // "FloydSteinberg error diffusion"
  DitherOrdered = 215,         // "Ordered dither"
  Colorize = 216,              // "Colorize"
  ColorizeColor = 217,         // "Color"
  Gamma = 218,                 // "Gamma"
  GammaCorrection = 219,       // "Correction [0 .. 255]"
  Threshold = 220,             // "Threshold"
  ThresholdLevel = 221,        // "Level [0 .. 255]"
  Darken = 222,                // "Darken"
  DarkenVolume = 223,          // "Volume [0 .. 255]"
  LessContrast = 224,          // "Less Contrast"
  Lighten = 225,               // "Lighten"
  MoreContrast = 226,          // "More Contrast"
  Noise = 227,                 // "Noise"
  NoiseSize = 228,             // "Size"
  Median = 229,                // "Median"
  MedianSize = 230,            // "Size [o .. 100]"
  Repair = 231,                // "Repair"
  RepairRadius = 232,          // "Radius"
  RepairInteractions = 233,    // "Interactions"
  ColorSpace = 234,            // "Color Space"
  SendEmail = 255,             // "Send Email"
  CopyTitle = 287,             // "Copy"
  MoveTitle = 288,             // "Move"
  DeleteTitle = 289,           // "Delete"
  Size = 396,                  // "Size"
  Type = 397,                  // "Type"
  Created = 398,               // "Created"
  KeyF2 = 399,                 // "F2 - open file as image file"
  KeyF3 = 400,                 // "F3 - open file as text file"
  KeyF4 = 401,                 // "F4 - open file as music file"
  KeyF5 = 402,                 // "F5 - copy"
  KeyF6 = 403,                 // "F6 - move"
  KeyF8 = 404,                 // "F8 - delete"
  KeyCtrlE = 405,              // "Ctrl+E - send as email"
  KeyCtrlF2 = 406,             // "Ctrl+F2 - add this ext file to image list"
  KeyCtrlF3 = 407,             // "Ctrl+F3 - add this ext file to text list"
  KeyCtrlF4 = 408,             // "Ctrl+F4 - add this ext file to music list"
  ThumbnailsEx = 409,          // "ThumbnailsEx"
  LoadAllImages = 410,         // "Load All Images"
  LoadImages = 411,            // "Load Images:"
  PreviewImageSize = 412,      // "Preview Image Size(max.):"
  FileFolder = 413,            // "FILE FOLDER"
  LibraryMissing = 414,        // "File 'image.dll' not exist !"
  LibraryNotLoadable = 415,    // "Error in load file 'image.dll' !"
  ErrorLoadImage = 416,        // "Error load image !"
  ErrorOpenMedia = 417,        // "Error open media file !"
  ClipboardFile = 418,         // "Clipboard File"
  UpdateQuestion = 419,        // "Update Tulm Veruduved?"
  DownloadNewVersion = 420,    // "Download new version: 2."
  UpdateNotFound = 421,        // "Update Tulm Veruduved : no found."
  UpdateServerNotFound = 422,  // "Update server not found."
};

// The current text of a message line (the built-in text unless a language file replaced it).
QString messageText(MessageLine line);
// A language file's line number that is a message line.
bool isMessageTextLine(int line);
// Replaces the text of a message line (language files name lines by number); other lines are ignored.
void setMessageText(int line, const QString& text);
// Back to the built-in texts (tests).
void resetMessageTexts();

}  // namespace tulm
