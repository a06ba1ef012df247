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

// The file buffer and the fields both dialogs fill alike; the buffer must
// outlive the dialog's call.
struct FileDialog {
  FileDialog(HWND owner, const std::wstring& title, const std::wstring& filterName,
             const std::wstring& pattern, const std::wstring& startFolder)
      : filter(FilterOf(filterName, pattern)),
        folder(startFolder.empty() ? HomeFolder() : startFolder),
        // Room for any path the dialog may return.
        file(32768, L'\0') {
    fields.lStructSize = sizeof fields;
    fields.hwndOwner = owner;
    fields.lpstrFilter = filter.c_str();
    fields.nFilterIndex = 1;
    fields.lpstrFile = file.data();
    fields.nMaxFile = static_cast<DWORD>(file.size());
    fields.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    fields.lpstrTitle = title.c_str();
  }
  // The path chosen, none when the dialog was cancelled or failed.
  std::optional<std::wstring> Chosen(BOOL shown) const {
    if (!shown || file[0] == L'\0') return std::nullopt;
    return std::wstring(file.data());
  }

  std::wstring filter;
  std::wstring folder;
  std::vector<wchar_t> file;
  OPENFILENAMEW fields{};
};

}  // namespace

std::optional<std::wstring> AskSavePath(HWND owner, const SaveDialogRequest& request) {
  FileDialog dialog(owner, request.title, request.filterName, request.pattern, request.folder);
  // The default name in front.
  request.defaultName.copy(dialog.file.data(),
                           std::min(request.defaultName.size(), dialog.file.size() - 1));
  dialog.fields.lpstrDefExt = request.suffix.empty() ? nullptr : request.suffix.c_str();
  // No OFN_PATHMUSTEXIST: a missing folder gets the same warning as any
  // other failed save, from the save itself.
  dialog.fields.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  return dialog.Chosen(::GetSaveFileNameW(&dialog.fields));
}

std::optional<std::wstring> AskOpenPath(HWND owner, const OpenDialogRequest& request) {
  FileDialog dialog(owner, request.title, request.filterName, request.pattern, request.folder);
  // The dialog itself refuses a name that is not an existing file; what the
  // file holds is for the reading to tell.
  dialog.fields.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  return dialog.Chosen(::GetOpenFileNameW(&dialog.fields));
}
