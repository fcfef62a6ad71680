// The e-mail window: compose, attach, address book, account, and the send behind the wait panel.
#include "comm/email_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "comm/account_window.h"
#include "comm/mail_account.h"
#include "comm/mail_password.h"
#include "comm/mail_pictures.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "core/program_folder.h"
#include "core/settings_records.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm::comm {
namespace {

QString addressBookPath() { return programPath(QStringLiteral("data/mails.dat")); }

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

EmailWindow::EmailWindow(const SetupRecord& setup, LangRecord& lang, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      setup_(setup),
      lang_(lang),
      client_(new SmtpClient(this)) {
  setObjectName("TForm6");
  setWindowTitle(builtInTitle(6));
  setMinimumSize(420, 300);

  text2_ = named(new QLabel(builtInText(6, "text2"), this), "text2");
  to_ = named(new QComboBox(this), "to");
  to_->setEditable(true);
  to_->setInsertPolicy(QComboBox::NoInsert);
  Label1_ = named(new QLabel(builtInText(6, "Label1"), this), "Label1");
  subject_ = named(new QLineEdit(this), "subject");
  Label2_ = named(new QLabel(builtInText(6, "Label2"), this), "Label2");
  cc_ = named(new QLineEdit(this), "cc");
  Label3_ = named(new QLabel(builtInText(6, "Label3"), this), "Label3");
  bbc_ = named(new QLineEdit(this), "bbc");
  filea_ = named(new QLabel(builtInText(6, "filea"), this), "filea");
  file_ = named(new QListWidget(this), "file");
  add_ = named(new QPushButton(builtInText(6, "add"), this), "add");
  del_ = named(new QPushButton(builtInText(6, "del"), this), "del");
  for (QPushButton* b : {add_, del_}) {
    b->setAutoDefault(false);  // Enter in a box must not press them
    b->setFlat(true);
    b->setAutoFillBackground(true);
  }
  connect(add_, &QPushButton::clicked, this, &EmailWindow::addClick);
  connect(del_, &QPushButton::clicked, this, &EmailWindow::delClick);
  Body_ = named(new QPlainTextEdit(this), "Body");
  pr_ = named(new QLabel(builtInText(6, "pr"), this), "pr");
  ComboBox1_ = named(new QComboBox(this), "ComboBox1");
  for (int i = 0; i < 5; ++i) ComboBox1_->addItem(builtInText(6, "ComboBox1", TextTarget::Item, i));
  ComboBox1_->setCurrentIndex(static_cast<int>(MailPriority::Normal));

  auto backed = [this](const char* panel, const char* picture, const QPixmap& pm, QLabel*& label) {
    auto* backing = named(new QWidget(this), panel);
    backing->setAutoFillBackground(true);
    backing->resize(pm.width() + 4, pm.height() + 4);
    auto* pic = new ui::Picture(picture, backing);
    pic->setGeometry(2, 2, pm.width(), pm.height());
    pic->setPixmap(pm);
    pic->setCursor(Qt::PointingHandCursor);
    pic->setMouseTracking(true);
    pic->installEventFilter(this);
    label = pic;
    return backing;
  };
  set_ = backed("set", "img", mailPicture(MailPicture::Account), img_);
  img_->setToolTip("Account");
  ye_ = backed("ye", "yes", mailPicture(MailPicture::Send), yes_);
  yes_->setToolTip("Send");
  n_ = backed("n", "no", mailPicture(MailPicture::Cancel), no_);
  no_->setToolTip("Cancel");
  connect(static_cast<ui::Picture*>(img_), &ui::Picture::clicked, this, &EmailWindow::imgClick);
  connect(static_cast<ui::Picture*>(yes_), &ui::Picture::clicked, this, &EmailWindow::yesClick);
  connect(static_cast<ui::Picture*>(no_), &ui::Picture::clicked, this, &EmailWindow::noClick);

  Panel1_ = named(new QLabel(builtInText(6, "Panel1"), this), "Panel1");
  Panel1_->setAlignment(Qt::AlignCenter);
  Panel1_->setWordWrap(true);
  Panel1_->setAutoFillBackground(true);
  Panel1_->hide();

  text2_->setGeometry(8, 11, 28, 16);
  to_->setGeometry(36, 8, 0, 22);
  Label1_->setGeometry(8, 39, 60, 16);
  subject_->setGeometry(70, 36, 0, 22);
  Label2_->setGeometry(8, 67, 34, 16);
  cc_->setGeometry(42, 64, 0, 22);
  Label3_->setGeometry(8, 95, 34, 16);
  bbc_->setGeometry(42, 92, 0, 22);
  filea_->setGeometry(0, 11, 200, 16);
  file_->setGeometry(0, 28, 0, 62);
  add_->setGeometry(0, 93, 64, 22);
  del_->setGeometry(0, 93, 64, 22);
  Body_->setGeometry(6, 122, 0, 0);
  pr_->setGeometry(8, 0, 50, 16);
  ComboBox1_->setGeometry(60, 0, 96, 22);

  // Enter keeps its meaning in the body (a new line) and the recipient box (the address book rule); Escape
  // cancels when released, its press swallowed (see keyPressEvent).
  setMouseTracking(true);
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  connect(client_, &SmtpClient::status, this, &EmailWindow::SMTPStatus);
  connect(client_, &SmtpClient::finished, this, &EmailWindow::sendFinished);

  pickFile_ = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("Add File")); };
  report_ = [this](const QString& caption, const QString& text) { QMessageBox::warning(this, caption, text); };

