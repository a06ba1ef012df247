// The Edit menu: undo and redo of the field, and a field saved to or opened
// from a picture file. Command ids, texts and shortcuts as plain data, like
// shell/commands.h, so that every front-end builds the same popup; the edit
// controller (edit/edit_controller.h) gives each item's state and its
// text of the moment ("&Undo BRE Line"). Texts are UTF-8; "&" marks
// the mnemonic.
#pragma once

#include <array>
#include <string_view>

namespace velnor {

inline constexpr int kCmdUndo = 300;
inline constexpr int kCmdRedo = 301;
inline constexpr int kCmdOpenField = 302;
inline constexpr int kCmdSaveField = 303;

// shortcuts: in the portable notation "Ctrl+Shift+Z"; the first is the one
// a menu shows, empty entries pad.
struct EditMenuItem {
  std::string_view text;
  int command = 0;
  std::array<std::string_view, 2> shortcuts;
  bool IsSeparator() const { return command == 0; }
};

inline constexpr std::string_view kEditMenuText = "&Edit";
// Where desktop programs keep it: the popup right after this one.
inline constexpr std::string_view kEditMenuAfter = "&File";

inline constexpr std::array kEditItems{
    EditMenuItem{"&Undo", kCmdUndo, {"Ctrl+Z", ""}},
    EditMenuItem{"&Redo", kCmdRedo, {"Ctrl+Y", "Ctrl+Shift+Z"}},
    EditMenuItem{},
    EditMenuItem{"&Open field…", kCmdOpenField, {"Ctrl+O", ""}},
    EditMenuItem{"&Save field…", kCmdSaveField, {"Ctrl+S", ""}},
};

}  // namespace velnor
