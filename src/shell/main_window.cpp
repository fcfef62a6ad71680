#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <optional>
#include <utility>

#include "comm/chat_indicators.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/program_folder.h"
#include "core/startup_marks.h"
#include "panels/command_line.h"
#include "panels/copy_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_keys.h"
#include "panels/panel_navigation.h"
#include "panels/panel_pair.h"
#include "platform/shell.h"
#include "shell/main_commands.h"
#include "shell/main_layout.h"
#include "shell/shell_pictures.h"
#include "shell/splitter_bar.h"
#include "ui/controls.h"
#include "ui/edit_context_menu.h"
#include "ui/ext_progress_bar.h"
#include "ui/menu_painters.h"
#include "ui/picture.h"
#include "ui/skin_switch.h"
#include "ui/table_texts.h"
#include "viewers/auto_open_dialog.h"

namespace tulm {
namespace {

QWidget* makePanel(const QString& name, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  w->setAutoFillBackground(true);
  return w;
}

// A tool-bar button: a 27 x 27 backing panel holding its picture(s), its hint from the line table. Without a
// look the picture is drawn when the button first shows.
ui::Picture* addToolPicture(QWidget* button, const char* name, std::optional<ToolButton> look) {
  auto* pic = new ui::Picture(name, button);
  if (look) pic->setPixmap(toolButtonPicture(*look));
  pic->setGeometry(0, 0, 27, 27);
  pic->setToolTip(builtInText(1, name, TextTarget::Hint));
  pic->setCursor(Qt::PointingHandCursor);
  return pic;
}

// Every item carries a tag: the painters draw a tag of 0 as a separator line. Tags 556 to 566 add key texts.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, int tag) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  ui::setTag(a, tag);
  return a;
}

QMenu* addSubmenu(QMenu* menu, const QString& name, const QString& caption, int tag) {
  QMenu* sub = menu->addMenu(caption);
  ui::setTag(sub->menuAction(), tag);
  sub->setObjectName(name + "Menu");
  sub->menuAction()->setObjectName(name);
  return sub;
}

}  // namespace

MainWindow::MainWindow(Program& program, const QStringList& arguments, QWidget* parent)
    : QWidget(parent),
      program_(program),
      setup_(program.setup()),
      lang_(program.lang()),
      panels_(program.panels()),
      arguments_(arguments) {
  setObjectName("TForm1");
  program_.setMainWindow(this);
  program_.provide<ChatIndicators>(*this);
  // The options dialog of a later tier changes skin and language through this window.
  program_.provide(program_.keep(std::make_unique<SkinAndLanguageSwitch>(SkinAndLanguageSwitch{
      [this](const QString& language, const QString& skin) { return switch_skin_and_language(language, skin); }})));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  // The window itself never takes the keys: a click on a label, a sort field or a button leaves them with the
  // list (or the line) that had them. Its own keys (F1, F11, F12) reach it from the focused control.
  setFocusPolicy(Qt::NoFocus);
  // Before any control: the panels take their fonts and colours from the records as they are built, and a font
  // loaded twice (the empty record's, then the user's) would cost the first paint.
  readSettingsRecords();
  markStartup("settings read");
  buildControls();
  buildMenus();
  buildTray();
  buildTimers();
  buildPanelControl();
  markStartup("menus, tray and timers");
  FormCreate();
  panel1_->collectStartReading();
  panel2_->collectStartReading();
  markStartup("settings applied, folders shown");
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
  main_ = makePanel("main", this);
  main_->setGeometry(4, 43, 400, 400);
  show_ = makePanel("show", main_);
  menu_ = makePanel("menu", main_);
  menu_->resize(400, 24);
  main_->installEventFilter(this);

  first_ = makePanel("first", this);
  second_ = makePanel("second", this);
  first_->installEventFilter(this);
  second_->installEventFilter(this);
  resize1_ = new Splitter("resize1", this);
  resize2_ = new Splitter("resize2", this);
  for (Splitter* s : {resize1_, resize2_}) {
    s->resize(4, 400);
    connect(s, &Splitter::dragged, this, [this, s](int x) { splitterDragged(s, x); });
    connect(s, &Splitter::released, this, &MainWindow::FormResize);
  }

  buildToolBar();
  markStartup("tool bar");
  buildCommandBar();
  markStartup("command bar (the first font)");
  buildTitleBar();
  addSkinPictures();

  img_info_ = makePanel("img_info", this);
  img_info_->hide();

  pair_ = new PanelPair(this);
  const auto [leftStart, rightStart] = startFolders();
  // Both panels' folders are read while the rest of the window is built; the end of the constructor takes them.
  panel1_ =
      new FilePanel(1, *pair_, first_, front_, setup_, lang_, this, leftStart, FilePanel::StartRead::CollectLater);
  panel2_ =
      new FilePanel(2, *pair_, second_, front_, setup_, lang_, this, rightStart, FilePanel::StartRead::CollectLater);
  markStartup("file panels");
  panel1_->upRow()->installEventFilter(this);
  panel2_->upRow()->installEventFilter(this);
}

