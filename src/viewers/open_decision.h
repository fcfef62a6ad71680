// The open decision: from a request and the facts about its file to what the viewer shows and where. No widgets.
#pragma once

#include <QString>

namespace tulm {

class ExtensionLists;
struct OpenRequest;

// What a content open reads as.
enum class OpenContent { None, Image, Text, Music };
// The information page shown before (or instead of) the content.
enum class InfoPage { None, File, Folder };

struct OpenFacts {
  bool isFile = false, isFolder = false;
  bool clipboard = false;  // "*.bmp" or "*.txt": the clipboard's picture or text
  bool inText = false, inImage = false, inMusic = false;
  bool imageFormat = false;  // the image library has a format for the extension
  bool forceImage = false, forceText = false, forceMusic = false;
  bool havePlayer = false;
  bool playerLocked = false;  // a locked player keeps the main window
};

struct OpenPlan {
  // Nothing to open ("999", "0", a missing path): the main window is cleared.
  bool clear = false;
  InfoPage page = InfoPage::None;
  OpenContent content = OpenContent::None;
  // A folder while the player is locked: the main window stays as it was.
  bool keepAsItWas = false;
  // Text and image go into a pinned window of their own, since the locked player keeps the main window.
  bool intoNewWindow = false;
  // The path names a file or folder, so it may go to the desktop when nothing here shows it.
  bool namedPath = false;
  // The forces that still hold (a force on a folder or the clipboard is dropped) ...
  bool forceImage = false, forceText = false, forceMusic = false;
  // ... and a dropped force still keeps the request from the desktop.
  bool noShellOpen = false;
};

OpenPlan planOpen(const OpenFacts& facts);

// The facts of a request's path: looks at the file system and the lists.
OpenFacts openFactsFor(const OpenRequest& request, const ExtensionLists& lists, bool havePlayer, bool playerLocked);

}  // namespace tulm
