// The "&Edit" popup of the Win32 program, built at run time after "&File"
// from the shared item list (edit/edit_menu.h), and what the edit
// controller asks of the window system: the Open and Save dialogs, the PNG
// codec of a saved field, a warning box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/win32/win32_api.h"
#include "edit/edit_controller.h"

class Win32EditHost final : public velnor::EditHost {
 public:
  std::optional<std::string> AskOpenPath(const velnor::OpenRequest& request) override;
  std::optional<std::string> AskSavePath(const velnor::SaveRequest& request) override;
  velnor::PictureFile ReadPicture(const std::string& path, int largestSide) override;
  std::string WritePicture(const velnor::SavedPicture& picture, const std::string& path) override;
  void Warn(std::string_view message) override;
  velnor::AreaSize FieldAreaSize() const override;
  void EditChanged() override;
};

// Inserts the popup right after "&File" in window's menu bar; the popup.
HMENU BuildEditMenu(HWND window);
// Gives the popup's items the controller's enabled states and texts
// ("&Undo BRE Line" and its key).
void SyncEditMenu(HMENU menu, const velnor::EditController& edit);
// The Edit command of a key press, if it is one of the Edit keys and its
// item is enabled now.
std::optional<int> EditCommandForKey(const velnor::EditController& edit, UINT virtualKey,
                                     bool control, bool shift, bool alt);

// A saved field's picture file, read and written by WIC: the size is taken
// from the header before anything is decoded, and the file is replaced only
// once all of it is written. WriteSavedFieldFile answers the reason of a
// failure, empty on success.
velnor::PictureFile ReadSavedFieldFile(const std::wstring& path, int largestSide);
std::wstring WriteSavedFieldFile(const velnor::SavedPicture& picture, const std::wstring& path);
