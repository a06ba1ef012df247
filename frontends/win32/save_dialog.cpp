#include "frontends/win32/save_dialog.h"

#include <algorithm>
#include <vector>

// After windows.h: the known folders.
#include <shlobj.h>

namespace {

// Where a first export is offered: the user's home folder, as on the
// other platforms.
std::wstring HomeFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return {};
  }
  return folder;
}

// "PNG images (*.png)" NUL "*.png" NUL NUL: the filter is a list of pairs.
std::wstring FilterOf(const std::wstring& name, const std::wstring& pattern) {
  std::wstring filter = name + L" (" + pattern + L")";
  filter.push_back(L'\0');
  filter += pattern;
  filter.push_back(L'\0');
  filter.push_back(L'\0');
  return filter;
}

}  // namespace

std::optional<std::wstring> AskSavePath(HWND owner, const SaveDialogRequest& request) {
  const std::wstring filter = FilterOf(request.filterName, request.pattern);

  // Room for any path the dialog may return, the default name in front.
  std::vector<wchar_t> file(32768, L'\0');
  request.defaultName.copy(file.data(), std::min(request.defaultName.size(), file.size() - 1));

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  const std::wstring folder = request.folder.empty() ? HomeFolder() : request.folder;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = request.title.c_str();
  dialog.lpstrDefExt = request.suffix.empty() ? nullptr : request.suffix.c_str();
  // No OFN_PATHMUSTEXIST: a missing folder gets the same warning as any
  // other failed save, from the save itself.
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
  std::wstring path(file.data());
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<std::wstring> AskOpenPath(HWND owner, const OpenDialogRequest& request) {
  const std::wstring filter = FilterOf(request.filterName, request.pattern);
  std::vector<wchar_t> file(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  const std::wstring folder = request.folder.empty() ? HomeFolder() : request.folder;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = request.title.c_str();
  // The dialog itself refuses a name that is not an existing file; what the
  // file holds is for the reading to tell.
  dialog.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  std::wstring path(file.data());
  if (path.empty()) return std::nullopt;
  return path;
}
