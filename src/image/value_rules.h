// Whether the value dialog accepts what was typed, and what it proposes instead when it does not.
#pragma once

#include <QLocale>
#include <QString>

namespace tulm::image {

struct ValueInput {
  QString value;  // the lower edit (a whole number)
  QString upper;  // the upper edit (a number with the locale's decimal separator)
  int minimum = 0, maximum = 0, fallback = 0;
  bool radios = false;  // the two choices show instead of a value
  bool firstChosen = true;
};

struct ValueVerdict {
  bool accepted = false;
  int value = 0;
  double upper = 0;
  // When refused: the texts the edits get back.
  QString valueText, upperText;
};

ValueVerdict judgeValue(const ValueInput& in, const QLocale& locale = QLocale::system());

}  // namespace tulm::image
