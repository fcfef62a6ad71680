// Find and Replace on a text with a selection, without a widget: the rules the find and replace dialogs follow.
#pragma once

#include <QString>

namespace tulm {

struct SearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

// A text with its selection (start and length in characters); an empty selection is the caret.
struct TextSelection {
  QString text;
  int start = 0;
  int length = 0;
};

// The first occurrence of what at or after from, or -1.
int findOccurrence(const QString& text, const QString& what, int from, const SearchOptions& options);
// Find Next: searches from the selection start, one further when the selection is not empty, so a selection
// that is itself a match finds the next one. Found: the occurrence becomes the selection. Not found: the caret
// goes to the start, so the next search begins at the top.
bool findNext(TextSelection& s, const QString& what, const SearchOptions& options);
// Replace: a selection that is not empty becomes the replacement (the caret after it), then Find Next.
bool replaceNext(TextSelection& s, const QString& what, const QString& replacement, const SearchOptions& options);
// Replace All: Replace while the Find Next before it left a selection; works from the caret to the end, and
// ends after the last occurrence that was there before it began even when the replacement holds the find text.
// Returns how many were replaced.
int replaceAll(TextSelection& s, const QString& what, const QString& replacement, const SearchOptions& options);

}  // namespace tulm
