// Wires the e-mail window to the program: its openers, its colours and its language lines.
#include "comm/mail_module.h"

#include <QDir>
#include <QFileInfo>

#include "comm/account_window.h"
#include "comm/email_window.h"
#include "comm/mail_password.h"
#include "core/program_folder.h"
#include "panels/file_panel.h"
#include "panels/panel_pair.h"
#include "ui/program.h"

namespace tulm::comm {

QStringList selectedFiles(const QString& root, const QStringList& selectedNames) {
  QStringList out;
  const QDir folder(root);
  for (const QString& name : selectedNames) {
    const QString path = folder.absoluteFilePath(name);
    if (QFileInfo(path).isFile()) out.append(path);
  }
  return out;
}

void installMail(Program& program) {
  WindowRegistry& windows = program.windows();
  windows.add(6, [&program](QWidget& main) { return new EmailWindow(program.setup(), program.lang(), &main); });
  windows.add(7, [&program](QWidget& main) { return new AccountWindow(program.setup(), &main); });
  windows.whenCreated([&program] {
    auto* email = program.windows().get<EmailWindow>(6);
    auto* account = program.windows().get<AccountWindow>(7);
    email->setAccountWindow(account);
    // The records are read by now: a password an older program left in lang.dat moves to the secret store.
    auto& passwords = program.keep(std::make_unique<MailPassword>(
        platform::secretStore(), program.lang(), mailPasswordKey(programFolder()), shippedMailPassword()));
    email->setPasswordKeeper(&passwords);
    passwords.takeFromRecord();
    program.provide<MailComposer>(*email);
    CommandRegistry& commands = program.commands();
    commands.add(CommandId::Email, [email] { email->composeWith({}); });
    commands.add(CommandId::Feedback, [email] {
      MailDraft draft;
      draft.subject = kFeedbackSubject;
      draft.recipient = kFeedbackAddress;
      email->composeWith(draft);
    });
    commands.addForPanel(CommandId::EmailFiles, [&program, email](int side) {
      FilePanel* panel = program.need<PanelPair>().panel(side);
      if (!panel) return;
      MailDraft draft;
      draft.attachments = selectedFiles(panel->root(), panel->selectedNames());
      email->composeWith(draft);
    });

    ThemedParts& themes = program.themes();
    themes.addText(email, 255);
    for (const auto& [name, line] : std::initializer_list<std::pair<const char*, int>>{{"Panel1", 256},
                                                                                       {"text2", 257},
                                                                                       {"Label1", 258},
                                                                                       {"Label2", 259},
                                                                                       {"Label3", 260},
                                                                                       {"filea", 261},
                                                                                       {"add", 262},
                                                                                       {"del", 263},
                                                                                       {"pr", 264}})
      themes.addText(email->findChild<QWidget*>(name), line);
    themes.addText(account, 270);
    for (const auto& [name, line] : std::initializer_list<std::pair<const char*, int>>{
             {"Label2", 271}, {"Label1", 272}, {"Label5", 273}, {"Label6", 274}, {"Label3", 275}, {"Label4", 276}})
      themes.addText(account->findChild<QWidget*>(name), line);
    auto* priority = email->findChild<QWidget*>("ComboBox1");
    for (int item = 0; item < 5; ++item) themes.addItem(priority, item, 265 + item);
    themes.addSelectionReset(priority, 2);
    auto* signIn = account->findChild<QWidget*>("ComboBox1");
    for (int item = 0; item < 2; ++item) themes.addItem(signIn, item, 277 + item);
    themes.addSelectionReset(signIn, 1);
    themes.addPicture(email->findChild<QLabel*>("yes"), "send.bmp");
    themes.addPicture(email->findChild<QLabel*>("no"), "closer.bmp");
    themes.addPicture(email->findChild<QLabel*>("img"), "account.bmp");
    themes.addPicture(account->findChild<QLabel*>("yes"), "ok.bmp");
  });
  program.commands().addLineCommand("e.email", [&program] { program.commands().run(CommandId::Email); });
  program.commands().addLineCommand("e.feedback", [&program] { program.commands().run(CommandId::Feedback); });
  program.themes().addColours([&program] {
    if (auto* email = program.windows().get<EmailWindow>(6)) email->applyColors();
    if (auto* account = program.windows().get<AccountWindow>(7)) account->applyColors();
  });
}

}  // namespace tulm::comm
