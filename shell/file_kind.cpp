/*
 * Sorts a path by the type the file system reports, without opening it, and words the refusal for
 * what is not a file. An empty reason means only that opening may be tried, not that the path
 * exists.
 */
#include "shell/file_kind.h"

#include <system_error>

namespace velnor {

FileKind FileKindOfType(std::filesystem::file_type type) {
  namespace fs = std::filesystem;
  switch (type) {
    case fs::file_type::regular:
      return FileKind::kFile;
    case fs::file_type::directory:
      return FileKind::kFolder;
    case fs::file_type::fifo:
      return FileKind::kNamedPipe;
    case fs::file_type::character:
    case fs::file_type::block:
      return FileKind::kDevice;
    case fs::file_type::socket:
      return FileKind::kSocket;
    case fs::file_type::none:
    case fs::file_type::not_found:
      // No status at all (a dangling link, a folder that may not be
      // searched): opening the path tells the real cause.
      return FileKind::kMissing;
    default:
      return FileKind::kOther;
  }
}

FileKind FileKindOf(const std::filesystem::path& path) {
  std::error_code error;
  // This overload reports failure through error instead of throwing; error goes unread because the
  // returned type already tells, as not_found or none.
  return FileKindOfType(std::filesystem::status(path, error).type());
}

std::string_view NotAFileReason(FileKind kind) {
  switch (kind) {
    case FileKind::kFile:
    case FileKind::kMissing:
      return {};
    case FileKind::kFolder:
      return "it is a folder, not a file";
    case FileKind::kNamedPipe:
      return "it is a named pipe, not a file";
    case FileKind::kDevice:
      return "it is a device, not a file";
    case FileKind::kSocket:
      return "it is a socket, not a file";
    case FileKind::kOther:
      break;
  }
  // kOther ends up here; the switch has no default, so a compiler can warn when a new kind lacks
  // its case.
  return "it is not a file";
}

}  // namespace velnor
