/*
 * Builds the Edit popup from a shared item list, refreshes its texts and enabled states from the
 * app, and turns key presses into the same commands. The command number ties a menu item to its
 * state. BuildEditMenu comes first, since SyncEditMenu works on the handle it returns; key
 * matching asks the app rather than the menu. Saved pictures go through the PNG codec.
 */
#include "frontends/win32/edit_popup.h"

#include "edit/edit_menu.h"
#include "frontends/win32/atomic_save.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/png_codec.h"
#include "frontends/win32/wide_text.h"

namespace {

// The item's text with the key the menu shows: "&Undo BRE Line\tCtrl+Z".
std::wstring MenuText(const velnor::EditMenuItem& item, const std::string& text) {
  // An empty text falls back to the item's own. Only the first shortcut is shown, though
  // EditCommandForKey accepts the others too.
  std::wstring shown = WideFromUtf8(text.empty() ? std::string(item.text) : text);
  if (!item.shortcuts[0].empty()) shown += L"\t" + WideFromUtf8(item.shortcuts[0]);
  return shown;
}

}  // namespace

HMENU BuildEditMenu(HWND window) {
  const HMENU bar = ::GetMenu(window);
  const HMENU menu = ::CreatePopupMenu();
  for (const velnor::EditMenuItem& item : velnor::kEditItems) {
    if (item.IsSeparator()) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.command), MenuText(item, {}).c_str());
  }
  // Right after "&File", where desktop programs keep it; at the end of a
  // bar without one.
  const std::wstring after = WideFromUtf8(velnor::kEditMenuAfter);
  // Inserting at the item count appends, so this start value serves a bar where nothing matches; a
  // match at index 0 gives position 1.
  int position = ::GetMenuItemCount(bar);
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
    wchar_t text[64] = {};
    ::GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    if (after == text) {
      position = i + 1;
      break;
    }
  }
  ::InsertMenuW(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(menu), WideFromUtf8(velnor::kEditMenuText).c_str());
  ::DrawMenuBar(window);
  return menu;
}

void SyncEditMenu(HMENU menu, const velnor::App& app) {
  if (menu == nullptr) return;
  for (const velnor::EditMenuItem& item : velnor::kEditItems) {
    if (item.IsSeparator()) continue;
    const velnor::MenuItemState state = app.ItemState(item.command);
    const std::wstring text = MenuText(item, state.text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // The text is set again along with the state because it can change, as the name of the step to
    // undo does.
    info.fMask = MIIM_STRING | MIIM_STATE;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    info.fState = state.enabled ? MFS_ENABLED : MFS_GRAYED;
    ::SetMenuItemInfoW(menu, static_cast<UINT>(item.command), FALSE, &info);
  }
}

std::optional<int> EditCommandForKey(const velnor::App& app, UINT virtualKey, bool control,
                                     bool shift, bool alt) {
  for (const velnor::EditMenuItem& item : velnor::kEditItems) {
    for (std::string_view shortcut : item.shortcuts) {
      if (shortcut.empty()) continue;
      const ViewKey key = ParseViewKey(shortcut);
      // Modifiers must match exactly: Ctrl+Shift+Z does not trigger an item whose key is Ctrl+Z.
      if (key.virtualKey != virtualKey || key.control != control || key.shift != shift ||
          key.alt != alt) {
        continue;
      }
      // As with the View keys: a disabled item's key is left to the focus.
      if (!app.ItemState(item.command).enabled) return std::nullopt;
      return item.command;
    }
  }
  return std::nullopt;
}

velnor::PictureFile ReadSavedFieldFile(const std::wstring& path, int largestSide) {
  return ReadPngFile(path, largestSide);
}

std::wstring WriteSavedFieldFile(const velnor::SavedPicture& picture, const std::wstring& path) {
  // Encoding finishes in memory first, so a failure here returns before the file at path is
  // touched.
  const auto png = EncodePng(picture.pixels.data(), picture.width, picture.height, picture.texts);
  if (!png) return L"the picture could not be encoded as PNG";
  return SaveFileAtomically(path, *png);
}
