/*
 * Holds the layout of the dialogs as constant tables and finds one by its id. A row of kDialogs
 * ties an array of controls to its caption, size and font, referring to the array through a span
 * rather than copying it. The tables live for the whole run, so the pointer the lookup hands out
 * stays valid and is not to be freed. Dialogs share control ids such as kIdOk, so a control id
 * means something only together with its dialog.
 */
#include "shell/dialog_templates.h"

#include <array>

#include "shell/commands.h"

namespace velnor {
namespace {

using K = ControlKind;
constexpr int kNone = kUnaddressedControl;

// The element count is deduced from the rows, here and in the tables below, so a row can be added
// without changing a number.
constexpr std::array kAboutControls{
    ControlTemplate{2, K::kIcon, "", 14, 9, 16, 16},
    ControlTemplate{kNone, K::kLabelNoPrefix, kAboutVersion, 49, 10, 119, 8},
    ControlTemplate{kNone, K::kLabel, kAboutNotice, 49, 20, 119, 8},
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 195, 6, 30, 11},
};

// The label starts 3 units below the top of its edit, 51 against 48, which centres its 8 units on
// the edit's 14.
constexpr std::array kSetupControls{
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 122, 7, 50, 14},
    ControlTemplate{kIdCancel, K::kPushButton, "Cancel", 122, 24, 50, 14},
    ControlTemplate{kCtlColorButton, K::kPushButton, "Change grid color...", 15, 16, 82, 14},
    ControlTemplate{kNone, K::kLabel, "Grid size:", 7, 51, 33, 8},
    ControlTemplate{kCtlGridSize, K::kScrollingDigitsEdit, "", 41, 48, 47, 14},
};

// The End row repeats the Start row 35 units lower: 20 becomes 55 for the edits and 23 becomes 58
// for the labels.
constexpr std::array kDdaLineControls{
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 101, 7, 59, 14},
    ControlTemplate{kIdCancel, K::kPushButton, "Cancel", 101, 24, 59, 14},
    ControlTemplate{kNone, K::kLabel, "Start:", 7, 7, 20, 8},
    ControlTemplate{kCtlStartX, K::kEdit, "", 17, 20, 25, 14},
    ControlTemplate{kCtlStartY, K::kEdit, "", 58, 20, 25, 14},
    ControlTemplate{kNone, K::kLabel, "X", 7, 23, 8, 8},
    ControlTemplate{kNone, K::kLabel, "Y", 49, 23, 8, 8},
    ControlTemplate{kNone, K::kLabel, "End:", 7, 42, 16, 8},
    ControlTemplate{kCtlEndX, K::kEdit, "", 17, 55, 25, 14},
    ControlTemplate{kCtlEndY, K::kEdit, "", 58, 55, 25, 14},
    ControlTemplate{kNone, K::kLabel, "X", 7, 58, 8, 8},
    ControlTemplate{kNone, K::kLabel, "Y", 49, 58, 8, 8},
    ControlTemplate{kCtlColorButton, K::kPushButton, "Chose color...", 101, 55, 59, 14},
};

// Same ids as the DDA table, but some places differ by a unit, such as 57 against 58 for the Y
// edits, so the two cannot share one array.
constexpr std::array kBreLineControls{
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 101, 7, 59, 14},
    ControlTemplate{kIdCancel, K::kPushButton, "Cancel", 101, 25, 59, 14},
    ControlTemplate{kNone, K::kLabel, "Start:", 7, 7, 20, 8},
    ControlTemplate{kCtlStartX, K::kEdit, "", 17, 21, 25, 14},
    ControlTemplate{kCtlStartY, K::kEdit, "", 57, 21, 25, 14},
    ControlTemplate{kNone, K::kLabel, "X", 7, 23, 8, 8},
    ControlTemplate{kNone, K::kLabel, "Y", 49, 23, 8, 8},
    ControlTemplate{kNone, K::kLabel, "End:", 7, 42, 16, 8},
    ControlTemplate{kCtlEndX, K::kEdit, "", 17, 55, 25, 14},
    ControlTemplate{kCtlEndY, K::kEdit, "", 57, 55, 25, 14},
    ControlTemplate{kNone, K::kLabel, "X", 7, 58, 8, 8},
    ControlTemplate{kNone, K::kLabel, "Y", 49, 58, 8, 8},
    ControlTemplate{kCtlColorButton, K::kPushButton, "Chose color...", 101, 55, 59, 14},
};

