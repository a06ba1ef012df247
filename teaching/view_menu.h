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
// empty for none.
struct ViewMenuItem {
  std::string_view text;
  int command = 0;
  std::string_view shortcut;
  ViewItemKind kind = ViewItemKind::kSeparator;
};

inline constexpr std::string_view kViewMenuText = "&View";
// The View popup goes into the menu bar right before this popup.
inline constexpr std::string_view kViewMenuBefore = "&Help";

inline constexpr ViewMenuItem kViewSeparator{};

inline constexpr std::array kViewItems{
    ViewMenuItem{"&Replay last operation", kCmdReplayLast, "Ctrl+R", ViewItemKind::kCommand},
    ViewMenuItem{"&Play/Pause", kCmdPlayPause, "Space", ViewItemKind::kCommand},
    ViewMenuItem{"Step &forward", kCmdStepForward, "Right", ViewItemKind::kCommand},
    ViewMenuItem{"Step &back", kCmdStepBack, "Left", ViewItemKind::kCommand},
    ViewMenuItem{"To &start", kCmdToStart, "Home", ViewItemKind::kCommand},
    ViewMenuItem{"To &end", kCmdToEnd, "End", ViewItemKind::kCommand},
    ViewMenuItem{"En&d replay", kCmdEndReplay, "Esc", ViewItemKind::kCommand},
    kViewSeparator,
    ViewMenuItem{"&Inspect cells", kCmdInspectCells, "Ctrl+I", ViewItemKind::kCheckable},
    ViewMenuItem{"Show write &numbers", kCmdShowWriteNumbers, "Ctrl+N", ViewItemKind::kCheckable},
    ViewMenuItem{"&Writes panel", kCmdWritesPanel, "F9", ViewItemKind::kCheckable},
    ViewMenuItem{"&Algorithm panel", kCmdAlgorithmPanel, "F8", ViewItemKind::kCheckable},
    ViewMenuItem{"&Predict the next cell", kCmdPredict, "Ctrl+P", ViewItemKind::kCheckable},
    kViewSeparator,
    ViewMenuItem{"&Compare with…", kCmdCompareWith, "", ViewItemKind::kSubmenu},
    kViewSeparator,
    ViewMenuItem{"E&xport image…", kCmdExportImage, "Ctrl+E", ViewItemKind::kCommand},
    ViewMenuItem{"Export wri&tes…", kCmdExportWrites, "Ctrl+Shift+E", ViewItemKind::kCommand},
};

// The last item of the Compare submenu, after the siblings and a separator.
inline constexpr std::string_view kEndComparisonText = "&End comparison";

}  // namespace velnor
