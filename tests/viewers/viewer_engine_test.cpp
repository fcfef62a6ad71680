#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "media/main_player.h"
#include "media/media_player.h"
#include "media/output_settings.h"
#include "message_box_catcher.h"
#include "viewer_engine_fixture.h"
#include "viewers/text_file_codec.h"
#include "viewers/viewer_player.h"
#include "wave_file.h"

namespace tulm {
namespace {

using test::ViewerEngineTest;

// A picture of w x h, filled, as a PNG.
QByteArray pngOf(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(200, 40, 40));
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return out;
}

// Loads with Qt's own readers, recording each request; stands in for the image library where a test is about
// the engine rather than decoding.
struct RecordingLoader {
  QStringList paths;
  QList<int> codes;
  ImageLoader loader() {
    return [this](const QString& p, int code, QSize) {
      paths << p;
      codes << code;
      LoadedImage out;
      out.image = QImage(p);
      if (out.image.isNull()) out.error = "Error load image !";
      out.settings.dpiX = 72;
      out.settings.dpiY = 96;
      return out;
    };
  }
};

// A media player that records what the engine asks of it.
struct RecordingPlayer : ViewerPlayer {
  bool exists() const override { return present; }
  bool locked() const override { return isLocked; }
  QString fileName() const override { return playing; }
  MusicOutcome openMusic(ViewerEngine& e) override {
    opened << e.currentFile();
    e.prepareMusicDisplay();
    present = true;
    playing = e.currentFile();
    e.setPlayerActive(true);
    return MusicOutcome::Played;
  }
  void release() override {
    ++releases;
    present = false;
    playing.clear();
  }
  bool present = false, isLocked = false;
  QString playing;
  QStringList opened;
  int releases = 0;
};

TEST_F(ViewerEngineTest, TextOpensIntoTheMainMemoKeepingEncodingAndLineEnds) {
  const QByteArray bytes = "caf\xe9 au lait\r\nsecond line\r\n";
  const QString p = file("notes.txt", bytes);
  openNow(p);
  QPlainTextEdit* memo = engine->mainMemo();
  ASSERT_TRUE(memo);
  EXPECT_TRUE(memo->isVisible());
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("café au lait\nsecond line\n"));
  EXPECT_EQ(memo->property("textEncoding").toByteArray(), "ISO-8859-1");
  EXPECT_EQ(memo->property("lineEnd").toByteArray(), "\r\n");
  TextFileContent back{memo->toPlainText(), memo->property("textEncoding").toByteArray(), false,
                       memo->property("lineEnd").toByteArray()};
  EXPECT_EQ(encodeText(back), bytes);

  EXPECT_TRUE(engine->mainText());
  EXPECT_EQ(engine->mainButtonState(), 2);
  EXPECT_EQ(engine->currentFile(), p);
  EXPECT_EQ(engine->mainButtonHint(), "notes.txt\nType: Type Of File\nSize: 12 KB");
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "notes.txt");
  EXPECT_EQ(labelText("FILE_SIZE"), " | Size: 12 KB");
  EXPECT_TRUE(control("text_panel")->isVisible());
  EXPECT_EQ(control("text_panel")->geometry(), QRect(2, show->height() - 31, show->width() - 4, 31));
  EXPECT_EQ(memo->geometry().topLeft(), QPoint(2, 17));
  EXPECT_EQ(ui::color(show), setup.view_color);
  EXPECT_EQ(ui::color(memo), setup.text_edit_color);
  EXPECT_EQ(engine->get_component(), 1);
  EXPECT_EQ(engine->request().pending_open, "0");
  EXPECT_TRUE(shell.calls.empty());  // a viewer took it
}

TEST_F(ViewerEngineTest, ShowDelayOpensOnlyTheLastOfQuickRequests) {
  QSignalSpy opened(engine.get(), &ViewerEngine::opened);
  const QString a = file("a.txt", "A"), b = file("b.txt", "B"), c = file("c.txt", "C");
  QTimer* delay = engine->t_execute();
  EXPECT_EQ(delay->interval(), 500);
  // Each request starts the delay again: a part of it has run out when the next one comes.
  for (const QString& f : {a, b}) {
    engine->open(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delay->remainingTime() < 400; }, 2000));
  }
  engine->open(c);
  EXPECT_GT(delay->remainingTime(), 400);
  EXPECT_EQ(opened.count(), 0);
  EXPECT_FALSE(engine->mainText());
  ASSERT_TRUE(opened.wait(2000));
  EXPECT_FALSE(delay->isActive());  // nothing else waits to be opened
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(engine->currentFile(), c);
  EXPECT_EQ(engine->mainMemo()->toPlainText(), "C");
}

