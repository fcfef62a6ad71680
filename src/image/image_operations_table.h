// The image menu's operations as data: each entry's menu place, caption, the library call it makes and the
// values its dialog asks for.
#pragma once

#include <span>

namespace tulm::image {

enum class OpCall { Rotate, Filter1, Filter2, Filter3 };

// What the value dialog shows for an operation.
enum class Ask { Nothing, Value, Choice, MeanLevel, Gamma, Repair, Colour };

struct Operation {
  const char* name;     // the menu item's objectName
  const char* caption;  // its text
  const char* submenu;  // objectName of the submenu it sits in
  OpCall call;
  int code;  // filter code, or the rotation mode
  Ask ask = Ask::Nothing;
  const char* dialogCaption = nullptr;
  const char* prompt = nullptr;
  int fallback = 0, minimum = 0, maximum = 0;
};

std::span<const Operation> imageOperations();
// The entry by its objectName, or nullptr.
const Operation* imageOperation(const char* name);

// The submenus in menu order: objectName and caption; the operations fill them in table order.
struct Submenu {
  const char* name;
  const char* caption;
  const char* parent;  // nullptr: the image menu itself
};
std::span<const Submenu> imageSubmenus();

}  // namespace tulm::image
