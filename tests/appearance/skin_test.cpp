// A skin at start: its bitmaps replace exactly the pictures registered under their names, and its record's
// colours reach the dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "appearance/dialog_styles.h"
#include "core/settings_records.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

class SkinAtStartTest : public test::ProgramFolderTest {
 protected:
  void TearDown() override {
    running_.reset();
    ProgramFolderTest::TearDown();
  }
  void start(const QString& skin, const SetupRecord* setup = nullptr) {
    LangRecord lang = defaultLangRecord();
    setText(lang.skin_name, skin);
    writeFile("data/lang.dat", QByteArray(reinterpret_cast<const char*>(&lang), sizeof lang));
    if (setup) writeFile("data/setup.dat", QByteArray(reinterpret_cast<const char*>(setup), sizeof *setup));
    running_ = startProgram({});
  }
  // Every picture of every window: which window, which control, and its image now.
  std::map<QString, QImage> pictures() {
    std::map<QString, QImage> all;
    for (int n : running_->program.windows().classNumbers())
      for (QLabel* l : running_->window(n)->findChildren<QLabel*>())
        if (!l->pixmap().isNull()) all[QString("TForm%1.%2").arg(n).arg(l->objectName())] = l->pixmap().toImage();
    return all;
  }
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(SkinAtStartTest, AFolderWithOnlyNoBmpChangesExactlyTheCancelButtonsOfThoseWindows) {
  QImage red(80, 30, QImage::Format_RGB32);
  red.fill(Qt::red);
  QDir().mkpath(path("Skins/Red"));
  ASSERT_TRUE(red.save(path("Skins/Red/no.bmp"), "BMP"));
  start("default");
  const std::map<QString, QImage> before = pictures();
  running_.reset();
  start("Red");
  const std::map<QString, QImage> after = pictures();
  ASSERT_EQ(before.size(), after.size());
  std::set<QString> changed;
  for (const auto& [name, image] : after)
    if (image != before.at(name)) changed.insert(name);
  EXPECT_EQ(changed, (std::set<QString>{"TForm2.no", "TForm9.no", "TForm18.no"}));
  EXPECT_EQ(after.at("TForm9.no").pixel(5, 5), QColor(Qt::red).rgb());
}

TEST_F(SkinAtStartTest, TheMainWindowsAndViewersPicturesComeFromTheSkinFolder) {
  // Each file in its own colour; the controls that must show it.
  const std::vector<std::pair<QString, QStringList>> table = {
      {"menu.bmp", {"Image2"}},          {"email.bmp", {"Image1", "tbi15", "tbi08"}},
      {"clipno.bmp", {"clip_storno"}},   {"close0.bmp", {"close1"}},
      {"minimize.bmp", {"minimize"}},    {"main.bmp", {"tlmain"}},
      {"nzdroj1.bmp", {"nzdroj1"}},      {"nxb2.bmp", {"nxb2"}},
      {"close2.bmp", {"close_window1"}}, {"new1.bmp", {"new_window"}},
      {"scrool3.bmp", {"tbi03"}},        {"zoom.bmp", {"tbi12"}},
      {"original.bmp", {"tbi18i"}}};
  QDir().mkpath(path("Skins/Paint"));
  std::map<QString, QRgb> colours;
  for (std::size_t i = 0; i < table.size(); ++i) {
    QImage image(25, 25, QImage::Format_RGB32);
    const QRgb colour = qRgb(10 + int(i) * 17, 200 - int(i) * 9, 3 * int(i));
    image.fill(colour);
    ASSERT_TRUE(image.save(path("Skins/Paint/" + table[i].first), "BMP"));
    for (const QString& control : table[i].second) colours[control] = colour;
  }
  start("Paint");
  MainWindow& main = *running_->mainWindow;
  for (const auto& [control, colour] : colours) {
    SCOPED_TRACE(control.toStdString());
    auto* label = main.findChild<QLabel*>(control);
    ASSERT_TRUE(label);
    ASSERT_FALSE(label->pixmap().isNull());
    EXPECT_EQ(label->pixmap().toImage().pixel(12, 12), colour);
  }
  // The main button keeps its own copy of its picture, taken after the skin's.
  // Showing a file draws the main button anew from that copy.
  writeFile("a.txt", "text");
  ViewerEngine& engine = *running_->viewer->engine;
  main.show();
  engine.open(path("a.txt"), "1 KB", "Text", "01.02.2026 10:00", ForceKind::Text, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.mainButtonState() != ViewerEngine::kEmptyState; }));
  EXPECT_EQ(main.findChild<QLabel*>("tlmain")->pixmap().toImage().pixel(12, 12), colours.at("tlmain"));
  // A control not in the folder keeps its built-in picture.
  EXPECT_NE(main.findChild<QLabel*>("close")->pixmap().toImage().pixel(7, 6), colours.at("close1"));
}

TEST_F(SkinAtStartTest, AnUnreadableBitmapKeepsTheBuiltInPicture) {
  writeFile("Skins/Broken/yes.bmp", "not a bitmap");
  start("default");
  const QImage builtIn = pictures().at("TForm18.yes");
  running_.reset();
  start("Broken");
  EXPECT_EQ(pictures().at("TForm18.yes"), builtIn);
}