TEST_F(ViewerEngineTest, FolderShowsTheInformationPage) {
  const QString dir = folder("files/Photos");
  openNow(dir);
  QPlainTextEdit* memo = engine->mainMemo();
  ASSERT_TRUE(memo);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(engine->mainText());
  EXPECT_EQ(engine->mainButtonState(), 999);  // so a later hand-off still applies
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "FILE FOLDER");
  EXPECT_EQ(labelText("FILE_SIZE"), "");
  EXPECT_EQ(engine->mainButtonHint(), "FILE FOLDER\nPhotos");
  const QStringList lines = memo->toPlainText().split('\n');
  EXPECT_EQ(lines.mid(0, 6), QStringList({" ", " ", dir.toUpper(), " ", "Created:", "01.02.2026 10:00"}));
  EXPECT_EQ(lines.mid(6), QStringList({" ", "F5 - copy", "F6 - move", "F8 - delete"}));
  EXPECT_EQ(ui::color(memo), ui::color(show));
  EXPECT_EQ(ui::fontColor(memo), setup.caption_text_color);
  EXPECT_EQ(memo->x(), 10);
  EXPECT_FALSE(control("text_panel")->isVisible());
}

TEST_F(ViewerEngineTest, UnknownFileGetsItsPageAndGoesToTheDesktopOnlyWithHotTrackOff) {
  const QString p = file("archive.xyz", "data");
  lang.hot_track_off = 0;
  openNow(p);
  const QStringList lines = engine->mainMemo()->toPlainText().split('\n');
  EXPECT_EQ(lines.mid(0, 7), QStringList({" ", p.toUpper(), " ", "Created:  01.02.2026 10:00", "Type:  Type Of File",
                                          "Size:  12 KB", " "}));
  EXPECT_TRUE(lines.contains("F3 - open file as text file"));
  EXPECT_EQ(lines.last(), "Ctrl+F4 - add this ext file to music list");
  EXPECT_EQ(engine->mainButtonHint(), "archive.xyz\nType: Type Of File");
  EXPECT_TRUE(shell.calls.empty());  // hot track on: selecting must not start programs

  lang.hot_track_off = 1;
  openNow(p);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].kind, test::RecordingShell::Call::Document);
  EXPECT_EQ(shell.calls[0].target, p);
  EXPECT_EQ(shell.calls[0].workingFolder, path("files"));

  engine->request().no_shell_open = true;  // a file named on the command line
  openNow(p);
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_FALSE(engine->request().no_shell_open);  // cleared by every open

  openNow(p, ForceKind::Text);  // F3 on a file of no known kind: a text, not the desktop
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(engine->mainMemo()->toPlainText(), "data");
  EXPECT_EQ(engine->mainButtonState(), 2);
  EXPECT_FALSE(engine->request().force_text);
}

TEST_F(ViewerEngineTest, ForceTextOnAFolderShowsItsPageAndNothingGoesToTheDesktop) {
  lang.hot_track_off = 1;
  const QString dir = folder("files/notes.txt");  // a folder whose name looks like a text file
  openNow(dir, ForceKind::Text);
  EXPECT_TRUE(engine->mainMemo()->isReadOnly());
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "FILE FOLDER");
  EXPECT_TRUE(shell.calls.empty());
  openNow(dir);  // without a force flag the folder goes to the desktop as well
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_TRUE(engine->mainMemo()->isReadOnly());
}

TEST_F(ViewerEngineTest, MissingPathAnd999ClearTheMainWindow) {
  lang.hot_track_off = 1;
  openNow(file("a.txt", "A"));
  openNow(path("files/gone.txt"));
  EXPECT_FALSE(engine->mainText());
  EXPECT_EQ(engine->mainMemo(), nullptr);
  EXPECT_EQ(engine->mainButtonState(), 999);
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "");
  EXPECT_TRUE(shell.calls.empty());

  openNow(file("b.txt", "B"));
  openNow("999");
  EXPECT_FALSE(engine->mainText());
  EXPECT_EQ(engine->request().pending_open, "0");
  openNow("999");  // empty already: nothing changes
  EXPECT_EQ(engine->mainButtonState(), 999);
  EXPECT_TRUE(shell.calls.empty());
}