  // The address book is read once, when the window is made.
  book_.load(addressBookPath());
  to_->addItems(book_.addresses());
  to_->setCurrentIndex(-1);
  to_->clearEditText();

  resize(600, 440);
  applyColors();
}

void EmailWindow::prepare(const MailDraft& draft) {
  Body_->setPlainText(draft.body);
  QFont font = draft.bodyFont.value_or(QFont(text(setup_.text_font_name)));
  if (!draft.bodyFont && setup_.text_font_size > 0) font.setPointSize(setup_.text_font_size);
  Body_->setFont(font);
  ui::setColor(Body_, setup_.text_color);
  ui::setFontColor(Body_, setup_.text_text_color);
  const bool horizontal = draft.scrollBars == 0 || draft.scrollBars == 1;
  const bool vertical = draft.scrollBars == 0 || draft.scrollBars == 2;
  Body_->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  Body_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  Body_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

  if (!draft.recipient.isEmpty()) to_->setEditText(draft.recipient);
  if (!draft.subject.isEmpty()) subject_->setText(draft.subject);
  for (const QString& path : draft.attachments) {
    pending_ = path;
    addClick();
  }
  if (account_) {
    MailAccount account = accountFromRecord(lang_);
    if (passwords_) {
      passwords_->need();
      account.password = passwords_->password();
    }
    account_->setAccount(account);
    account_->setRunOnlyNote(passwords_ && passwords_->runOnly());
  }
  setWindowTitle(messageText(MessageLine::SendEmail));
}

void EmailWindow::storeAccountBack() {
  if (!account_) return;
  const MailAccount account = account_->account();
  storeAccount(lang_, account);
  if (passwords_ && account_->passwordEdited()) {
    passwords_->setLabel(
        QStringLiteral("Tulm commander 2 mail password (%1 at %2)").arg(account.account, account.host));
    passwords_->set(account.password);
  }
}

void EmailWindow::setPasswordKeeper(MailPassword* passwords) {
  if (passwords_) disconnect(passwords_, nullptr, this, nullptr);
  passwords_ = passwords;
  if (!passwords_) return;
  // The store answers on its own time: a password it knows fills the dialog's field unless the user typed
  // there meanwhile, and a missing store shows its note at once.
  connect(passwords_, &MailPassword::changed, this, [this] {
    if (!account_) return;
    if (passwords_->ready()) account_->offerPassword(passwords_->password());
    account_->setRunOnlyNote(passwords_->runOnly());
  });
}

int EmailWindow::composeWith(const MailDraft& draft) {
  prepare(draft);
  const int result = exec();
  storeAccountBack();
  return result;
}

void EmailWindow::showEvent(QShowEvent* event) {
  highlight(nullptr);
  Panel1_->hide();
  const QString sender = account_ ? account_->account().sender : QString();
  setWindowTitle(windowTitle() + " : " + sender);
  if (to_->currentText().isEmpty())
    to_->setFocus();
  else
    Body_->setFocus();
  QDialog::showEvent(event);
}

void EmailWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void EmailWindow::FormResize() {
  const int W = width();
  const int H = height();
  to_->resize(W / 2 - 15, to_->height());
  subject_->resize(to_->width() - 34, subject_->height());
  cc_->resize(to_->width() - 6, cc_->height());
  bbc_->resize(to_->width() - 6, bbc_->height());
  Body_->resize(W - 12, H - Body_->y() - 63);
  const int setTop = Body_->geometry().bottom() + 1 + 3;
  set_->move(set_->x(), setTop);
  ye_->move(ye_->x(), setTop);
  n_->move(n_->x(), setTop);
  pr_->move(pr_->x(), setTop + 8);
  ComboBox1_->move(ComboBox1_->x(), setTop + 6);
  n_->move(W - n_->width() - 12, n_->y());
  file_->setGeometry(to_->geometry().right() + 1 + 3, file_->y(), W - to_->width() - 50, file_->height());
  filea_->move(file_->x(), filea_->y());
  add_->move(file_->x(), add_->y());
  del_->move(file_->x() + add_->width() + 3, del_->y());
  ye_->move(W - n_->width() - ye_->width() - 20, ye_->y());
  set_->move(W - n_->width() - ye_->width() - set_->width() - 28, set_->y());
  if (Panel1_->isVisible()) Panel1_->setGeometry(rect());
}

