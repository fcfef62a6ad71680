// The text windows' own work on the shown memo: toolbar, context menu, saving, printing, find and replace,
// sending, inserting and the byte views.
#include "text/text_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include "core/bridge_library.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/settings_records.h"
#include "platform/shell.h"
#include "text/search_dialog.h"
#include "text/text_printing.h"
#include "text/text_saving.h"
#include "ui/controls.h"
#include "ui/mail_composer.h"
#include "ui/menu_painters.h"
#include "ui/message_window.h"
#include "ui/picture.h"
#include "ui/print_support.h"
#include "ui/program.h"
#include "ui/table_texts.h"
#include "ui/themed_parts.h"
#include "viewers/extension_lists.h"
#include "viewers/preview_file_dialog.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

constexpr int kButtonSize = 25;
constexpr int kButtonStep = 30;
constexpr const char* kClipboardPath = "*.txt";

// The toolbar's pictures, drawn here: four scroll-bar looks, then save, find, replace, e-mail and print.
QPixmap buttonPicture(int index) {
  QPixmap pm(kButtonSize - 4, kButtonSize - 4);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect r(2, 2, pm.width() - 5, pm.height() - 5);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  if (index < 4) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(QColor(0x70, 0x70, 0x70));
    const bool horizontal = index == 0 || index == 1, vertical = index == 0 || index == 2;
    if (vertical) p.drawRect(r.right() - 4, r.top() + 1, 3, r.height() - 6);
    if (horizontal) p.drawRect(r.left() + 1, r.bottom() - 4, r.width() - 6, 3);
    return pm;
  }
  QFont f("DejaVu Sans");
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  static const char* const glyphs[] = {"S", "F", "R", "@", "P"};
  p.setBrush(QColor(0xF4, 0xF4, 0xF4));
  p.drawRoundedRect(r, 3, 3);
  p.drawText(r, Qt::AlignCenter, glyphs[index - 4]);
  return pm;
}

// The selection as plain text (the document separates paragraphs with U+2029).
QString selectedText(const QPlainTextEdit* memo) {
  return memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
}

// Puts the search state back into the memo: the selection, or the caret.
void applySelection(QPlainTextEdit* memo, const TextSelection& s) {
  QTextCursor c(memo->document());
  c.setPosition(s.start);
  if (s.length > 0) c.setPosition(s.start + s.length, QTextCursor::KeepAnchor);
  memo->setTextCursor(c);
}