TEST_F(ViewerEngineTest, ImageOpensFittedOnTheCanvas) {
  RecordingLoader rec;
  engine->setImageLoader(rec.loader());
  const QString p = file("wide.png", pngOf(200, 100));
  openNow(p);
  ASSERT_TRUE(engine->mainImage());
  ASSERT_EQ(rec.codes, QList<int>({4}));
  QLabel* paint = engine->paint();
  QWidget* platno = control("platno");
  EXPECT_TRUE(paint->isVisible());
  EXPECT_TRUE(platno->isVisible());
  EXPECT_TRUE(control("paint_panel")->isVisible());
  EXPECT_FALSE(control("text_panel")->isVisible());
  EXPECT_EQ(platno->geometry(), QRect(2, 17, show->width() - 4, show->height() - 31 - 17));
  // Maximized: 592 x 368 canvas, slack 392 against 268: the height decides, scale 3.68.
  EXPECT_EQ(paint->size(), QSize(736, 368));
  EXPECT_EQ(paint->pos(), QPoint((592 - 736) / 2, 0));
  EXPECT_EQ(engine->mainRecord().zoom_text, "368%");
  EXPECT_EQ(engine->mainRecord().setting_low, 72);
  EXPECT_EQ(engine->mainRecord().setting_high, 96);
  EXPECT_EQ(engine->mainButtonState(), 5);
  EXPECT_EQ(ui::color(platno), setup.image_accent_color);
  EXPECT_EQ(ui::fontColor(control("FILE_NAME_CAPTION")), setup.caption_text_color_preview_image);
  EXPECT_EQ(engine->get_component(), 2);

  openNow(file("notes.txt", "x"));  // the next open discards the image
  EXPECT_FALSE(engine->mainImage());
  EXPECT_EQ(engine->paint(), nullptr);
  EXPECT_FALSE(platno->isVisible());
}

TEST_F(ViewerEngineTest, ImageFailuresNameTheFaultOnTheCanvas) {
  openNow(file("a.png", pngOf(4, 4)));  // no image library
  EXPECT_FALSE(engine->mainImage());
  EXPECT_EQ(labelText("platno"), "File 'image.dll' not exist !");
  EXPECT_TRUE(control("platno")->isVisible());
  EXPECT_EQ(engine->mainButtonState(), 999);

  engine->setImageLoader([](const QString&, int, QSize) { return LoadedImage{}; });  // an empty picture
  openNow(file("b.png", "not a picture"));
  EXPECT_EQ(labelText("platno"), "Error load image !");
  EXPECT_EQ(ui::color(control("platno")), setup.canvas_color);
  lang.hot_track_off = 1;
  openNow(file("c.png", "not a picture"));
  EXPECT_TRUE(shell.calls.empty());  // a file a viewer failed to load never goes to the desktop
}

TEST_F(ViewerEngineTest, KindDecisionByTheListsAndTheForceKeys) {
  RecordingLoader rec;
  engine->setImageLoader(rec.loader());
  RecordingPlayer player;
  engine->setPlayer(&player);

  openNow(file("layers.psd", "psd text"));  // image list without a format code: text, since TXT lists it too
  EXPECT_EQ(engine->mainMemo()->toPlainText(), "psd text");
  EXPECT_TRUE(rec.paths.isEmpty());

  openNow(file("drawing.xcf", "x"));  // image list, no code, not text: the music side
  EXPECT_EQ(player.opened, QStringList({path("files/drawing.xcf")}));
  EXPECT_FALSE(engine->mainText());
  EXPECT_EQ(engine->mainButtonState(), 8);

  openNow(file("photo.png", pngOf(10, 10)), ForceKind::Text);  // F3 on an image: its bytes as a text
  EXPECT_TRUE(engine->mainText());
  EXPECT_TRUE(rec.paths.isEmpty());
  EXPECT_EQ(player.releases, 1);  // the music open was replaced

  openNow(path("files/layers.psd"), ForceKind::Image);  // F2: the library is asked, with no format code
  EXPECT_EQ(rec.codes, QList<int>({-1}));
  EXPECT_FALSE(engine->mainImage());

  openNow(path("files/photo.png"), ForceKind::Music);  // F4
  EXPECT_EQ(player.opened.last(), path("files/photo.png"));
  EXPECT_FALSE(engine->request().force_music);
}

TEST_F(ViewerEngineTest, ImageListEntryWithoutCodeAndNoOtherListLeavesTheMainWindowEmpty) {
  lists.addExtension(ListKind::Image, "QQQ");
  openNow(file("x.qqq", "x"));
  EXPECT_FALSE(engine->mainText());
  EXPECT_FALSE(engine->mainImage());
  EXPECT_EQ(engine->mainButtonState(), 999);
}

