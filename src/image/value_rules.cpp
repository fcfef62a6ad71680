#include "image/value_rules.h"

namespace tulm::image {

ValueVerdict judgeValue(const ValueInput& in, const QLocale& locale) {
  ValueVerdict out;
  if (in.radios) {
    out.accepted = true;
    out.value = in.firstChosen ? 1 : 0;
    return out;
  }
  bool valueOk = false, upperOk = false;
  const int value = in.value.trimmed().toInt(&valueOk);
  const double upper = locale.toDouble(in.upper.trimmed(), &upperOk);
  const bool upperGood = upperOk && upper >= 0.001;
  if (valueOk && upperGood && in.minimum <= value && value <= in.maximum) {
    out.accepted = true;
    out.value = value;
    out.upper = upper;
    return out;
  }
  out.valueText = QString::number(in.fallback);
  out.upperText = upperGood ? in.upper : locale.toString(0.1);
  return out;
}

}  // namespace tulm::image
