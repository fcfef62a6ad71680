// The colours every dialog takes once at start from the five colour roles of the main window (frame, field,
// field text, label text, view): one table of which controls of which window take which style.
#pragma once

#include <vector>

namespace tulm {

class Program;
struct SetupRecord;

namespace appearance {

// The controls of one window by style: each name is a control's objectName; "Label1-6" stands for Label1 to
// Label6.
struct DialogStyles {
  int windowClass;
  std::vector<const char*> field;     // background the field colour, text the field text colour
  std::vector<const char*> inverted;  // the two swapped: the buttons that close a window
  std::vector<const char*> label;     // text the label text colour
};

const std::vector<DialogStyles>& dialogStyleTable();

// The main window's viewer details that take the view colour and the caption text colour: the slideshow buttons
// and the colour read-out of the image window. Names as in DialogStyles.
struct ViewStyles {
  std::vector<const char*> view;          // background the view colour, text the caption text colour
  std::vector<const char*> viewInverted;  // the two swapped
  std::vector<const char*> caption;       // text the caption text colour
};

const ViewStyles& viewStyleTable();

// Gives the main window's viewer details their view styles, every window of the table its frame colour and its
// controls their styles, then the few colours a window takes straight from the record, and the title bar's logo
// its accent. The about box keeps its own look.
void applyDialogStyles(Program& program);

}  // namespace appearance
}  // namespace tulm
