// The Print Image window TForm5.
#include "image/print_window.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QRadioButton>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include "core/bridge_library.h"
#include "core/language_table.h"
#include "image/image_library.h"
#include "image/image_operations.h"
#include "image/print_page.h"
#include "image/print_preview.h"
#include "panels/copy_pictures.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/message_window.h"
#include "ui/picture.h"
#include "ui/print_support.h"

namespace tulm::image {
namespace {

std::unique_ptr<ui::PrintTarget> systemPrinter(ui::PrintSupport& printing, QWidget* parent, const QPageLayout& page) {
  std::unique_ptr<ui::PrintTarget> printer = printing.printer(true);
  if (printing.hasDefaultPrinter()) return printer;
  // No printer to print on straight away: the user picks where the page goes, a PDF file among the choices.
  printer->device().setPageLayout(page);
  if (!printing.ask(*printer, parent, "PrintDialog1")) return nullptr;
  return printer;
}

// The items of a list or a radio group as the line table gives them in English.
QStringList builtInItems(const char* control, int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << builtInText(5, control, TextTarget::Item, i);
  return items;
}

QGroupBox* radioGroup(QWidget* parent, const char* name, const QRect& at, const QStringList& items,
                      QButtonGroup*& group) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  box->setGeometry(at);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    button->setGeometry(6, 16 + 19 * i, at.width() - 8, 18);
    group->addButton(button, i);
  }
  group->button(0)->setChecked(true);
  return box;
}

QComboBox* comboBox(QWidget* parent, const char* name, const QRect& at, const QStringList& items, int chosen) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setGeometry(at);
  box->addItems(items);
  box->setCurrentIndex(chosen);
  return box;
}

}  // namespace