// The centre is typed into the controls with the Start ids, so code that reads kCtlStartX here
// gets the centre's X.
constexpr std::array kBreCircleControls{
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 101, 7, 59, 14},
    ControlTemplate{kIdCancel, K::kPushButton, "Cancel", 101, 24, 59, 14},
    ControlTemplate{kNone, K::kLabel, "Center:", 7, 7, 26, 8},
    ControlTemplate{kCtlStartX, K::kEdit, "", 17, 21, 25, 14},
    ControlTemplate{kCtlStartY, K::kEdit, "", 57, 21, 25, 14},
    ControlTemplate{kNone, K::kLabel, "X", 7, 23, 8, 8},
    ControlTemplate{kNone, K::kLabel, "Y", 49, 23, 8, 8},
    ControlTemplate{kCtlRadius, K::kEdit, "", 35, 47, 25, 14},
    ControlTemplate{kNone, K::kLabel, "Radius", 7, 50, 25, 8},
    ControlTemplate{kCtlColorButton, K::kPushButton, "Chose color...", 101, 48, 59, 14},
};

// Differs from the table above only in its OK and Cancel buttons, which still end at the same
// edge: 110 + 50 and 101 + 59 are both 160.
constexpr std::array kMiCircleControls{
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 110, 7, 50, 14},
    ControlTemplate{kIdCancel, K::kPushButton, "Cancel", 110, 24, 50, 14},
    ControlTemplate{kNone, K::kLabel, "Center:", 7, 7, 26, 8},
    ControlTemplate{kCtlStartX, K::kEdit, "", 17, 21, 25, 14},
    ControlTemplate{kCtlStartY, K::kEdit, "", 57, 21, 25, 14},
    ControlTemplate{kNone, K::kLabel, "X", 7, 23, 8, 8},
    ControlTemplate{kNone, K::kLabel, "Y", 49, 23, 8, 8},
    ControlTemplate{kCtlRadius, K::kEdit, "", 35, 47, 25, 14},
    ControlTemplate{kNone, K::kLabel, "Radius", 7, 50, 25, 8},
    ControlTemplate{kCtlColorButton, K::kPushButton, "Chose color...", 101, 48, 59, 14},
};

// The group box spans 7 to 115 across and 7 to 64 down; the radio buttons have to stay inside it,
// as the last one does, ending at 56.
constexpr std::array kFilterControls{
    ControlTemplate{kIdOk, K::kDefaultButton, "OK", 120, 7, 50, 14},
    ControlTemplate{kIdCancel, K::kPushButton, "Cancel", 120, 24, 50, 14},
    ControlTemplate{kNone, K::kGroupBox, "Тип маски", 7, 7, 108, 57},
    ControlTemplate{kCtlMask0, K::kRadioButton, "{1,1,1, 1,1,1, 1,1,1}", 15, 22, 84, 10},
    ControlTemplate{kCtlMask1, K::kRadioButton, "{1,1,1, 1,2,1, 1,1,1}", 15, 34, 84, 10},
    ControlTemplate{kCtlMask2, K::kRadioButton, "{1,2,1, 2,4,2, 1,2,1}", 15, 46, 84, 10},
};

constexpr std::string_view kDialogFont = "MS Shell Dlg";

// Only About has a place and a font of its own. The language mark belongs to the template, not to
// the caption: it is true for "BRE Circle" too.
constexpr std::array kDialogs{
    DialogTemplate{kDlgAbout, "About", 22, 17, 230, 75, "System", 9, false, kAboutControls},
    DialogTemplate{kDlgSetup, "Velnor Options", 0, 0, 179, 81, kDialogFont, 8, true,
                   kSetupControls},
    DialogTemplate{kDlgDdaLine, "Draw DDA line", 0, 0, 167, 85, kDialogFont, 8, true,
                   kDdaLineControls},
    DialogTemplate{kDlgBreLine, "Алгоритм Брезенхема", 0, 0, 167, 76, kDialogFont, 8, true,
                   kBreLineControls},
    DialogTemplate{kDlgBreCircle, "BRE Circle", 0, 0, 167, 69, kDialogFont, 8, true,
                   kBreCircleControls},
    DialogTemplate{kDlgMiCircle, "Mincher Circle", 0, 0, 167, 70, kDialogFont, 8, true,
                   kMiCircleControls},
    DialogTemplate{kDlgFilter, "Усреднение без изменения разрешения", 0, 0, 177, 71, kDialogFont, 8,
                   true, kFilterControls},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
  // The first match wins, so a dialog id may stand in one row only.
  for (const DialogTemplate& dialog : kDialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

}  // namespace velnor
