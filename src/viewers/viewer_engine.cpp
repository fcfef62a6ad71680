#include "viewers/viewer_engine.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "core/image_format_code.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/settings_records.h"
#include "platform/shell.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/menu_painters.h"
#include "ui/picture.h"
#include "ui/table_texts.h"
#include "ui/themed_parts.h"
#include "viewers/button_caption.h"
#include "viewers/extension_lists.h"
#include "viewers/image_placement.h"
#include "viewers/image_view_kind.h"
#include "viewers/info_page_kind.h"
#include "viewers/open_decision.h"
#include "viewers/player_kind.h"
#include "viewers/text_file_codec.h"
#include "viewers/text_view_kind.h"
#include "viewers/viewer_pictures.h"
#include "viewers/viewer_player.h"
#include "viewers/window_bar.h"
#include "viewers/window_bar_logic.h"

namespace tulm {

namespace {

constexpr int kEmpty = ViewerEngine::kEmptyState;
constexpr int kMainWidth = 92, kBarHeight = 40;

QWidget* panel(const char* name, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  w->setAutoFillBackground(true);
  return w;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// Hover looks of pinned-window buttons: state 1 / 4 go back to 0 / 3; selected and normal states stay.
int normalState(int state) { return state == 1 ? 0 : state == 4 ? 3 : state; }

}  // namespace

ViewerEngine::ViewerEngine(const ViewerHost& host, QObject* parent)
    : QObject(parent), host_(host), setup_(*host.setup) {
  buildControls();
  t_execute_ = new QTimer(this);
  t_execute_->setObjectName("t_execute");
  t_execute_->setSingleShot(true);
  t_execute_->setInterval(kShowDelayMs);
  connect(t_execute_, &QTimer::timeout, this, &ViewerEngine::t_executeTimer);
  t_unselected_ = new QTimer(this);
  t_unselected_->setObjectName("t_unselected");
  t_unselected_->setSingleShot(true);
  t_unselected_->setInterval(750);
  connect(t_unselected_, &QTimer::timeout, this, &ViewerEngine::t_unselectedTimer);
  auto page = std::make_unique<InfoPageKind>();
  pageKind_ = page.get();
  addKind(std::move(page));
  auto image = std::make_unique<ImageView>();
  imageKind_ = image.get();
  addKind(std::move(image));
  auto text = std::make_unique<TextView>();
  textKind_ = text.get();
  addKind(std::move(text));
  setMainState(kEmpty);
  menuResize();
  showResize();
}

ViewerEngine::~ViewerEngine() = default;

void ViewerEngine::addKind(std::unique_ptr<ViewerKind> kind) { kinds_.push_back(std::move(kind)); }

void ViewerEngine::setPlayer(ViewerPlayer* player) {
  player_ = player;
  if (playerKind_) {
    std::erase_if(kinds_, [this](const auto& k) { return k.get() == playerKind_; });
    playerKind_ = nullptr;
  }
  if (!player) return;
  auto kind = std::make_unique<PlayerKind>(*player);
  playerKind_ = kind.get();
  addKind(std::move(kind));
}

QPlainTextEdit* ViewerEngine::mainMemoForPage() {
  infoPageThisOpen_ = true;
  if (!memo0_) {
    memo0_ = makeMemo("main_memo");
    emit memoCreated(memo0_);
  }
  main_text_ = true;
  return memo0_;
}

void ViewerEngine::hideToolbars() {
  text_panel_->hide();
  paint_panel_->hide();
  musik_panel_->hide();
}

void ViewerEngine::markPlaying() {
  if (host_.setTrayPicture) host_.setTrayPicture(1);
}

// ---------------------------------------------------------------------------------------------------------
// Controls

void ViewerEngine::ensureTemplates() {
  // Made empty: a skin may bring their pictures, and the built-in ones are drawn when the bar first asks for
  // them (templatePicture), not by every start.
  for (const char* name : templatePictureNames()) {
    if (!host_.bottom || ui::find(host_.bottom, name)) continue;
    auto* p = new ui::Picture(name, host_.bottom);
    p->resize(templatePictureSize(name));
    p->hide();
  }
}

void ViewerEngine::addSkinPictures(ThemedParts& themes) {
  // The window-bar templates are hidden pictures the bar copies onto its buttons, so a skin replaces those.
  for (const char* name : templatePictureNames())
    if (auto* picture = host_.bottom ? ui::find<QLabel>(host_.bottom, name) : nullptr)
      themes.addPicture(picture, QString(name) + ".bmp");
  themes.addPicture(tlmain_, "main.bmp");
  static const char* const arrows[] = {"prb", "prb1", "prb2", "nxb", "nxb1", "nxb2"};
  for (int i = 0; i < 6; ++i) themes.addPicture(bar_->arrow(i), QString(arrows[i]) + ".bmp");
  themes.addPicture(close_window_, "close1.bmp");
  themes.addPicture(close_window1_, "close2.bmp");
  themes.addPicture(new_window_, "new1.bmp");
  themes.addPicture(new_window1_, "new2.bmp");
  themes.addPicturesLoaded([this] { savedMainPicture_ = tlmain_->pixmap(); });
}

void ViewerEngine::addTexts(ThemedParts& themes) {
  addTableTexts(themes, 1, {main_resize_, new_window1_, close_window1_});
  for (int i = 0; i < 6; ++i) addTableTexts(themes, 1, {bar_->arrow(i)});
}

QPixmap ViewerEngine::templatePicture(const char* name) const { return tulm::templatePicture(host_.bottom, name); }

void ViewerEngine::buildControls() {
  QWidget* show = host_.show;
  QWidget* menu = host_.menu;
  ensureTemplates();

  menu->resize(menu->width(), kBarHeight);
  menu->setMouseTracking(true);
  menu->installEventFilter(this);
  show->setMouseTracking(true);
  show->installEventFilter(this);

  tlmain_ = new ui::Picture("tlmain", menu);
  tlmain_->setGeometry(0, 0, kMainWidth, kBarHeight);
  tlmain_->setPixmap(mainButtonPicture(0));
  tlmain_->setCursor(Qt::PointingHandCursor);
  savedMainPicture_ = tlmain_->pixmap();
  connect(tlmain_, &ui::Picture::clicked, this, &ViewerEngine::tlmainClick);
  connect(tlmain_, &ui::Picture::mouseMoved, this, [this] { tlmainMouseMove(); });

  bar_ = new WindowBar(menu, host_.bottom, setup_, table_, this);
  connect(bar_, &WindowBar::buttonHovered, this, &ViewerEngine::windowButtonHovered);
  connect(bar_, &WindowBar::buttonClicked, this, &ViewerEngine::selectWindow);
  connect(bar_, &WindowBar::arrowHovered, this, [this] { t_unselected_->start(); });

  FILE_NAME_CAPTION_ = label("FILE_NAME_CAPTION", {}, show);
  FILE_NAME_CAPTION_->setGeometry(25, 2, 100, 14);
  FILE_NAME_CAPTION_->installEventFilter(this);
  FILE_SIZE_ = label("FILE_SIZE", {}, show);
  FILE_SIZE_->setGeometry(120, 2, 0, 14);
  main_resize_ = label("main_resize", builtInText(1, "main_resize"), show);
  main_resize_->setGeometry(5, 2, 18, 14);
  main_resize_->setToolTip(builtInText(1, "main_resize", TextTarget::Hint));
  main_resize_->setCursor(Qt::PointingHandCursor);
  main_resize_->setContextMenuPolicy(Qt::CustomContextMenu);
  main_resize_->installEventFilter(this);
  connect(main_resize_, &QLabel::customContextMenuRequested, this, &ViewerEngine::main_resizeClick);

  text_panel_ = panel("text_panel", show);
  text_panel_->resize(200, kTextToolbarHeight);
  text_panel_->installEventFilter(this);
  text_controll_ = panel("text_controll", text_panel_);
  text_controll_->setGeometry(3, 3, 272, 25);
  text_panel_left_ = label("text_panel_left", "<", text_panel_);
  text_panel_left_->setGeometry(0, 3, 10, 25);
  text_panel_right_ = label("text_panel_right", ">", text_panel_);
  text_panel_right_->setGeometry(0, 3, 10, 25);
  text_panel_->hide();

  paint_panel_ = panel("paint_panel", show);
  paint_panel_->resize(200, kImageToolbarHeight);
  paint_controll_ = panel("paint_controll", paint_panel_);
  paint_controll_->setGeometry(3, 3, 330, 25);
  paint_panel_->hide();

  musik_panel_ = panel("musik_panel", show);
  musik_panel_->resize(200, kPlayerToolbarHeight);
  musik_panel_->hide();
  video_ = panel("video", show);
  video_->hide();
  slide_ = panel("slide", show);
  slide_->hide();

  platno_ = label("platno", {}, show);
  platno_->setAlignment(Qt::AlignCenter);
  platno_->setAutoFillBackground(true);
  platno_->setMouseTracking(true);
  platno_->installEventFilter(this);
  platno_->hide();

  text_break_ = panel("text_break", text_panel_);
  text_break_->resize(40, 25);
  auto command = [this](const char* name, bool close, bool hover) {
    auto* p = new ui::Picture(name, text_break_);
    p->setPixmap(windowCommandPicture(close, hover));
    p->setGeometry(8, 0, 25, 25);
    p->setCursor(Qt::PointingHandCursor);
    connect(p, &ui::Picture::mouseMoved, this, [this, p](QMouseEvent* e) { windowCommandMouseMove(p, e); });
    connect(p, &ui::Picture::clicked, this,
            close ? &ViewerEngine::close_window1Click : &ViewerEngine::new_window1Click);
    return p;
  };
  new_window_ = command("new_window", false, false);
  new_window1_ = command("new_window1", false, true);
  new_window1_->setToolTip(builtInText(1, "new_window1", TextTarget::Hint));
  close_window_ = command("close_window", true, false);
  close_window1_ = command("close_window1", true, true);
  close_window1_->setToolTip(builtInText(1, "close_window1", TextTarget::Hint));
  showWindowCommand(false, false);

  pm_preview_ = new QMenu(show);
  pm_preview_->setObjectName("pm_preview");
  auto item = [this](QMenu* m, const char* name, const QString& caption, int tag, std::function<void()> act) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    ui::setTag(a, tag);
    ui::setMenuItemKind(a, tag <= 4 ? ui::MenuItemKind::PreviewLarge : ui::MenuItemKind::PreviewPercent);
    connect(a, &QAction::triggered, this, std::move(act));
    return a;
  };
  auto share = [this](int s) {
    return [this, s] {
      if (host_.setViewShare) host_.setViewShare(s);
    };
  };
  item(pm_preview_, "Minimize2", builtInText(1, "Minimize2"), 1, share(1));
  item(pm_preview_, "Maximize1", builtInText(1, "Maximize1"), 2, share(98));
  QMenu* percent = pm_preview_->addMenu(builtInText(1, "Percent1"));
  percent->setObjectName("Percent1Menu");
  percent->menuAction()->setObjectName("Percent1");
  ui::setTag(percent->menuAction(), 3);
  ui::setMenuItemKind(percent->menuAction(), ui::MenuItemKind::PreviewLarge);
  item(percent, "N25", "25 %", 5, share(25));
  item(percent, "N50", "50 %", 6, share(50));
  item(percent, "N75", "75 %", 7, share(75));
  ui::setMenuItemKind(pm_preview_->addSeparator(), ui::MenuItemKind::Separator);
  item(pm_preview_, "Fullscreen1", builtInText(1, "Fullscreen1"), 4, [this] {
    if (fullScreen_.enter)
      fullScreen_.enter();
    else if (host_.fullScreenRequested)
      host_.fullScreenRequested();
  });
  previewPainter_ = std::make_unique<ui::PreviewMenuPainter>(
      [this] { return setup_.menu_font_size > 0 ? int(setup_.menu_font_size) : 8; },
      ui::ViewerMenuColors{[this] { return ui::fontColor(FILE_NAME_CAPTION_); },
                           [this] { return ui::color(host_.show); }, [this] { return setup_.button_hover_color; },
                           [this] { return viewing_main_; }});
  ui::paintMenuWith(pm_preview_, previewPainter_.get());
}

QPlainTextEdit* ViewerEngine::makeMemo(const QString& name) {
  auto* m = new QPlainTextEdit(host_.show);
  m->setObjectName(name);
  m->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  m->setFrameShape(setup_.text_border_2d ? QFrame::Box : QFrame::NoFrame);
  m->setLineWidth(1);
  m->viewport()->setMouseTracking(true);
  m->viewport()->installEventFilter(this);
  m->hide();
  return m;
}

void ViewerEngine::applyScrollMode(QPlainTextEdit* memo, int mode) {
  const bool horizontal = mode == 0 || mode == 1, vertical = mode == 0 || mode == 2;
  memo->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  ui::setHelpContext(memo, mode);
}

// ---------------------------------------------------------------------------------------------------------
// The main button, its hint and the labels

int ViewerEngine::mainButtonState() const { return mainState_; }

void ViewerEngine::setMainState(int state) {
  mainState_ = state;
  ui::setTag(tlmain_, state);  // shown to skins and tests; the engine keeps the state
  drawMainButton();
}

void ViewerEngine::drawMainButton() {
  const int state = mainButtonState();
  QPixmap pm;
  if (viewing_main_)
    pm = savedMainPicture_;
  else if (state == 1 || state == 4)
    pm = templatePicture("atlmain");
  else
    pm = templatePicture("ntlmain");
  if (pm.isNull()) pm = mainButtonPicture(viewing_main_ ? 0 : (state == 1 || state == 4) ? 2 : 1);
  tlmain_->setPixmap(pm);
}

void ViewerEngine::keepMainButtonPicture() {
  savedMainPicture_ = tlmain_->pixmap();
  drawMainButton();
}

void ViewerEngine::setWindowHint(int position, const QString& hint) {
  if (!table_.valid(position)) return;
  table_.setHint(position, hint);
  if (ui::Picture* button = windowButton(position)) button->setToolTip(hint);
}

void ViewerEngine::setMainHint(const QString& hint, bool on) {
  mainHint_ = hint;
  mainHintOn_ = on;
  tlmain_->setToolTip(on ? hint : QString());
}

void ViewerEngine::setLabels(const QString& name, const QString& size) {
  FILE_NAME_CAPTION_->setText(name);
  FILE_SIZE_->setText(size);
  alignLabels();
}

void ViewerEngine::alignLabels() {
  const int showWidth = host_.show->width();
  FILE_SIZE_->resize(FILE_SIZE_->text().isEmpty() ? 0 : FILE_SIZE_->sizeHint().width(), 14);
  FILE_SIZE_->move(showWidth - FILE_SIZE_->width() - 2, 2);
  FILE_NAME_CAPTION_->resize(std::max(0, showWidth - FILE_SIZE_->width() - 5), 14);
  FILE_SIZE_->raise();
  FILE_NAME_CAPTION_->setCursor(FILE_NAME_CAPTION_->text().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

ViewerEngine::Remembered ViewerEngine::remember() const {
  Remembered r;
  r.state = mainButtonState();
  r.hint = mainHint_;
  r.hintOn = mainHintOn_;
  r.name = FILE_NAME_CAPTION_->text();
  r.size = FILE_SIZE_->text();
  r.nameLeft = FILE_NAME_CAPTION_->x();
  r.nameWidth = FILE_NAME_CAPTION_->width();
  r.sizeLeft = FILE_SIZE_->x();
  r.sizeWidth = FILE_SIZE_->width();
  return r;
}

void ViewerEngine::restore(const Remembered& r) {
  setMainState(r.state);
  setMainHint(r.hint, r.hintOn);
  FILE_NAME_CAPTION_->setText(r.name);
  FILE_SIZE_->setText(r.size);
  FILE_NAME_CAPTION_->setGeometry(r.nameLeft, 2, r.nameWidth, 14);
  FILE_SIZE_->setGeometry(r.sizeLeft, 2, r.sizeWidth, 14);
  FILE_NAME_CAPTION_->setCursor(r.name.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QString ViewerEngine::fileHint() const {
  return fileNameOf(current_file_) + "\n" + messageText(MessageLine::Type) + ": " + request_.current_type + "\n" +
         messageText(MessageLine::Size) + ": " + request_.current_size;
}

// ---------------------------------------------------------------------------------------------------------
// The entry point and the open

void ViewerEngine::setShowDelay(int ms) { t_execute_->setInterval(ms); }

void ViewerEngine::open(const QString& path, const QString& size, const QString& type, const QString& date,
                        ForceKind force, bool now) {
  request_.pending_open = path;
  request_.current_size = size;
  request_.current_type = type;
  request_.current_date = date;
  if (force == ForceKind::Image) request_.force_image = true;
  if (force == ForceKind::Text) request_.force_text = true;
  if (force == ForceKind::Music) request_.force_music = true;
  if (now) {
    t_executeTimer();
  } else {
    t_execute_->stop();
    t_execute_->start();
  }
}

void ViewerEngine::t_executeTimer() {
  t_execute_->stop();
  if (busy_) {
    // An open is letting window messages run; the newer request waits for the next tick.
    t_execute_->start();
    return;
  }
  busy_ = true;
  infoPageThisOpen_ = false;
  // 1
  if (host_.setTrayPicture) host_.setTrayPicture(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);

  // 2
  const Remembered before = remember();
  const bool playerExists = player_ && player_->exists();
  if (!(playerExists && player_->locked()) && host_.resetTrayHint) host_.resetTrayHint();
  setMainState(kEmpty);
  if (viewing_main_) setLabels({}, {});
  setMainHint(mainHint_, false);
  platno_->setText({});

  Result result = Result::Nothing;
  bool ended = false;
  const QString pending = request_.pending_open;
  const OpenPlan plan =
      planOpen(openFactsFor(request_, *host_.lists, player_ != nullptr, playerExists && player_->locked()));
  const bool locked = plan.clear ? false : playerExists && player_->locked();

  if (!plan.clear) {
    if (plan.noShellOpen) request_.no_shell_open = true;
    request_.force_image = plan.forceImage;
    request_.force_text = plan.forceText;
    request_.force_music = plan.forceMusic;
    current_file_ = pending;
    request_.pending_open = "0";
    if (main_image_) discardMainImage();
    if (locked) {
      if (host_.setTrayPicture) host_.setTrayPicture(1);
      restore(before);
    }
    if (plan.keepAsItWas) {
      restore(before);
      ended = true;
    }
    OpenEnd end = OpenEnd::Done;
    if (!ended && pageKind_->accepts(plan)) {
      end = pageKind_->open(*this, plan);
      result = Result::Text;
    }
    // The newest kind that takes the content opens it, so a tier's own kind stands in for a built-in one.
    ViewerKind* content = nullptr;
    for (auto it = kinds_.rbegin(); it != kinds_.rend() && !content; ++it)
      if (it->get() != pageKind_ && (*it)->accepts(plan)) content = it->get();
    if (!ended && end != OpenEnd::Ended && content) {
      end = content->open(*this, plan);
      if (end == OpenEnd::Done)
        result = plan.content == OpenContent::Image  ? Result::Image
                 : plan.content == OpenContent::Text ? Result::Text
                                                     : Result::Music;
      else if (end == OpenEnd::Failed && plan.content != OpenContent::Music)
        // A forced image that fails replaces the information page, so the canvas names the fault.
        result = Result::Nothing;
    }
    if (end == OpenEnd::Ended) {
      restore(before);
      ended = true;
    }
  }

  if (!ended) {
    if (result != Result::Text) freeMainMemo();
    if (result != Result::Image && main_image_) discardMainImage();
    releasePlayerIfUnused(result, locked, before);
    if (plan.namedPath && host_.lang && host_.lang->hot_track_off && (mainButtonState() == kEmpty || locked) &&
        !request_.anyForce() && !request_.no_shell_open)
      handToShell();
  }
  if (request_.pending_open == pending) request_.pending_open = "0";

  // 15
  if (host_.refreshDriveLabels) host_.refreshDriveLabels();
  request_.clearFlags();
  QApplication::restoreOverrideCursor();
  busy_ = false;
  emit opened();
}

void ViewerEngine::handToShell() {
  platform::shell().openDocument(current_file_, QFileInfo(current_file_).absolutePath());
}

void ViewerEngine::releasePlayerIfUnused(Result result, bool locked, const Remembered& before) {
  if (result == Result::Music || !player_ || !player_->exists()) return;
  if (!locked) {
    player_->release();
    player_active_ = false;
    if (host_.repaintPanels) host_.repaintPanels();
    if (viewing_main_) {
      video_->hide();
      musik_panel_->hide();
    }
    return;
  }
  if (result == Result::Nothing) return;
  // A locked player keeps playing in the main window; the new file goes into a window of its own.
  new_window1Click();
  if (result == Result::Text)
    freeMainMemo();
  else
    discardMainImage();
  restore(before);
  if (windowCount() > 0) {
    windowButtonHovered(windowCount() - 1);
    selectWindow(windowCount() - 1);
  }
}

void ViewerEngine::freeMainMemo() {
  if (!memo0_) return;
  delete memo0_;
  memo0_ = nullptr;
  main_text_ = false;
  if (viewing_main_) text_panel_->hide();
}

void ViewerEngine::discardMainImage() {
  if (!main_image_ && !paint_) return;
  delete paint_;
  paint_ = nullptr;
  mainRecord_ = ImageStateRecord();
  main_image_ = false;
  if (viewing_main_) {
    paint_panel_->hide();
    platno_->hide();
  }
  emit imageDiscarded();
}

void ViewerEngine::prepareMusicDisplay() {
  QWidget* show = host_.show;
  if (!infoPageThisOpen_) freeMainMemo();
  setMainState(viewing_main_ ? 8 : 6);
  musik_panel_->setGeometry(2, show->height() - musik_panel_->height() - 2, std::max(0, show->width() - 4),
                            musik_panel_->height());
  video_->setGeometry(2, 17, std::max(0, show->width() - 4), std::max(0, musik_panel_->y() - 17));
  ui::setColor(video_, setup_.image_accent_color);
  setMainHint(fileHint(), true);
  musik_panel_->hide();
  video_->hide();
  if (viewing_main_) {
    obarvy_panel_main(2);
    musik_panel_->show();
    video_->show();
    setLabels(fileNameOf(current_file_), " | " + messageText(MessageLine::Size) + ": " + request_.current_size);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Layout and colours

void ViewerEngine::moveTextBreak(QWidget* toolbar) {
  if (text_break_->parentWidget() != toolbar) {
    text_break_->setParent(toolbar);
    text_break_->show();
  }
  text_break_->move(toolbar->width() - text_break_->width(), 3);
  text_break_->raise();
}

void ViewerEngine::showResize() {
  QWidget* show = host_.show;
  const int w = show->width(), h = show->height();
  const int contentWidth = std::max(0, w - 4);
  const int memoHeight = std::max(0, h - text_panel_->height() - 19);
  if (main_text_ && memo0_) memo0_->resize(contentWidth, memoHeight);
  for (QPlainTextEdit* m : textMemos_) m->setGeometry(2, 17, contentWidth, memoHeight);
  text_panel_->setGeometry(2, h - text_panel_->height(), contentWidth, text_panel_->height());
  paint_panel_->setGeometry(2, h - paint_panel_->height(), contentWidth, paint_panel_->height());
  musik_panel_->setGeometry(2, h - musik_panel_->height() - 2, contentWidth, musik_panel_->height());
  const int reserve = canvasReserve_ ? canvasReserve_() : 0;
  platno_->setGeometry(2, 17, std::max(0, contentWidth - reserve), std::max(0, paint_panel_->y() - 17));
  video_->setGeometry(2, 17, contentWidth, std::max(0, musik_panel_->y() - 17));
  if (text_break_->parentWidget()) moveTextBreak(text_break_->parentWidget());
  alignLabels();
  placeShownImage();
  emit displayLaidOut();
}

void ViewerEngine::placeShownImage() {
  QLabel* control = nullptr;
  ImageStateRecord* record = nullptr;
  if (viewing_main_) {
    if (main_image_ && paint_) {
      control = paint_;
      record = &mainRecord_;
    }
  } else {
    const int pos = selectedPosition();
    if (selectedIsImage()) {
      PinnedImage& p = images_.at(table_.at(pos).number);
      control = p.control;
      record = &p.record;
    }
  }
  if (!control) return;
  const QSize picture = control->property("pictureSize").toSize();
  const ImagePlacement place = placeImage(record->display_mode, platno_->size(), picture, lastZoomPercent);
  control->setGeometry(place.rect);
  record->zoom_text = place.zoomText;
  emit zoomTextChanged(place.zoomText);
}

void ViewerEngine::text_panelResize() {
  const int panelWidth = text_panel_->width();
  const int buttonWidth = new_window_->width();
  if (text_break_->parentWidget() == text_panel_)
    text_break_->setGeometry(panelWidth - buttonWidth - 15, 3, buttonWidth + 15, text_break_->height());
  const int strip = panelWidth - buttonWidth - 13;
  if (strip >= 280) {
    text_panel_left_->hide();
    text_panel_right_->hide();
    text_controll_->move(3, text_controll_->y());
  } else {
    text_panel_left_->move(0, text_panel_left_->y());
    text_panel_left_->show();
    text_controll_->move(text_panel_left_->width(), text_controll_->y());
    text_panel_right_->move(std::max(0, panelWidth - text_break_->width() - text_panel_right_->width()),
                            text_panel_right_->y());
    text_panel_right_->show();
  }
  text_controll_->resize(272, text_controll_->height());
  ui::setFontColor(text_panel_right_, text_controll_->x() < 3 ? 0x000000 : 0x808080);
  ui::setFontColor(text_panel_left_, text_controll_->x() + text_controll_->width() > panelWidth - text_break_->width()
                                         ? 0x000000
                                         : 0x808080);
}

void ViewerEngine::obarvy_panel_main(int mode) {
  QWidget* show = host_.show;
  const std::uint32_t view = setup_.view_color;
  ui::setColor(show, view);
  if (mode == 0) {
    paint_panel_->hide();
    platno_->hide();
    moveTextBreak(text_panel_);
    ui::setColor(text_panel_, view);
    ui::setColor(text_controll_, view);
    ui::setColor(text_panel_left_, view);
    ui::setColor(text_panel_right_, view);
    ui::setFontColor(FILE_NAME_CAPTION_, setup_.caption_text_color);
    ui::setFontColor(FILE_SIZE_, setup_.size_text_color);
    text_panel_->show();
    if (memo0_) memo0_->show();
    emit toolbarLookChanged({1, view, setup_.button_down_color, memo0_ ? ui::helpContext(memo0_) : textScrollMode, 0});
  } else if (mode == 1) {
    ui::setColor(paint_panel_, view);
    ui::setColor(paint_controll_, view);
    text_panel_->hide();
    moveTextBreak(paint_panel_);
    paint_panel_->show();
    ui::setColor(platno_, setup_.image_accent_color);
    platno_->show();
    if (paint_) paint_->show();
    emit toolbarLookChanged(
        {2, view, setup_.button_down_color, paint_ ? ui::helpContext(paint_) : imageTool, mainRecord_.display_mode});
    ui::setFontColor(FILE_NAME_CAPTION_, setup_.caption_text_color_preview_image);
    ui::setFontColor(FILE_SIZE_, setup_.size_text_color_preview_image);
  }
  ui::setColor(text_break_, view);
  ui::setFontColor(main_resize_, setup_.splitter_text_color);
  showWindowCommand(false, false);
}

void ViewerEngine::showWindowCommand(bool close, bool hover) {
  new_window_->setVisible(!close && !hover);
  new_window1_->setVisible(!close && hover);
  close_window_->setVisible(close && !hover);
  close_window1_->setVisible(close && hover);
}

void ViewerEngine::windowCommandMouseMove(ui::Picture* look, QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool inside = p.x() >= 2 && p.x() < look->width() - 1 && p.y() >= 2 && p.y() < look->height() - 1;
  const bool close = look == close_window_ || look == close_window1_;
  if (!close_window_->isEnabled()) return;
  showWindowCommand(close, inside);
  if (inside) t_unselected_->start();
}

// ---------------------------------------------------------------------------------------------------------
// Pinned windows

ui::Picture* ViewerEngine::windowButton(int position) const { return bar_->button(position); }

bool ViewerEngine::selectedIsImage() const {
  const int pos = selectedPosition();
  return table_.valid(pos) && table_.at(pos).image();
}

void ViewerEngine::new_window1Click() {
  if (!main_text_ && !main_image_) return;
  const QString limit = pinLimitMessage(windowCount(), textWindowCount(), imageWindowCount());
  if (!limit.isEmpty()) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), limit, QMessageBox::Ok,
                    host_.show->window());
    box.exec();
    return;
  }
  ViewerKind* owner = nullptr;
  for (const auto& kind : kinds_)
    if (kind->holdsMain(*this)) owner = kind.get();  // the newest that holds it
  if (!owner || (owner != textKind_ && owner != imageKind_)) return;
  table_.pin(owner == imageKind_ ? DocumentKind::Image : DocumentKind::Text, current_file_, mainHint_);
  owner->pin(*this);
  bar_->added(tlmain_->width());
  bar_->relayout(tlmain_->width());
}

void ViewerEngine::close_window1Click() {
  const int pos = selectedPosition();
  if (viewing_main_ || !table_.valid(pos)) return;
  // 1
  close_window_->setEnabled(false);
  close_window1_->setEnabled(false);
  t_unselectedTimer();
  t_unselected_->stop();
  const PinnedDocument gone = table_.at(pos);
  // 2, 3
  if (!gone.image()) {
    delete textMemos_.at(gone.number - 1);
    textMemos_.erase(textMemos_.begin() + (gone.number - 1));
  } else {
    delete images_.at(gone.number).control;
    images_.erase(images_.begin() + gone.number);
    emit imageDiscarded();
  }
  // 4
  table_.close(pos);
  bar_->removed(pos);
  // The contents' tags show their bar positions to the text and image tools.
  for (int i = 0; i < int(textMemos_.size()); ++i)
    ui::setTag(textMemos_[i], table_.positionOf(DocumentKind::Text, i + 1));
  for (int i = 0; i < int(images_.size()); ++i)
    ui::setTag(images_[i].control, table_.positionOf(DocumentKind::Image, i));
  // 5
  if (table_.count() == 0) {
    tlmainClick();
  } else {
    const int next = std::min(pos, windowCount() - 1);
    table_.setLook(next, ButtonLook::Hover);
    bar_->redraw(next);
    bar_->button(next)->show();
    selectWindow(next);
    bar_->relayout(tlmain_->width());
  }
  // 6
  close_window_->setEnabled(true);
  close_window1_->setEnabled(true);
}

void ViewerEngine::tlmainClick() {
  viewing_main_ = true;
  QWidget* show = host_.show;
  for (int pos : table_.dropSelection()) bar_->redraw(pos);
  for (QPlainTextEdit* m : textMemos_) m->hide();
  for (PinnedImage& p : images_) p.control->hide();
  int state = kEmpty;
  if (player_active_) {
    paint_panel_->hide();
    text_panel_->hide();
    platno_->hide();
    ui::setFontColor(FILE_NAME_CAPTION_, setup_.caption_text_color);
    ui::setFontColor(FILE_SIZE_, setup_.size_text_color);
    state = 8;
    musik_panel_->show();
    video_->show();
    ui::setColor(show, setup_.view_color);
  }
  if (main_text_) {
    state = 2;
    obarvy_panel_main(0);
  }
  if (main_image_) {
    state = 5;
    obarvy_panel_main(1);
  }
  if (state == 2) {
    musik_panel_->hide();
    video_->hide();
  }
  setMainState(state);
  const QStringList lines = mainHint_.split('\n');
  if (!mainHint_.isEmpty() && state != kEmpty) {
    FILE_NAME_CAPTION_->setText(lines.value(0));
    if (lines.size() < 3) {
      if (memo0_) {
        ui::setColor(memo0_, ui::color(show));
        ui::setFontColor(memo0_, setup_.caption_text_color);
      }
      FILE_SIZE_->setText({});
      alignLabels();
      FILE_NAME_CAPTION_->resize(std::max(0, show->width() - 5), 14);
      text_panel_->hide();
      paint_panel_->hide();
      musik_panel_->hide();
    } else {
      FILE_SIZE_->setText(" | " + lines.value(2));
      alignLabels();
    }
  } else if (state == kEmpty && !main_text_ && !main_image_ && !player_active_) {
    setLabels({}, {});
    setMainHint(mainHint_, false);
    paint_panel_->hide();
    text_panel_->hide();
    platno_->hide();
    ui::setColor(show, setup_.view_color);
  } else {
    setLabels({}, {});
  }
  showWindowCommand(false, false);
  showResize();
}

void ViewerEngine::nzdrojClick(ui::Picture* button) {
  const int pos = bar_->positionOf(button);
  if (table_.valid(pos) && !table_.at(pos).image()) selectWindow(pos);
}

void ViewerEngine::nzdroj1Click(ui::Picture* button) {
  const int pos = bar_->positionOf(button);
  if (table_.valid(pos) && table_.at(pos).image()) selectWindow(pos);
}

// A click on a window button opens its window only when the mouse is over it (its hover look); every other
// selected button goes back to its plain look, and this window becomes the one "close window" acts on.
void ViewerEngine::selectWindow(int pos) {
  if (!table_.valid(pos) || table_.at(pos).look != ButtonLook::Hover) return;
  for (int i = 0; i < windowCount(); ++i)
    if (i != pos && table_.at(i).look == ButtonLook::Selected) {
      table_.setLook(i, ButtonLook::Normal);
      bar_->redraw(i);
    }
  table_.select(pos);
  bar_->redraw(pos);
  (table_.at(pos).image() ? imageKind_ : textKind_)->show(*this, pos);
}

// ---------------------------------------------------------------------------------------------------------
// Hover looks and the bar

// Every window button but `except` goes back from its hover look to its plain or selected look.
void ViewerEngine::resetButtonHovers(int except) {
  for (int pos : table_.dropHovers(except)) bar_->redraw(pos);
}

void ViewerEngine::windowButtonMouseMove(ui::Picture* button) { windowButtonHovered(bar_->positionOf(button)); }

void ViewerEngine::windowButtonHovered(int pos) {
  if (!table_.valid(pos)) return;
  resetButtonHovers(pos);
  const int main = mainButtonState();
  if (normalState(main) != main) setMainState(normalState(main));
  if (table_.at(pos).look == ButtonLook::Normal) {
    table_.setLook(pos, ButtonLook::Hover);
    bar_->redraw(pos);
  }
  t_unselected_->start();
}

void ViewerEngine::tlmainMouseMove() {
  resetButtonHovers(-1);
  const int s = mainButtonState();
  if (s == 0 || s == 3)
    setMainState(s + 1);
  else if (s == kEmpty && !viewing_main_)
    setMainState(1);
  t_unselected_->start();
}

void ViewerEngine::menuMouseMove() {
  resetButtonHovers(-1);
  const int main = mainButtonState();
  if (normalState(main) != main) setMainState(normalState(main));
  bar_->dropArrowHovers();
  t_unselected_->start();
}

void ViewerEngine::t_unselectedTimer() {
  menuMouseMove();
  t_unselected_->stop();
  // Whether "close window" is the command in place, even while the main window is minimised or hidden.
  const bool closeShown = !close_window_->isHidden() || !close_window1_->isHidden();
  showWindowCommand(closeShown, false);
  emit hoverLooksReset();
}

void ViewerEngine::prehodnot_npbutton() { bar_->relayout(tlmain_->width()); }

void ViewerEngine::nxb2Click() { bar_->stepNext(); }

void ViewerEngine::prb2Click() { bar_->stepPrevious(); }

void ViewerEngine::menuResize() {
  bar_->placeArrows();
  prehodnot_npbutton();
}

// ---------------------------------------------------------------------------------------------------------
// Other operations

int ViewerEngine::get_component() const {
  const int pos = selectedPosition();
  const int state = !viewing_main_ && table_.valid(pos) ? table_.at(pos).state() : -1;
  return componentKind(viewing_main_, main_text_, main_image_, player_active_, state);
}

QLabel* ViewerEngine::shownImage() const {
  if (viewing_main_) return main_image_ ? paint_ : nullptr;
  return selectedIsImage() ? images_.at(table_.at(selectedPosition()).number).control : nullptr;
}

ImageStateRecord* ViewerEngine::shownImageRecord() {
  if (viewing_main_) return main_image_ ? &mainRecord_ : nullptr;
  return selectedIsImage() ? &images_.at(table_.at(selectedPosition()).number).record : nullptr;
}

QWidget* ViewerEngine::shownContent() const {
  if (viewing_main_) {
    if (main_image_) return paint_;
    if (main_text_) return memo0_;
    return player_active_ ? video_ : nullptr;
  }
  const int pos = selectedPosition();
  if (pos < 0 || pos >= windowCount()) return nullptr;
  const PinnedDocument& d = table_.at(pos);
  return d.image() ? static_cast<QWidget*>(images_.at(d.number).control)
                   : static_cast<QWidget*>(textMemos_.at(d.number - 1));
}

void ViewerEngine::FILE_NAME_CAPTIONClick() {
  QString path;
  if (viewing_main_) {
    if (player_active_ && player_) path = player_->fileName();
    if (main_text_ && memo0_) path = memo0_->toolTip();
    if (main_image_ && paint_) path = paint_->toolTip();
  } else if (QWidget* c = shownContent()) {
    path = c->toolTip();
  }
  if (!path.isEmpty() && QFileInfo::exists(path) && host_.locateInActivePanel) host_.locateInActivePanel(path);
}

void ViewerEngine::main_resizeClick() {
  if (fullScreen_.on && fullScreen_.on() && fullScreen_.leave) {
    fullScreen_.leave();
    return;
  }
  QPoint at = main_resize_->mapToGlobal(QPoint(0, main_resize_->height()));
  // As the main menu: the borderless full mode draws the menu 4 pixels further left.
  if (host_.isFullMode && host_.isFullMode()) at.rx() -= 4;
  pm_preview_->popup(at);
}

void ViewerEngine::releaseViewerObjects() {
  bar_->clear();
  table_.clear();
  for (QPlainTextEdit* m : textMemos_) delete m;
  textMemos_.clear();
  for (PinnedImage& p : images_) delete p.control;
  images_.clear();
  delete memo0_;
  memo0_ = nullptr;
  delete paint_;
  paint_ = nullptr;
  main_text_ = main_image_ = false;
}

bool ViewerEngine::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == host_.show && type == QEvent::Resize) {
    showResize();
  } else if (watched == host_.show && type == QEvent::MouseMove) {
    t_unselected_->start();
  } else if (watched == platno_ && type == QEvent::MouseMove) {
    t_unselected_->start();
  } else if (watched == host_.menu && type == QEvent::Resize) {
    menuResize();
  } else if (watched == host_.menu && type == QEvent::MouseMove) {
    menuMouseMove();
  } else if (watched == text_panel_ && type == QEvent::Resize) {
    text_panelResize();
  } else if (watched == FILE_NAME_CAPTION_ && type == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) FILE_NAME_CAPTIONClick();
  } else if (watched == main_resize_ && type == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) main_resizeClick();
  } else if (type == QEvent::MouseMove && memo0_ && watched == memo0_->viewport() &&
             memo0_->property("informationPage").toBool() && memo0_->hasFocus()) {
    if (host_.focusActivePanel) host_.focusActivePanel();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tulm
