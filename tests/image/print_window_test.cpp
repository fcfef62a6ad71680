// The Print Image window: its boxes and their corrections, the preview, the paper colour, the answers, and the
// page printed to a PDF file and read back.
#include "image/print_window.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTransform>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/bridge_library.h"
#include "core/settings_records.h"
#include "image/print_preview.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/message_window.h"
#include "ui/print_support.h"
#include "viewers/viewer_engine.h"

namespace tulm::test {
namespace {

// What a PDF page says about itself: its sheet and where each picture on it is drawn, in points from the
// sheet's top-left corner, and each picture's own width in pixels.
struct PdfPage {
  QSizeF sheet;
  std::vector<QRectF> pictures;
  std::vector<int> pictureWidths;
};

QByteArray inflate(const QByteArray& deflated) {
  // qUncompress wants the size up front; it only needs to be large enough for a page's drawing commands.
  QByteArray sized(4, '\0');
  const quint32 room = 1 << 22;
  for (int i = 0; i < 4; ++i) sized[i] = char((room >> (24 - 8 * i)) & 0xFF);
  return qUncompress(sized + deflated);
}

PdfPage readPdf(const QString& file) {
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
  const QByteArray pdf = f.readAll();
  PdfPage page;
  const QRegularExpression box(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])");
  const auto m = box.match(QString::fromLatin1(pdf));
  EXPECT_TRUE(m.hasMatch());
  page.sheet = {m.captured(1).toDouble(), m.captured(2).toDouble()};
  const QRegularExpression width(R"(/Subtype /Image\s*/Width (\d+))");
  for (auto it = width.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
    page.pictureWidths.push_back(it.next().captured(1).toInt());

  // The drawing commands are the deflated stream that draws an XObject; follow its transformations to each
  // picture's unit square.
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
    const qsizetype object = pdf.lastIndexOf(" obj", at);
    if (!pdf.mid(object, at - object).contains("/FlateDecode")) continue;
    const qsizetype start = at + 7, end = pdf.indexOf("endstream", start);
    const QByteArray commands = inflate(pdf.mid(start, end - start));
    if (!commands.contains(" Do")) continue;
    std::vector<QTransform> saved;
    QTransform ctm;
    QList<double> numbers;
    for (const QByteArray& word : commands.simplified().split(' ')) {
      bool isNumber = false;
      const double n = word.toDouble(&isNumber);
      if (isNumber) {
        numbers << n;
        continue;
      }
      if (word == "q") saved.push_back(ctm);
      if (word == "Q" && !saved.empty()) {
        ctm = saved.back();
        saved.pop_back();
      }
      if (word == "cm" && numbers.size() >= 6) {
        const auto k = numbers.mid(numbers.size() - 6);
        ctm = QTransform(k[0], k[1], k[2], k[3], k[4], k[5]) * ctm;
      }
      if (word == "Do") {
        const QRectF r = ctm.mapRect(QRectF(0, 0, 1, 1));
        page.pictures.push_back({r.left(), page.sheet.height() - r.bottom(), r.width(), r.height()});
      }
      numbers.clear();
    }
  }
  return page;
}

// A printer of the printing library that writes the pages to a PDF file.
std::unique_ptr<ui::PrintTarget> pdfPrinter(const QString& file) {
  ui::PrintSupport* printing = bridge<ui::PrintSupport>();
  if (!printing) return nullptr;
  std::unique_ptr<ui::PrintTarget> printer = printing->printer(true);
  printer->printToPdf(file);
  return printer;
}

class PrintWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    owner = std::make_unique<QWidget>();
    window = new image::PrintWindow(nullptr, owner.get());
    window->setPrinterSource([this](QWidget*, const QPageLayout&) {
      ++printersAsked;
      return pdfPrinter(pdfPath);
    });
    pdfPath = path("page.pdf");
  }
  void TearDown() override {
    owner.reset();
    ProgramFolderTest::TearDown();
  }

  // An image control as the viewer leaves it: the picture shown and the size of its file.
  QLabel* control(QSize shown, QSize file = {}, const QString& path = {}) {
    QImage picture(shown, QImage::Format_RGB32);
    picture.fill(Qt::red);
    label = std::make_unique<QLabel>();
    label->setPixmap(QPixmap::fromImage(picture));
    if (file.isValid()) label->setProperty("pictureSize", file);
    label->setToolTip(path);
    return label.get();
  }
  template <class T = QWidget>
  T* find(const char* name) {
    T* w = ui::find<T>(window, name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QAbstractButton* item(const char* group, int i) { return find<QGroupBox>(group)->findChildren<QRadioButton*>()[i]; }
  QRect place() const { return window->preview().place(); }
  void showWindow(QLabel* c) {
    window->set_params(c);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void printAndWait() {
    QSignalSpy done(window, &image::PrintWindow::printFinished);
    window->yesClick();
    ASSERT_TRUE(done.count() == 1 || done.wait(10000));
    EXPECT_TRUE(done.first().first().toBool());
  }

  std::unique_ptr<QWidget> owner;
  image::PrintWindow* window = nullptr;
  std::unique_ptr<QLabel> label;
  QString pdfPath;
  int printersAsked = 0;
};

TEST_F(PrintWindowTest, OpensWithItsDesignValuesAndDrawsThePageAtOnce) {
  showWindow(control({100, 50}));
  EXPECT_EQ(window->objectName(), "TForm5");
  EXPECT_EQ(window->windowTitle(), "Print Image");
  EXPECT_EQ(window->size(), QSize(470, 259));
  EXPECT_TRUE(item("RadioGroup1", 0)->isChecked());
  EXPECT_TRUE(item("RadioGroup2", 0)->isChecked());
  EXPECT_EQ(find<QComboBox>("comand")->currentText(), "25");
  EXPECT_EQ(find<QComboBox>("ComboBox1")->currentText(), "Center-Center");
  EXPECT_EQ(find<QComboBox>("ComboBox2")->count(), 67);
  EXPECT_EQ(find<QComboBox>("ComboBox2")->currentText(), "pA4");
  EXPECT_EQ(find<QComboBox>("ComboBox3")->currentText(), "poPortrait");
  EXPECT_EQ(find<QLineEdit>("Edit1")->text(), "10");
  EXPECT_EQ(find<QLabel>("Panel1")->text(), ": paper :");
  EXPECT_EQ(window->preview().objectName(), "print");
  EXPECT_EQ(window->preview().paperSize(), QSize(793, 1123));
  EXPECT_EQ(place(), QRect(346, 536, 100, 50));
}

TEST_F(PrintWindowTest, BoxesCorrectTheirTextsChooseTheirModeAndRedraw) {
  showWindow(control({100, 50}));
  QComboBox* comand = find<QComboBox>("comand");
  // A percentage chosen or typed with Enter: unreadable or not above 0 becomes 100; "Custom %" is chosen.
  for (const auto& [typed, kept, width] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"abc", "100", 793}, {"0", "100", 793}, {"50", "50", 396}}) {
    item("RadioGroup1", 0)->click();
    comand->setFocus();
    comand->lineEdit()->selectAll();
    QTest::keyClicks(comand->lineEdit(), typed);
    QTest::keyClick(comand->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(comand->currentText(), kept) << typed;
    EXPECT_TRUE(item("RadioGroup1", 2)->isChecked()) << typed;
    EXPECT_EQ(place().width(), width) << typed;
  }
  EXPECT_TRUE(window->isVisible());  // Enter in the box did not print

  // An offset that is no number, not above 0 or above 100 becomes "1" on every change.
  QLineEdit* left = find<QLineEdit>("Edit1");
  for (const char* typed : {"0", "150", "x"}) {
    left->setText(typed);
    EXPECT_EQ(left->text(), "1") << typed;
    EXPECT_EQ(left->selectedText(), "1") << typed;
  }
  left->setText("50");
  EXPECT_EQ(left->text(), "50");
  EXPECT_TRUE(item("RadioGroup2", 0)->isChecked());  // a change alone does not choose the offsets
  left->setFocus();
  QTest::keyClick(left, Qt::Key_Return);
  EXPECT_TRUE(item("RadioGroup2", 1)->isChecked());
  EXPECT_EQ(place().topLeft(), QPoint(396, 112));  // 50 % and 10 % of the sheet
  EXPECT_TRUE(window->isVisible());

  // Choosing an alignment chooses "Align".
  find<QComboBox>("ComboBox1")->setCurrentIndex(8);
  EXPECT_TRUE(item("RadioGroup2", 0)->isChecked());
  EXPECT_EQ(place().bottomRight(), QPoint(792, 1122));

  // The paper type and the orientation change the sheet.
  find<QComboBox>("ComboBox2")->setCurrentIndex(10);  // pA5
  EXPECT_EQ(window->preview().paperSize(), QSize(560, 793));
  find<QComboBox>("ComboBox3")->setCurrentIndex(1);
  EXPECT_EQ(window->preview().paperSize(), QSize(793, 560));
  EXPECT_EQ(place().bottomRight(), QPoint(792, 559));
  find<QComboBox>("ComboBox2")->setCurrentIndex(image::kPaperCustom);
  EXPECT_EQ(window->preview().paperSize(), QSize(793, 560));  // a custom sheet keeps the page it had
}

TEST_F(PrintWindowTest, PaperColourComesFromTheColourDialog) {
  showWindow(control({100, 50}));
  auto* panel = find<QLabel>("Panel1");
  {
    ModalAction pick("ColorDialog1", [](QWidget* w) {
      auto* dialog = static_cast<QColorDialog*>(w);
      EXPECT_EQ(dialog->currentColor(), QColor(Qt::white));  // it starts at the panel's colour
      dialog->setCurrentColor(QColor(20, 30, 120));
      dialog->accept();
    });
    QTest::mouseClick(panel, Qt::LeftButton);
  }
  EXPECT_EQ(window->preview().paperColour(), QColor(20, 30, 120));
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(20, 30, 120));
  EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(Qt::white));  // readable on dark paper
  {
    ModalAction cancel("ColorDialog1", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(panel, Qt::LeftButton);
  }
  EXPECT_EQ(window->preview().paperColour(), QColor(20, 30, 120));
}

