// Find and Replace on a text with a selection, without a widget.
#include "text/text_search.h"

namespace tulm {
namespace {

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

int findOccurrence(const QString& text, const QString& what, int from, const SearchOptions& options) {
  if (what.isEmpty()) return -1;
  const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int at = text.indexOf(what, std::max(0, from), cs); at >= 0; at = text.indexOf(what, at + 1, cs)) {
    if (!options.wholeWord) return at;
    const int end = at + int(what.size());
    if ((at == 0 || !wordChar(text[at - 1])) && (end >= text.size() || !wordChar(text[end]))) return at;
  }
  return -1;
}

bool findNext(TextSelection& s, const QString& what, const SearchOptions& options) {
  const int from = s.start + (s.length > 0 ? 1 : 0);
  const int at = from > s.text.size() ? -1 : findOccurrence(s.text, what, from, options);
  if (at < 0) {
    s.start = 0;
    s.length = 0;
    return false;
  }
  s.start = at;
  s.length = int(what.size());
  return true;
}

bool replaceNext(TextSelection& s, const QString& what, const QString& replacement, const SearchOptions& options) {
  if (s.length > 0) {
    s.text.replace(s.start, s.length, replacement);
    s.start += int(replacement.size());
    s.length = 0;
  }
  return findNext(s, what, options);
}

int replaceAll(TextSelection& s, const QString& what, const QString& replacement, const SearchOptions& options) {
  int count = 0;
  for (;;) {
    const bool replacing = s.length > 0;
    const bool found = replaceNext(s, what, replacement, options);
    if (replacing) ++count;
    if (!found) return count;
  }
}

}  // namespace tulm
