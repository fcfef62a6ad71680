// The dialog style table and its application at start.
#include "appearance/dialog_styles.h"

#include <QRegularExpression>
#include <QWidget>

#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/program.h"

namespace tulm::appearance {

const std::vector<DialogStyles>& dialogStyleTable() {
  static const std::vector<DialogStyles> table{
      {2, {}, {}, {}},
      {3, {}, {}, {}},
      {4, {"Edit1", "Edit2", "Edit3", "color"}, {}, {"text", "text2", "RadioButton1", "RadioButton2", "Label1"}},
      {5,
       {"comand", "ComboBox1", "ComboBox2", "ComboBox3", "Edit1", "Edit2"},
       {},
       {"RadioGroup1", "RadioGroup2", "text2", "Label1"}},
      {6,
       {"to", "subject", "cc", "bbc", "ComboBox1", "file"},
       {},
       {"text2", "Label1", "Label2", "Label3", "pr", "filea"}},
      {7, {"Edit1-5", "ComboBox1"}, {}, {"Label1-6"}},
      {8, {}, {}, {}},
      {9, {"ListBox1", "Edit1", "Panel1", "Panel2"}, {}, {"RadioGroup1", "RadioGroup2"}},
      {10, {"Edit1", "Panel1-7"}, {}, {"Label1"}},
      {11,
       {"Panel1", "Panel2", "Panel3", "ListBox1", "Edit1", "den", "mesic", "rok", "hodin", "minut"},
       {"Panel4", "Panel6", "Panel7"},
       {"Label1", "text", "CheckBox1", "RadioButton1-5"}},
      {13, {"Memo1", "EditWrite", "seriale", "Button1", "Panel1"}, {"Button3"}, {"Label1", "Label2"}},
      {14, {"Memo1", "EditWrite", "Memo2", "Button1", "Panel1"}, {"Button3"}, {"FileListenItem", "musik", "Label2"}},
      {15, {"ListBox1", "Edit1", "Panel1", "Panel2", "Panel3"}, {"Panel4"}, {}},
      {16,
       {"text", "img", "musik", "Edit1", "ok", "no", "Panel1-8", "Panel10", "Panel11", "Panel12", "Button1"},
       {"Panel9", "Button3"},
       {"Label1-4"}},
      {17, {"text", "Button1", "Panel1", "Panel2", "Edit1", "ok", "no"}, {"Panel9", "Button3"}, {}},
      {18, {"Edit1"}, {}, {}},
      {19, {"Edit1", "Edit2", "Edit3"}, {}, {"Label1-4", "text2", "RadioButton1-5"}},
      {20, {}, {}, {"RadioButton1-4"}},
      {21, {}, {}, {}},
      {22, {"ListBox1", "Panel1"}, {}, {}},
  };
  return table;
}

const ViewStyles& viewStyleTable() {
  static const ViewStyles table{
      {"sl1", "sl2", "sl3", "sl4", "sll1", "sll2", "img_info"},
      {"img_info_size", "collor_curr"},
      {"c_x", "c_y", "c_r", "c_g", "c_b", "c_hex"},
  };
  return table;
}

namespace {

// "Label1-6" is Label1 to Label6; any other name stands for itself.
QStringList namesOf(const char* entry) {
  static const QRegularExpression range("^(\\D+)(\\d+)-(\\d+)$");
  const QRegularExpressionMatch m = range.match(QLatin1String(entry));
  if (!m.hasMatch()) return {QString::fromLatin1(entry)};
  QStringList names;
  for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i) names << m.captured(1) + QString::number(i);
  return names;
}

// The first control of each name in window, or with every each control of the name: the main window holds a
// placeholder `img_info` beside the image window's read-out.
template <class Apply>
void forEach(QWidget* window, const std::vector<const char*>& entries, Apply apply, bool every = false) {
  for (const char* entry : entries)
    for (const QString& name : namesOf(entry)) {
      if (every) {
        for (QWidget* control : window->findChildren<QWidget*>(name)) apply(control);
      } else if (auto* control = window->findChild<QWidget*>(name)) {
        apply(control);
      }
    }
}

// A style that sets both the background and the text.
auto colours(std::uint32_t background, std::uint32_t text) {
  return [=](QWidget* c) {
    ui::setColor(c, background);
    ui::setFontColor(c, text);
  };
}

}  // namespace

void applyDialogStyles(Program& program) {
  const SetupRecord& s = program.setup();
  if (QWidget* main = program.mainWindow()) {
    const ViewStyles& view = viewStyleTable();
    forEach(main, view.view, colours(s.view_color, s.caption_text_color), true);
    forEach(main, view.viewInverted, colours(s.caption_text_color, s.view_color), true);
    forEach(
        main, view.caption, [&](QWidget* c) { ui::setFontColor(c, s.caption_text_color); }, true);
  }
  for (const DialogStyles& styles : dialogStyleTable()) {
    QWidget* window = program.windows().window(styles.windowClass);
    if (!window) continue;
    ui::setColor(window, s.frame_color);
    forEach(window, styles.field, colours(s.command_color, s.command_text_color));
    forEach(window, styles.inverted, colours(s.command_text_color, s.command_color));
    forEach(window, styles.label, [&](QWidget* c) { ui::setFontColor(c, s.drive_size_text_color); });
  }
  // What a window takes straight from the record.
  auto control = [&program](int windowClass, const char* name) -> QWidget* {
    QWidget* window = program.windows().window(windowClass);
    return window ? window->findChild<QWidget*>(name) : nullptr;
  };
  if (QWidget* check = control(2, "check")) ui::setFontColor(check, s.check_text_color);
  if (QWidget* bar = control(3, "Panel6")) {
    ui::setColor(bar, s.video_bar_color);
    ui::setFontColor(bar, s.video_bar_text_color);
  }
  if (QWidget* print = control(5, "print")) ui::setColor(print, s.active_path_color);
  if (QWidget* video = control(8, "video")) ui::setColor(video, s.image_accent_color);
  if (QWidget* check = control(20, "check")) ui::setFontColor(check, s.check_text_color);
  // Last, the program's name in the title bar takes the accent of the active path.
  if (QWidget* main = program.mainWindow())
    if (auto* logo = main->findChild<QWidget*>("logo")) ui::setFontColor(logo, s.active_path_color);
}

}  // namespace tulm::appearance
