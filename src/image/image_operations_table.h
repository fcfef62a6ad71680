// The image menu's operations as data: each entry's menu place, caption, the library call it makes and the
// values its dialog asks for.
#pragma once

#include <QString>
#include <span>

#include "core/message_texts.h"

namespace tulm::image {

enum class OpCall { Rotate, Filter1, Filter2, Filter3 };

// What the value dialog shows for an operation.
enum class Ask { Nothing, Value, Choice, MeanLevel, Gamma, Repair, Colour };

// A text of the value dialog: a replaceable message text, read when the dialog is shown, or a fixed text where
// a language file has no line for it.
struct AskText {
  constexpr AskText() = default;
  constexpr AskText(const char* fixed) : fixed(fixed) {}
  constexpr AskText(MessageLine line) : line(line), message(true) {}
  QString text() const { return message ? messageText(line) : QString::fromUtf8(fixed); }

  MessageLine line{};
  bool message = false;
  const char* fixed = "";
};

struct Operation {
  const char* name;     // the menu item's objectName
  const char* caption;  // its own text where the line table has none (the split channels), else nullptr
  const char* submenu;  // objectName of the submenu it sits in
  OpCall call;
  int code;  // filter code, or the rotation mode
  Ask ask = Ask::Nothing;
  AskText dialogCaption{};
  AskText prompt{};
  int fallback = 0, minimum = 0, maximum = 0;
};

std::span<const Operation> imageOperations();
// The entry by its objectName, or nullptr.
const Operation* imageOperation(const char* name);

// The submenus in menu order: objectName and caption; the operations fill them in table order.
struct Submenu {
  const char* name;
  const char* caption;  // as Operation::caption
  const char* parent;   // nullptr: the image menu itself
};
std::span<const Submenu> imageSubmenus();

}  // namespace tulm::image
