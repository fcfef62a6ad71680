#include "viewers/button_caption.h"

#include <QFileInfo>

#include "core/settings_records.h"

namespace tulm {

TabCaptionSettings tabCaptionSettings(const SetupRecord& r, bool image) {
  TabCaptionSettings s;
  if (image) {
    s = {r.image_tab_show_caption != 0,
         r.image_tab_show_strings != 0,
         QString::fromUtf8(r.image_tab_caption, int(qstrnlen(r.image_tab_caption, sizeof r.image_tab_caption))),
         r.image_tab_show_ext != 0,
         r.image_tab_show_number != 0,
         r.image_tab_show_count != 0,
         r.image_tab_autosize != 0};
  } else {
    s = {r.text_tab_show_caption != 0,
         r.text_tab_show_strings != 0,
         QString::fromUtf8(r.text_tab_caption, int(qstrnlen(r.text_tab_caption, sizeof r.text_tab_caption))),
         r.text_tab_show_ext != 0,
         r.text_tab_show_number != 0,
         r.text_tab_show_count != 0,
         r.text_tab_autosize != 0};
  }
  return s;
}

QString buttonCaptionText(const TabCaptionSettings& s, const QString& filePath, int number, int count) {
  QString text;
  if (s.showCaption) {
    const QString name = QFileInfo(filePath).fileName();
    const int dot = name.lastIndexOf('.');
    if (s.showStrings)
      text = s.fixedCaption;
    else if (s.showExt)
      text = dot < 0 ? QString() : name.mid(dot + 1);
    else
      text = dot < 0 ? name : name.left(dot);
  }
  if (s.showNumber) text += " " + QString::number(number);
  if (s.showCount) text += QString(s.showNumber ? "/" : "") + QString::number(count);
  return text;
}

QFont fitCaptionFont(QFont font, const QString& text, int pictureWidth, bool autosize,
                     const std::function<int(const QFont&, const QString&)>& width) {
  if (!autosize) return font;
  while (font.pointSize() > 1 && width(font, text) > pictureWidth - 25) {
    if (font.pointSize() == 5) font.setBold(false);
    if (font.pointSize() == 8) font.setFamily("Small Fonts");
    font.setPointSize(font.pointSize() - 1);
  }
  return font;
}

}  // namespace tulm
