// Saving the shown image in the whole program: Save and its question, Save As through the preview file dialog,
// the window's hint and labels afterwards, the Image Options window, and the old file kept when a save fails.
#include "image/image_saving.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/file_names.h"
#include "image/image_library.h"
#include "image/image_operations.h"
#include "image/image_options_window.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/message_window.h"
#include "viewers/preview_file_dialog.h"
#include "viewers/viewer_engine.h"

namespace tulm::test {
namespace {

QImage filled(QColor colour, QSize size = {60, 40}) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

class ImageSavingTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installShippedResources();
    writeFile("data/ver.ver", "5");
    running = startProgram({});
    w = running->mainWindow.get();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    engine = running->viewer->engine.get();
    saving = engine->findChild<image::ImageSaving*>();
    ASSERT_TRUE(saving);
    QDir().mkpath(path("files"));
  }
  void TearDown() override {
    running.reset();
    ProgramFolderTest::TearDown();
  }
  QLabel* open(const QString& p) {
    engine->open(p, "1 KB", "Picture", {}, ForceKind::Image, true);
    return engine->shownImage();
  }
  void menu(const char* item) { ui::find<QAction>(w, item)->trigger(); }
  // Answers the Save question: yes or no, with the check box ticked or not.
  std::unique_ptr<ModalAction> answer(bool yes, bool tick, QString* question = nullptr) {
    return std::make_unique<ModalAction>("TForm2", [=](QWidget* window) {
      auto* m = static_cast<MessageWindow*>(window);
      if (question) *question = m->windowTitle() + "|" + m->text()->text();
      m->check()->setChecked(tick);
      yes ? m->yesClick() : m->noClick();
    });
  }
  // Types a name into the Save As dialog and accepts it.
  std::unique_ptr<ModalAction> chooseFile(const QString& p) {
    return std::make_unique<ModalAction>("TOpenDILPicDialog", [p](QWidget* window) {
      auto* dialog = static_cast<QFileDialog*>(window);
      dialog->selectFile(p);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps accept() protected
    });
  }
  void waitForSave(QSignalSpy& spy) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() > 0; }));
  }
  QColor colourIn(const QString& p) { return QImage(p).pixelColor(5, 5); }
  QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
  SetupRecord& setup() { return running->program.setup(); }

  std::unique_ptr<RunningProgram> running;
  MainWindow* w = nullptr;
  ViewerEngine* engine = nullptr;
  image::ImageSaving* saving = nullptr;
};

TEST_F(ImageSavingTest, ClipboardImageGoesToSaveAsWhereOnlyWritableNamesAreSaved) {
  QApplication::clipboard()->setImage(filled(Qt::red));
  QLabel* paint = open("*.bmp");
  ASSERT_TRUE(paint);
  setup().image_save_no_prompt = 1;  // even so, a picture without a file asks for a name
  {
    auto action = chooseFile(path("files/picture.psd"));
    QTest::mouseClick(ui::find<QWidget>(w, "tbi16"), Qt::LeftButton);
  }
  EXPECT_FALSE(saving->busy());
  EXPECT_TRUE(filesIn(path("files")).isEmpty()) << "no format for .psd: nothing written";
  EXPECT_EQ(paint->toolTip(), "*.bmp");

  QSignalSpy saved(saving, &image::ImageSaving::saved);
  {
    auto action = chooseFile(path("files/picture"));
    menu("Save1");
  }
  waitForSave(saved);
  const QString written = path("files/picture.bmp");
  EXPECT_EQ(saved.at(0).at(0).toString(), written);
  EXPECT_EQ(QImageReader(written).format(), "bmp");
  EXPECT_EQ(colourIn(written), QColor(Qt::red));
  EXPECT_EQ(filesIn(path("files")), QStringList{"picture.bmp"});
  EXPECT_EQ(paint->toolTip(), written);
  const QString kb = QString::number(QFileInfo(written).size() / 1000) + " KB";
  EXPECT_EQ(engine->mainButtonHint(), "picture.bmp\nType: Clipboard File\nSize: " + kb);
  EXPECT_EQ(ui::find<QLabel>(w, "FILE_NAME_CAPTION")->text(), "picture.bmp");
  EXPECT_EQ(ui::find<QLabel>(w, "FILE_SIZE")->text(), " | Size: " + kb);
}

