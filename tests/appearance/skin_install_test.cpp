// A skin file opened in a panel: copied into the skin folder with its pictures, then the skins offered in the
// picker over the Options dialog, and the program restarted only when another skin was picked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <mutex>

#include "app/startup.h"
#include "core/settings_records.h"
#include "fake_shell.h"
#include "modal.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_model.h"
#include "panels/panel_navigation.h"
#include "platform/file_type_registry.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/picture.h"

namespace tulm {
namespace {

QByteArray recordBytes(const SetupRecord& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); }

class SkinInstallTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
  }
  // Opens the file from the left panel, as Enter on it does.
  void openFromPanel(MainWindow& w, const QString& folder, const QString& name) {
    FilePanel& left = w.panel(1);
    left.setRoot(path(folder));
    left.list()->selectRow(left.model()->rowOf(name));
    ASSERT_TRUE(w.navigation().listOpen(left));
  }
  // Picks name in the skin picker once it is up, checking what it was offered.
  static void pickSkin(QWidget* picker, const QString& name) {
    EXPECT_EQ(picker->windowTitle(), "SKINS");
    EXPECT_EQ(picker->toolTip(), "default");  // preset to the current skin
    auto* options = picker->parentWidget()->findChild<QWidget*>("TForm21");
    EXPECT_TRUE(options && options->isVisible());  // shown, not waited for
    auto* list = picker->findChild<QListWidget*>("ListBox1");
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    QTest::mouseClick(picker->findChild<ui::Picture*>("yes"), Qt::LeftButton);
  }
  test::ScopedRecordingShell shell_;
};

TEST_F(SkinInstallTest, SkinFromElsewhereIsCopiedWithItsPicturesAndThePickedOneRestarts) {
  SetupRecord blue = defaultSetupRecord();
  blue.view_color = 0x00FF0000;
  writeFile("outside/blue.exs", recordBytes(blue));
  writeFile("outside/blue/yes.bmp", "BM");
  {
    std::unique_ptr<RunningProgram> program = startProgram({});
    test::ModalAction pick("TForm22", [](QWidget* picker) { pickSkin(picker, "blue"); });
    openFromPanel(*program->mainWindow, "outside", "blue.exs");
  }
  EXPECT_EQ(readFile("Skins/blue.exs"), recordBytes(blue));
  EXPECT_EQ(readFile("Skins/blue/yes.bmp"), QByteArray("BM"));
  EXPECT_EQ(readFile("data/setup.dat"), recordBytes(blue));  // the restart starts with the skin's settings
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].kind, test::RecordingShell::Call::Program);
}

TEST_F(SkinInstallTest, TheSameSkinPickedLeavesTheDialogOpenAndItsOtherValuesUnapplied) {
  writeFile("Skins/blue.exs", recordBytes(defaultSetupRecord()));
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  const auto border = program->program.setup().text_border_2d;
  test::ModalAction pick("TForm22", [](QWidget* picker) { pickSkin(picker, "default"); });
  openFromPanel(w, "Skins", "blue.exs");
  EXPECT_TRUE(shell_.calls.empty());       // no restart
  EXPECT_FALSE(exists("data/setup.dat"));  // nothing written
  EXPECT_FALSE(exists("Skins/blue/"));     // a skin already in place is not copied onto itself
  auto* options = w.findChild<QWidget*>("TForm21");
  ASSERT_TRUE(options && options->isVisible());
  // Confirming the dialog later applies nothing of it.
  auto* box = options->findChild<QCheckBox*>("CheckBox2");
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QTest::mouseClick(options->findChild<ui::Picture*>("yes"), Qt::LeftButton);
  EXPECT_FALSE(options->isVisible());
  EXPECT_EQ(program->program.setup().text_border_2d, border);
  EXPECT_TRUE(shell_.calls.empty());
}

// Records registrations; says the type is registered once it was.
class RecordingFileTypes : public platform::FileTypeRegistry {
 public:
  bool createAssociation(const QString& description, const QString& progId, int iconNumber, const QString& exePath,
                         const QString& dotExtension) override {
    std::lock_guard lock(mutex_);
    calls_ << QStringList{description, progId, QString::number(iconNumber), exePath, dotExtension};
    return true;
  }
  bool hasAssociation(const QString&, const QString&, const QString&) override {
    std::lock_guard lock(mutex_);
    asked_ = true;
    return !calls_.isEmpty();
  }
  QList<QStringList> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  QList<QStringList> calls_;
  bool asked_ = false;
};

TEST_F(SkinInstallTest, StartRegistersTheSkinFileTypeOnceWithThisProgram) {
  RecordingFileTypes types;
  platform::ScopedService<platform::FileTypeRegistry> installed(&types);
  startProgram({});  // the registration is done before the program is gone
  const QStringList expected{"T-Veruduved Skin File", "Tulm_corvand_6", "6", QCoreApplication::applicationFilePath(),
                             ".EXS"};
  EXPECT_EQ(types.calls(), QList<QStringList>{expected});
  startProgram({});
  EXPECT_EQ(types.calls().size(), 1);  // already there: not written again
}

}  // namespace
}  // namespace tulm