void MainWindow::buildToolBar() {
  front_ = makePanel("front", this);
  front_->setGeometry(4, 4, 800, 36);
  front_->setMouseTracking(true);
  front_->installEventFilter(this);
  struct Button {
    const char* panel;
    QWidget** keep;
  };
  int x = 2;
  auto nextButton = [&](const char* name) {
    QWidget* b = makePanel(name, front_);
    b->setGeometry(x, 4, 27, 27);
    b->setAutoFillBackground(false);
    x += 29;
    return b;
  };
  bt_menu_ = nextButton("bt_menu");
  connect(addToolPicture(bt_menu_, "Image2", ToolButton::Menu), &ui::Picture::clicked, this, &MainWindow::Image2Click);
  connect(addToolPicture(nextButton("bt_email"), "Image1", ToolButton::Email), &ui::Picture::clicked, this,
          [this] { program_.commands().run(CommandId::Email); });
  QWidget* clip = nextButton("bt_clip");
  clip_storno_ = addToolPicture(clip, "clip_storno", ToolButton::ClipboardEmpty);
  clip_storno_->setCursor(Qt::ArrowCursor);
  clip_ok_ = addToolPicture(clip, "clip_ok", ToolButton::ClipboardFull);
  clip_ok_->hide();
  connect(clip_ok_, &ui::Picture::clicked, this, &MainWindow::clip_okClick);
  // The chat indicators show only while a chat is open (setChatIndicator); a click opens that chat.
  // Their lettering needs a font nothing else on the first screen uses, so they are drawn when a chat opens.
  bt_conect_ = nextButton("bt_conect");
  com1_ = addToolPicture(bt_conect_, "com1", std::nullopt);
  com2_ = addToolPicture(bt_conect_, "com2", std::nullopt);
  bt_conect2_ = nextButton("bt_conect2");
  ipxx_ = addToolPicture(bt_conect2_, "ipxx", std::nullopt);
  ipxy_ = addToolPicture(bt_conect2_, "ipxy", std::nullopt);
  for (ui::Picture* p : {com1_, com2_})
    connect(p, &ui::Picture::clicked, this, [this] { program_.commands().run(CommandId::SerialChat); });
  for (ui::Picture* p : {ipxx_, ipxy_})
    connect(p, &ui::Picture::clicked, this, [this] { program_.commands().run(CommandId::NetworkChat); });
  setChatIndicator(ChatLink::Serial, false, false);
  setChatIndicator(ChatLink::Network, false, false);
}

