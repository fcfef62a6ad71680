// The information page: the file's or folder's name, date, type and size, and the keys that open it otherwise.
#include "viewers/info_page_kind.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "core/message_texts.h"
#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "viewers/open_decision.h"
#include "viewers/viewer_engine.h"

namespace tulm {

bool InfoPageKind::accepts(const OpenPlan& plan) const { return plan.page != InfoPage::None; }

OpenEnd InfoPageKind::open(ViewerEngine& engine, const OpenPlan& plan) {
  const bool folder = plan.page == InfoPage::Folder;
  const SetupRecord& setup = engine.setupRecord();
  const OpenRequest& request = engine.request();
  const QString file = engine.currentFile();
  QWidget* show = engine.display();
  QPlainTextEdit* m = engine.mainMemoForPage();
  m->setReadOnly(true);
  m->setProperty("informationPage", true);
  ViewerEngine::applyScrollMode(m, 3);
  m->viewport()->setCursor(Qt::ArrowCursor);
  m->setContextMenuPolicy(Qt::PreventContextMenu);
  m->setFont(QFont(text(setup.text_font_name), 10));
  ui::setColor(m, ui::color(show));
  ui::setFontColor(m, setup.caption_text_color);
  m->setGeometry(10, 17, std::max(0, show->width() - 10), std::max(0, show->height() - 34 - 17));

  const QString name = QFileInfo(file).fileName();
  if (engine.viewingMain()) {
    m->show();
    engine.hideToolbars();
    engine.showLabels(folder ? messageText(MessageLine::FileFolder) : name, {});
  }
  if (folder)
    engine.setMainHint(messageText(MessageLine::FileFolder) + "\n" + name, true);
  else
    engine.setMainHint(name + "\n" + messageText(MessageLine::Type) + ": " + request.current_type, true);
  m->setToolTip(file);

  QStringList lines{" "};
  if (folder) lines << " ";
  lines << file.toUpper() << " ";
  if (folder) {
    lines << messageText(MessageLine::Created) + ":" << request.current_date;
  } else {
    lines << messageText(MessageLine::Created) + ":  " + request.current_date
          << messageText(MessageLine::Type) + ":  " + request.current_type
          << messageText(MessageLine::Size) + ":  " + request.current_size;
  }
  lines << " ";
  if (!folder)
    lines << messageText(MessageLine::KeyF2) << messageText(MessageLine::KeyF3) << messageText(MessageLine::KeyF4)
          << " ";
  lines << messageText(MessageLine::KeyF5) << messageText(MessageLine::KeyF6) << messageText(MessageLine::KeyF8);
  if (!folder)
    lines << messageText(MessageLine::KeyCtrlE) << " " << messageText(MessageLine::KeyCtrlF2)
          << messageText(MessageLine::KeyCtrlF3) << messageText(MessageLine::KeyCtrlF4);
  m->setPlainText(lines.join('\n'));
  m->moveCursor(QTextCursor::Start);
  m->verticalScrollBar()->setValue(0);
  return OpenEnd::Done;
}

}  // namespace tulm