TEST_F(SkinAtStartTest, TheCommandColourReachesTheDialogFields) {
  SetupRecord setup = defaultSetupRecord();
  setup.command_color = 0x00336699;
  start("default", &setup);
  EXPECT_EQ(ui::color(running_->window(22)->findChild<QListWidget*>("ListBox1")), 0x00336699u);
  EXPECT_EQ(ui::color(running_->window(7)->findChild<QWidget*>("Edit1")), 0x00336699u);
  // The options dialog keeps its controls' colours; only its background follows the frame colour.
  EXPECT_EQ(ui::color(running_->window(21)), setup.frame_color);
}

TEST(ShippedSkins, EachIsAFullRecordInItsOwnColoursWithReadableButtons) {
  const SetupRecord defaults = defaultSetupRecord();
  for (const char* name : {"Forest", "Graphite"}) {
    SCOPED_TRACE(name);
    const QString skins = qEnvironmentVariable("TULM_SOURCE_DIR") + "/resources/Skins/";
    QFile file(skins + name + ".exs");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), int(sizeof(SetupRecord)));
    SetupRecord skin;
    memcpy(&skin, bytes.constData(), sizeof skin);
    EXPECT_EQ(text(skin.panel_font_name), text(defaults.panel_font_name));
    EXPECT_EQ(skin.button_font_size, defaults.button_font_size);
    EXPECT_EQ(skin.text_tab_show_number, defaults.text_tab_show_number);
    EXPECT_NE(skin.frame_color, defaults.frame_color);
    EXPECT_NE(skin.command_color, defaults.command_color);
    for (const char* picture : {"yes.bmp", "no.bmp", "ok.bmp", "closer.bmp", "send.bmp"})
      EXPECT_EQ(QImage(skins + name + "/" + picture).size(), QSize(80, 30)) << picture;
    EXPECT_EQ(QImage(skins + name + "/account.bmp").size(), QSize(30, 30));
  }
}

class DialogStylesTest : public SkinAtStartTest {};

TEST_F(DialogStylesTest, EveryNamedControlExistsAndTakesItsStylesColours) {
  SetupRecord setup = defaultSetupRecord();
  setup.frame_color = 0x00010203;
  setup.command_color = 0x00112233;
  setup.command_text_color = 0x00445566;
  setup.drive_size_text_color = 0x00778899;
  setup.active_path_color = 0x00ABCDEF;
  start("default", &setup);
  std::vector<std::string> missing;
  for (const appearance::DialogStyles& styles : appearance::dialogStyleTable()) {
    QWidget* window = running_->window(styles.windowClass);
    if (!window) {
      missing.push_back("TForm" + std::to_string(styles.windowClass));
      continue;
    }
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ(ui::color(window), setup.frame_color);
    auto each = [&](const std::vector<const char*>& entries, auto check) {
      for (const char* entry : entries) {
        QStringList names{entry};
        if (QString(entry).contains('-')) {
          const QString stem = QString(entry).section('-', 0, 0).remove(QRegularExpression("\\d+$"));
          const int first = QString(entry).section('-', 0, 0).mid(stem.size()).toInt();
          names.clear();
          for (int i = first; i <= QString(entry).section('-', 1).toInt(); ++i) names << stem + QString::number(i);
        }
        for (const QString& name : names) {
          auto* control = window->findChild<QWidget*>(name);
          if (!control) {
            missing.push_back(window->objectName().toStdString() + "." + name.toStdString());
            continue;
          }
          SCOPED_TRACE(name.toStdString());
          check(control);
        }
      }
    };
    each(styles.field, [&](QWidget* c) {
      EXPECT_EQ(ui::color(c), setup.command_color);
      EXPECT_EQ(ui::fontColor(c), setup.command_text_color);
    });
    each(styles.inverted, [&](QWidget* c) {
      EXPECT_EQ(ui::color(c), setup.command_text_color);
      EXPECT_EQ(ui::fontColor(c), setup.command_color);
    });
    each(styles.label, [&](QWidget* c) { EXPECT_EQ(ui::fontColor(c), setup.drive_size_text_color); });
  }
  EXPECT_EQ(ui::fontColor(running_->mainWindow->findChild<QWidget*>("logo")), setup.active_path_color);
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string all;
    for (const std::string& m : missing) all += m + " ";
    return all;
  }();
}

TEST_F(DialogStylesTest, TheSlideshowButtonsAndTheColourReadOutTakeTheViewAndCaptionColours) {
  SetupRecord setup = defaultSetupRecord();
  setup.view_color = 0x00123456;
  setup.caption_text_color = 0x00654321;
  start("default", &setup);
  const appearance::ViewStyles& styles = appearance::viewStyleTable();
  const struct {
    const std::vector<const char*>& names;
    std::uint32_t background, text;  // 1: not set by this style
  } kinds[] = {{styles.view, setup.view_color, setup.caption_text_color},
               {styles.viewInverted, setup.caption_text_color, setup.view_color},
               {styles.caption, 1, setup.caption_text_color}};
  for (const auto& kind : kinds)
    for (const char* name : kind.names) {
      SCOPED_TRACE(name);
      const QList<QWidget*> controls = running_->mainWindow->findChildren<QWidget*>(name);
      ASSERT_FALSE(controls.isEmpty());
      for (QWidget* c : controls) {
        if (kind.background != 1) {
          EXPECT_EQ(ui::color(c), kind.background);
        }
        EXPECT_EQ(ui::fontColor(c), kind.text);
      }
    }
}

}  // namespace
}  // namespace tulm