void MainWindow::addSkinPictures() {
  ThemedParts& themes = program_.themes();
  const std::pair<ui::Picture*, const char*> pictures[] = {{ui::find<ui::Picture>(front_, "Image1"), "email.bmp"},
                                                           {clip_ok_, "clip.bmp"},
                                                           {clip_storno_, "clipno.bmp"},
                                                           {com1_, "c1.bmp"},
                                                           {com2_, "c2.bmp"},
                                                           {ipxx_, "i1.bmp"},
                                                           {ipxy_, "i2.bmp"},
                                                           {ui::find<ui::Picture>(front_, "Image2"), "menu.bmp"},
                                                           {close_, "close.bmp"},
                                                           {close1_, "close0.bmp"},
                                                           {full_, "full.bmp"},
                                                           {full1_, "full1.bmp"},
                                                           {mini_, "mini.bmp"},
                                                           {mini1_, "mini1.bmp"},
                                                           {minimize_, "minimize.bmp"},
                                                           {minimize1_, "minimize1.bmp"}};
  // Their hints are lines of the language file too.
  for (auto [picture, file] : pictures)
    if (picture) {
      themes.addPicture(picture, file);
      addTableTexts(themes, 1, {picture});
    }
}

void MainWindow::setChatIndicator(ChatLink link, bool open, bool unread) {
  const bool serial = link == ChatLink::Serial;
  if (open) {
    // A skin's bitmap, when it has one, is in already.
    const std::pair<ui::Picture*, ToolButton> faces[] = {
        {serial ? com1_ : ipxx_, serial ? ToolButton::ComIdle : ToolButton::IpxIdle},
        {serial ? com2_ : ipxy_, serial ? ToolButton::ComActive : ToolButton::IpxActive}};
    for (auto [picture, look] : faces)
      if (picture->pixmap().isNull()) picture->setPixmap(toolButtonPicture(look));
  }
  (serial ? bt_conect_ : bt_conect2_)->setVisible(open);
  (serial ? com1_ : ipxx_)->setVisible(!unread);
  (serial ? com2_ : ipxy_)->setVisible(unread);
  const ChatIndicatorLefts lefts = chatIndicatorLefts(!bt_conect_->isHidden(), !bt_conect2_->isHidden());
  bt_conect_->move(lefts.serial, bt_conect_->y());
  bt_conect2_->move(lefts.network, bt_conect2_->y());
}

void MainWindow::buildCommandBar() {
  bottom_ = makePanel("bottom", this);
  bottom_->setGeometry(4, 500, 800, 35);
  bottom_->installEventFilter(this);
  comand_label_ = new QLabel("/", bottom_);
  comand_label_->setObjectName("comand_label");
  comand_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Its width follows the folder it shows; its height stays one line, so the bar's layout holds.
  comand_label_->setFixedHeight(comand_label_->fontMetrics().height() + 2);
  comand_label_->adjustSize();
  comand_ = new QComboBox(bottom_);
  comand_->setObjectName("comand");
  comand_->setEditable(true);
  comand_->setInsertPolicy(QComboBox::NoInsert);
  comand_->setDuplicatesEnabled(true);
  comand_->installEventFilter(this);
  comand_->lineEdit()->installEventFilter(this);
  // While a copy runs in the background its overall progress shows here, over the command line; a click on
  // it brings the Copy window back.
  copyBar_ = new ui::ExtProgressBar("ABExtProgressBar2", bottom_);
  copyBar_->setShowText(false);
  copyBar_->hide();
  copy_box_ = new ui::Picture("copy_box", bottom_);
  copy_box_->setCursor(Qt::PointingHandCursor);
  copy_box_->hide();
  connect(copy_box_, &ui::Picture::clicked, this, &MainWindow::copyBoxClicked);
  menubox_ = new QListWidget(this);
  menubox_->setObjectName("menubox");
  menubox_->hide();
}

