// The tools' windows in the window registry and their commands in the command registry.
#include "tools/tools_module.h"

#include <QEvent>
#include <QFileInfo>
#include <memory>

#include "core/program_folder.h"
#include "core/settings_files.h"
#include "platform/shell.h"
#include "tools/about_box.h"
#include "tools/alarm_window.h"
#include "tools/program_list.h"
#include "tools/program_manager_window.h"
#include "tools/session_commands.h"
#include "tools/update_check.h"
#include "ui/message_window.h"
#include "ui/program.h"

namespace tulm {
namespace {

// The alarms are written first in the main window's closing sequence, whatever closes it.
class SaveAlarmsOnClose : public QObject {
 public:
  SaveAlarmsOnClose(QWidget& main, AlarmWindow& alarm) : main_(&main), alarm_(&alarm) { main.installEventFilter(this); }
  ~SaveAlarmsOnClose() override {
    if (main_) main_->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == main_ && event->type() == QEvent::Close && alarm_) alarm_->save();
    return false;
  }

 private:
  QPointer<QWidget> main_;
  QPointer<AlarmWindow> alarm_;
};

// The language file's lines for the captions of the tools' windows and controls (a window's caption is its
// title).
void addTexts(ThemedParts& themes, QWidget* window, int titleLine,
              std::initializer_list<std::pair<const char*, int>> lines) {
  if (!window) return;
  themes.addText(window, titleLine);
  for (const auto& [name, line] : lines)
    if (auto* control = window->findChild<QWidget*>(name)) themes.addText(control, line);
}

}  // namespace

void installTools(Program& program) {
  WindowRegistry& windows = program.windows();
  windows.add(11, [&program](QWidget& main) { return new AlarmWindow(program.setup(), &main); });
  windows.add(12, [&program](QWidget& main) { return new AboutBox(program.setup(), &main); });
  windows.add(15, [&program](QWidget& main) { return new ProgramManagerWindow(program.setup(), &main); });
  windows.whenCreated([&program] {
    WindowRegistry& windows = program.windows();
    CommandRegistry& commands = program.commands();
    QWidget* main = program.mainWindow();
    auto* message = windows.get<MessageWindow>(2);
    addTexts(program.themes(), windows.window(11), 9,
             {{"text", 295},
              {"CheckBox1", 297},
              {"RadioButton1", 298},
              {"RadioButton2", 299},
              {"RadioButton5", 300},
              {"RadioButton3", 301},
              {"RadioButton4", 302},
              {"Panel2", 303},
              {"Panel3", 304},
              {"Panel4", 305},
              {"Panel1", 306},
              {"Panel7", 307},
              {"Panel6", 308}});
    addTexts(program.themes(), windows.window(12), 27, {});
    addTexts(program.themes(), windows.window(15), 20, {{"Panel1", 310}, {"Panel4", 311}, {"Panel2", 318}});

    if (auto* alarm = windows.get<AlarmWindow>(11)) {
      alarm->setMessageWindow(message, main);
      QPointer<QWidget> owner = main;
      alarm->setCloseMain([owner] {
        if (owner) owner->close();
      });
      if (main) program.keep(std::make_unique<SaveAlarmsOnClose>(*main, *alarm));
      commands.add(CommandId::Alarm, [alarm] { alarm->exec(); });
      commands.addLineCommand("e.alarm", [alarm] { alarm->exec(); });
    }

    if (auto* about = windows.get<AboutBox>(12)) {
      auto show = [about] { about->About1Click(titleFromVersionFile(programPath("data/ver.ver"))); };
      commands.add(CommandId::About, show);
      commands.addLineCommand("e.about", show);
    }

    if (auto* manager = windows.get<ProgramManagerWindow>(15)) {
      commands.add(CommandId::Programs, [manager] { manager->exec(); });
      commands.addLineCommand("e.newprg", [manager] { manager->exec(); });
      commands.setMenuEntries(CommandId::Programs, [manager] {
        std::vector<CommandRegistry::MenuEntry> entries;
        for (const QString& path : manager->programs())
          entries.push_back({programFileName(path), path, [path] { startProgramEntry(path); }});
        return entries;
      });
    }

    // The desktop's file manager at the root of the file system stands for the computer view.
    auto computer = [] { platform::shell().openDocument("/", "/"); };
    commands.add(CommandId::Computer, computer);
    commands.addLineCommand("e.computer", computer);
    commands.add(CommandId::LogOff, [] { logOffUser(); });
    commands.add(CommandId::Restart, [] { restartComputer(); });
    commands.add(CommandId::ShutDown, [] { shutDownComputer(); });
    commands.addLineCommand("e.logof win", [] { logOffUser(); });
    commands.addLineCommand("e.restart win", [] { restartComputer(); });
    commands.addLineCommand("e.exit win", [] { shutDownComputer(); });

    auto& update = program.keep(std::make_unique<UpdateCheck>(program.setup(), message, main));
    commands.add(CommandId::Update, [&update] { update.Update1Click(); });
    commands.addLineCommand("e.update", [&update] { update.Update1Click(); });
    commands.add(CommandId::AutoUpdate, [&update] { update.t_webTimer(); });
  });
}

}  // namespace tulm
