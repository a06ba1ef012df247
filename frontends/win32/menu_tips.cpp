/*
 * Turns menu highlighting into status bar text: each selection is reduced to a command, the
 * command is looked up among the menus' tips, and an empty result clears the bar just as closing
 * the menu does.
 */
#include "frontends/win32/menu_tips.h"

#include "frontends/win32/main_window.h"
#include "frontends/win32/status_bar.h"
#include "teaching/view_menu.h"

std::string MenuItemTip(int command, const velnor::TeachingController& controller) {
  for (const velnor::ViewMenuItem& item : velnor::kViewItems) {
    if (item.kind != velnor::ViewItemKind::kSeparator && item.command == command) {
      return std::string(item.statusTip);
    }
  }
  if (command == velnor::kCmdEndComparison) return std::string(velnor::kEndComparisonTip);
  // The siblings are asked of the controller at each lookup, because the Compare submenu is
  // refilled whenever it opens.
  for (const velnor::CompareItem& item : controller.CompareItems()) {
    if (item.command == command) return item.statusTip;
  }
  return {};
}

void OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const UINT flags = HIWORD(wParam);
  const auto menu = reinterpret_cast<HMENU>(lParam);
  // The menu closed.
  if (flags == 0xFFFF && menu == nullptr) {
    TheStatusBar().EndMenuTip();
    return;
  }
  int command = LOWORD(wParam);
  // For a popup the low word is a position, not a command, so it must not be looked up as one.
  if ((flags & MF_POPUP) != 0) {
    // A submenu's item is told by its position; only Compare has a tip.
    command = ::GetSubMenu(menu, LOWORD(wParam)) == CompareMenu() ? velnor::kCmdCompareWith : 0;
  }
  const std::string tip =
      (flags & MF_SEPARATOR) != 0 ? std::string() : MenuItemTip(command, TheController());
  if (tip.empty()) {
    TheStatusBar().EndMenuTip();
  } else {
    TheStatusBar().ShowMenuTip(tip);
  }
}

void OnExitMenuLoop() { TheStatusBar().EndMenuTip(); }