void MainWindow::buildTitleBar() {
  top_ = makePanel("top", this);
  top_->setGeometry(4, 4, 800, 19);
  top_->setMouseTracking(true);
  top_->installEventFilter(this);
  top_->hide();
  auto pair = [this](const QString& name, TitleButton look, ui::Picture*& normal, ui::Picture*& hover) {
    normal = new ui::Picture(name, top_);
    normal->setPixmap(titleButtonPicture(look, false));
    normal->resize(15, 13);
    normal->move(0, 3);
    hover = new ui::Picture(name + "1", top_);
    hover->setPixmap(titleButtonPicture(look, true));
    hover->resize(15, 13);
    hover->move(0, 3);
    hover->setToolTip(builtInText(1, (name + "1").toLatin1().constData(), TextTarget::Hint));
    hover->hide();
    connect(normal, &ui::Picture::mouseMoved, this, [this, normal](QMouseEvent* e) { titleButtonHover(normal, e); });
  };
  pair("close", TitleButton::Close, close_, close1_);
  pair("minimize", TitleButton::Minimize, minimize_, minimize1_);
  pair("mini", TitleButton::Mini, mini_, mini1_);
  pair("full", TitleButton::Full, full_, full1_);
  connect(close1_, &ui::Picture::clicked, this, &QWidget::close);
  connect(minimize1_, &ui::Picture::clicked, this, &MainWindow::minimize1Click);
  connect(mini1_, &ui::Picture::clicked, this, &MainWindow::mini1Click);
  connect(full1_, &ui::Picture::clicked, this, &MainWindow::full1Click);
  time_ = new QLabel(top_);
  time_->setObjectName("time");
  time_->setGeometry(4, 2, 260, 15);
  auto* logo = new ui::Picture("logo", top_);
  logo_ = logo;
  logo_->setGeometry(300, 2, 160, 15);
  connect(logo, &ui::Picture::clicked, this, [this] {
    emit aboutRequested(title_);
    program_.commands().run(CommandId::About);
  });
}