TEST_F(ViewerEngineTest, ClipboardRequestsOpenOnlyWhenTheirExtensionIsListed) {
  QApplication::clipboard()->setText("from the clipboard");
  openNow("*.txt");
  ASSERT_TRUE(engine->mainText());
  EXPECT_EQ(engine->mainMemo()->toPlainText(), "from the clipboard");
  EXPECT_EQ(engine->mainMemo()->toolTip(), "*.txt");

  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QApplication::clipboard()->setImage(img);
  openNow("*.bmp");
  ASSERT_TRUE(engine->mainImage());
  EXPECT_EQ(engine->paint()->property("pictureSize").toSize(), QSize(30, 20));
  EXPECT_FALSE(engine->mainText());

  lists.addExtension(ListKind::Music, "TXT");  // TXT leaves the text list
  openNow("*.txt");
  EXPECT_FALSE(engine->mainText());
  EXPECT_FALSE(engine->mainImage());
}

TEST_F(ViewerEngineTest, LockedPlayerKeepsPlayingAndANewTextGetsAWindowOfItsOwn) {
  RecordingPlayer player;
  engine->setPlayer(&player);
  openNow(file("song.mp3", "ID3"));
  EXPECT_EQ(engine->mainButtonState(), 8);
  player.isLocked = true;
  openNow(file("first.mp3", "ID3"));  // the playing file stays described, its caption still locates it
  EXPECT_EQ(player.opened.size(), 1);
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "song.mp3");
  EXPECT_EQ(control("FILE_NAME_CAPTION")->cursor().shape(), Qt::PointingHandCursor);
  openNow(file("b.txt", "B"));
  EXPECT_EQ(player.releases, 0);
  EXPECT_EQ(engine->mainMemo(), nullptr);
  ASSERT_EQ(engine->windowCount(), 1);
  EXPECT_EQ(engine->pinnedMemo(1)->toPlainText(), "B");
  EXPECT_FALSE(engine->viewingMain());
  EXPECT_EQ(ui::tag(engine->windowButton(0)), 2);
  EXPECT_EQ(engine->mainButtonHint(), "song.mp3\nType: Type Of File\nSize: 12 KB");
  openNow(file("other.mp3", "ID3"));  // does not replace the playing file
  EXPECT_EQ(player.opened.size(), 1);
}

TEST_F(ViewerEngineTest, LocateShowsTheShownFileInTheActivePanel) {
  const QString p = file("a.txt", "A");
  openNow(p);
  QTest::mouseClick(control("FILE_NAME_CAPTION"), Qt::LeftButton);
  EXPECT_EQ(located, QStringList({p}));
  EXPECT_EQ(control("FILE_NAME_CAPTION")->cursor().shape(), Qt::PointingHandCursor);
  openNow("999");
  engine->FILE_NAME_CAPTIONClick();
  EXPECT_EQ(located.size(), 1);
}

TEST_F(ViewerEngineTest, ForcedImageThatFailsOnAnUnknownFileLeavesTheFaultInView) {
  engine->setImageLoader([](const QString&, int, QSize) { return LoadedImage{}; });
  openNow(file("blob.xyz", "no picture"), ForceKind::Image);  // F2 on a file of no known kind
  EXPECT_FALSE(engine->mainText());                           // its information page would hide the caption
  EXPECT_EQ(engine->mainMemo(), nullptr);
  EXPECT_TRUE(control("platno")->isVisible());
  EXPECT_EQ(labelText("platno"), "Error load image !");
  EXPECT_EQ(engine->mainButtonState(), 999);
}

TEST_F(ViewerEngineTest, PreviewMenuCaptionsAreNeverCut) {
  QMenu* menu = engine->previewMenu();
  QMenu* percent = menu->findChild<QMenu*>("Percent1Menu");
  for (QMenu* m : {menu, percent}) {
    m->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      const bool large = ui::tag(a) <= 4;
      QFont font("Tahoma", setup.menu_font_size > 0 ? setup.menu_font_size : 8);
      font.setBold(large);
      const int needed = (large ? 10 : 7) + QFontMetrics(font).horizontalAdvance(a->text()) + (a->menu() ? 10 : 0);
      EXPECT_GE(m->actionGeometry(a).width(), needed) << a->text().toStdString();
    }
    m->close();
  }
}