TEST_F(ImageSavingTest, StopShowThisDialogSkipsThatSaveAndLetsEveryLaterOneGoAhead) {
  const QString p = path("files/photo.png");
  ASSERT_TRUE(filled(Qt::blue).save(p));
  ASSERT_EQ(::chmod(pathBytes(p).constData(), 0640), 0);
  ASSERT_TRUE(open(p));
  QApplication::clipboard()->setImage(filled(Qt::green));
  menu("Paste1");  // the picture shown is now green, the file still blue
  QSignalSpy saved(saving, &image::ImageSaving::saved);
  QString question;
  {
    auto action = answer(false, false, &question);
    menu("Save1");
  }
  EXPECT_EQ(question, "Save Image?|File: photo.png");
  EXPECT_EQ(setup().image_save_no_prompt, 0);
  {
    auto action = answer(false, true);
    menu("Save1");
  }
  EXPECT_EQ(setup().image_save_no_prompt, 1);
  EXPECT_FALSE(saving->busy());
  EXPECT_EQ(colourIn(p), QColor(Qt::blue)) << "No with the box ticked: not this time";

  {
    // No question now; should one come all the same, it is answered No and counted.
    int asked = 0;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
      if (auto* m = qobject_cast<MessageWindow*>(QApplication::activeModalWidget())) {
        ++asked;
        m->noClick();
      }
    });
    guard.start(5);
    menu("Save1");
    EXPECT_EQ(asked, 0);
  }
  waitForSave(saved);
  EXPECT_EQ(colourIn(p), QColor(Qt::green));
  // Written over its own file through a new one: nothing left beside it, and its permissions kept.
  EXPECT_EQ(filesIn(path("files")), QStringList{"photo.png"});
  struct stat after {};
  ASSERT_EQ(::stat(pathBytes(p).constData(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  // Save As onto an existing file asks the same question, naming the shown image's own file.
  const QString other = path("files/other.png");
  ASSERT_TRUE(filled(Qt::yellow).save(other));
  setup().image_save_no_prompt = 0;
  {
    auto choose = chooseFile(other);
    auto action = answer(false, false, &question);
    QWidget* button = ui::find<QWidget>(w, "tbi16");
    emit button->customContextMenuRequested({});  // the right click
  }
  EXPECT_EQ(question, "Save Image?|File: photo.png");
  EXPECT_EQ(colourIn(other), QColor(Qt::yellow));
}

TEST_F(ImageSavingTest, SaveWritesTheRecordsEncodingQualityAndResolution) {
  const QString p = path("files/photo.png");
  QImage gradient(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) gradient.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
  ASSERT_TRUE(gradient.save(p));
  ASSERT_TRUE(open(p));
  ImageStateRecord& record = engine->mainRecord();
  record.image_setting_flag = 40;
  record.setting_low = 150;
  record.setting_high = 300;
  QSignalSpy saved(saving, &image::ImageSaving::saved);
  saving->save_image(path("files/photo.jpg"));
  waitForSave(saved);
  QImageReader jpeg(path("files/photo.jpg"));
  EXPECT_EQ(jpeg.format(), "jpeg");
  const QImage back = jpeg.read();
  EXPECT_EQ(back.size(), QSize(64, 48));
  EXPECT_NEAR(back.dotsPerMeterX(), 150 / 0.0254, 1);
  EXPECT_NEAR(back.dotsPerMeterY(), 300 / 0.0254, 1);
  // Quality 40 gives a markedly smaller file than quality 95 of the same picture.
  record.image_setting_flag = 95;
  saving->save_image(path("files/fine.jpg"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 2; }));
  EXPECT_LT(QFileInfo(path("files/photo.jpg")).size() * 3 / 2, QFileInfo(path("files/fine.jpg")).size());

  record.image_setting = 3;  // TIF: FAX4, one bit a pixel
  saving->save_image(path("files/photo.tif"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 3; }));
  const image::LoadedImage tif = image::ImageLibrary().load(path("files/photo.tif"));
  ASSERT_TRUE(tif.ok());
  EXPECT_EQ(tif.settings.encodeOption, 3u);
  EXPECT_EQ(tif.settings.dpiX, 150);
}

