// The "&Edit" popup of the Win32 program, built at run time after "&File"
// from the shared item list (edit/edit_menu.h), its states and keys, and
// the PNG codec of a saved field the edit controller asks for.
#pragma once

#include <optional>
#include <string>

#include "app/app.h"
#include "frontends/win32/win32_api.h"

// Inserts the popup right after "&File" in window's menu bar; the popup.
HMENU BuildEditMenu(HWND window);
// Gives the popup's items the app's enabled states and texts
// ("&Undo BRE Line" and its key).
void SyncEditMenu(HMENU menu, const velnor::App& app);
// The Edit command of a key press, if it is one of the Edit keys and its
// item is enabled now.
std::optional<int> EditCommandForKey(const velnor::App& app, UINT virtualKey, bool control,
                                     bool shift, bool alt);

// A saved field's picture file, read and written by WIC: the size is taken
// from the header before anything is decoded, and the file is replaced only
// once all of it is written. WriteSavedFieldFile answers the reason of a
// failure, empty on success.
velnor::PictureFile ReadSavedFieldFile(const std::wstring& path, int largestSide);
std::wstring WriteSavedFieldFile(const velnor::SavedPicture& picture, const std::wstring& path);