TextSelection selectionOf(const QPlainTextEdit* memo) {
  const QTextCursor c = memo->textCursor();
  return {memo->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// Inserts text as new lines before the caret's line.
void insertBeforeCaretLine(QPlainTextEdit* memo, const QString& text) {
  QTextCursor c = memo->textCursor();
  c.clearSelection();
  c.movePosition(QTextCursor::StartOfBlock);
  c.insertText(text + "\n");
  memo->setTextCursor(c);
}

}  // namespace

TextWindows::TextWindows(Program& program, ViewerEngine& engine, const ExtensionLists& lists)
    : program_(program), engine_(engine), lists_(lists) {
  buildToolbar();
  buildMenu();
  QWidget* owner = program_.mainWindow() ? program_.mainWindow() : engine_.display()->window();
  findDialog_ = new SearchDialog(SearchDialog::Mode::Find, owner);
  replaceDialog_ = new SearchDialog(SearchDialog::Mode::Replace, owner);
  connect(findDialog_, &SearchDialog::findNextRequested, this, [this] { searchFrom(findDialog_); });
  connect(replaceDialog_, &SearchDialog::findNextRequested, this, [this] { searchFrom(replaceDialog_); });
  connect(replaceDialog_, &SearchDialog::replaceRequested, this, &TextWindows::replaceOnce);
  connect(replaceDialog_, &SearchDialog::replaceAllRequested, this, &TextWindows::replaceAllFromCaret);
  connect(&engine_, &ViewerEngine::memoCreated, this, &TextWindows::attachMemo);
  connect(&engine_, &ViewerEngine::toolbarLookChanged, this, &TextWindows::colourToolbar);
  connect(&engine_, &ViewerEngine::hoverLooksReset, this, &TextWindows::resetHovers);
  if (QPlainTextEdit* memo = engine_.mainMemo()) attachMemo(memo);
}

// The dialogs and the menu are children of the main window and the display, which outlive this.
TextWindows::~TextWindows() {
  delete findDialog_;
  delete replaceDialog_;
  delete pm_text_;
}

MessageWindow* TextWindows::messages() const { return program_.windows().get<MessageWindow>(2); }

QPlainTextEdit* TextWindows::shownMemo() const {
  if (engine_.viewingMain()) return engine_.mainText() ? engine_.mainMemo() : nullptr;
  return qobject_cast<QPlainTextEdit*>(engine_.shownContent());
}

// ---------------------------------------------------------------------------------------------------------
// The toolbar

void TextWindows::buildToolbar() {
  QWidget* strip = engine_.textToolbarStrip();
  for (int i = 0; i < 9; ++i) {
    const QByteArray name = QString("tbi%1").arg(i + 1, 2, 10, QChar('0')).toLatin1();
    auto* b = new ui::Picture(QString::fromLatin1(name), strip);
    b->setGeometry(i * kButtonStep, 0, kButtonSize, kButtonSize);
    b->setToolTip(builtInText(1, name.constData(), TextTarget::Hint));
    b->setPixmap(buttonPicture(i));
    b->setAutoFillBackground(true);
    buttons_[i] = b;
    if (i < 4) connect(b, &ui::Picture::clicked, this, [this, i] { setScrollMode(i); });
    connect(b, &ui::Picture::mouseMoved, this, [this, i] { hoverButton(i); });
  }
  hoverTimer_ = new QTimer(this);
  hoverTimer_->setSingleShot(true);
  hoverTimer_->setInterval(750);
  connect(hoverTimer_, &QTimer::timeout, this, &TextWindows::resetHovers);
  connect(buttons_[4], &ui::Picture::clicked, this, &TextWindows::save);
  buttons_[4]->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(buttons_[4], &QWidget::customContextMenuRequested, this, &TextWindows::saveAs);
  connect(buttons_[5], &ui::Picture::clicked, this, &TextWindows::find);
  connect(buttons_[6], &ui::Picture::clicked, this, &TextWindows::replace);
  connect(buttons_[7], &ui::Picture::clicked, this, &TextWindows::sendAsEmail);
  connect(buttons_[8], &ui::Picture::clicked, this, &TextWindows::print);
  // The first text after start shows its remembered mode (vertical) pressed.
  background_ = engine_.setupRecord().view_color;
  pressedMode_ = engine_.textScrollMode;
  ui::setColor(buttons_[pressedMode_], engine_.setupRecord().button_down_color);
  static const char* const pictures[] = {"scrool1.bmp", "scrool2.bmp", "scrool3.bmp", "scrool4.bmp", "save.bmp",
                                         "find.bmp",    "replace.bmp", "email.bmp",   "print.bmp"};
  for (int i = 0; i < 9; ++i) {
    program_.themes().addPicture(buttons_[i], pictures[i]);
    addTableTexts(program_.themes(), 1, {buttons_[i]});
  }
}

void TextWindows::colourToolbar(const ToolbarLook& look) {
  if (look.component != 1) return;
  background_ = look.background;
  const SetupRecord& s = engine_.setupRecord();
  hover_ = look.background == s.text_view_color ? s.text_button_hover_color : s.button_hover_color;
  for (int i = 0; i < 9; ++i) ui::setColor(buttons_[i], i == look.selected ? look.buttonDown : look.background);
  pressedMode_ = look.selected;
}

void TextWindows::hoverButton(int index) {
  // A mode button raises its bevel unless it is the pressed one; an action button takes the hover colour.
  for (int i = 0; i < 4; ++i) {
    buttons_[i]->setFrameShape(i == index && i != pressedMode_ ? QFrame::Panel : QFrame::NoFrame);
    buttons_[i]->setFrameShadow(QFrame::Raised);
  }
  for (int i = 4; i < 9; ++i) ui::setColor(buttons_[i], i == index ? hover_ : background_);
  hoverTimer_->start();  // the mouse may leave without moving over anything of ours again
}

void TextWindows::resetHovers() {
  for (int i = 0; i < 4; ++i) buttons_[i]->setFrameShape(QFrame::NoFrame);
  for (int i = 4; i < 9; ++i) ui::setColor(buttons_[i], background_);
}

void TextWindows::setScrollMode(int mode) {
  const SetupRecord& s = engine_.setupRecord();
  const std::uint32_t down = background_ == s.text_view_color ? s.text_button_down_color : s.button_down_color;
  for (int i = 0; i < 4; ++i) {
    ui::setColor(buttons_[i], i == mode ? down : background_);
    if (i == mode) buttons_[i]->setFrameShape(QFrame::NoFrame);  // pressed now, so no longer raised
  }
  pressedMode_ = mode;
  QPlainTextEdit* memo = shownMemo();
  if (engine_.viewingMain()) {
    if (engine_.mainMemo()) ViewerEngine::applyScrollMode(engine_.mainMemo(), mode);
    engine_.textScrollMode = mode;  // only the main window changes what new texts get
  } else if (memo) {
    ViewerEngine::applyScrollMode(memo, mode);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The context menu and the keys of every memo

void TextWindows::buildMenu() {
  pm_text_ = new QMenu(engine_.display());
  pm_text_->setObjectName("pm_text");
  // Every entry carries its name in the line table, which holds its caption.
  auto item = [this](QMenu* menu, const char* name, int tag, auto action) {
    QAction* a = menu->addAction(builtInText(1, name));
    a->setObjectName(name);
    ui::setTag(a, tag);
    QObject::connect(a, &QAction::triggered, this, action);
    return a;
  };
  auto submenu = [](QMenu* menu, const char* name, int tag) {
    QMenu* sub = menu->addMenu(builtInText(1, name));
    sub->menuAction()->setObjectName(name);
    ui::setTag(sub->menuAction(), tag);
    return sub;
  };
  auto memoCall = [this](auto member) {
    return [this, member] {
      if (QPlainTextEdit* m = menuMemo_ ? menuMemo_.data() : shownMemo()) (m->*member)();
    };
  };
  QMenu* m = pm_text_;
  item(m, "SelectAll1", 1, memoCall(&QPlainTextEdit::selectAll));
  item(m, "Cut2", 2, memoCall(&QPlainTextEdit::cut));
  item(m, "Copy2", 3, memoCall(&QPlainTextEdit::copy));
  item(m, "Paste2", 4, memoCall(&QPlainTextEdit::paste));
  m->addSeparator();
  item(m, "Save2", 5, [this] { save(); });
  item(m, "SaveAs2", 6, [this] { saveAs(); });
  item(m, "Print2", 7, [this] { print(); });
  QMenu* sendTo = submenu(m, "Send1", 8);
  item(sendTo, "AsEmail1", 13, [this] { sendAsEmail(); });
  item(sendTo, "ToOutlook1", 14, [this] { sendToMailProgram(); });
  item(sendTo, "ToClipboard1", 15, [this] { copyAll(); });
  m->addSeparator();
  item(m, "Find1", 9, [this] { find(); });
  item(m, "Format1", 10, [this] { replace(); });
  m->addSeparator();
  QMenu* binary = submenu(m, "Binarry1", 11);
  item(binary, "TextMode1", 16, [this] { showBytes(ByteView::TextMode); });
  item(binary, "NumberMode1", 17, [this] { showBytes(ByteView::NumericMode); });
  item(binary, "NumericSpecial1", 18, [this] { showBytes(ByteView::NumericSpecial); });
  QMenu* insert = submenu(m, "Insert1", 12);
  item(insert, "DateAndTime1", 19, [this] { insertDateTime(); });
  item(insert, "TextFile1", 20, [this] { insertTextFile(); });
  // Hidden; it names the menu's Esc. The key itself needs no shortcut here: a memo leaves Esc to its parents,
  // and the full-screen window holding them takes it.
  QAction* esc = m->addAction("Esc");
  esc->setObjectName("Esc1");
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  esc->setVisible(false);
  connect(esc, &QAction::triggered, this, &TextWindows::leaveFullScreen);
  connect(pm_text_, &QMenu::aboutToShow, this, &TextWindows::updateMenu);
  const SetupRecord& s = engine_.setupRecord();
  painter_ = std::make_unique<ui::ViewerMenuPainter>(
      [&s] { return s.menu_font_size > 0 ? int(s.menu_font_size) : 8; },
      ui::ViewerMenuColors{
          [this] { return engine_.setupRecord().caption_text_color; }, [this] { return ui::color(engine_.display()); },
          [this] { return engine_.setupRecord().button_hover_color; }, [this] { return engine_.viewingMain(); }});
  ui::paintMenuWith(pm_text_, painter_.get());
}

void TextWindows::updateMenu() {
  QPlainTextEdit* memo = menuMemo_ ? menuMemo_.data() : shownMemo();
  const bool selection = memo && memo->textCursor().hasSelection();
  const bool editable = memo && !memo->isReadOnly();
  ui::find<QAction>(pm_text_, "Cut2")->setEnabled(selection && editable);
  ui::find<QAction>(pm_text_, "Copy2")->setEnabled(selection);
  ui::find<QAction>(pm_text_, "Paste2")->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
  const QString path = memo ? memo->toolTip() : QString();
  ui::find<QAction>(pm_text_, "Binarry1")->setEnabled(path != kClipboardPath && QFileInfo(path).isFile());
}

void TextWindows::attachMemo(QPlainTextEdit* memo) {
  if (memo->property("textWindowsAttached").toBool()) return;
  memo->setProperty("textWindowsAttached", true);
  memo->viewport()->installEventFilter(this);
  const std::pair<QKeySequence, void (TextWindows::*)()> keys[] = {
      {QKeySequence("Ctrl+S"), &TextWindows::save},        {QKeySequence("Ctrl+P"), &TextWindows::print},
      {QKeySequence("Ctrl+E"), &TextWindows::sendAsEmail}, {QKeySequence("Ctrl+O"), &TextWindows::sendToMailProgram},
      {QKeySequence("Ctrl+F"), &TextWindows::find},        {QKeySequence("Ctrl+R"), &TextWindows::replace}};
  for (const auto& [key, action] : keys) {
    auto* shortcut = new QShortcut(key, memo, nullptr, nullptr, Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  }
}

void TextWindows::leaveFullScreen() {
  if (engine_.fullScreenOn()) engine_.leaveFullScreen();
}

bool TextWindows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    auto* memo = qobject_cast<QPlainTextEdit*>(watched->parent());
    // The information page is no text window: it keeps its own plain menu.
    if (memo && !memo->property("informationPage").toBool()) {
      menuMemo_ = memo;
      pm_text_->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      menuMemo_ = nullptr;
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Saving

bool TextWindows::writeMemo(QPlainTextEdit* memo, const QString& path) {
  TextFileContent content;
  content.text = memo->toPlainText();
  if (memo->property("textEncoding").isValid()) {
    content.encoding = memo->property("textEncoding").toByteArray();
    content.lineEnd = memo->property("lineEnd").toByteArray();
    content.byteOrderMark = memo->property("byteOrderMark").toBool();
  }
  if (content.lineEnd.isEmpty()) content.lineEnd = "\n";
  if (saveText(path, content)) return true;
  if (MessageWindow* w = messages())
    w->notice("Save Text?", messageText(MessageLine::File) + ": " + QFileInfo(path).fileName() + " ?");
  return false;
}

void TextWindows::save() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo) return;
  const QString path = memo->toolTip();
  if (path == kClipboardPath || !QFileInfo(path).isFile()) {
    saveAs();
    return;
  }
  // Only the start of a long file is shown; written back, the rest of the file would be lost.
  if (memo->property("textCut").toBool()) {
    // A binary file may be shown whole, but its zero bytes are dots: saving would not give the file back.
    const QString why = memo->property("textBinary").toBool() ? "Its zero bytes are shown as dots: use Save As"
                                                              : "Only the start is shown: use Save As";
    if (MessageWindow* w = messages()) w->notice("Save Text?", why);
    return;
  }
  SetupRecord& setup = program_.setup();
  bool stopAsking = setup.text_save_no_prompt != 0;
  MessageWindow* w = messages();
  const bool write =
      stopAsking || !w ||
      w->confirm("Save Text?", messageText(MessageLine::File) + ": " + QFileInfo(path).fileName(), stopAsking);
  setup.text_save_no_prompt = stopAsking ? 1 : 0;
  if (write) writeMemo(memo, path);
}

QString TextWindows::chooseTextFile(const QString& title) {
  // Our own kind of dialog, so it looks the same on every desktop, shows what a name holds and can be driven in tests.
  PreviewFileDialog dialog(program_.mainWindow(), title);
  const PreviewPictures* pictures = program_.find<PreviewPictures>();
  dialog.set_params(pictures ? pictures->load : ImageLoader(), lists_.list(ListKind::Text));
  dialog.setNameFilters(textFileFilter(lists_.list(ListKind::Text)).split(";;"));
  dialog.setDefaultSuffix("txt");
  if (title != "Save File") dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void TextWindows::saveAs() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo) return;
  const bool mainWindow = engine_.viewingMain();
  const int position = engine_.selectedPosition();
  const QString path = chooseTextFile("Save File");
  if (path.isEmpty() || !writeMemo(memo, path)) return;
  memo->setToolTip(path);
  // The new file holds exactly what the memo shows, so a cut text becomes whole and editable.
  if (memo->property("textCut").toBool()) {
    memo->setProperty("textCut", false);
    memo->setProperty("textBinary", false);
    memo->setReadOnly(false);
  }
  const QFileInfo info(path);
  const QString hint = savedHint(info.fileName(), mainWindow, info.size());
  if (mainWindow)
    engine_.setMainHint(hint, true);
  else
    engine_.setWindowHint(position, hint);
  engine_.showLabels(info.fileName(), savedSizeLabel(info.size()));
}

// ---------------------------------------------------------------------------------------------------------
// Printing and sending

void TextWindows::print() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo) return;
  QString error;
  ui::PrintSupport* printing = bridge<ui::PrintSupport>(&error);
  if (!printing) {
    if (MessageWindow* w = messages()) w->notice("Print...", error);
    return;
  }
  const std::unique_ptr<ui::PrintTarget> printer = printing->printer(false);
  if (!printing->ask(*printer, program_.mainWindow(), "PrintDialog1")) return;
  if (!printText(memo->toPlainText(), memo->font(), *printer))
    if (MessageWindow* w = messages()) w->notice("Print...", printer->where());
}

