// Copying the Options dialog's values in from the records and back.
#include "appearance/option_values.h"

#include <algorithm>

namespace tulm::appearance {

namespace {
std::uint8_t flag(bool on) { return on ? 1 : 0; }
int fontSize(int size) { return std::clamp(size, 1, 64); }
}  // namespace

int previewDelayFrom(const QString& typed) {
  bool ok = false;
  const int value = typed.trimmed().toInt(&ok);
  if (!ok) return 500;
  return std::clamp(value, 100, 10000);
}

OptionValues optionValuesFrom(const SetupRecord& s, const LangRecord& lang, const RunOptions& run) {
  OptionValues v;
  v.hotTrack = lang.hot_track_off == 0;
  v.gridLines = run.gridLines;
  v.rowSelect = run.rowSelect;
  v.previewDelay = QString::number(run.previewDelay);
  v.autoUpdate = s.auto_update_off == 0;
  v.textResave = s.text_save_no_prompt == 0;
  v.text2dStroke = s.text_border_2d != 0;
  v.textCaption = s.text_tab_show_caption != 0;
  v.textStrings = s.text_tab_show_strings != 0;
  v.textExts = s.text_tab_show_ext != 0;
  v.textNumber = s.text_tab_show_number != 0;
  v.textCount = s.text_tab_show_count != 0;
  v.textAutoSize = s.text_tab_autosize != 0;
  v.imageResave = s.image_save_no_prompt == 0;
  v.imageCaption = s.image_tab_show_caption != 0;
  v.imageStrings = s.image_tab_show_strings != 0;
  v.imageExts = s.image_tab_show_ext != 0;
  v.imageNumber = s.image_tab_show_number != 0;
  v.imageCount = s.image_tab_show_count != 0;
  v.imageAutoSize = s.image_tab_autosize != 0;
  v.playingFrame = s.show_playing_frame != 0;
  v.playerShowDialog = !run.playerStopAsking;
  v.textCaptionText = text(s.text_tab_caption);
  v.imageCaptionText = text(s.image_tab_caption);
  v.fontSizes = {s.menu_font_size, s.panel_font_size, s.command_font_size, s.button_font_size, s.text_font_size};
  v.language = text(lang.language_name);
  v.skin = text(lang.skin_name);
  return v;
}

void copyBack(const OptionValues& v, SetupRecord& s, LangRecord& lang, RunOptions& run) {
  lang.hot_track_off = flag(!v.hotTrack);
  run.gridLines = v.gridLines;
  run.rowSelect = v.rowSelect;
  run.previewDelay = previewDelayFrom(v.previewDelay);
  s.auto_update_off = flag(!v.autoUpdate);
  s.text_save_no_prompt = flag(!v.textResave);
  s.text_border_2d = flag(v.text2dStroke);
  s.text_tab_show_caption = flag(v.textCaption);
  s.text_tab_show_strings = flag(v.textStrings);
  s.text_tab_show_ext = flag(v.textExts);
  s.text_tab_show_number = flag(v.textNumber);
  s.text_tab_show_count = flag(v.textCount);
  s.text_tab_autosize = flag(v.textAutoSize);
  s.image_save_no_prompt = flag(!v.imageResave);
  s.image_tab_show_caption = flag(v.imageCaption);
  s.image_tab_show_strings = flag(v.imageStrings);
  s.image_tab_show_ext = flag(v.imageExts);
  s.image_tab_show_number = flag(v.imageNumber);
  s.image_tab_show_count = flag(v.imageCount);
  s.image_tab_autosize = flag(v.imageAutoSize);
  // The record holds 254 characters of a caption; setText cuts the rest.
  setText(s.text_tab_caption, v.textCaptionText);
  setText(s.image_tab_caption, v.imageCaptionText);
  s.menu_font_size = fontSize(v.fontSizes[0]);
  s.panel_font_size = fontSize(v.fontSizes[1]);
  s.command_font_size = fontSize(v.fontSizes[2]);
  s.button_font_size = fontSize(v.fontSizes[3]);
  s.text_font_size = fontSize(v.fontSizes[4]);
  s.show_playing_frame = flag(v.playingFrame);
  run.playerStopAsking = !v.playerShowDialog;
}

}  // namespace tulm::appearance
