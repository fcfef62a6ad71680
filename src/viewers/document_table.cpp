// The table of pinned viewer windows: numbering, bar order and looks.
#include "viewers/document_table.h"

#include <algorithm>

namespace tulm {

int DocumentTable::count(DocumentKind kind) const {
  return int(std::count_if(docs_.begin(), docs_.end(), [kind](const PinnedDocument& d) { return d.kind == kind; }));
}

int DocumentTable::pin(DocumentKind kind, const QString& path, const QString& hint) {
  PinnedDocument d;
  d.kind = kind;
  d.path = path;
  d.hint = hint;
  d.number = count(kind) + (kind == DocumentKind::Text ? 1 : 0);
  docs_.push_back(d);
  return count() - 1;
}

void DocumentTable::close(int position) {
  const DocumentKind kind = docs_.at(position).kind;
  docs_.erase(docs_.begin() + position);
  for (int i = position; i < count(); ++i)
    if (docs_[i].kind == kind) --docs_[i].number;
}

void DocumentTable::clear() {
  docs_.clear();
  selected_ = -1;
}

void DocumentTable::select(int position) {
  for (PinnedDocument& d : docs_)
    if (d.look == ButtonLook::Selected) d.look = ButtonLook::Normal;
  selected_ = position;
  docs_.at(position).look = ButtonLook::Selected;
}

std::vector<int> DocumentTable::dropHovers(int except) {
  std::vector<int> changed;
  for (int i = 0; i < count(); ++i) {
    if (i == except || docs_[i].look != ButtonLook::Hover) continue;
    docs_[i].look = ButtonLook::Normal;
    changed.push_back(i);
  }
  return changed;
}

std::vector<int> DocumentTable::dropSelection() {
  std::vector<int> changed;
  for (int i = 0; i < count(); ++i) {
    if (docs_[i].look == ButtonLook::Normal) continue;
    docs_[i].look = ButtonLook::Normal;
    changed.push_back(i);
  }
  return changed;
}

int DocumentTable::positionOf(DocumentKind kind, int number) const {
  for (int i = 0; i < count(); ++i)
    if (docs_[i].kind == kind && docs_[i].number == number) return i;
  return -1;
}

}  // namespace tulm