void MainWindow::buildMenus() {
  ui::MainMenuColors colors;
  colors.selectedBrush = [this] { return setup_.active_path_color; };
  colors.selectedText = [this] { return setup_.active_path_text_color; };
  colors.menuColor = [this] { return ui::color(front_); };
  colors.textColor = [this] { return ui::fontColor(panel1_->driveSize()); };
  colors.disabledText = [this] { return setup_.active_path_color; };
  menuPainter_ = std::make_unique<ui::MainMenuPainter>([this] { return setup_.menu_font_size; }, colors);
  editMenu_ = new ui::EditContextMenu(menuPainter_.get(), this);
  editMenu_->install(comand_);

  pm_main_ = new QMenu(this);
  pm_main_->setObjectName("pm_main");
  // Entries that run a command of the registry; the module that owns the work registers it.
  auto commandItem = [this](QMenu* menu, const char* name, int tag, CommandId id) {
    QAction* a = addItem(menu, name, builtInText(1, name), tag);
    connect(a, &QAction::triggered, this, [this, id] { program_.commands().run(id); });
    return a;
  };
  commandItem(pm_main_, "MyComputer1", 559, CommandId::Computer);
  commandItem(pm_main_, "Clip1", 561, CommandId::Alarm);
  QMenu* com = addSubmenu(pm_main_, "Comunication1", builtInText(1, "Comunication1"), 576);
  ui::setMenuItemKind(commandItem(com, "COMserial1", 560, CommandId::SerialChat), ui::MenuItemKind::MainMenuNarrow);
  ui::setMenuItemKind(commandItem(com, "IPX1", 566, CommandId::NetworkChat), ui::MenuItemKind::MainMenuNarrow);
  pm_main_->addSeparator();
  commandItem(pm_main_, "SendEmail1", 562, CommandId::Email);
  QAction* openClipboard = addItem(pm_main_, "OpenFromClipBo1", builtInText(1, "OpenFromClipBo1"), 563);
  openClipboard->setEnabled(false);
  connect(openClipboard, &QAction::triggered, this, &MainWindow::clip_okClick);
  QMenu* programs = addSubmenu(pm_main_, "OpenFileOrProgram1", builtInText(1, "OpenFileOrProgram1"), 577);
  programs->menuAction()->setVisible(false);
  QMenu* pc = addSubmenu(pm_main_, "PC1", builtInText(1, "PC1"), 578);
  ui::setMenuItemKind(pc, ui::MenuItemKind::MainMenuNarrow);
  commandItem(pc, "LogOffUser1", 571, CommandId::LogOff);
  commandItem(pc, "RestartWindows1", 572, CommandId::Restart);
  commandItem(pc, "ExitWindows1", 573, CommandId::ShutDown);
  pm_main_->addSeparator();
  commandItem(pm_main_, "ProgramManager1", 564, CommandId::Programs);
  commandItem(pm_main_, "SetAutoopenfiles1", 565, CommandId::ExtFiles);
  pm_main_->addSeparator();
  QMenu* upd = addSubmenu(pm_main_, "Updating1", builtInText(1, "Updating1"), 579);
  commandItem(upd, "Update1", 574, CommandId::Update);
  commandItem(upd, "Feed1", 575, CommandId::Feedback);
  commandItem(pm_main_, "Options1", 557, CommandId::Options);
  connect(addItem(pm_main_, "Help1", builtInText(1, "Help1"), 558), &QAction::triggered, this, &MainWindow::Help1Click);
  commandItem(pm_main_, "About1", 570, CommandId::About);
  connect(addItem(pm_main_, "Exit1", builtInText(1, "Exit1"), 556), &QAction::triggered, this, &QWidget::close);
  ui::paintMenuWith(pm_main_, menuPainter_.get());
  ui::setMenuItemKind(programs, ui::MenuItemKind::ListEntry);
  // The program list's entries, as the program manager keeps them; shown only when there are any.
  connect(pm_main_, &QMenu::aboutToShow, this, [this, programs] {
    programs->clear();
    for (const CommandRegistry::MenuEntry& entry : program_.commands().menuEntries(CommandId::Programs)) {
      QAction* a = addItem(programs, {}, entry.caption, 1);
      a->setToolTip(entry.hint);
      a->setStatusTip(entry.hint);
      connect(a, &QAction::triggered, this, entry.action);
    }
    programs->menuAction()->setVisible(!programs->isEmpty());
  });
  // The entries' texts reach a language through their names, which the line table knows.
}

void MainWindow::buildTray() {
  pm_app_ = new QMenu(this);
  pm_app_->setObjectName("pm_app");
  connect(addItem(pm_app_, "Activate1", "Activate", 580), &QAction::triggered, this, &MainWindow::Activate1Click);
  pm_app_->addSeparator()->setObjectName("N_player_top");
  QMenu* player = addSubmenu(pm_app_, "Player1", "Player", 587);
  // The player module carries these out.
  const struct {
    const char* name;
    const char* caption;
    int tag;
    CommandId id;
  } playerItems[] = {{"Begin3", "() Begin", 582, CommandId::PlayerBegin},
                     {"Previous1", "< Previous", 583, CommandId::PlayerPrevious},
                     {"PausePlay1", "|| Pause/Play", 584, CommandId::PlayerPausePlay},
                     {"Next1", "> Next", 585, CommandId::PlayerNext}};
  // "Play List": the player's entries, as the player module gives them each time the sub-menu opens.
  QMenu* playList = addSubmenu(player, "PlayList2", "Play List", 581);
  ui::setMenuItemKind(playList, ui::MenuItemKind::ListEntry);
  connect(playList, &QMenu::aboutToShow, this, [this, playList] {
    playList->clear();
    const auto entries = program_.commands().menuEntries(CommandId::PlayerPlayList);
    for (int i = 0; i < int(entries.size()); ++i) {
      QAction* a = addItem(playList, {}, entries[i].caption, i);
      ui::setHelpContext(a, 999);
      ui::setMenuItemBold(a, entries[i].bold);
      a->setToolTip(entries[i].hint);
      connect(a, &QAction::triggered, this, entries[i].action);
    }
  });
  for (const auto& item : playerItems)
    connect(addItem(player, item.name, item.caption, item.tag), &QAction::triggered, this,
            [this, id = item.id] { program_.commands().run(id); });
  QAction* below = pm_app_->addSeparator();
  below->setObjectName("N_player_bottom");
  connect(addItem(pm_app_, "Close2", "Exit", 586), &QAction::triggered, this, &QWidget::close);
  ui::setMenuItemKind(pm_app_, ui::MenuItemKind::Tray);
  ui::setMenuItemKind(player, ui::MenuItemKind::Tray);
  ui::paintMenuWith(pm_app_, menuPainter_.get());
  // The player entries show only while a file plays and the player's bar menu is active.
  connect(pm_app_, &QMenu::aboutToShow, this, [this, player, below] {
    const bool playing = trayPicture_ == 1 && property("playerMenuActive").toBool();
    player->menuAction()->setVisible(playing);
    below->setVisible(playing);
  });

  tray_ = new QSystemTrayIcon(this);
  tray_->setObjectName("TrayIcon1");
  tray_->setIcon(QIcon(tulm::trayPicture(0)));
  tray_->setContextMenu(pm_app_);
  // Always present where the desktop has a notification area.
  if (QSystemTrayIcon::isSystemTrayAvailable()) tray_->show();
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) Activate1Click();
  });
}

