// The numbers and tables of the user interface: command, dialog and control
// ids, the main menu, the accelerators and the fixed strings.
// Plain data: the Qt front-end builds its menu from it, and the Win32
// front-end, whose menu comes from its resource script, has a test that
// holds the resources to these tables, so the two menus cannot drift apart.
// Texts are UTF-8.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace velnor {

// --- Menu commands ---------------------------------------------------------

inline constexpr int kCmdAbout = 104;
inline constexpr int kCmdExit = 105;
inline constexpr int kCmdDrawDdaLine = 129;  // "&Draw" / "DDA Line": dialog 132
inline constexpr int kCmdSetup = 131;
inline constexpr int kCmdClearAll = 133;
inline constexpr int kCmdDrawBreLine = 135;    // "&Draw" / "BRE Line": dialog 134
inline constexpr int kCmdDrawBreCircle = 138;  // "&Draw" / "BRE Circle": dialog 139
inline constexpr int kCmdDrawMiCircle = 142;   // "&Draw" / "MI Circle": dialog 143
inline constexpr int kCmdFilter = 145;
inline constexpr int kCmdRemoveHelpLine = 146;
inline constexpr int kCmdRemoveClipRect = 152;

// The ten tools: the command that selects each one is also its number in
// currentTool.
inline constexpr int kToolDdaLine = 136;
inline constexpr int kToolBreLine = 137;
inline constexpr int kToolBreCircle = 140;
inline constexpr int kToolMiCircle = 141;
inline constexpr int kToolFilledPolygon = 147;
inline constexpr int kToolIntensityLine = 148;  // "Modified BRE Line"
inline constexpr int kToolFill = 149;           // "4x Fill"
inline constexpr int kToolClipRect = 150;
inline constexpr int kToolClippedLine = 151;
inline constexpr int kToolClippedPolygon = 153;

inline constexpr int kStartTool = kToolDdaLine;  // selected and checked at start

// --- Dialogs and their controls --------------------------------------------

inline constexpr int kDlgAbout = 103;
inline constexpr int kDlgSetup = 130;
inline constexpr int kDlgDdaLine = 132;
inline constexpr int kDlgBreLine = 134;
inline constexpr int kDlgBreCircle = 139;
inline constexpr int kDlgMiCircle = 143;
inline constexpr int kDlgFilter = 144;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kCtlColorButton = 1000;  // "Change grid color..." / "Chose color..."
inline constexpr int kCtlGridSize = 1001;
inline constexpr int kCtlStartX = 1002;  // also the centre x of the circle dialogs
inline constexpr int kCtlStartY = 1003;  // also the centre y
inline constexpr int kCtlEndX = 1004;
inline constexpr int kCtlEndY = 1005;
inline constexpr int kCtlRadius = 1007;
inline constexpr int kCtlMask0 = 1008;  // "{1,1,1, 1,1,1, 1,1,1}"
inline constexpr int kCtlMask1 = 1009;  // "{1,1,1, 1,2,1, 1,1,1}"
inline constexpr int kCtlMask2 = 1010;  // "{1,2,1, 2,4,2, 1,2,1}", checked when the dialog opens

// Text buffer sizes of the number fields, terminator included: typed text
// longer than size - 1 characters is cut there before it is read.
inline constexpr int kGridSizeBuffer = 19;
inline constexpr int kCoordinateBuffer = 9;

// --- Fixed strings ----------------------------------------------------------

inline constexpr std::string_view kWindowTitle = "Velnor";
inline constexpr int kWindowWidth = 750;  // outer size at start
inline constexpr int kWindowHeight = 500;
inline constexpr std::string_view kAboutVersion = "Velnor Version 1.0";
inline constexpr std::string_view kAboutNotice = "(C) 2026 the Velnor team";
inline constexpr std::string_view kPolygonFullNotice =
    "This polygon already has 35 vertices, the most it can take, so the last click "
    "added none. Close it with the right mouse button.";

// --- The main menu ----------------------------------------------------------

// One entry of a popup; command 0 is a separator. "&" marks the mnemonic.
struct MenuItem {
  std::string_view text;
  int command = 0;
  bool IsSeparator() const { return command == 0; }
};

struct MenuPopup {
  std::string_view text;
  std::span<const MenuItem> items;
};

inline constexpr MenuItem kSeparator{};

inline constexpr std::array kFileItems{
    MenuItem{"Setup...", kCmdSetup},
    MenuItem{"E&xit", kCmdExit},
};
inline constexpr std::array kDrawItems{
    MenuItem{"Clear all", kCmdClearAll},
    MenuItem{"Remove help line", kCmdRemoveHelpLine},
    MenuItem{"Remove ClipRect", kCmdRemoveClipRect},
    kSeparator,
    MenuItem{"DDA Line", kCmdDrawDdaLine},
    MenuItem{"BRE Line", kCmdDrawBreLine},
    kSeparator,
    MenuItem{"BRE Circle", kCmdDrawBreCircle},
    MenuItem{"MI Circle", kCmdDrawMiCircle},
};
inline constexpr std::array kFunctionItems{
    MenuItem{"3x3 filter", kCmdFilter},  kSeparator, MenuItem{"4x Fill", kToolFill}, kSeparator,
    MenuItem{"ClipRect", kToolClipRect},
};
inline constexpr std::array kQuickDrawItems{
    MenuItem{"DDA Line", kToolDdaLine},
    MenuItem{"BRE Line", kToolBreLine},
    MenuItem{"Modified BRE Line", kToolIntensityLine},
    kSeparator,
    MenuItem{"BRE Circle", kToolBreCircle},
    MenuItem{"MI Circle", kToolMiCircle},
    kSeparator,
    MenuItem{"Filled polygon", kToolFilledPolygon},
    kSeparator,
    MenuItem{"Clipped line", kToolClippedLine},
    MenuItem{"Clipped polygon", kToolClippedPolygon},
};
inline constexpr std::array kHelpItems{
    MenuItem{"&About ...", kCmdAbout},
};

// The menu bar, popups in order. Exactly one tool item carries the check
// mark; at start it is kStartTool.
inline constexpr std::array kMainMenu{
    MenuPopup{"&File", kFileItems},         MenuPopup{"&Draw", kDrawItems},
    MenuPopup{"Functions", kFunctionItems}, MenuPopup{"Quick draw", kQuickDrawItems},
    MenuPopup{"&Help", kHelpItems},
};

// Accelerators by character code, not by key: Alt with the character that
// the keyboard produces ("?" is Shift+/ on most layouts).
struct Accelerator {
  char character;
  int command;
};
inline constexpr std::array kAccelerators{
    Accelerator{'?', kCmdAbout},
    Accelerator{'/', kCmdAbout},
};

// --- Tools --------------------------------------------------------------------

struct ToolInfo {
  int command;
  bool asksColor;       // choosing it opens the colour dialog for currentColor
  bool clearsHelpLine;  // choosing it removes the help line
};

// The tools are the rows of the algorithm table that name one
// (shell/algorithms.cpp): a tool asks for the colour its operation takes,
// and a polygon's tool removes the help line. In the table's order.
std::span<const ToolInfo> Tools();
// The tool selected by command, or nullptr when command is no tool.
const ToolInfo* FindTool(int command);
// Whether tool enters a polygon, vertex by vertex.
bool IsPolygonTool(int tool);

}  // namespace velnor
