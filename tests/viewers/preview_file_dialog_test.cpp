// The preview file dialog: its panel beside the dialog's own controls, a picture fitted into it, the start of a
// text from the text list, nothing for other names, and the newest selection winning over a slower one.
#include "viewers/preview_file_dialog.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTest>

#include "image/library_image_loader.h"
#include "program_folder_fixture.h"

namespace tulm::test {
namespace {

TEST(PreviewRules, PictureFitsByTheSideWithLessRoomAndIsCentred) {
  const struct {
    QSize picture;
    QRect place;
  } cases[] = {{{400, 300}, {2, 46, 196, 147}},   // wide: by the width
               {{100, 300}, {61, 2, 78, 236}},    // tall: by the height
               {{50, 50}, {2, 22, 196, 196}},     // small ones are enlarged too
               {{1000, 1200}, {2, 2, 196, 236}},  // equal room goes by the height
               {{0, 10}, {}}};
  for (const auto& c : cases) EXPECT_EQ(previewPlace({200, 240}, c.picture), c.place) << c.picture.width();
}

TEST(PreviewRules, KindByTheUpperCasedExtension) {
  const QStringList texts{"TXT", "LOG", "md"};
  const std::pair<const char*, PreviewKind> cases[] = {
      {"/a/photo.jpg", PreviewKind::Picture},   {"/a/notes.txt", PreviewKind::Text},
      {"/a/LOG.LOG", PreviewKind::Text},        {"/a/readme.md", PreviewKind::Nothing},  // entries match exactly
      {"/a/archive.zip", PreviewKind::Nothing}, {"/a/folder", PreviewKind::Nothing}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(previewKindOf(name, texts), kind) << name;
}

class PreviewFileDialogTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installShippedResources();  // the image library
    QDir().mkpath(path("files"));
    dialog = std::make_unique<PreviewFileDialog>(nullptr, "Save File");
    dialog->set_params(previewImageLoader(), {"TXT", "LOG"});
    dialog->setDirectory(path("files"));
  }
  void TearDown() override {
    dialog.reset();
    ProgramFolderTest::TearDown();
  }
  QString picture(const QString& name, QSize size) {
    QImage p(size, QImage::Format_RGB32);
    p.fill(Qt::darkCyan);
    EXPECT_TRUE(p.save(path("files/" + name)));
    return path("files/" + name);
  }
  // Selects a name and waits until its preview is in the panel.
  void preview(const QString& p) {
    QSignalSpy shown(dialog.get(), &PreviewFileDialog::previewShown);
    dialog->previewSelection(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0 && shown.last().at(0).toString() == p; }));
  }
  std::unique_ptr<PreviewFileDialog> dialog;
};

TEST_F(PreviewFileDialogTest, PanelSitsInTheAddedWidthAndShowsPictureOrText) {
  EXPECT_EQ(dialog->objectName(), "TOpenDILPicDialog");
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  const int plainWidth = dialog->sizeHint().width();
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  EXPECT_GE(dialog->width(), plainWidth + PreviewFileDialog::kExtraWidth);
  EXPECT_EQ(dialog->previewPanel()->geometry(), QRect(dialog->width() - 220, dialog->height() - 280, 200, 240));
  if (QWidget* places = dialog->findChild<QWidget*>("sidebar")) {
    EXPECT_FALSE(places->isVisible()) << "no places bar";
  }
  // The dialog's own controls stay left of the panel (the resize corner aside).
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == dialog->previewPanel() || !child->isVisible() || qobject_cast<QSizeGrip*>(child)) continue;
    EXPECT_LE(child->geometry().right(), dialog->previewPanel()->x())
        << child->metaObject()->className() << " " << child->objectName().toStdString();
  }

  preview(picture("wide.png", {400, 300}));
  EXPECT_TRUE(dialog->picture()->isVisible());
  EXPECT_FALSE(dialog->memo()->isVisible());
  EXPECT_EQ(dialog->picture()->geometry(), QRect(2, 46, 196, 147));
  EXPECT_EQ(dialog->picture()->pixmap().toImage().pixelColor(3, 3), QColor(Qt::darkCyan));

  writeFile("files/notes.txt", "first line\nsecond line\n");
  preview(path("files/notes.txt"));
  EXPECT_TRUE(dialog->memo()->isVisible());
  EXPECT_FALSE(dialog->picture()->isVisible());
  EXPECT_EQ(dialog->memo()->toPlainText(), "first line\nsecond line\n");

  writeFile("files/data.zip", "PK");
  preview(path("files/data.zip"));
  EXPECT_FALSE(dialog->memo()->isVisible());
  EXPECT_FALSE(dialog->picture()->isVisible());
}

TEST_F(PreviewFileDialogTest, TheNewestSelectionWins) {
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  QSignalSpy shown(dialog.get(), &PreviewFileDialog::previewShown);
  const QString big = picture("big.png", {3000, 2000});
  writeFile("files/late.log", "the newest");
  dialog->previewSelection(big);
  dialog->previewSelection(path("files/late.log"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }));
  // The picture's decoding finished first or was skipped; either way it never reached the panel.
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.at(0).at(0).toString(), path("files/late.log"));
  EXPECT_FALSE(dialog->picture()->isVisible());
  EXPECT_EQ(dialog->memo()->toPlainText(), "the newest");
  // The same name again is nothing new.
  dialog->previewSelection(path("files/late.log"));
  EXPECT_EQ(dialog->lastPreviewed(), path("files/late.log"));
  EXPECT_EQ(shown.count(), 1);
}

}  // namespace
}  // namespace tulm::test
