// The three settings records kept byte for byte as they lie in their files, with their defaults.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace tulm {

// Every text field is a 255-byte NUL-terminated buffer.
constexpr int kRecordTextSize = 255;
using RecordText = char[kRecordTextSize];

// Language and skin names, the mail account and the hot-track option (data/lang.dat); survives a skin change.
struct LangRecord {
  char skin_name[255];
  char language_name[255];
  char smtp_host[255];
  std::uint8_t filler_765[3];
  std::int32_t smtp_port;
  std::int32_t smtp_auth;
  char sender_address[255];
  char smtp_account[255];
  char smtp_password[255];
  std::uint8_t hot_track_off;
  std::uint8_t filler_1542[2];
};
static_assert(sizeof(LangRecord) == 1544);
static_assert(std::is_trivially_copyable_v<LangRecord>);
static_assert(offsetof(LangRecord, skin_name) == 0);
static_assert(offsetof(LangRecord, language_name) == 255);
static_assert(offsetof(LangRecord, smtp_host) == 510);
static_assert(offsetof(LangRecord, smtp_port) == 768);
static_assert(offsetof(LangRecord, smtp_auth) == 772);
static_assert(offsetof(LangRecord, sender_address) == 776);
static_assert(offsetof(LangRecord, smtp_account) == 1031);
static_assert(offsetof(LangRecord, smtp_password) == 1286);
static_assert(offsetof(LangRecord, hot_track_off) == 1541);