void MainWindow::setTrayPicture(int picture) {
  trayPicture_ = picture;
  tray_->setIcon(QIcon(tulm::trayPicture(picture)));
}

void MainWindow::buildTimers() {
  auto timer = [this](const char* name, int ms, bool single) {
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(ms);
    t->setSingleShot(single);
    return t;
  };
  t_status_ = timer("t_status", 1000, false);
  connect(t_status_, &QTimer::timeout, this, &MainWindow::t_statusTimer);
  t_status_->start();
  t_lised_ = timer("t_lised", 250, false);
  t_update_ = timer("t_update", 3000, false);
  t_drive_size_ = timer("t_drive_size", 3000, true);
  pair_->attachTimers(t_lised_, t_update_, t_drive_size_);
  t_lised_->start();
  t_web_ = timer("t_web", 25000, true);
  connect(t_web_, &QTimer::timeout, this, [this] { program_.commands().run(CommandId::AutoUpdate); });
  t_musik_paint_ = timer("t_musik_paint", 1500, true);
}

void MainWindow::buildPanelControl() {
  PanelPair* pair = pair_;
  navigation_ = std::make_unique<PanelNavigation>(*pair);
  navigation_->attach();
  navigation_->setInstallSkin([this](const QString& path) { installSkin(path); });
  navigation_->setOpenFile([this](const QString& path, const QString& size, const QString& type, const QString& date,
                                  OpenAs as) { emit openFileRequested(path, size, type, date, as); });
  navigation_->setShellOpen(
      [](const QString& path, const QString& folder) { platform::shell().openDocument(path, folder); });

  mainCommands_ = std::make_unique<MainCommands>(*this, *pair, *navigation_);
  commandLine_ = std::make_unique<CommandLine>(comand_, comand_label_, menubox_, bottom_, *mainCommands_);

  panelKeys_ = std::make_unique<PanelKeys>(*pair, *navigation_);
  panelKeys_->attach();
  panelKeys_->setCommandLine(commandLine_.get());
  panelKeys_->setGlobalKeys([this](QKeyEvent* e) { return FormKeyUp(e); });
  panelKeys_->setPlayingFrameTimer([this] { restartPlayingFrameTimer(); });
  panelKeys_->setCommands(&program_.commands());
  connect(pair_, &PanelPair::listClicked, commandLine_.get(), &CommandLine::hidePickList);
  for (FilePanel* p : {panel1_, panel2_}) {
    connect(p, &FilePanel::folderShown, commandLine_.get(), &CommandLine::showFolder);
    connect(p, &FilePanel::playingFrameTimerRestartRequested, this, &MainWindow::restartPlayingFrameTimer);
  }
  registerCommands();
}

