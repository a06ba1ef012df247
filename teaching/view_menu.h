// The View menu of the teaching features (teaching/teaching.h): command ids,
// texts and shortcuts as plain data, like shell/commands.h, so that any
// front-end builds the same menu. Texts are UTF-8; "&" marks the mnemonic.
#pragma once

#include <array>
#include <string_view>

namespace velnor {

// --- Commands ---------------------------------------------------------------

inline constexpr int kCmdReplayLast = 200;
inline constexpr int kCmdPlayPause = 201;
inline constexpr int kCmdStepForward = 202;
inline constexpr int kCmdStepBack = 203;
inline constexpr int kCmdToStart = 204;
inline constexpr int kCmdToEnd = 205;
inline constexpr int kCmdEndReplay = 206;
inline constexpr int kCmdInspectCells = 207;
inline constexpr int kCmdShowWriteNumbers = 208;
inline constexpr int kCmdWritesPanel = 209;
inline constexpr int kCmdCompareWith = 210;  // the submenu itself
inline constexpr int kCmdEndComparison = 211;
inline constexpr int kCmdExportImage = 212;
inline constexpr int kCmdExportWrites = 213;
inline constexpr int kCmdUserGuide = 214;
inline constexpr int kCmdAlgorithmPanel = 215;
inline constexpr int kCmdPredict = 216;
// The submenu's sibling items, rebuilt whenever it opens: choice i of
// Teaching::CompareChoices() is command kCmdCompareFirst + i.
inline constexpr int kCmdCompareFirst = 220;
inline constexpr int kMaxCompareChoices = 10;

// --- The popup ----------------------------------------------------------------

enum class ViewItemKind {
  kSeparator,
  kCommand,
  kCheckable,  // an on/off setting with a check mark
  kSubmenu,    // filled by the front-end when it opens
};

// shortcut: in the portable notation "Ctrl+Shift+E", "Space", "Esc";
// empty for none. statusTip: what the status bar says while the item is
// highlighted.
struct ViewMenuItem {
  std::string_view text;
  int command = 0;
  std::string_view shortcut;
  ViewItemKind kind = ViewItemKind::kSeparator;
  std::string_view statusTip;
};

inline constexpr std::string_view kViewMenuText = "&View";
// The View popup goes into the menu bar right before this popup.
inline constexpr std::string_view kViewMenuBefore = "&Help";

inline constexpr ViewMenuItem kViewSeparator{};

inline constexpr std::array kViewItems{
    ViewMenuItem{"&Replay last operation", kCmdReplayLast, "Ctrl+R", ViewItemKind::kCommand,
                 "Show the last operation again, one cell write at a time"},
    ViewMenuItem{"&Play/Pause", kCmdPlayPause, "Space", ViewItemKind::kCommand,
                 "Play or pause the replay"},
    ViewMenuItem{"Step &forward", kCmdStepForward, "Right", ViewItemKind::kCommand,
                 "Show one more write of the replay"},
    ViewMenuItem{"Step &back", kCmdStepBack, "Left", ViewItemKind::kCommand,
                 "Take back the replay's last write"},
    ViewMenuItem{"To &start", kCmdToStart, "Home", ViewItemKind::kCommand,
                 "Show the field as it was before the operation"},
    ViewMenuItem{"To &end", kCmdToEnd, "End", ViewItemKind::kCommand,
                 "Show every write of the operation"},
    ViewMenuItem{"En&d replay", kCmdEndReplay, "Esc", ViewItemKind::kCommand,
                 "Leave the replay and show the field as it is"},
    kViewSeparator,
    ViewMenuItem{"&Inspect cells", kCmdInspectCells, "Ctrl+I", ViewItemKind::kCheckable,
                 "Click a cell to see which writes painted it; the mouse draws nothing meanwhile"},
    ViewMenuItem{"Show write &numbers", kCmdShowWriteNumbers, "Ctrl+N", ViewItemKind::kCheckable,
                 "Number each cell with the write that painted it last (cells of 15 pixels "
                 "or more)"},
    ViewMenuItem{"&Writes panel", kCmdWritesPanel, "F9", ViewItemKind::kCheckable,
                 "Show the replay controls and the list of the last operation's writes"},
    ViewMenuItem{"&Algorithm panel", kCmdAlgorithmPanel, "F8", ViewItemKind::kCheckable,
                 "Show the running algorithm's steps, the step that made the current write "
                 "and its values"},
    ViewMenuItem{"Predict the next ce&ll", kCmdPredict, "Ctrl+P", ViewItemKind::kCheckable,
                 "During a replay, click the cell you expect next; the score is kept"},
    kViewSeparator,
    ViewMenuItem{"&Compare with…", kCmdCompareWith, "", ViewItemKind::kSubmenu,
                 "Mark the cells where another algorithm would paint differently"},
    kViewSeparator,
    ViewMenuItem{"E&xport image…", kCmdExportImage, "Ctrl+E", ViewItemKind::kCommand,
                 "Save the field as a PNG picture"},
    ViewMenuItem{"Export wri&tes…", kCmdExportWrites, "Ctrl+Shift+E", ViewItemKind::kCommand,
                 "Save the last operation's writes as a CSV table"},
    kViewSeparator,
    ViewMenuItem{"User's &guide", kCmdUserGuide, "F1", ViewItemKind::kCommand,
                 "Open the user's guide"},
};

// The last item of the Compare submenu, after the siblings and a separator.
inline constexpr std::string_view kEndComparisonText = "&End comparison";
inline constexpr std::string_view kEndComparisonTip = "Remove the comparison's marks";
// The status tip of a sibling's item, before its name.
inline constexpr std::string_view kCompareItemTip =
    "Mark where this algorithm paints other cells: ";

}  // namespace velnor
