// What the skin and language tiers visit: each window says which of its own controls take which colours of the
// settings record and which line of the language file, instead of others finding them by name.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstddef>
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

  // Which text of a control a language line replaces. The caption of a window is its title, of a menu entry its
  // text; an item is entry k of a combo box or of a radio group (a group box of radio buttons).
  enum class Part { Caption, Hint, Item };
  struct Text {
    QPointer<QObject> control;
    int line;
    Part part = Part::Caption;
    int item = 0;
  };
  // The caption (or window title) of control is line `line` of the language file.
  void addText(QObject* control, int line) { texts_.push_back({control, line, Part::Caption, 0}); }
  void addHint(QObject* control, int line) { texts_.push_back({control, line, Part::Hint, 0}); }
  void addItem(QWidget* list, int item, int line) { texts_.push_back({list, line, Part::Item, item}); }
  // Once a language replaced the items of list, it shows entry `item` again, whatever it showed before.
  void addSelectionReset(QWidget* list, int item) { resets_.push_back({list, -1, Part::Item, item}); }
  const std::vector<Text>& texts() const { return texts_; }
  // A text a part keeps to show later, such as the hint of a button that changes with its state: keep is given
  // line `line` of the active language.
  void addKeptText(int line, std::function<void(const QString&)> keep) { kept_.push_back({line, std::move(keep)}); }
  struct KeptText {
    int line;
    std::function<void(const QString&)> keep;
  };
  const std::vector<KeptText>& keptTexts() const { return kept_; }

  // A picture a skin may replace: the bitmap of this file name in the skin's folder, drawn unscaled.
  struct Picture {
    QPointer<QLabel> control;
    QString file;
  };
  void addPicture(QLabel* control, const QString& file) { pictures_.push_back({control, file}); }
  const std::vector<Picture>& pictures() const { return pictures_; }
  // Run once the skin's pictures are in: for copies a part keeps of one of its pictures.
  void addPicturesLoaded(std::function<void()> step) { picturesLoaded_.push_back(std::move(step)); }
  const std::vector<std::function<void()>>& picturesLoaded() const { return picturesLoaded_; }
  const std::vector<Text>& selectionResets() const { return resets_; }

  // Where the lists stood at one spreading of language and skin, so that the next one reaches only the parts
  // registered since (the windows made after the main window's first paint) and leaves what the user may have
  // changed on the others alone. The colourings are not counted: they are re-run whole.
  struct Mark {
    std::size_t texts = 0, resets = 0, pictures = 0, picturesLoaded = 0;
  };
  Mark mark() const { return {texts_.size(), resets_.size(), pictures_.size(), picturesLoaded_.size()}; }
  // The texts, selection resets and pictures registered after `from`, without the colourings.
  ThemedParts since(const Mark& from) const {
    ThemedParts later;
    later.texts_.assign(texts_.begin() + std::min(from.texts, texts_.size()), texts_.end());
    later.resets_.assign(resets_.begin() + std::min(from.resets, resets_.size()), resets_.end());
    later.pictures_.assign(pictures_.begin() + std::min(from.pictures, pictures_.size()), pictures_.end());
    later.picturesLoaded_.assign(picturesLoaded_.begin() + std::min(from.picturesLoaded, picturesLoaded_.size()),
                                 picturesLoaded_.end());
    return later;
  }

 private:
  std::vector<std::function<void()>> colours_;
  std::vector<Text> texts_;
  std::vector<Text> resets_;
  std::vector<KeptText> kept_;
  std::vector<Picture> pictures_;
  std::vector<std::function<void()>> picturesLoaded_;
};

// The appearance tier's spreading of the language and the skin over the parts registered since its last one;
// the start runs it before the main window's first paint, and again once the other windows exist.
struct ThemeSpread {
  std::function<void()> spread;
};

}  // namespace tulm
