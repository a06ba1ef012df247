#include "frontends/win32/desktop.h"

#include <vector>

#include "frontends/win32/wide_text.h"

// After windows.h: ShellExecuteW.
#include <shellapi.h>

std::string ProgramFolderUtf8() {
  // A long path may need more than MAX_PATH: grow until it fits.
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      std::wstring file(path.data(), length);
      const std::size_t slash = file.find_last_of(L"\\/");
      return slash == std::wstring::npos ? std::string() : Utf8FromWide(file.substr(0, slash));
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

bool OpenWithItsProgram(HWND owner, const std::string& path) {
  std::wstring file = WideFromUtf8(path);
  // A path built with "/" (the source tree's, for one) in the form the
  // shell and its programs expect.
  for (wchar_t& c : file) {
    if (c == L'/') c = L'\\';
  }
  // ShellExecuteW answers a number above 32 on success, for old programs' sake.
  const auto opened = [owner](const wchar_t* program, const wchar_t* arguments) {
    return reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", program, arguments, nullptr, SW_SHOWNORMAL));
  };
  const INT_PTR result = opened(file.c_str(), nullptr);
  if (result > 32) return true;
  // Many systems know no program for a Markdown file; it is plain text,
  // which Notepad shows wherever Windows runs.
  if (result != SE_ERR_NOASSOC) return false;
  return opened(L"notepad.exe", (L"\"" + file + L"\"").c_str()) > 32;
}
