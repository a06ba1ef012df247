#include "frontends/win32/atomic_save.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>

#include "frontends/win32/win32_api.h"
#include "shell/save_error.h"

namespace {

// A name beside path that no other save uses at the same time: the
// process, and a counter for saves within it.
std::wstring TemporaryPathFor(const std::wstring& path) {
  static unsigned counter = 0;
  return path + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(++counter) + L".tmp";
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes at most a DWORD's worth at a time.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

std::wstring ErrorReason(unsigned long errorCode) {
  // The causes every front-end names alike (shell/save_error.h). The
  // system's words for a missing folder name a "path"; the user chose a
  // folder and a name, so say which of the two is wrong.
  const auto common = [](int code) {
    const std::string cause = SaveErrorCause(code);
    return std::wstring(cause.begin(), cause.end());  // plain ASCII
  };
  switch (errorCode) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return common(ENOSPC);
    case ERROR_PATH_NOT_FOUND:
      return common(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return common(EACCES);
    default:
      break;
  }
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring reason = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : L"";
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!reason.empty() && (reason.back() == L'.' || reason.back() == L'\r' ||
                             reason.back() == L'\n' || reason.back() == L' ')) {
    reason.pop_back();
  }
  if (reason.empty()) return L"error " + std::to_wstring(errorCode);
  reason[0] = static_cast<wchar_t>(std::towlower(reason[0]));
  return reason;
}

std::wstring SaveFileAtomically(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  const std::wstring temporary = TemporaryPathFor(path);
  const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorReason(::GetLastError());
  bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
  DWORD error = written ? ERROR_SUCCESS : ::GetLastError();
  if (!::CloseHandle(file) && written) {
    written = false;
    error = ::GetLastError();
  }
  if (written && !::MoveFileExW(temporary.c_str(), path.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    error = ::GetLastError();
  }
  if (written) return {};
  ::DeleteFileW(temporary.c_str());
  return ErrorReason(error);
}