void MainWindow::registerCommands() {
  CommandRegistry& commands = program_.commands();
  commands.add(CommandId::CloseMain, [this] { close(); });
  commands.add(CommandId::Clipboard, [this] { clip_okClick(); });
  commands.addForPanel(CommandId::ShellOpenFocused, [this](int side) {
    const QString path = panel(side).focusedPath();
    if (!path.isEmpty()) platform::shell().openDocument(path, QFileInfo(path).absolutePath());
  });
  mainCommands_->registerProgramCommands(*commandLine_);
}

void MainWindow::FormCreate() {
  window_shown_ = false;
  load_setup();
  load_panels();
  t_update_->start();
  if (setup_.auto_update_off == 0) t_web_->start();
}

void MainWindow::showEvent(QShowEvent* e) {
  window_shown_ = true;
  QWidget::showEvent(e);
}

void MainWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QWidget::changeEvent(e);
}

void MainWindow::FormActivate() {
  if (first_activation_pending_) {
    first_activation_pending_ = false;
    const QString path = arguments_.join(' ');
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile()) {
      // The viewer must not hand this file to the desktop: the user asked this program to show it.
      emit commandLineFileRequested(info.absoluteFilePath());
      panel1_->setRoot(info.absolutePath());
      panel1_->refresh();
      // Let the watcher see the new folder now, or its next tick would put the selection on the up row.
      panel1_->watchTick();
      FolderList* list = panel1_->list();
      list->setFocus();
      panel1_->upRow()->clearSelection();
      list->selectRow(-1);
      list->selectRow(panel1_->model()->rowOf(info.fileName()));
      navigation_->listOpen(*panel1_);
    }
  }
  pair_->showDriveSizes();
  emit activated();
}

