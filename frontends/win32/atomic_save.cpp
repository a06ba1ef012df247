#include "frontends/win32/atomic_save.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>

#include "frontends/win32/win32_api.h"
#include "shell/save_error.h"
#include "shell/save_target.h"

namespace {

// A name beside path that no other save uses at the same time: the
// process, and a counter for saves within it.
std::wstring TemporaryPathFor(const std::wstring& path) {
  static unsigned counter = 0;
  return path + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(++counter) + L".tmp";
}

// What stands at path, its links followed, and in file the path of the
// regular file they lead to. std::filesystem cannot say here: on Windows
// it sees neither devices nor pipes, and under Wine it sees a link to a
// regular file as a regular file, so that a rename would replace the link.
SaveTargetKind ProbeSaveTarget(const std::wstring& path, std::wstring& file) {
  file = path;
  // No access asked for: a device or a pipe opens without a side effect.
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_CANT_RESOLVE_FILENAME) return SaveTargetKind::kLinkLoop;
    if (error != ERROR_FILE_NOT_FOUND) return SaveTargetKind::kMissing;  // the save names it
    // Windows shows a link to nothing as a reparse point; Wine shows it
    // not at all, but will not create a new file in its place either.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      return SaveTargetKind::kDanglingLink;
    }
    const HANDLE probe = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      ::CloseHandle(probe);
      return SaveTargetKind::kMissing;
    }
    return ::GetLastError() == ERROR_FILE_EXISTS ? SaveTargetKind::kDanglingLink
                                                 : SaveTargetKind::kMissing;
  }
  SaveTargetKind kind = SaveTargetKind::kOther;
  switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION information{};
      const bool folder = ::GetFileInformationByHandle(handle, &information) &&
                          (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
      kind = folder ? SaveTargetKind::kFolder : SaveTargetKind::kRegularFile;
      break;
    }
    case FILE_TYPE_CHAR:
      kind = SaveTargetKind::kDevice;
      break;
    case FILE_TYPE_PIPE:
      kind = SaveTargetKind::kPipe;
      break;
    default:
      break;
  }
  if (kind == SaveTargetKind::kRegularFile) {
    // Where the links lead: the new file goes there, and replaces that file.
    std::wstring final(MAX_PATH, L'\0');
    DWORD length =
        ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
      final.resize(length);
      length =
          ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    if (length > 0 && length < final.size()) file = final.substr(0, length);
  }
  ::CloseHandle(handle);
  return kind;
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
  std::wstring target;
  if (const std::string refusal = SaveRefusal(ProbeSaveTarget(path, target)); !refusal.empty()) {
    return std::wstring(refusal.begin(), refusal.end());  // plain ASCII
  }
  const std::wstring temporary = TemporaryPathFor(target);
  const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorReason(::GetLastError());
  bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
  DWORD error = written ? ERROR_SUCCESS : ::GetLastError();
  if (!::CloseHandle(file) && written) {
    written = false;
    error = ::GetLastError();
  }
  if (written && !::MoveFileExW(temporary.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    written = false;
    error = ::GetLastError();
  }
  if (written) return {};
  ::DeleteFileW(temporary.c_str());
  return ErrorReason(error);
}
