#include "viewers/auto_open_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "message_box_catcher.h"
#include "platform/file_type_registry.h"
#include "program_folder_fixture.h"
#include "ui/controls.h"

namespace tulm {
namespace {

QStringList itemsOf(QListWidget* w) {
  QStringList out;
  for (int i = 0; i < w->count(); ++i) out << w->item(i)->text();
  return out;
}

class AutoOpenDialogTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ttype.dat", "INI\r\nLOG\r\nTXT\r\n");
    writeFile("data/itype.dat", "BMP\r\nPNG\r\n");
    writeFile("data/mtype.dat", "AVI\r\nFLAC\r\nMP3\r\n");
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) saved_.push_back({v, qgetenv(v)});
    qputenv("XDG_DATA_HOME", path("xdg-data").toUtf8());
    qputenv("XDG_CONFIG_HOME", path("xdg-config").toUtf8());
    dialog_ = std::make_unique<AutoOpenDialog>();
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  void TearDown() override {
    dialog_.reset();
    for (auto& [name, value] : saved_) qputenv(name, value);
    ProgramFolderTest::TearDown();
  }

  template <class T = QWidget>
  T* control(const char* name) {
    T* w = ui::find<T>(dialog_.get(), name);
    EXPECT_TRUE(w) << name;
    return w;
  }
  void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
  QListWidget* list(const char* name) { return control<QListWidget>(name); }
  void select(const char* listName, QStringList entries) {
    QListWidget* w = list(listName);
    for (int i = 0; i < w->count(); ++i) w->item(i)->setSelected(entries.contains(w->item(i)->text()));
  }

  std::vector<std::pair<const char*, QByteArray>> saved_;
  std::unique_ptr<AutoOpenDialog> dialog_;
};

TEST_F(AutoOpenDialogTest, AddRowTakesTypedTextUpperCaseAndMovesItBetweenLists) {
  click("Panel3");  // ADD under the image list
  EXPECT_TRUE(control("Edit1")->isVisible());
  EXPECT_EQ(control<QLabel>("Label4")->text(), "image");
  EXPECT_TRUE(control("Edit1")->hasFocus());
  QTest::keyClicks(control("Edit1"), "txt");
  EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "TXT");
  click("ok");
  EXPECT_EQ(itemsOf(list("img")), QStringList({"BMP", "PNG", "TXT"}));
  EXPECT_EQ(itemsOf(list("text")), QStringList({"INI", "LOG"}));
  EXPECT_FALSE(control("Edit1")->isVisible());
  EXPECT_FALSE(control("ok")->isVisible());
  EXPECT_FALSE(control("Label4")->isVisible());

  // The small STORNO and Escape released in the field hide the row without adding.
  click("Panel6");
  QTest::keyClicks(control("Edit1"), "ogg");
  QTest::keyClick(control("Edit1"), Qt::Key_Escape);
  EXPECT_FALSE(control("Edit1")->isVisible());
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(itemsOf(list("musik")), QStringList({"AVI", "FLAC", "MP3"}));
  click("Panel6");
  EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "");
  QTest::keyClicks(control("Edit1"), "ogg");
  click("no");
  EXPECT_FALSE(control("Edit1")->isVisible());
  EXPECT_EQ(itemsOf(list("musik")).size(), 3);
}

TEST_F(AutoOpenDialogTest, DeleteAndSelButtonsAndDeleteKeyAct) {
  click("Panel8");  // SEL under music
  EXPECT_EQ(list("musik")->selectedItems().size(), 3);
  EXPECT_TRUE(list("musik")->hasFocus());
  select("text", {"INI", "TXT"});
  click("Panel1");  // DEL under text
  EXPECT_EQ(itemsOf(list("text")), QStringList({"LOG"}));
  select("img", {"PNG"});
  QTest::keyClick(list("img"), Qt::Key_Delete);
  EXPECT_EQ(itemsOf(list("img")), QStringList({"BMP"}));
  EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(AutoOpenDialogTest, StornoAndEscapeRestoreTheSnapshotOkWritesTheFiles) {
  EXPECT_EQ(dialog_->snapshot(ListKind::Text), "INI\r\nLOG\r\nTXT\r\n");
  select("text", {"LOG"});
  click("Panel1");
  click("Panel9");  // STORNO
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->lists().list(ListKind::Text), QStringList({"INI", "LOG", "TXT"}));
  EXPECT_EQ(dialog_->snapshot(ListKind::Text), "");

  dialog_->show();
  select("musik", {"AVI"});
  QTest::keyClick(list("musik"), Qt::Key_Delete);
  QTest::keyPress(list("musik"), Qt::Key_Escape);  // pressed in a list
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->lists().list(ListKind::Music).size(), 3);

  dialog_->show();
  QTest::keyClick(dialog_.get(), Qt::Key_Return);  // Enter has no binding
  EXPECT_TRUE(dialog_->isVisible());
  select("img", {"BMP"});
  click("Panel4");
  click("Button3");  // OK
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(ui::tag(dialog_.get()), 1);
  EXPECT_EQ(readFile("data/itype.dat"), QByteArray("PNG\r\n"));
  EXPECT_EQ(readFile("data/ttype.dat"), QByteArray("INI\r\nLOG\r\nTXT\r\n"));
}