TEST_F(ImageSavingTest, PictureShownShrunkIsSavedWholeAndTheNextSaveStartsFromItNotFromTheLastFile) {
  const QString p = path("files/photo.png");
  QImage colours(1200, 900, QImage::Format_RGB32);
  for (int y = 0; y < colours.height(); ++y)
    for (int x = 0; x < colours.width(); ++x) colours.setPixel(x, y, qRgb(x % 256, y % 256, 128));
  ASSERT_TRUE(colours.save(p));
  QLabel* paint = open(p);
  ASSERT_TRUE(paint);
  ASSERT_LT(image::heldPicture(paint).width(), 1200) << "shown shrunk";
  QSignalSpy saved(saving, &image::ImageSaving::saved);
  engine->mainRecord().image_setting = 3;  // TIF: FAX4 leaves black and white only
  saving->save_image(path("files/fax.tif"));
  waitForSave(saved);
  EXPECT_EQ(image::ImageLibrary().load(path("files/fax.tif")).image.size(), QSize(1200, 900));
  saving->save_image(path("files/again.png"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 2; }));
  const QImage again(path("files/again.png"));
  EXPECT_EQ(again.size(), QSize(1200, 900));
  EXPECT_EQ(again.pixel(100, 50), colours.pixel(100, 50)) << "saved from the picture, not from the FAX4 file";
}

TEST_F(ImageSavingTest, ImageOptionsCorrectTheNumbersAndCancelKeepsTheRecord) {
  const QString p = path("files/photo.png");
  ASSERT_TRUE(filled(Qt::blue).save(p));
  ASSERT_TRUE(open(p));
  ImageStateRecord& record = engine->mainRecord();
  record.image_setting_flag = 60;
  record.setting_low = 96;
  record.setting_high = 120;
  record.image_setting = 4;
  auto* options = static_cast<image::ImageOptionsWindow*>(running->window(19));
  ASSERT_TRUE(options);
  EXPECT_EQ(options->windowTitle(), "Image Options");
  EXPECT_EQ(options->size(), QSize(225, 294));
  auto edit = [&](const char* name) { return options->findChild<QLineEdit*>(name); };
  auto radio = [&](int n) { return options->findChild<QRadioButton*>(QString("RadioButton%1").arg(n)); };

  const struct {
    const char *quality, *x, *y;
    int button;
    int keptQuality, keptX, keptY;
    quint32 encode;
  } cases[] = {{"150", "300", "72", 5, 100, 300, 72, 5},
               {"-5", "abc", "-1", 3, 75, 100, 100, 3},
               {"abc", "0", "", 2, 75, 0, 100, 1}};
  for (const auto& c : cases) {
    QString shown;
    {
      ModalAction action("TForm19", [&](QWidget* window) {
        shown = edit("Edit1")->text() + " " + edit("Edit2")->text() + " " + edit("Edit3")->text();
        edit("Edit1")->setText(c.quality);
        edit("Edit2")->setText(c.x);
        edit("Edit3")->setText(c.y);
        radio(c.button)->setChecked(true);
        QTest::keyClick(window, Qt::Key_Return);  // Enter acts as Yes
      });
      menu("Delete2");
    }
    EXPECT_EQ(record.image_setting_flag, c.keptQuality) << c.quality;
    EXPECT_EQ(record.setting_low, c.keptX) << c.x;
    EXPECT_EQ(record.setting_high, c.keptY) << c.y;
    EXPECT_EQ(record.image_setting, c.encode) << c.button;
    EXPECT_FALSE(shown.isEmpty());
  }
  // The window showed the record: the numbers the previous round left.
  const ImageStateRecord before = record;
  QString shown;
  bool choiceShown = false;
  {
    ModalAction action("TForm19", [&](QWidget* window) {
      shown = edit("Edit1")->text() + " " + edit("Edit2")->text() + " " + edit("Edit3")->text();
      choiceShown = radio(2)->isChecked();
      edit("Edit1")->setText("10");
      edit("Edit2")->setText("20");
      radio(4)->setChecked(true);
      QTest::keyClick(window, Qt::Key_Escape);  // Esc acts as No
    });
    menu("Delete2");
  }
  EXPECT_EQ(shown, "75 0 100");
  EXPECT_TRUE(choiceShown);
  EXPECT_EQ(record.image_setting_flag, before.image_setting_flag);
  EXPECT_EQ(record.setting_low, before.setting_low);
  EXPECT_EQ(record.setting_high, before.setting_high);
  EXPECT_EQ(record.image_setting, before.image_setting);
  EXPECT_EQ(edit("Edit1")->text(), "75");
}