// Appearance and options (data/setup.dat); a skin file is one of these.
struct SetupRecord {
  char spare_font_name_1[255];
  char spare_font_name_2[255];
  char panel_font_name[255];
  std::uint8_t filler_765[3];
  std::int32_t panel_font_size;
  char command_font_name[255];
  std::uint8_t filler_1027[1];
  std::int32_t command_font_size;
  std::uint8_t text_border_2d;
  std::uint8_t filler_1033[3];
  std::uint32_t canvas_color;
  std::uint32_t splitter_text_color;
  std::uint32_t splitter_text_color_doc;
  std::uint32_t view_color;
  std::uint32_t button_down_color;
  std::uint32_t button_hover_color;
  std::uint8_t text_save_no_prompt;
  std::uint8_t image_save_no_prompt;
  std::uint8_t auto_update_off;
  std::uint8_t filler_1063[1];
  std::uint32_t active_path_color;
  std::uint32_t inactive_path_color;
  std::uint32_t active_path_text_color;
  std::uint32_t inactive_path_text_color;
  std::uint32_t hint_color;
  std::int32_t menu_font_size;
  std::uint32_t playing_frame_color;
  std::uint8_t show_playing_frame;
  std::uint8_t filler_1093[3];
  std::uint32_t window_color;
  std::uint32_t frame_color;
  std::uint32_t drive_size_text_color;
  std::uint32_t panel_text_color;
  std::uint32_t panel_color;
  std::uint32_t command_text_color;
  std::uint32_t command_color;
  std::uint32_t drive_text_color;
  std::uint32_t drive_color;
  std::uint32_t progress_back_color;
  std::uint32_t progress_border_color;
  std::uint32_t progress_fore_color;
  std::uint32_t check_text_color;
  std::uint32_t copy_bar1_color;
  std::uint32_t copy_bar2_color;
  std::uint32_t video_bar_color;
  std::uint32_t video_bar_text_color;
  std::uint32_t logo_text_color;
  char text_font_name[255];
  std::uint8_t filler_1423[1];
  std::int32_t text_font_size;
  std::uint32_t text_edit_color;
  std::uint32_t text_edit_text_color;
  std::uint32_t text_color;
  std::uint32_t text_text_color;
  std::uint32_t caption_text_color;
  std::uint32_t caption_text_color_text;
  std::uint32_t size_text_color;
  std::uint32_t size_text_color_text;
  std::uint32_t text_view_color;
  std::uint32_t text_button_down_color;
  std::uint32_t text_button_hover_color;
  std::uint32_t text_tab_text_color;
  std::uint32_t text_tab_color;
  std::uint32_t text_tab_text_color_sel;
  std::uint32_t text_tab_color_sel;
  std::uint8_t text_tab_show_number;
  std::uint8_t text_tab_show_count;
  std::uint8_t text_tab_show_strings;
  char text_tab_caption[255];
  std::uint8_t text_tab_show_caption;
  std::uint8_t text_tab_show_ext;
  std::uint8_t text_tab_autosize;
  std::uint8_t filler_1749[3];
  std::uint32_t image_accent_color;
  std::uint32_t image_canvas_color;
  std::uint32_t caption_text_color_preview_image;
  std::uint32_t caption_text_color_image;
  std::uint32_t size_text_color_preview_image;
  std::uint32_t size_text_color_image;
  std::uint32_t image_view_color;
  std::uint32_t image_button_down_color;
  std::uint32_t image_button_hover_color;
  std::uint32_t image_tab_text_color;
  std::uint32_t image_tab_color;
  std::uint32_t image_tab_text_color_sel;
  std::uint32_t image_tab_color_sel;
  std::uint8_t image_tab_show_number;
  std::uint8_t image_tab_show_count;
  std::uint8_t image_tab_show_strings;
  char image_tab_caption[255];
  std::uint8_t image_tab_show_caption;
  std::uint8_t image_tab_show_ext;
  std::uint8_t image_tab_autosize;
  std::uint8_t filler_2065[3];
  std::int32_t button_font_size;
};
static_assert(sizeof(SetupRecord) == 2072);
static_assert(std::is_trivially_copyable_v<SetupRecord>);
static_assert(offsetof(SetupRecord, spare_font_name_1) == 0);
static_assert(offsetof(SetupRecord, spare_font_name_2) == 255);
static_assert(offsetof(SetupRecord, panel_font_name) == 510);
static_assert(offsetof(SetupRecord, panel_font_size) == 768);
static_assert(offsetof(SetupRecord, command_font_name) == 772);
static_assert(offsetof(SetupRecord, command_font_size) == 1028);
static_assert(offsetof(SetupRecord, text_border_2d) == 1032);
static_assert(offsetof(SetupRecord, canvas_color) == 1036);
static_assert(offsetof(SetupRecord, splitter_text_color) == 1040);
static_assert(offsetof(SetupRecord, splitter_text_color_doc) == 1044);
static_assert(offsetof(SetupRecord, view_color) == 1048);
static_assert(offsetof(SetupRecord, button_down_color) == 1052);
static_assert(offsetof(SetupRecord, button_hover_color) == 1056);
static_assert(offsetof(SetupRecord, text_save_no_prompt) == 1060);
static_assert(offsetof(SetupRecord, image_save_no_prompt) == 1061);
static_assert(offsetof(SetupRecord, auto_update_off) == 1062);
static_assert(offsetof(SetupRecord, active_path_color) == 1064);
static_assert(offsetof(SetupRecord, inactive_path_color) == 1068);
static_assert(offsetof(SetupRecord, active_path_text_color) == 1072);
static_assert(offsetof(SetupRecord, inactive_path_text_color) == 1076);
static_assert(offsetof(SetupRecord, hint_color) == 1080);
static_assert(offsetof(SetupRecord, menu_font_size) == 1084);
static_assert(offsetof(SetupRecord, playing_frame_color) == 1088);
static_assert(offsetof(SetupRecord, show_playing_frame) == 1092);
static_assert(offsetof(SetupRecord, window_color) == 1096);
static_assert(offsetof(SetupRecord, frame_color) == 1100);
static_assert(offsetof(SetupRecord, drive_size_text_color) == 1104);
static_assert(offsetof(SetupRecord, panel_text_color) == 1108);
static_assert(offsetof(SetupRecord, panel_color) == 1112);
static_assert(offsetof(SetupRecord, command_text_color) == 1116);
static_assert(offsetof(SetupRecord, command_color) == 1120);
static_assert(offsetof(SetupRecord, drive_text_color) == 1124);
static_assert(offsetof(SetupRecord, drive_color) == 1128);
static_assert(offsetof(SetupRecord, progress_back_color) == 1132);
static_assert(offsetof(SetupRecord, progress_border_color) == 1136);
static_assert(offsetof(SetupRecord, progress_fore_color) == 1140);
static_assert(offsetof(SetupRecord, check_text_color) == 1144);
static_assert(offsetof(SetupRecord, copy_bar1_color) == 1148);
static_assert(offsetof(SetupRecord, copy_bar2_color) == 1152);
static_assert(offsetof(SetupRecord, video_bar_color) == 1156);
static_assert(offsetof(SetupRecord, video_bar_text_color) == 1160);
static_assert(offsetof(SetupRecord, logo_text_color) == 1164);
static_assert(offsetof(SetupRecord, text_font_name) == 1168);
static_assert(offsetof(SetupRecord, text_font_size) == 1424);
static_assert(offsetof(SetupRecord, text_edit_color) == 1428);
static_assert(offsetof(SetupRecord, text_edit_text_color) == 1432);
static_assert(offsetof(SetupRecord, text_color) == 1436);
static_assert(offsetof(SetupRecord, text_text_color) == 1440);
static_assert(offsetof(SetupRecord, caption_text_color) == 1444);
static_assert(offsetof(SetupRecord, caption_text_color_text) == 1448);
static_assert(offsetof(SetupRecord, size_text_color) == 1452);
static_assert(offsetof(SetupRecord, size_text_color_text) == 1456);
static_assert(offsetof(SetupRecord, text_view_color) == 1460);
static_assert(offsetof(SetupRecord, text_button_down_color) == 1464);
static_assert(offsetof(SetupRecord, text_button_hover_color) == 1468);
static_assert(offsetof(SetupRecord, text_tab_text_color) == 1472);
static_assert(offsetof(SetupRecord, text_tab_color) == 1476);
static_assert(offsetof(SetupRecord, text_tab_text_color_sel) == 1480);
static_assert(offsetof(SetupRecord, text_tab_color_sel) == 1484);
static_assert(offsetof(SetupRecord, text_tab_show_number) == 1488);
static_assert(offsetof(SetupRecord, text_tab_show_count) == 1489);
static_assert(offsetof(SetupRecord, text_tab_show_strings) == 1490);
static_assert(offsetof(SetupRecord, text_tab_caption) == 1491);
static_assert(offsetof(SetupRecord, text_tab_show_caption) == 1746);
static_assert(offsetof(SetupRecord, text_tab_show_ext) == 1747);
static_assert(offsetof(SetupRecord, text_tab_autosize) == 1748);
static_assert(offsetof(SetupRecord, image_accent_color) == 1752);
static_assert(offsetof(SetupRecord, image_canvas_color) == 1756);
static_assert(offsetof(SetupRecord, caption_text_color_preview_image) == 1760);
static_assert(offsetof(SetupRecord, caption_text_color_image) == 1764);
static_assert(offsetof(SetupRecord, size_text_color_preview_image) == 1768);
static_assert(offsetof(SetupRecord, size_text_color_image) == 1772);
static_assert(offsetof(SetupRecord, image_view_color) == 1776);
static_assert(offsetof(SetupRecord, image_button_down_color) == 1780);
static_assert(offsetof(SetupRecord, image_button_hover_color) == 1784);
static_assert(offsetof(SetupRecord, image_tab_text_color) == 1788);
static_assert(offsetof(SetupRecord, image_tab_color) == 1792);
static_assert(offsetof(SetupRecord, image_tab_text_color_sel) == 1796);
static_assert(offsetof(SetupRecord, image_tab_color_sel) == 1800);
static_assert(offsetof(SetupRecord, image_tab_show_number) == 1804);
static_assert(offsetof(SetupRecord, image_tab_show_count) == 1805);
static_assert(offsetof(SetupRecord, image_tab_show_strings) == 1806);
static_assert(offsetof(SetupRecord, image_tab_caption) == 1807);
static_assert(offsetof(SetupRecord, image_tab_show_caption) == 2062);
static_assert(offsetof(SetupRecord, image_tab_show_ext) == 2063);
static_assert(offsetof(SetupRecord, image_tab_autosize) == 2064);
static_assert(offsetof(SetupRecord, button_font_size) == 2068);

