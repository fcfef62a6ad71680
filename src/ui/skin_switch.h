// The main window's switch of skin and language, for the windows that choose them: it stores the two names
// and, when either changed, restarts the program with the chosen skin's settings; and the offer of the skins
// after one was installed.
#pragma once

#include <QString>
#include <functional>

namespace tulm {

struct SkinAndLanguageSwitch {
  // True when the program is restarting.
  std::function<bool(const QString& language, const QString& skin)> run;
};

// Offers the skins to choose from once a skin file has been put into the skin folder (opened from a panel):
// the window that lists them provides it, the main window calls it.
struct SkinChoiceOffer {
  std::function<void()> offer;
};

}  // namespace tulm
