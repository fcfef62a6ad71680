#include "core/settings_records.h"

#include <algorithm>
#include <cstring>

namespace tulm {

LangRecord defaultLangRecord(const QString& loginName) {
  LangRecord r;
  std::memset(&r, 0, sizeof r);
  setText(r.skin_name, "default");
  setText(r.language_name, "default");
  r.smtp_port = 25;
  r.smtp_auth = 1;
  setText(r.smtp_account, "tcommander");
  // smtp_password stays empty: the password lives in the desktop's secret store, and its shipped default in
  // data/mail.ini.
  r.hot_track_off = 1;
  // The mail defaults point at the local mail system, so nothing leaves the machine until the user sets an account.
  setText(r.smtp_host, "localhost");
  setText(r.sender_address, (loginName.isEmpty() ? QString("tcommander") : loginName) + "@localhost");
  return r;
}

SetupRecord defaultSetupRecord() {
  SetupRecord r;
  std::memset(&r, 0, sizeof r);
  setText(r.spare_font_name_1, "MS Sans Serif");
  setText(r.spare_font_name_2, "MS Sans Serif");
  setText(r.panel_font_name, "MS Sans Serif");
  r.panel_font_size = 8;
  setText(r.command_font_name, "Verdana");
  r.command_font_size = 8;
  r.text_border_2d = 0;
  r.canvas_color = 0x0000FF;
  r.splitter_text_color = 0xAED7FF;
  r.splitter_text_color_doc = 0xFEDEC5;
  r.view_color = 0x0071FF;
  r.button_down_color = 0x0000FF;
  r.button_hover_color = 0x05C3FA;
  r.text_save_no_prompt = 0;
  r.image_save_no_prompt = 0;
  r.auto_update_off = 1;
  r.active_path_color = 0x400000;
  r.inactive_path_color = 0xB57740;
  r.active_path_text_color = 0xFFECC6;
  r.inactive_path_text_color = 0x743905;
  r.hint_color = 0xFAB45A;
  r.menu_font_size = 8;
  r.playing_frame_color = 0xFFFFFF;
  r.show_playing_frame = 1;
  r.window_color = 0x7C522C;
  r.frame_color = 0xA56E3A;
  r.drive_size_text_color = 0xD2D5A2;
  r.panel_text_color = 0xFFFF9B;
  r.panel_color = 0x78411F;
  r.command_text_color = 0xCDD869;
  r.command_color = 0x78411F;
  r.drive_text_color = 0xFFFFFF;
  r.drive_color = 0x78411F;
  r.progress_back_color = 0x338EFF;
  r.progress_border_color = 0x0000FF;
  r.progress_fore_color = 0x00FFFF;
  r.check_text_color = 0x92BDED;
  r.copy_bar1_color = 0x00FFFF;
  r.copy_bar2_color = 0x0000FF;
  r.video_bar_color = 0x00FFFF;
  r.video_bar_text_color = 0x0080FF;
  r.logo_text_color = 0x000000;
  setText(r.text_font_name, "MS Sans Serif");
  r.text_font_size = 8;
  r.text_edit_color = 0x379BFF;
  r.text_edit_text_color = 0x000000;
  r.text_color = 0xF48555;
  r.text_text_color = 0x000000;
  r.caption_text_color = 0x0F0F78;
  r.caption_text_color_text = 0xFFDEBE;
  r.size_text_color = 0x0F0F78;
  r.size_text_color_text = 0xFFDEBE;
  r.text_view_color = 0xF0550F;
  r.text_button_down_color = 0x800000;
  r.text_button_hover_color = 0xFAAF91;
  r.text_tab_text_color = 0x000000;
  r.text_tab_color = 0xF99322;
  r.text_tab_text_color_sel = 0x000000;
  r.text_tab_color_sel = 0xFCAD25;
  r.text_tab_show_number = 1;
  r.text_tab_show_count = 0;
  r.text_tab_show_strings = 1;
  setText(r.text_tab_caption, "text");
  r.text_tab_show_caption = 1;
  r.text_tab_show_ext = 0;
  r.text_tab_autosize = 0;
  r.image_accent_color = 0x338EFF;
  r.image_canvas_color = 0xD796F0;
  r.caption_text_color_preview_image = 0x0F0F78;
  r.caption_text_color_image = 0xFFD7FE;
  r.size_text_color_preview_image = 0x0F0F78;
  r.size_text_color_image = 0xFFD7FE;
  r.image_view_color = 0x7B29F4;
  r.image_button_down_color = 0xA03CA0;
  r.image_button_hover_color = 0xD7AAEB;
  r.image_tab_text_color = 0x000000;
  r.image_tab_color = 0xD771FE;
  r.image_tab_text_color_sel = 0x000000;
  r.image_tab_color_sel = 0xCA90FD;
  r.image_tab_show_number = 1;
  r.image_tab_show_count = 0;
  r.image_tab_show_strings = 1;
  setText(r.image_tab_caption, "image");
  r.image_tab_show_caption = 1;
  r.image_tab_show_ext = 0;
  r.image_tab_autosize = 0;
  r.button_font_size = 10;
  return r;
}

PanelsRecord defaultPanelsRecord(int left, int top, int width, int height) {
  PanelsRecord r;
  std::memset(&r, 0, sizeof r);
  r.window_left = left;
  r.window_top = top;
  r.window_width = width;
  r.window_height = height;
  r.view_share = 50;
  r.left_panel_share = 50;
  r.fullscreen = 0;
  return r;
}

void setText(RecordText& field, const QString& value) {
  QByteArray bytes = value.toUtf8();
  int n = int(std::min<qsizetype>(bytes.size(), kRecordTextSize - 1));
  // Never end inside a multi-byte character: back off over continuation bytes.
  if (n < bytes.size())
    while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
  std::memset(field, 0, kRecordTextSize);
  std::memcpy(field, bytes.constData(), size_t(n));
}

QString text(const RecordText& field) { return QString::fromUtf8(field, qsizetype(strnlen(field, kRecordTextSize))); }

void terminateTexts(LangRecord& r) {
  r.skin_name[kRecordTextSize - 1] = 0;
  r.language_name[kRecordTextSize - 1] = 0;
  r.smtp_host[kRecordTextSize - 1] = 0;
  r.sender_address[kRecordTextSize - 1] = 0;
  r.smtp_account[kRecordTextSize - 1] = 0;
  r.smtp_password[kRecordTextSize - 1] = 0;
}

void terminateTexts(SetupRecord& r) {
  r.spare_font_name_1[kRecordTextSize - 1] = 0;
  r.spare_font_name_2[kRecordTextSize - 1] = 0;
  r.panel_font_name[kRecordTextSize - 1] = 0;
  r.command_font_name[kRecordTextSize - 1] = 0;
  r.text_font_name[kRecordTextSize - 1] = 0;
  r.text_tab_caption[kRecordTextSize - 1] = 0;
  r.image_tab_caption[kRecordTextSize - 1] = 0;
}

}  // namespace tulm
