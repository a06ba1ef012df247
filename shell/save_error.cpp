#include "shell/save_error.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

std::string SaveErrorCause(int errorCode) {
  switch (errorCode) {
    case ENOSPC:
#ifdef EDQUOT  // a quota is a full disk to the user; not every C library has it
    case EDQUOT:
#endif
      return "the disk is full";
    case ENOENT:
    case ENOTDIR:
      return "the folder does not exist";
    case EACCES:
    case EPERM:
    case EROFS:
      return "permission denied";
    default:
      return std::generic_category().message(errorCode);
  }
}

namespace {

// errno after a failed call, or EIO when the call failed without saying why.
int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return LastError();
  int error = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) error = LastError();
  // The buffered bytes reach the disk here; a full disk often shows only now.
  if (std::fflush(file) != 0 && error == 0) error = LastError();
  if (std::fclose(file) != 0 && error == 0) error = LastError();
  return error;
}
