// What the page reads, as the typed value objects embind hands it
// (web_bindings.cpp registers each one with its fields): plain JavaScript
// objects of numbers, booleans and strings, and arrays of such objects where
// a member is an emscripten::val made by ArrayOf. Write numbers and counts
// are doubles: a JavaScript number holds them exactly, a 64-bit integer
// would need BigInt.
#pragma once

#include <emscripten/val.h>

#include <cstddef>
#include <string>

namespace velnor::web {

// A JavaScript array of the values in items, each converted as embind has
// its type registered.
template <typename Range>
emscripten::val ArrayOf(const Range& items) {
  emscripten::val array = emscripten::val::array();
  std::size_t index = 0;
  for (const auto& item : items) array.set(index++, item);
  return array;
}

// --- The menus and the dialogs ---------------------------------------------------

// kind: "command", "check", "radio" (the tools, whose one check mark the
// shell model moves), "separator" or "submenu". shortcuts: every key that
// runs the item, the shown one first.
struct MenuEntry {
  std::string text;
  int command = 0;
  std::string kind;
  bool checked = false;
  bool enabled = true;
  std::string shortcut;
  emscripten::val shortcuts = emscripten::val::array();
  std::string statusTip;
};

struct MenuPopupEntry {
  std::string text;
  emscripten::val items = emscripten::val::array();  // of MenuEntry
};

// A key that runs its command with Alt, as Alt + "?" the About box.
struct AcceleratorEntry {
  std::string character;
  int command = 0;
};

struct MenuTable {
  emscripten::val popups = emscripten::val::array();        // of MenuPopupEntry
  emscripten::val accelerators = emscripten::val::array();  // of AcceleratorEntry
  // The Writes panel's replay buttons, left to right, and the two the page
  // names: Play/Pause and the panel's own item.
  emscripten::val replayBar = emscripten::val::array();
  int playPause = 0;
  int writesPanel = 0;
};

// kind: "default", "push", "label", "labelNoPrefix", "icon", "edit",
// "digitsEdit", "group" or "radio"; maxLength: what an edit takes (0 for the
// others). Places and sizes in dialog units.
struct DialogControlEntry {
  int id = 0;
  std::string kind;
  std::string text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int maxLength = 0;
};

struct DialogEntry {
  int id = 0;
  std::string caption;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string font;
  int points = 0;
  bool russian = false;
  emscripten::val controls = emscripten::val::array();  // of DialogControlEntry
};

// --- The field area ------------------------------------------------------------------

// A text of the field picture, for the canvas to draw over the pixels at
// (x, y), client pixels; align: "left" or "center".
struct FieldText {
  int x = 0;
  int y = 0;
  std::string align;
  std::string text;
};

// A write number, centred in a cell's interior: font is the pixel height to
// start from, minFont the smallest it may shrink to before it is left out.
struct WriteNumberText {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::string text;
  std::string color;  // "#RRGGBB"
  int font = 0;
  int minFont = 0;
};

// The help line's ends, its pen colour (0xRRGGBB) and width (0 when there is
// no line); then where its picture (the helpLinePixels) goes and its size,
// all 0 for none.
struct HelpLineView {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int color = 0;
  int width = 0;
  int left = 0;
  int top = 0;
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// What the page's tests and benchmark read of the program. Colours are
// 0x00BBGGRR.
struct ProgramState {
  int size = 0;
  int cellSize = 0;
  int gridColor = 0;
  int currentTool = 0;
  int currentColor = 0;
};

// What the status line shows right of the cell: the tool and its colour
// (0xRRGGBB, -1 for none), the polygon lists, the notice (the write-numbers
// notice and how a dialog read its fields), the write-numbers notice alone
// and the PixelBox where the field area shows it (null for nowhere), and
// what the field area says instead of a field too small to show.
struct StatusTexts {
  std::string tool;
  int swatch = -1;
  std::string polygons;
  std::string notice;
  std::string numbersNotice;
  emscripten::val noticeBox = emscripten::val::null();
  std::string fieldArea;
};

// --- The teaching views ------------------------------------------------------------

// kind: "clipRegion", "clipPolygon", "span", "activeEdge", "floodFrontier",
// "outcode", "onlyFirst", "onlySecond", "writeNumber", "polygonVertex",
// "selectedWrite", "probe" or "currentWrite"; colours "#RRGGBB".
struct OverlayView {
  std::string kind;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  double number = 0;
  std::string color;
  std::string textColor;
  std::string text;
  emscripten::val points = emscripten::val::array();  // of PixelPoint
};

struct LegendView {
  std::string onlyFirst;
  std::string onlySecond;
  std::string counts;
};

// What the Writes panel shows, but its rows.
struct WritesPanelView {
  std::string status;
  double total = 0;
  double position = 0;
  bool positionEnabled = false;
  std::string positionText;
  double pageStep = 1;
  int speedValue = 0;
  int speedSteps = 0;
  std::string speedText;
  bool playing = false;
  double applied = 0;
  double rows = 0;
  emscripten::val columns = emscripten::val::array();  // of strings
  emscripten::val legend = emscripten::val::null();    // a LegendView during a comparison
  bool shown = false;
};

// A row of the Writes table: the values are those of the panel's columns. A
// row the controller keeps to itself (Predict mode's writes not yet shown)
// is withheld, its number alone: the page never holds the answer.
struct WriteRow {
  double number = 0;
  bool withheld = false;
  int x = 0;
  int y = 0;
  std::string color;  // "#RRGGBB"
  bool inside = false;
  emscripten::val values = emscripten::val::array();  // of strings
};

// AlgorithmPanelTexts as they are, and whether the panel is to show.
struct AlgorithmView {
  std::string title;
  emscripten::val steps = emscripten::val::array();  // of strings
  emscripten::val lit = emscripten::val::array();    // indices into steps
  std::string write;
  std::string decision;
  emscripten::val context = emscripten::val::array();  // of strings
  std::string notice;
  std::string predict;
  std::string score;
  bool shown = false;
};

}  // namespace velnor::web