PrintWindow::PrintWindow(MessageWindow* messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messages_(messages),
      printerSource_([this](QWidget* parent, const QPageLayout& page) -> std::unique_ptr<ui::PrintTarget> {
        QString error;
        ui::PrintSupport* printing = bridge<ui::PrintSupport>(&error);
        if (printing) return systemPrinter(*printing, parent, page);
        if (messages_) messages_->notice(windowTitle(), error);
        return nullptr;
      }) {
  setObjectName("TForm5");
  setWindowTitle(builtInTitle(5));
  setModal(true);
  setFixedSize(kClientWidth, kClientHeight);

  print_ = new PrintPreview(this);
  print_->setGeometry(8, 8, 140, 243);

  RadioGroup1_ = radioGroup(this, "RadioGroup1", {156, 2, 128, 78}, builtInItems("RadioGroup1", 3), sizes_);
  comand_ = comboBox(this, "comand", {156, 86, 128, 22}, {"10", "25", "50", "75", "100", "200", "300"}, 1);
  comand_->setEditable(true);
  comand_->setInsertPolicy(QComboBox::NoInsert);
  comand_->setEditText("25");
  text2_ = new QLabel(builtInText(5, "text2"), this);
  text2_->setObjectName("text2");
  text2_->setGeometry(156, 116, 128, 16);
  QStringList papers;
  for (const PaperType& type : paperTypes()) papers << type.name;
  ComboBox2_ = comboBox(this, "ComboBox2", {156, 132, 128, 22}, papers, kPaperA4);
  ComboBox2_->setMaxVisibleItems(16);
  ComboBox2_->view()->setMinimumWidth(170);  // the longest names are wider than the closed box
  Label1_ = new QLabel(builtInText(5, "Label1"), this);
  Label1_->setObjectName("Label1");
  Label1_->setGeometry(156, 162, 128, 16);
  ComboBox3_ = comboBox(this, "ComboBox3", {156, 178, 128, 22}, builtInItems("ComboBox3", 2), 0);

  RadioGroup2_ = radioGroup(this, "RadioGroup2", {292, 2, 170, 60}, builtInItems("RadioGroup2", 2), positions_);
  ComboBox1_ =
      comboBox(this, "ComboBox1", {292, 68, 170, 22}, builtInItems("ComboBox1", 9), int(Alignment::CenterCenter));
  Edit1_ = new QLineEdit("10", this);
  Edit1_->setObjectName("Edit1");
  Edit1_->setGeometry(292, 96, 81, 22);
  Edit2_ = new QLineEdit("10", this);
  Edit2_->setObjectName("Edit2");
  Edit2_->setGeometry(381, 96, 81, 22);
  Panel1_ = new QLabel(builtInText(5, "Panel1"), this);
  Panel1_->setObjectName("Panel1");
  Panel1_->setGeometry(292, 126, 170, 74);
  Panel1_->setAlignment(Qt::AlignCenter);
  Panel1_->setFrameShape(QFrame::Panel);
  Panel1_->setFrameShadow(QFrame::Raised);
  Panel1_->setAutoFillBackground(true);
  Panel1_->setCursor(Qt::PointingHandCursor);
  Panel1_->installEventFilter(this);
  showPaperColour(Qt::white);

  auto* yes = new ui::Picture("yes", this);
  yes->setGeometry(296, 221, 80, 30);
  yes->setPixmap(copyButtonPicture(true));
  yes->setCursor(Qt::PointingHandCursor);
  auto* no = new ui::Picture("no", this);
  no->setGeometry(382, 221, 80, 30);
  no->setPixmap(copyButtonPicture(false));
  no->setCursor(Qt::PointingHandCursor);
  yes_ = yes;
  no_ = no;
  connect(yes, &ui::Picture::clicked, this, &PrintWindow::yesClick);
  connect(no, &ui::Picture::clicked, this, &PrintWindow::noClick);
  new ui::DialogKeys(
      this, [this] { enterPressed(); }, [this] { noClick(); });

  connect(comand_, &QComboBox::activated, this, [this] { comandChosen(); });
  for (QLineEdit* edit : {Edit1_, Edit2_})
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { offsetEdited(edit); });
  connect(ComboBox1_, &QComboBox::currentIndexChanged, this, [this] {
    positions_->button(0)->setChecked(true);
    draw();
  });
  connect(sizes_, &QButtonGroup::idClicked, this, &PrintWindow::draw);
  connect(positions_, &QButtonGroup::idClicked, this, &PrintWindow::draw);
  connect(ComboBox2_, &QComboBox::currentIndexChanged, this, &PrintWindow::paperChanged);
  connect(ComboBox3_, &QComboBox::currentIndexChanged, this, &PrintWindow::paperChanged);
  connect(&watcher_, &QFutureWatcher<bool>::finished, this, &PrintWindow::printed);
  paperChanged();
}

PrintWindow::~PrintWindow() { waitForPrinting(); }

void PrintWindow::waitForPrinting() {
  if (watcher_.isRunning()) watcher_.waitForFinished();
}

void PrintWindow::set_params(QLabel* control) {
  control_ = control;
  const QImage picture = control ? heldPicture(control) : QImage();
  const QSize fileSize = control ? control->property("pictureSize").toSize() : QSize();
  pictureSize_ = fileSize.isValid() ? fileSize : picture.size();
  print_->setPicture(picture);
  draw();
}

int PrintWindow::showFor(QLabel* control) {
  set_params(control);
  answer_ = 0;
  ui::setTag(this, 0);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  exec();
  return answer_;
}

PrintLayout PrintWindow::layout() const {
  PrintLayout l;
  l.paper = print_->paperSize();
  l.picture = pictureSize_;
  l.size = PrintSize(std::max(0, sizes_->checkedId()));
  l.percent = percentOf(comand_->currentText()).value_or(100);
  l.offsetPosition = positions_->checkedId() == 1;
  l.align = Alignment(std::clamp(ComboBox1_->currentIndex(), 0, int(Alignment::RightBottom)));
  l.left = Edit1_->text().toInt();
  l.top = Edit2_->text().toInt();
  return l;
}

