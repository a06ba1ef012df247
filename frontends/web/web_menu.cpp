#include "frontends/web/web_menu.h"

#include <array>
#include <utility>

#include "frontends/web/json_writer.h"
#include "shell/commands.h"
#include "shell/dialog_templates.h"
#include "edit/edit_menu.h"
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

std::string ItemJson(std::string_view text, int command, std::string_view kind, bool checked,
                     std::string_view shortcut, std::string_view statusTip = {},
                     std::string_view otherShortcut = {}) {
  std::string shortcuts;
  for (const std::string_view key : {shortcut, otherShortcut}) {
    if (key.empty()) continue;
    if (!shortcuts.empty()) shortcuts += ',';
    shortcuts += JsonString(WebShortcut(key));
  }
  return "{\"text\":" + JsonString(text) + ",\"command\":" + std::to_string(command) +
         ",\"kind\":" + JsonString(kind) + ",\"checked\":" + JsonBool(checked) +
         ",\"shortcut\":" + JsonString(WebShortcut(shortcut)) + ",\"shortcuts\":[" + shortcuts +
         "],\"statusTip\":" + JsonString(statusTip) + "}";
}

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
  return "command";
}

std::string ViewPopupJson() {
  std::string items;
  for (const ViewMenuItem& item : kViewItems) {
    if (!items.empty()) items += ',';
    items += ItemJson(item.text, item.command, ViewKindName(item.kind), false, item.shortcut,
                      item.statusTip);
  }
  return "{\"text\":" + JsonString(kViewMenuText) + ",\"items\":[" + items + "]}";
}

std::string EditPopupJson() {
  std::string items;
  for (const EditMenuItem& item : kEditItems) {
    if (!items.empty()) items += ',';
    items += item.IsSeparator() ? ItemJson("", 0, "separator", false, "")
                                : ItemJson(item.text, item.command, "command", false,
                                           item.shortcuts[0], {}, item.shortcuts[1]);
  }
  return "{\"text\":" + JsonString(kEditMenuText) + ",\"items\":[" + items + "]}";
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

std::string_view WebShortcut(std::string_view portable) {
  for (const auto& [reserved, substitute] : kBrowserReservedKeys) {
    if (portable == reserved) return substitute;
  }
  return portable;
}

bool IsShellMenuCommand(int command) {
  for (const MenuPopup& popup : kMainMenu) {
    for (const MenuItem& item : popup.items) {
      if (!item.IsSeparator() && item.command == command) return true;
    }
  }
  return false;
}

bool IsEditMenuCommand(int command) {
  for (const EditMenuItem& item : kEditItems) {
    if (!item.IsSeparator() && item.command == command) return true;
  }
  return false;
}

std::string MenuJson() {
  std::string popups;
  for (const MenuPopup& popup : kMainMenu) {
    if (popup.text == kViewMenuBefore) popups += ViewPopupJson() + ",";
    std::string items;
    for (const MenuItem& item : popup.items) {
      if (!items.empty()) items += ',';
      if (item.IsSeparator()) {
        items += ItemJson("", 0, "separator", false, "");
      } else if (FindTool(item.command) != nullptr) {
        items += ItemJson(item.text, item.command, "radio", item.command == kStartTool, "");
      } else {
        items += ItemJson(item.text, item.command, "command", false, "");
      }
    }
    popups += "{\"text\":" + JsonString(popup.text) + ",\"items\":[" + items + "]},";
    if (popup.text == kEditMenuAfter) popups += EditPopupJson() + ",";
  }
  popups.pop_back();
  std::string accelerators;
  for (const Accelerator& accelerator : kAccelerators) {
    if (!accelerators.empty()) accelerators += ',';
    accelerators += "{\"character\":" + JsonString(std::string_view(&accelerator.character, 1)) +
                    ",\"command\":" + std::to_string(accelerator.command) + "}";
  }
  // The Writes panel's replay buttons, left to right.
  std::string replayBar;
  for (const int command : {kCmdToStart, kCmdStepBack, kCmdPlayPause, kCmdStepForward, kCmdToEnd}) {
    if (!replayBar.empty()) replayBar += ',';
    replayBar += std::to_string(command);
  }
  return "{\"popups\":[" + popups + "],\"accelerators\":[" + accelerators + "],\"replayBar\":[" +
         replayBar + "],\"playPause\":" + std::to_string(kCmdPlayPause) +
         ",\"writesPanel\":" + std::to_string(kCmdWritesPanel) + "}";
}

std::string DialogTemplatesJson() {
  std::string dialogs;
  for (const int id :
       {kDlgAbout, kDlgSetup, kDlgDdaLine, kDlgBreLine, kDlgBreCircle, kDlgMiCircle, kDlgFilter}) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    if (dialog == nullptr) continue;
    std::string controls;
    for (const ControlTemplate& c : dialog->controls) {
      if (!controls.empty()) controls += ',';
      controls += "{\"id\":" + std::to_string(c.id) +
                  ",\"kind\":" + JsonString(ControlKindName(c.kind)) +
                  ",\"text\":" + JsonString(c.text) + ",\"x\":" + std::to_string(c.x) +
                  ",\"y\":" + std::to_string(c.y) + ",\"width\":" + std::to_string(c.width) +
                  ",\"height\":" + std::to_string(c.height) +
                  ",\"maxLength\":" + std::to_string(MaxLength(c.kind)) + "}";
    }
    if (!dialogs.empty()) dialogs += ',';
    dialogs += "{\"id\":" + std::to_string(dialog->id) +
               ",\"caption\":" + JsonString(dialog->caption) +
               ",\"x\":" + std::to_string(dialog->x) + ",\"y\":" + std::to_string(dialog->y) +
               ",\"width\":" + std::to_string(dialog->width) +
               ",\"height\":" + std::to_string(dialog->height) +
               ",\"font\":" + JsonString(dialog->fontName) +
               ",\"points\":" + std::to_string(dialog->fontPoints) +
               ",\"russian\":" + JsonBool(dialog->russian) + ",\"controls\":[" + controls + "]}";
  }
  return "[" + dialogs + "]";
}

}  // namespace velnor::web
