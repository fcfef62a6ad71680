// What the skin and language tiers visit: each window says which of its own controls take which colours of the
// settings record and which line of the language file, instead of others finding them by name.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tulm {

class ThemedParts {
 public:
  // A window's own colouring from the settings record: run once every window exists and again after a skin
  // changed the record. Only the window that owns the controls colours them.
  void addColours(std::function<void()> apply) { colours_.push_back(std::move(apply)); }
  void applyColours() const {
    for (const auto& apply : colours_) apply();
  }

  // A control whose caption is line `line` of the language record.
  struct Text {
    QPointer<QWidget> control;
    int line;
  };
  void addText(QWidget* control, int line) { texts_.push_back({control, line}); }
  const std::vector<Text>& texts() const { return texts_; }

 private:
  std::vector<std::function<void()>> colours_;
  std::vector<Text> texts_;
};

}  // namespace tulm