void MainWindow::installSkin(const QString& skinFile) {
  const QFileInfo file(skinFile);
  const QString skins = programPath("Skins");
  // Compared as texts: a skin already in our folder is used where it lies.
  CopyWindow* copier = program_.windows().get<CopyWindow>(9);
  if (file.absolutePath() != skins && copier) {
    QDir().mkpath(skins);
    copier->copy(file.absoluteFilePath(), skins + "/" + file.fileName());
    const QString pictures = file.absolutePath() + "/" + file.completeBaseName();
    if (QFileInfo(pictures).isDir()) copier->copy(pictures, skins + "/" + file.completeBaseName());
  }
  // The user chooses among the installed skins, the new one included.
  if (auto* choice = program_.find<SkinChoiceOffer>()) choice->offer();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == main_)
      mainResize();
    else if (watched == first_)
      firstResize();
    else if (watched == second_)
      secondResize();
    else if (watched == top_)
      topResize();
    else if (watched == bottom_)
      bottomResize();
  } else if (event->type() == QEvent::MouseMove && (watched == top_ || watched == front_)) {
    resetTitleButtons();
  } else if (event->type() == QEvent::Wheel && (watched == panel1_->upRow() || watched == panel2_->upRow())) {
    // The up row has nothing to scroll; the wheel scrolls the list below it by 50 pixels.
    auto* wheel = static_cast<QWheelEvent*>(event);
    QAbstractItemView* list = (watched == panel1_->upRow() ? panel1_ : panel2_)->list();
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->value() + (wheel->angleDelta().y() > 0 ? -50 : 50));
    restartPlayingFrameTimer();
    return true;
  } else if (event->type() == QEvent::KeyRelease && (watched == comand_ || watched == comand_->lineEdit())) {
    if (FormKeyUp(static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::mini1Click() {
  showMinimized();
  mini_->show();
  mini1_->hide();
}

void MainWindow::minimize1Click() {
  // Without a notification area the window could never be got back, so it becomes a plain minimise.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_->show();
    hide();
  } else {
    showMinimized();
  }
  minimize_->show();
  minimize1_->hide();
}

void MainWindow::Activate1Click() {
  if (isFullMode())
    showMaximized();
  else
    showNormal();
  raise();
  activateWindow();
  restartPlayingFrameTimer();
}

void MainWindow::Help1Click() { platform::shell().openDocument(programPath("data/help.htm"), programFolder()); }

QPoint MainWindow::mainMenuPosition() const {
  QPoint p = mapToGlobal(front_->pos() + bt_menu_->pos() + QPoint(0, bt_menu_->height()));
  if (isFullMode()) p.rx() -= 4;
  return p;
}

void MainWindow::Image2Click() { pm_main_->popup(mainMenuPosition()); }

// ---- keys, clock, clipboard ----

bool MainWindow::FormKeyUp(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F1:
      Help1Click();
      return true;
    case Qt::Key_F11:
      emit clearViewerRequested();
      return true;
    case Qt::Key_F12:
      toggleFullModeKeepingPlayer();
      return true;
    default:
      return false;
  }
}

void MainWindow::toggleFullModeKeepingPlayer() {
  // The player is taken down before the window changes its border and set up again afterwards.
  emit fullModeAboutToToggle();
  full1Click();
  if (isFullMode()) top_->move(top_->x(), 4);
  // The player comes back once the window has taken its new border, on the next turn of the event loop.
  QTimer::singleShot(0, this, [this] {
    emit fullModeToggled();
    program_.commands().run(CommandId::PlayerRehost);
  });
}

void MainWindow::keyReleaseEvent(QKeyEvent* e) {
  if (!FormKeyUp(e)) QWidget::keyReleaseEvent(e);
}

void MainWindow::wheelEvent(QWheelEvent* e) {
  restartPlayingFrameTimer();
  QWidget::wheelEvent(e);
}

void MainWindow::paintEvent(QPaintEvent* e) {
  restartPlayingFrameTimer();
  QWidget::paintEvent(e);
}

void MainWindow::restartPlayingFrameTimer() {
  t_musik_paint_->stop();
  t_musik_paint_->start();
}

void MainWindow::t_statusTimer() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const bool has = data && (data->hasText() || data->hasImage());
  if (has != clipboardHasContent_) {
    clipboardHasContent_ = has;
    clip_ok_->setVisible(has);
    clip_storno_->setVisible(!has);
    if (QAction* item = ui::find<QAction>(pm_main_, "OpenFromClipBo1")) item->setEnabled(has);
  }
  if (isFullMode()) {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale loc;
    time_->setText(" " + loc.toString(now.time(), QLocale::LongFormat) + "  -  " +
                   loc.toString(now.date(), QLocale::ShortFormat));
  }
}

void MainWindow::clip_okClick() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return;
  // A picture wins when the clipboard holds both.
  const QString pending = data->hasImage() ? "*.bmp" : data->hasText() ? "*.txt" : QString();
  if (pending.isEmpty()) return;
  pair_->setActivePanel(0);
  emit openFileRequested(pending, "000", messageText(MessageLine::ClipboardFile), {}, OpenAs::ByExtension);
}

// ---- closing ----

void MainWindow::closeEvent(QCloseEvent* e) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  e->accept();
  QWidget::closeEvent(e);
}

void MainWindow::FormClose() {
  try {
    emit closingStarted();
    writeSettings();
    panels_.window_left = x();
    panels_.window_top = y();
    save_panels();
    emit releaseViewerObjects();
    scratch_ = QImage();
    writePathFile();
    emit releasePlayer();
  } catch (...) {
    // Nothing more is written once a step failed; the program ends.
  }
  tray_->hide();
  QCoreApplication::quit();
}

}  // namespace tulm
