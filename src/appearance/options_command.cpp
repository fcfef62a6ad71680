// Running the Options dialog against the records, the file lists and the viewer.
#include "appearance/options_command.h"

#include <QTimer>

#include "appearance/options_dialog.h"
#include "media/play_list_question.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/panel_pair.h"
#include "ui/program.h"
#include "ui/skin_switch.h"
#include "viewers/viewer_engine.h"

namespace tulm::appearance {

RunOptions currentRunOptions(Program& program, const RunOptions& kept) {
  RunOptions run = kept;
  if (auto* pair = program.find<PanelPair>(); pair && pair->panel(1)) {
    run.gridLines = pair->panel(1)->list()->gridLines();
    run.rowSelect = pair->panel(1)->list()->rowSelect();
  }
  if (auto* engine = program.find<ViewerEngine>()) run.previewDelay = engine->t_execute()->interval();
  if (auto* question = program.windows().get<media::PlayListQuestion>(20))
    run.playerStopAsking = question->stopShowing();
  return run;
}

void applyRunOptions(Program& program, const RunOptions& run) {
  if (auto* pair = program.find<PanelPair>()) {
    for (int side : {1, 2})
      if (FilePanel* panel = pair->panel(side)) panel->list()->setGridLines(run.gridLines);
    for (int side : {1, 2})
      if (FilePanel* panel = pair->panel(side)) panel->list()->setRowSelect(run.rowSelect);
  }
  if (auto* engine = program.find<ViewerEngine>()) engine->t_execute()->setInterval(run.previewDelay);
  if (auto* question = program.windows().get<media::PlayListQuestion>(20))
    question->setStopShowing(run.playerStopAsking);
}

void Options1Click(Program& program, OptionsDialog& dialog, RunOptions& kept) {
  RunOptions run = currentRunOptions(program, kept);
  dialog.setValues(optionValuesFrom(program.setup(), program.lang(), run));
  dialog.exec();
  const OptionValues chosen = dialog.values();
  if (dialog.result() == 1) {
    copyBack(chosen, program.setup(), program.lang(), run);
    applyRunOptions(program, run);
    kept = run;
    // Hot track is read from the record wherever the lists follow the mouse, so it holds at once.
  }
  if (auto* change = program.find<SkinAndLanguageSwitch>()) change->run(chosen.language, chosen.skin);
}

void offerInstalledSkin(Program& program, OptionsDialog& dialog, const RunOptions& kept) {
  dialog.setValues(optionValuesFrom(program.setup(), program.lang(), currentRunOptions(program, kept)));
  dialog.show();
  dialog.Image2Click();
  if (auto* change = program.find<SkinAndLanguageSwitch>())
    change->run(text(program.lang().language_name), dialog.values().skin);
}

}  // namespace tulm::appearance
