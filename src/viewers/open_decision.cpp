// The open decision: which information page, which content and which window a request gets.
#include "viewers/open_decision.h"

#include <sys/stat.h>

#include <QFileInfo>

#include "core/file_names.h"
#include "core/image_format_code.h"
#include "viewers/extension_lists.h"
#include "viewers/open_request.h"

namespace tulm {

OpenPlan planOpen(const OpenFacts& f) {
  OpenPlan plan;
  if (!f.isFile && !f.isFolder && !f.clipboard) {
    plan.clear = true;
    return plan;
  }
  plan.namedPath = f.isFile || f.isFolder;
  if (f.isFile) {
    plan.forceImage = f.forceImage;
    plan.forceText = f.forceText;
    plan.forceMusic = f.forceMusic;
  } else {
    plan.noShellOpen = f.forceImage || f.forceText || f.forceMusic;
  }
  const bool locked = f.havePlayer && f.playerLocked;
  const bool known = !f.isFolder && !locked && (f.inText || f.inImage || f.inMusic);
  if (!locked && (f.isFolder || (f.isFile && !known))) {
    plan.page = f.isFolder ? InfoPage::Folder : InfoPage::File;
  } else if (f.isFolder) {
    plan.keepAsItWas = true;
  }
  // A folder shows its information page and is never read as a text, image or music file.
  if (f.isFolder) return plan;
  if ((!plan.forceText && !plan.forceMusic && f.imageFormat && f.inImage) || plan.forceImage)
    plan.content = OpenContent::Image;
  else if (!plan.forceMusic && (f.inText || plan.forceText))
    plan.content = OpenContent::Text;
  else if (f.havePlayer && (plan.forceMusic || (!plan.forceText && !locked && f.inMusic)))
    plan.content = OpenContent::Music;
  plan.intoNewWindow = locked && (plan.content == OpenContent::Image || plan.content == OpenContent::Text);
  return plan;
}

OpenFacts openFactsFor(const OpenRequest& request, const ExtensionLists& lists, bool havePlayer, bool playerLocked) {
  OpenFacts f;
  const QString& pending = request.pending_open;
  // By the name's own bytes: Qt's conversion would look at a look-alike when the name is not UTF-8.
  struct stat st {};
  const bool found = pending != "999" && ::stat(pathBytes(pending).constData(), &st) == 0;
  f.isFile = found && S_ISREG(st.st_mode);
  f.isFolder = found && S_ISDIR(st.st_mode);
  f.clipboard = pending == "*.bmp" || pending == "*.txt";
  const QString ext = ExtensionLists::upperExtension(pending);
  f.inText = lists.contains(ListKind::Text, ext);
  f.inImage = lists.contains(ListKind::Image, ext);
  f.inMusic = lists.contains(ListKind::Music, ext);
  f.imageFormat = ImageFormatCode(ext) != -1;
  f.forceImage = request.force_image;
  f.forceText = request.force_text;
  f.forceMusic = request.force_music;
  f.havePlayer = havePlayer;
  f.playerLocked = playerLocked;
  return f;
}

}  // namespace tulm
