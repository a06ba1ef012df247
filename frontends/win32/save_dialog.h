// The common Save and Open dialogs (GetSaveFileNameW, GetOpenFileNameW) as
// the exports and the saved fields use them.
#pragma once

#include <optional>
#include <string>

#include "frontends/win32/win32_api.h"

struct SaveDialogRequest {
  std::wstring title;        // the dialog's caption, e.g. "Export image"
  std::wstring filterName;   // "PNG images"
  std::wstring pattern;      // "*.png"
  std::wstring suffix;       // "png": added when the user types a name without it
  std::wstring defaultName;  // offered in the name field
  std::wstring folder;       // where the dialog opens; empty: the user's home folder
};

// Runs the modal dialog owned by owner; the full path chosen, none when the
// user cancels. An existing file is only replaced once the user agrees; a
// folder that does not exist is left for the save to report.
std::optional<std::wstring> AskSavePath(HWND owner, const SaveDialogRequest& request);

struct OpenDialogRequest {
  std::wstring title;       // "Open field"
  std::wstring filterName;  // "PNG images"
  std::wstring pattern;     // "*.png"
  std::wstring folder;      // where the dialog opens; empty: the user's home folder
};

// Runs the modal dialog owned by owner; the full path of the existing file
// chosen, none when the user cancels.
std::optional<std::wstring> AskOpenPath(HWND owner, const OpenDialogRequest& request);
