// What a window below the mail tier hands over to send something as e-mail (the text and image views), without
// knowing the e-mail window: the mail module provides this by type, the views find it.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace tulm {

struct MailDraft {
  QString body;                   // empty for the openers that start without a text
  QStringList attachments;        // full paths of existing files, attached in this order
  std::optional<QFont> bodyFont;  // the text view's font; without it the body takes the text font of the setup
  int scrollBars = 0;             // the text view's scroll-bar mode: 0 both, 1 horizontal, 2 vertical, 3 none
  QString subject;                // when not empty, replaces what the previous message left
  QString recipient;              // the same
};

class MailComposer {
 public:
  virtual ~MailComposer() = default;
  // Prepares the e-mail window with the draft, shows it modally and stores the account afterwards; the
  // dialog's result (1 sent, 0 cancelled).
  virtual int composeWith(const MailDraft& draft) = 0;
};

}  // namespace tulm
