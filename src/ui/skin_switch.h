// The main window's switch of skin and language, for the windows that choose them: it stores the two names
// and, when either changed, restarts the program with the chosen skin's settings.
#pragma once

#include <QString>
#include <functional>

namespace tulm {

struct SkinAndLanguageSwitch {
  // True when the program is restarting.
  std::function<bool(const QString& language, const QString& skin)> run;
};

}  // namespace tulm
