// The rules of saving a picture and of the Image Options window, apart from the windows: the Save As filter and
// name, and the corrections of the options' numbers.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tulm::image {

// The Save As dialog's filters: every writable format first, then each on its own.
QStringList imageSaveFilters();
// The chosen name as it is saved: a name without an extension gets ".bmp".
QString saveAsName(const QString& chosen);
// Whether the library can write a file of that name (its format code is above 0).
bool canSaveAs(const QString& path);

// The Image Options window's numbers as it shows and takes them.
struct ImageOptions {
  int quality = 75;
  int dpiX = 100;
  int dpiY = 100;
  quint32 encodeOption = 0;  // 0, 1, 3, 4 or 5

  bool operator==(const ImageOptions&) const = default;
};

// Yes corrects the edits: a quality that is no whole number or below 0 becomes "75", above 100 "100"; a
// resolution that is no whole number or below 0 becomes "100". Text that passes is kept as typed.
QString correctedQuality(const QString& text);
QString correctedResolution(const QString& text);
// The radio button (0..4) of an encode option and back: options 0, 1, 3, 4, 5; an unknown option is the first.
int encodeChoice(quint32 encodeOption);
quint32 encodeOptionOfChoice(int choice);

}  // namespace tulm::image