void EmailWindow::applyColors() {
  // The window, its fields and labels take the dialog styles at start; the add and delete buttons, the body
  // and the attachment panel are this window's own.
  for (QWidget* button : {static_cast<QWidget*>(add_), static_cast<QWidget*>(del_)}) {
    ui::setColor(button, setup_.command_color);
    ui::setFontColor(button, setup_.command_text_color);
  }
  ui::setColor(Body_, setup_.text_color);
  ui::setFontColor(Body_, setup_.text_text_color);
  ui::setColor(Panel1_, setup_.frame_color);
  ui::setFontColor(Panel1_, setup_.drive_size_text_color);
  highlight(nullptr);
}

void EmailWindow::highlight(QWidget* hovered) {
  for (QWidget* backing : {set_, ye_, n_})
    ui::setColor(backing, backing == hovered ? setup_.video_bar_color : setup_.video_bar_text_color);
}

void EmailWindow::addClick() {
  if (pending_.isEmpty()) pending_ = pickFile_ ? pickFile_() : QString();
  if (pending_.isEmpty()) return;
  attachments_.append(pending_);
  pending_.clear();
  rebuildFileList();
}

void EmailWindow::delClick() {
  const int row = file_->currentRow();
  if (row < 0 || row >= attachments_.size() || !file_->currentItem()->isSelected()) return;
  attachments_.removeAt(row);
  rebuildFileList();
  if (file_->count() > 0) file_->setCurrentRow(0);
}

void EmailWindow::rebuildFileList() {
  file_->clear();
  for (const QString& path : attachments_) file_->addItem(QFileInfo(path).fileName());
}

void EmailWindow::imgClick() {
  if (account_) account_->exec();
}

void EmailWindow::toKeyDown() {
  const QString address = to_->currentText();
  switch (book_.add(address)) {
    case AddressBook::AddResult::Added: {
      const int at = static_cast<int>(book_.addresses().indexOf(address));
      to_->insertItem(at, address);
      to_->setCurrentIndex(at);
      if (!book_.save(addressBookPath()))
        report_(windowTitle(), QStringLiteral("Cannot write the address book %1").arg(addressBookPath()));
      break;
    }
    case AddressBook::AddResult::NotAnAddress:
      to_->setCurrentIndex(-1);
      to_->clearEditText();
      break;
    case AddressBook::AddResult::Known:
    case AddressBook::AddResult::Full:
      break;
  }
}

void EmailWindow::yesClick() {
  if (to_->currentText().isEmpty() || client_->busy() || !account_) return;
  highlight(nullptr);
  const MailAccount account = account_->account();
  const auto port = usablePort(account.port);
  if (!port) {
    report_(windowTitle(), QStringLiteral("The port \"%1\" is not a number; nothing was sent.").arg(account.port));
    return;
  }
  waitText_ = Panel1_->text().section(QLatin1Char('\n'), 0, 0);
  Panel1_->setText(waitText_);
  Panel1_->setGeometry(rect());
  Panel1_->raise();
  Panel1_->show();

  MailMessage message;
  message.bodyLines = Body_->toPlainText().split(QLatin1Char('\n'));
  message.from = account.sender;
  message.replyTo = account.sender;
  message.to = to_->currentText();
  message.subject = subject_->text();
  message.priority = ComboBox1_->currentIndex();
  message.cc = cc_->text();
  message.bcc = bbc_->text();
  message.attachments = attachments_;

  SmtpSettings settings;
  settings.login = account.auth == 1;
  settings.user = account.account;
  settings.password = account.password;
  settings.host = account.host;
  settings.port = *port;
  settings.caFile = caFile_;
  client_->send(settings, message);
}

void EmailWindow::SMTPStatus(const QString& text) { Panel1_->setText(waitText_ + "\n" + text); }

void EmailWindow::sendFinished(const SmtpOutcome& outcome) {
  Panel1_->setText(waitText_);
  Panel1_->hide();
  if (outcome.sent) {
    done(1);
    return;
  }
  // A refusal after connecting is reported too: the message stays as it was, for another try.
  report_(windowTitle(), outcome.error);
}

void EmailWindow::noClick() {
  highlight(nullptr);
  done(0);
}

void EmailWindow::done(int result) {
  // While the worker sends, the wait panel covers the window; closing now would leave the outcome unseen.
  if (client_->busy()) return;
  attachments_.clear();
  pending_.clear();
  file_->clear();
  QDialog::done(result);
}

void EmailWindow::keyPressEvent(QKeyEvent* event) {
  // Swallowed: the dialog's own handling would close the window on the press already.
  if (event->key() == Qt::Key_Escape) return event->accept();
  QDialog::keyPressEvent(event);
}

void EmailWindow::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    event->accept();
    noClick();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

bool EmailWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    highlight(watched == img_ ? set_ : watched == yes_ ? ye_ : watched == no_ ? n_ : nullptr);
  } else if (event->type() == QEvent::KeyPress && (watched == to_ || watched == to_->lineEdit())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      toKeyDown();
      return true;
    }
  } else if (event->type() == QEvent::KeyRelease && watched != this) {
    // Line edits and the editable recipient box keep their key releases, so they never reach the window's own
    // handler: Escape is taken here, wherever the keyboard is.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
      noClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm::comm
