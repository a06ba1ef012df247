/*
 * Turns the shared menu and dialog tables into the value objects the page reads. PageMenuTable
 * walks the main menu, converts its popups through ShellPopup, and puts the View and Edit popups,
 * built from their own tables, beside the popups that anchor them. Menu items pass through Entry,
 * which maps their keys with WebShortcut, so the page gets the substituted keys.
 * PageDialogTemplates does the same for dialogs, with control kinds turned into names. Nothing is
 * kept between calls: each rebuilds its result from the tables.
 */
#include "frontends/web/web_menu.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "edit/edit_menu.h"
#include "shell/commands.h"
#include "shell/dialog_templates.h"
#include "teaching/view_menu.h"

namespace velnor::web {
namespace {

// Keys a browser tab cannot have (new window, new tab, close tab, and their
// Shift forms): the page is never told of them, so Alt with the same letter
// stands in. The one place this is decided; the menu shows what it answers.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kBrowserReservedKeys{{
    {"Ctrl+N", "Alt+N"},
    {"Ctrl+T", "Alt+T"},
    {"Ctrl+W", "Alt+W"},
    {"Ctrl+Shift+N", "Alt+Shift+N"},
    {"Ctrl+Shift+T", "Alt+Shift+T"},
    {"Ctrl+Shift+W", "Alt+Shift+W"},
}};

// An empty key is left out of shortcuts, and the shown key comes first because it leads the pair.
// With Ctrl+N and no second key, shortcut is Alt+N and shortcuts holds just Alt+N.
MenuEntry Entry(std::string_view text, int command, std::string_view kind, bool checked = false,
                std::string_view shortcut = {}, std::string_view statusTip = {},
                std::string_view otherShortcut = {}) {
  std::vector<std::string> shortcuts;
  for (const std::string_view key : {shortcut, otherShortcut}) {
    if (!key.empty()) shortcuts.emplace_back(WebShortcut(key));
  }
  MenuEntry entry;
  entry.text = text;
  entry.command = command;
  entry.kind = kind;
  entry.checked = checked;
  entry.shortcut = WebShortcut(shortcut);
  entry.shortcuts = ArrayOf(shortcuts);
  entry.statusTip = statusTip;
  return entry;
}

MenuEntry Separator() { return Entry("", 0, "separator"); }

std::string_view ViewKindName(ViewItemKind kind) {
  switch (kind) {
    case ViewItemKind::kSeparator:
      return "separator";
    case ViewItemKind::kCommand:
      return "command";
    case ViewItemKind::kCheckable:
      return "check";
    case ViewItemKind::kSubmenu:
      return "submenu";
  }
  // A kind that no case names falls back to a plain command.
  return "command";
}

MenuPopupEntry ViewPopup() {
  std::vector<MenuEntry> items;
  for (const ViewMenuItem& item : kViewItems) {
    items.push_back(Entry(item.text, item.command, ViewKindName(item.kind), false, item.shortcut,
                          item.statusTip));
  }
  return {std::string(kViewMenuText), ArrayOf(items)};
}

MenuPopupEntry EditPopup() {
  std::vector<MenuEntry> items;
  for (const EditMenuItem& item : kEditItems) {
    // The first key is the one shown; the second only joins the list of keys that run the item.
    items.push_back(item.IsSeparator() ? Separator()
                                       : Entry(item.text, item.command, "command", false,
                                               item.shortcuts[0], {}, item.shortcuts[1]));
  }
  return {std::string(kEditMenuText), ArrayOf(items)};
}

MenuPopupEntry ShellPopup(const MenuPopup& popup) {
  std::vector<MenuEntry> items;
  for (const MenuItem& item : popup.items) {
    if (item.IsSeparator()) {
      items.push_back(Separator());
    } else if (FindTool(item.command) != nullptr) {
      // A command that FindTool knows becomes a radio item, and the one check mark starts on
      // kStartTool.
      items.push_back(Entry(item.text, item.command, "radio", item.command == kStartTool));
    } else {
      items.push_back(Entry(item.text, item.command, "command"));
    }
  }
  return {std::string(popup.text), ArrayOf(items)};
}

std::string_view ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kDefaultButton:
      return "default";
    case ControlKind::kPushButton:
      return "push";
    case ControlKind::kLabel:
      return "label";
    case ControlKind::kLabelNoPrefix:
      return "labelNoPrefix";
    case ControlKind::kIcon:
      return "icon";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kScrollingDigitsEdit:
      return "digitsEdit";
    case ControlKind::kGroupBox:
      return "group";
    case ControlKind::kRadioButton:
      return "radio";
  }
  return "label";
}

// What an edit takes: its buffer less the terminator.
int MaxLength(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
      return kCoordinateBuffer - 1;
    case ControlKind::kScrollingDigitsEdit:
      return kGridSizeBuffer - 1;
    default:
      return 0;
  }
}

}  // namespace

// The match is on the exact text: Ctrl+Shift+N becomes Alt+Shift+N, while Shift+Ctrl+N or an empty
// text comes back unchanged. The result views either the constant table or the caller's own
// characters, so those must outlive it.
std::string_view WebShortcut(std::string_view portable) {
  for (const auto& [reserved, substitute] : kBrowserReservedKeys) {
    if (portable == reserved) return substitute;
  }
  return portable;
}

MenuTable PageMenuTable() {
  std::vector<MenuPopupEntry> popups;
  for (const MenuPopup& popup : kMainMenu) {
    // The anchor is matched by its whole text, ampersand included; if no popup matches, the View
    // popup is left out of the table.
    if (popup.text == kViewMenuBefore) popups.push_back(ViewPopup());
    popups.push_back(ShellPopup(popup));
    if (popup.text == kEditMenuAfter) popups.push_back(EditPopup());
  }
  std::vector<AcceleratorEntry> accelerators;
  for (const Accelerator& accelerator : kAccelerators) {
    accelerators.push_back({std::string(1, accelerator.character), accelerator.command});
  }
  MenuTable table;
  table.popups = ArrayOf(popups);
  table.accelerators = ArrayOf(accelerators);
  table.replayBar =
      ArrayOf(std::array{kCmdToStart, kCmdStepBack, kCmdPlayPause, kCmdStepForward, kCmdToEnd});
  table.playPause = kCmdPlayPause;
  table.writesPanel = kCmdWritesPanel;
  return table;
}

emscripten::val PageDialogTemplates() {
  std::vector<DialogEntry> dialogs;
  // A dialog reaches the page only if its id stands in this list.
  for (const int id :
       {kDlgAbout, kDlgSetup, kDlgDdaLine, kDlgBreLine, kDlgBreCircle, kDlgMiCircle, kDlgFilter}) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    // An id without a template is skipped, so the array can be shorter than the list and an index
    // does not identify a dialog.
    if (dialog == nullptr) continue;
    std::vector<DialogControlEntry> controls;
    for (const ControlTemplate& c : dialog->controls) {
      // Filled by position, so the order must follow the fields of DialogControlEntry: two swapped
      // ints would still compile.
      controls.push_back({c.id, std::string(ControlKindName(c.kind)), std::string(c.text), c.x, c.y,
                          c.width, c.height, MaxLength(c.kind)});
    }
    dialogs.push_back({dialog->id, std::string(dialog->caption), dialog->x, dialog->y,
                       dialog->width, dialog->height, std::string(dialog->fontName),
                       dialog->fontPoints, dialog->russian, ArrayOf(controls)});
  }
  return ArrayOf(dialogs);
}

}  // namespace velnor::web
