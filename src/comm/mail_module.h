// The e-mail part of the communication tier: TForm6 and TForm7, their openers and themed parts.
#pragma once

#include <QString>
#include <QStringList>

namespace tulm {
class Program;
}

namespace tulm::comm {

// Where feedback goes; the "FeedBack" opener puts it in the recipient box.
inline constexpr const char* kFeedbackAddress = "feedback@tulmcommander.invalid";
inline constexpr const char* kFeedbackSubject = "comment and suggestions";

// The entries of a panel's selection that are existing files, as full paths in panel order.
QStringList selectedFiles(const QString& root, const QStringList& selectedNames);

// Registers the e-mail window (6) and the account dialog (7); once they exist, the commands Email, EmailFiles and
// Feedback, the words "e.email" and "e.feedback", and the window as the program's MailComposer.
void installMail(Program& program);

}  // namespace tulm::comm