void TextWindows::sendAsEmail() {
  QPlainTextEdit* memo = shownMemo();
  MailComposer* composer = program_.find<MailComposer>();
  if (!memo || !composer) return;
  MailDraft draft;
  draft.body = memo->textCursor().hasSelection() ? selectedText(memo) : memo->toPlainText();
  draft.bodyFont = memo->font();
  draft.scrollBars = ui::helpContext(memo);
  composer->composeWith(draft);
}

QString TextWindows::mailtoAddress(const QString& text) {
  // Encoded, so a body holding "&", "#" or "?" arrives whole instead of ending the body early.
  return "mailto:?subject=%20&body=" + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void TextWindows::sendToMailProgram() {
  if (QPlainTextEdit* memo = shownMemo()) platform::shell().openDocument(mailtoAddress(memo->toPlainText()));
}

void TextWindows::copyAll() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo) return;
  memo->selectAll();
  memo->copy();
  memo->moveCursor(QTextCursor::Start);
}

// ---------------------------------------------------------------------------------------------------------
// Find and replace

void TextWindows::find() {
  if (QPlainTextEdit* memo = shownMemo()) findDialog_->start(selectedText(memo));
}

void TextWindows::replace() {
  if (QPlainTextEdit* memo = shownMemo()) replaceDialog_->start(selectedText(memo));
}