TEST_F(PrintWindowTest, EnterPrintsAndEscapeCancels) {
  QLabel* c = control({100, 50});
  {
    ModalAction escape("TForm5", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(window->showFor(c), image::PrintWindow::kCancelled);
  }
  EXPECT_EQ(printersAsked, 0);
  {
    ModalAction enter("TForm5", [this](QWidget* w) {
      QTest::keyClick(find("ComboBox2"), Qt::Key_Return);
      (void)w;
    });
    QSignalSpy done(window, &image::PrintWindow::printFinished);
    EXPECT_EQ(window->showFor(c), image::PrintWindow::kPrinted);
    EXPECT_EQ(ui::tag(window), 1);
    ASSERT_TRUE(done.count() == 1 || done.wait(10000));
  }
  EXPECT_EQ(printersAsked, 1);
  EXPECT_TRUE(QFile::exists(pdfPath));
}

TEST_F(PrintWindowTest, PrintedPageHasTheChosenSheetAndPlace) {
  struct Case {
    const char* what;
    QSize picture;
    int paper, orientation, size, align;
    QSizeF sheet;   // points
    QRectF placed;  // points from the top-left corner
  };
  // Page pixels are 96 to the inch, points 72: three quarters of a pixel each.
  const Case cases[] = {
      {"A5 right-bottom original", {200, 100}, 10, 0, 0, 8, {420, 595}, {0.75 * 360, 0.75 * 693, 150, 75}},
      {"A4 landscape fullsize", {1000, 300}, 8, 1, 1, 4, {842, 595}, {0, 0.75 * 228, 0.75 * 1123, 0.75 * 336}},
  };
  for (const Case& c : cases) {
    QFile::remove(pdfPath);
    showWindow(control(c.picture));
    find<QComboBox>("ComboBox2")->setCurrentIndex(c.paper);
    find<QComboBox>("ComboBox3")->setCurrentIndex(c.orientation);
    find<QComboBox>("ComboBox1")->setCurrentIndex(c.align);
    item("RadioGroup1", c.size)->click();
    printAndWait();
    const PdfPage page = readPdf(pdfPath);
    EXPECT_NEAR(page.sheet.width(), c.sheet.width(), 1) << c.what;
    EXPECT_NEAR(page.sheet.height(), c.sheet.height(), 1) << c.what;
    ASSERT_EQ(page.pictures.size(), 1u) << c.what;
    const QRectF& p = page.pictures[0];
    EXPECT_NEAR(p.left(), c.placed.left(), 1) << c.what;
    EXPECT_NEAR(p.top(), c.placed.top(), 1) << c.what;
    EXPECT_NEAR(p.width(), c.placed.width(), 1) << c.what;
    EXPECT_NEAR(p.height(), c.placed.height(), 1) << c.what;
  }
}

TEST_F(PrintWindowTest, PictureShownShrunkIsPrintedFromItsFile) {
  installShippedResources();  // the image library
  QImage file(400, 200, QImage::Format_RGB32);
  file.fill(Qt::blue);
  ASSERT_TRUE(file.save(path("photo.png")));
  showWindow(control({100, 50}, {400, 200}, path("photo.png")));
  EXPECT_EQ(place().size(), QSize(400, 200));  // "Original" is the file's size, not the shown one
  printAndWait();
  const PdfPage page = readPdf(pdfPath);
  ASSERT_EQ(page.pictureWidths.size(), 1u);
  EXPECT_EQ(page.pictureWidths[0], 400);
}

TEST_F(PrintWindowTest, PrinterErrorIsReportedInTheMessageWindow) {
  SetupRecord setup{};
  MessageWindow messages(setup, owner.get());
  delete window;
  window = new image::PrintWindow(&messages, owner.get());
  window->setPrinterSource(
      [this](QWidget*, const QPageLayout&) { return pdfPrinter(path("no such folder/page.pdf")); });
  showWindow(control({100, 50}));
  QString caption, line;
  ModalAction report("TForm2", [&](QWidget* w) {
    caption = w->windowTitle();
    line = ui::find<QLabel>(w, "mes")->text();
    static_cast<QDialog*>(w)->reject();
  });
  QSignalSpy done(window, &image::PrintWindow::printFinished);
  window->yesClick();
  ASSERT_TRUE(done.count() == 1 || done.wait(10000));
  EXPECT_FALSE(done.first().first().toBool());
  EXPECT_EQ(caption, "Print Image");
  EXPECT_EQ(line, path("no such folder/page.pdf"));
}

TEST_F(PrintWindowTest, PrintButtonOfTheViewerOpensTheWindowOnTheShownPicture) {
  installShippedResources();
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  QImage picture(300, 150, QImage::Format_RGB32);
  picture.fill(Qt::green);
  ASSERT_TRUE(picture.save(path("picture.png")));
  program->viewer->engine->open(path("picture.png"), "1 KB", "PNG", "", ForceKind::Image, true);
  ASSERT_TRUE(program->viewer->engine->mainImage());
  auto* print = static_cast<image::PrintWindow*>(program->program.windows().window(5));
  ASSERT_NE(print, nullptr);
  QSize seen;
  {
    ModalAction look("TForm5", [&seen, print](QWidget* shown) {
      seen = print->preview().place().size();
      QTest::keyClick(shown, Qt::Key_Escape);
    });
    QTest::mouseClick(ui::find<QWidget>(&w, "tbi17"), Qt::LeftButton);
  }
  EXPECT_EQ(seen, QSize(300, 150));
  EXPECT_EQ(print->answer(), image::PrintWindow::kCancelled);
}

}  // namespace
}  // namespace tulm::test