// Window placement and the viewer/panel split (data/panels.dat).
struct PanelsRecord {
  std::int32_t window_left;
  std::int32_t window_top;
  std::int32_t window_width;
  std::int32_t window_height;
  std::int32_t view_share;
  std::int32_t left_panel_share;
  std::uint8_t fullscreen;
  std::uint8_t filler_25[3];
};
static_assert(sizeof(PanelsRecord) == 28);
static_assert(std::is_trivially_copyable_v<PanelsRecord>);
static_assert(offsetof(PanelsRecord, window_left) == 0);
static_assert(offsetof(PanelsRecord, window_top) == 4);
static_assert(offsetof(PanelsRecord, window_width) == 8);
static_assert(offsetof(PanelsRecord, window_height) == 12);
static_assert(offsetof(PanelsRecord, view_share) == 16);
static_assert(offsetof(PanelsRecord, left_panel_share) == 20);
static_assert(offsetof(PanelsRecord, fullscreen) == 24);

// Fresh records: all zero, then the defaults of the fields that have one.
LangRecord defaultLangRecord(const QString& loginName = {});
SetupRecord defaultSetupRecord();
// The placement fields are the window's design place; the caller passes it.
PanelsRecord defaultPanelsRecord(int left, int top, int width, int height);

// Copies text into a record buffer as UTF-8, cut to at most 254 bytes without splitting a character.
void setText(RecordText& field, const QString& text);
// The text of a record buffer, up to its NUL or its end, whichever comes first.
QString text(const RecordText& field);

// Puts a NUL into the last byte of every text field, so a file that holds none can never be read past.
void terminateTexts(LangRecord& r);
void terminateTexts(SetupRecord& r);

}  // namespace tulm