TEST_F(AutoOpenDialogTest, PanelKeysAddInMemoryOnlyAndALaterStornoKeepsThem) {
  dialog_->hide();
  dialog_->addFromPanel(ListKind::Image, "/pics/photo.Jpeg");
  dialog_->addFromPanel(ListKind::Text, "/pics/README");  // no extension: nothing
  EXPECT_EQ(dialog_->lists().list(ListKind::Image), QStringList({"BMP", "JPEG", "PNG"}));
  EXPECT_EQ(dialog_->lists().list(ListKind::Text).size(), 3);
  EXPECT_EQ(readFile("data/itype.dat"), QByteArray("BMP\r\nPNG\r\n"));
  dialog_->addFromPanel(ListKind::Music, "clip.PNG");  // moves PNG to music
  EXPECT_EQ(dialog_->lists().list(ListKind::Image), QStringList({"BMP", "JPEG"}));

  dialog_->show();
  click("Panel9");
  EXPECT_EQ(dialog_->lists().list(ListKind::Image), QStringList({"BMP", "JPEG"}));
  EXPECT_TRUE(dialog_->lists().list(ListKind::Music).contains("PNG"));
}

TEST_F(AutoOpenDialogTest, RegSelectedWritesDesktopFilesAndTellsTheUser) {
  click("Panel12");  // nothing selected: no message, nothing written
  EXPECT_FALSE(QDir(path("xdg-data")).exists());
  EXPECT_FALSE(QDir(path("xdg-config")).exists());

  test::MessageBoxCatcher boxes;
  select("musik", {"AVI", "MP3"});
  click("Panel12");
  EXPECT_TRUE(dialog_->registering());  // written off the window's thread
  EXPECT_FALSE(dialog_->findChild<QWidget*>("Panel10")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }));
  EXPECT_EQ(boxes.texts, QStringList({"File(s) is registered - please restart Windows for change"}));
  EXPECT_TRUE(dialog_->findChild<QWidget*>("Panel10")->isEnabled());
  const QString video = QString::fromUtf8(readFile("xdg-data/applications/Tulm_corvand_5.desktop"));
  EXPECT_TRUE(video.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\" %f")) << video.toStdString();
  EXPECT_TRUE(video.contains("Icon=" + path("data/ico5.ico")));
  EXPECT_TRUE(video.contains("video/x-msvideo;"));
  EXPECT_TRUE(exists("xdg-data/applications/Tulm_corvand_4.desktop"));
  const QString apps = QString::fromUtf8(readFile("xdg-config/mimeapps.list"));
  EXPECT_TRUE(apps.contains("video/x-msvideo=Tulm_corvand_5.desktop;"));
  EXPECT_TRUE(apps.contains("audio/mpeg=Tulm_corvand_4.desktop;"));
}

TEST_F(AutoOpenDialogTest, OkThatCannotWriteTheListsSaysSo) {
  QFile::remove(path("data/mtype.dat"));
  QDir().mkpath(path("data/mtype.dat"));  // a folder where the music list's file should be
  test::MessageBoxCatcher boxes;
  click("Button3");
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith("Could not save the lists")) << boxes.texts[0].toStdString();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(readFile("data/ttype.dat"), "INI\r\nLOG\r\nTXT\r\n");  // the others were written
}

TEST_F(AutoOpenDialogTest, RegSelectedSaysWhatCouldNotBeWritten) {
  writeFile("xdg-config", "a file where the configuration folder should be");
  test::MessageBoxCatcher boxes;
  select("text", {"LOG"});
  click("Panel10");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }));
  EXPECT_EQ(boxes.texts, QStringList({"Could not register: LOG"}));
}

}  // namespace
}  // namespace tulm