void PrintWindow::draw() { print_->setPlace(printPlace(layout())); }

void PrintWindow::enterPressed() {
  QWidget* focused = focusWidget();
  auto within = [focused](QWidget* control) {
    return focused && (focused == control || control->isAncestorOf(focused));
  };
  if (within(comand_)) {
    comandChosen();
  } else if (within(Edit1_) || within(Edit2_)) {
    positions_->button(1)->setChecked(true);
    draw();
  } else {
    yesClick();
  }
}

void PrintWindow::comandChosen() {
  if (!percentOf(comand_->currentText())) {
    comand_->setEditText("100");
    if (QLineEdit* edit = comand_->lineEdit()) edit->selectAll();
  }
  sizes_->button(int(PrintSize::CustomPercent))->setChecked(true);
  draw();
}

void PrintWindow::offsetEdited(QLineEdit* edit) {
  if (offsetAccepted(edit->text())) return;
  edit->setText("1");
  edit->selectAll();
}

void PrintWindow::paperChanged() {
  print_->setPaperSize(paperPixels(ComboBox2_->currentIndex(), ComboBox3_->currentIndex() == 1, print_->paperSize()));
  draw();
}

bool PrintWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    pickPaperColour();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void PrintWindow::pickPaperColour() {
  QColorDialog dialog(print_->paperColour(), this);
  dialog.setObjectName("ColorDialog1");
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return;
  showPaperColour(dialog.selectedColor());
  draw();
}

void PrintWindow::showPaperColour(const QColor& colour) {
  print_->setPaperColour(colour);
  QPalette pal = Panel1_->palette();
  pal.setColor(QPalette::Window, colour);
  // The caption stays readable on any paper.
  pal.setColor(QPalette::WindowText, qGray(colour.rgb()) < 128 ? Qt::white : Qt::black);
  Panel1_->setPalette(pal);
}

void PrintWindow::yesClick() {
  if (printing()) return;  // the page before is still on its way
  const QPageLayout page =
      pageLayoutOf(ComboBox2_->currentIndex(), ComboBox3_->currentIndex() == 1, print_->paperSize());
  std::unique_ptr<ui::PrintTarget> printer = printerSource_ ? printerSource_(this, page) : nullptr;
  if (!printer) return;  // printing called off: the window stays for another choice
  answer_ = kPrinted;
  ui::setTag(this, answer_);
  PrintedPage job;
  job.layout = page;
  job.place = print_->place();
  QString path;
  bool reload = false;
  if (control_) {
    job.picture = heldPicture(control_);
    path = control_->toolTip();
    job.title = QFileInfo(path).fileName();
    // A picture shown shrunk is printed at the size of its file: loaded again on the worker.
    reload =
        !control_->property("fullPicture").isValid() && pictureSize_ != job.picture.size() && QFileInfo(path).isFile();
  }
  printer_ = std::move(printer);
  watcher_.setFuture(QtConcurrent::run([printer = printer_, job, path, reload]() mutable {
    if (reload) {
      const ImageLibrary library;
      if (library.isLoaded()) {
        const LoadedImage loaded = library.load(path);
        if (loaded.ok() && !loaded.image.isNull()) job.picture = loaded.image;
      }
    }
    return printPage(*printer, job);
  }));
  accept();
}

void PrintWindow::noClick() {
  answer_ = kCancelled;
  ui::setTag(this, answer_);
  accept();
}

void PrintWindow::printed() {
  const bool ok = watcher_.result();
  const QString where = printer_ ? printer_->where() : QString();
  printer_.reset();
  if (!ok && messages_) messages_->notice(windowTitle(), where);
  emit printFinished(ok);
}

void PrintWindow::closeEvent(QCloseEvent* e) {
  if (answer_ == 0) answer_ = kCancelled;
  ui::setTag(this, answer_);
  QDialog::closeEvent(e);
}

}  // namespace tulm::image
