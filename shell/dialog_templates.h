// The seven modal dialogs as data: caption, size, font and every control
// with its id, kind, text and place, in dialog units (a quarter of the
// font's average character width across, an eighth of its height down).
// The Qt front-end lays its dialogs out from these tables; the Win32
// front-end's come from its resource script, and its resource test holds
// them to these tables, so the two arrangements are the same.
#pragma once

#include <span>
#include <string_view>

namespace velnor {

enum class ControlKind {
  kDefaultButton,  // the default push button (Enter)
  kPushButton,
  kLabel,                // left-aligned static text; "&" marks a mnemonic
  kLabelNoPrefix,        // left-aligned static text shown as written
  kIcon,                 // the program's icon
  kEdit,                 // single-line edit with a border, fixed width (no scrolling)
  kScrollingDigitsEdit,  // edit that takes only digits and scrolls horizontally
  kGroupBox,
  kRadioButton,  // automatic radio button; the dialog's radios form one group
};

inline constexpr int kUnaddressedControl = -1;

struct ControlTemplate {
  int id;  // kUnaddressedControl for a control the code never addresses
  ControlKind kind;
  std::string_view text;
  int x, y, width, height;
};

struct DialogTemplate {
  int id;
  std::string_view caption;
  int x, y, width, height;  // x, y: place relative to the owner (0, 0: centred)
  std::string_view fontName;
  int fontPoints;
  bool russian;  // the language mark of the template
  std::span<const ControlTemplate> controls;
};

// The template of dialog id, or nullptr for an id that is no dialog.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace velnor