void TextWindows::searchFrom(SearchDialog* dialog) {
  QPlainTextEdit* memo = shownMemo();
  if (!memo) return;
  TextSelection s = selectionOf(memo);
  tulm::findNext(s, dialog->findText(), dialog->options());
  memo->setFocus();
  applySelection(memo, s);
}

void TextWindows::findNext() { searchFrom(findDialog_); }

void TextWindows::replaceOnce() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo || memo->isReadOnly()) return;
  QTextCursor c = memo->textCursor();
  if (c.hasSelection()) {
    c.insertText(replaceDialog_->replacement());
    memo->setTextCursor(c);
  }
  searchFrom(replaceDialog_);
}

void TextWindows::replaceAllFromCaret() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo || memo->isReadOnly()) return;
  TextSelection s = selectionOf(memo);
  const int from = s.start;
  if (tulm::replaceAll(s, replaceDialog_->findText(), replaceDialog_->replacement(), replaceDialog_->options()) > 0) {
    // One edit from the first place that changed to the end: one undo step, and the text before stays as it is.
    QTextCursor c(memo->document());
    c.setPosition(from);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.insertText(s.text.mid(from));
  }
  memo->setFocus();
  applySelection(memo, s);
}

// ---------------------------------------------------------------------------------------------------------
// Inserting and the byte views

void TextWindows::insertDateTime() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo || memo->isReadOnly()) return;
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  insertBeforeCaretLine(
      memo, locale.toString(now.date(), QLocale::ShortFormat) + " " + locale.toString(now.time(), QLocale::LongFormat));
}

void TextWindows::insertTextFile() {
  QPlainTextEdit* memo = shownMemo();
  if (!memo || memo->isReadOnly()) return;
  const QString path = chooseTextFile("Select Text File");
  if (path.isEmpty()) return;
  if (auto content = readTextFile(path)) insertBeforeCaretLine(memo, content->text);
}

void TextWindows::showBytes(ByteView view) {
  QPlainTextEdit* memo = shownMemo();
  if (!memo) return;
  const QString path = memo->toolTip();
  if (path == kClipboardPath) return;
  const auto bytes = readFileBytes(path);
  if (!bytes) return;
  memo->setPlainText(byteView(bytes->bytes, view));
  if (bytes->cut) {
    // Only the start is shown: as with a long text, saving must not put it in the file's place.
    memo->setReadOnly(true);
    memo->setProperty("textCut", true);
  }
}

}  // namespace tulm