TEST_F(ViewerEngineTest, PreviewMenuPopsUpBelowItsLabelFurtherLeftInFullMode) {
  QWidget* label = control("main_resize");
  const QPoint below = label->mapToGlobal(QPoint(0, label->height()));
  QMenu* menu = engine->previewMenu();
  for (bool full : {false, true}) {
    fullMode = full;
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(menu->pos(), below - QPoint(full ? 4 : 0, 0)) << full;
    menu->close();
  }
}

TEST_F(ViewerEngineTest, PreviewMenuSetsTheViewerShare) {
  QMenu* menu = engine->previewMenu();
  for (const char* name : {"Maximize1", "N25", "N75", "Minimize2"}) menu->findChild<QAction*>(name)->trigger();
  EXPECT_EQ(shares, QList<int>({98, 25, 75, 1}));
  EXPECT_EQ(menu->findChild<QAction*>("Fullscreen1")->text(), "Fullscreen");
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

class ViewerEngineLibrariesTest : public test::ViewerEngineTest {
 protected:
  void SetUp() override {
    ViewerEngineTest::SetUp();
    installShippedResources();
    media::OutputSettings::current().video = "null";
    media::OutputSettings::current().audio = "null";
  }
};

TEST_F(ViewerEngineLibrariesTest, PictureThroughTheShippedImageLibrary) {
  ASSERT_TRUE(exists("data/image.dll"));
  const QString p = file("wide.png", pngOf(200, 100));
  openNow(p);
  ASSERT_TRUE(engine->mainImage()) << labelText("platno").toStdString();
  EXPECT_EQ(engine->paint()->property("pictureSize").toSize(), QSize(200, 100));
  EXPECT_EQ(engine->paint()->size(), QSize(736, 368));
  const QImage shown = engine->paint()->pixmap().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(200, 40, 40));

  openNow(file("broken.png", "not a picture"));
  EXPECT_FALSE(engine->mainImage());
  EXPECT_EQ(labelText("platno"), "Error load image !");
}

TEST_F(ViewerEngineLibrariesTest, MusicPlaysInAControlOnVideoAndTheNextOpenFreesIt) {
  MainPlayer player;
  engine->setPlayer(&player);
  const QString song = file("tone.wav", test::pcmWave(400));
  openNow(song);
  // The control is made on a worker.
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control(); }, 5000));
  EXPECT_EQ(player.control()->parentWidget(), engine->video());
  EXPECT_EQ(player.control()->FileName(), song);
  EXPECT_TRUE(engine->playerActive());
  EXPECT_EQ(engine->mainButtonState(), 8);
  EXPECT_EQ(engine->get_component(), 3);
  EXPECT_TRUE(engine->musikPanel()->isVisible());
  EXPECT_TRUE(engine->video()->isVisible());
  EXPECT_EQ(labelText("FILE_NAME_CAPTION"), "tone.wav");
  show->resize(show->width() - 150, show->height() - 60);      // the viewer's share changes while it plays
  EXPECT_EQ(player.control()->geometry(), QRect(1, 1, 1, 1));  // sound only: no picture to show

  engine->FILE_NAME_CAPTIONClick();
  EXPECT_EQ(located, QStringList({song}));

  openNow(file("a.txt", "A"));
  EXPECT_FALSE(player.exists());
  EXPECT_FALSE(engine->playerActive());
  EXPECT_FALSE(engine->video()->isVisible());
  EXPECT_FALSE(engine->musikPanel()->isVisible());

  openNow(song);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control(); }, 5000));
  openNow("999");  // an unlocked player stops and goes
  EXPECT_FALSE(player.exists());
}

TEST_F(ViewerEngineLibrariesTest, AFileThePlayerCannotStartNamesItsFaultInView) {
  MainPlayer player;
  engine->setPlayer(&player);
  QByteArray junk;
  for (int i = 0; i < 4000; ++i) junk += char((i * 7919) % 251);
  openNow(file("junk.mp3", junk));
  // The failure comes after the start, from the player's events.
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control() && player.errorState() == 1; }, 5000));
  auto* caption = engine->video()->findChild<QLabel*>("video_caption");
  ASSERT_TRUE(caption);
  EXPECT_TRUE(caption->isVisible());
  EXPECT_EQ(caption->text(), "Error open media file !");
  // Nothing may lie over the caption: the control that failed shows no picture.
  EXPECT_FALSE(player.control()->isVisible());

  openNow(file("tone.wav", test::pcmWave(400)));  // the next file plays in view again
  EXPECT_TRUE(player.control()->isVisible());
  EXPECT_FALSE(caption->isVisible());
}

}  // namespace
}  // namespace tulm