TEST_F(ImageSavingTest, SendAsEmailSavesAPictureWithoutFileFirstAndAttachesWhatWasWritten) {
  QApplication::clipboard()->setImage(filled(Qt::red));
  ASSERT_TRUE(open("*.bmp"));
  {
    // No name given: nothing is saved and no e-mail window comes.
    ModalAction cancel("TOpenDILPicDialog", [](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
    menu("SendAsEmail1");
  }
  EXPECT_FALSE(saving->busy());
  QStringList attached;
  auto readMail = [&attached](QWidget* window) {
    auto* list = window->findChild<QListWidget*>("file");
    for (int i = 0; i < list->count(); ++i) attached << list->item(i)->text();
    static_cast<QDialog*>(window)->reject();
  };
  {
    auto choose = chooseFile(path("files/mail"));
    ModalAction mail("TForm6", readMail);
    menu("SendAsEmail1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !attached.isEmpty(); }));
  }
  EXPECT_EQ(attached, QStringList{"mail.bmp"});
  // Now the picture has its file: it is attached at once, without a save.
  attached.clear();
  QSignalSpy saved(saving, &image::ImageSaving::saved);
  {
    ModalAction mail("TForm6", readMail);
    QTest::mouseClick(ui::find<QWidget>(w, "tbi15"), Qt::LeftButton);
  }
  EXPECT_EQ(attached, QStringList{"mail.bmp"});
  EXPECT_EQ(saved.count(), 0);
}

TEST_F(ImageSavingTest, WithoutTheLibraryTheCanvasSaysSoAndNothingChanges) {
  const QString p = path("files/photo.png");
  ASSERT_TRUE(filled(Qt::blue).save(p));
  ASSERT_TRUE(open(p));
  const QString hint = engine->mainButtonHint();
  ASSERT_TRUE(QFile::remove(path("data/image.dll")));
  saving->save_image(path("files/copy.bmp"));
  EXPECT_FALSE(saving->busy());
  EXPECT_EQ(engine->canvas()->text(), "File 'image.dll' not exist !");
  EXPECT_FALSE(exists("files/copy.bmp"));
  EXPECT_EQ(engine->mainButtonHint(), hint);
  EXPECT_EQ(engine->shownImage()->toolTip(), p);
}

// A library that writes part of the file and then reports failure: the old file stays whole.
class FailingLibraryTest : public ProgramFolderTest {};

TEST_F(FailingLibraryTest, FailedEncodeNeverDestroysTheOriginal) {
  QFile fake(TULM_FAILING_IMAGE_LIBRARY);
  ASSERT_TRUE(fake.open(QIODevice::ReadOnly));
  writeFile("data/image.dll", fake.readAll());
  const image::ImageLibrary library;
  ASSERT_TRUE(library.isLoaded()) << library.error().toStdString();
  writeFile("files/photo.png", "the old picture");
  EXPECT_EQ(library.save(filled(Qt::red), path("files/photo.png"), {}), "Error save image !");
  EXPECT_EQ(readFile("files/photo.png"), "the old picture");
  EXPECT_EQ(QDir(path("files")).entryList(QDir::Files | QDir::Hidden), QStringList{"photo.png"});
  // A new name stays unwritten as well.
  EXPECT_FALSE(library.save(filled(Qt::red), path("files/new.jpg"), {}).isEmpty());
  EXPECT_FALSE(exists("files/new.jpg"));
}

}  // namespace
}  // namespace tulm::test
