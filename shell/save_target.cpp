/*
 * Decides whether a path may be saved to and which file the save writes. The path's own status is
 * read first without following links; only a symbolic link leads to a second look at what stands
 * at its end. The refusal text follows from the kind found, except where a link's end cannot be
 * looked at: there the error code supplies it. The answer describes the moment of the look and
 * reserves nothing.
 */
#include "shell/save_target.h"

#include <cerrno>
#include <system_error>

#include "shell/file_kind.h"
#include "shell/save_error.h"

std::string SaveRefusal(SaveTargetKind kind) {
  switch (kind) {
    case SaveTargetKind::kMissing:
    case SaveTargetKind::kRegularFile:
      return {};
    case SaveTargetKind::kFolder:
      return "it is a folder";
    // Worded as a read of the same thing is refused.
    case SaveTargetKind::kDevice:
      return std::string(velnor::NotAFileReason(velnor::FileKind::kDevice));
    case SaveTargetKind::kPipe:
      return std::string(velnor::NotAFileReason(velnor::FileKind::kNamedPipe));
    case SaveTargetKind::kSocket:
      return std::string(velnor::NotAFileReason(velnor::FileKind::kSocket));
    case SaveTargetKind::kDanglingLink:
      return "it is a link to a file that does not exist";
    case SaveTargetKind::kLinkLoop:
      return "it is a link that leads round in a circle";
    case SaveTargetKind::kOther:
      break;
  }
  return "it is not a regular file";
}

namespace {

// Has no result for a symbolic link of its own, so links are dealt with before a type comes here.
SaveTargetKind KindOf(std::filesystem::file_type type) {
  using velnor::FileKind;
  switch (velnor::FileKindOfType(type)) {
    case FileKind::kMissing:
      return SaveTargetKind::kMissing;
    case FileKind::kFile:
      return SaveTargetKind::kRegularFile;
    case FileKind::kFolder:
      return SaveTargetKind::kFolder;
    case FileKind::kDevice:
      return SaveTargetKind::kDevice;
    case FileKind::kNamedPipe:
      return SaveTargetKind::kPipe;
    case FileKind::kSocket:
      return SaveTargetKind::kSocket;
    case FileKind::kOther:
      break;
  }
  return SaveTargetKind::kOther;
}

}  // namespace

SaveTarget FindSaveTarget(const std::filesystem::path& path) {
  // An empty file stands for "the path itself", so only the resolved link at the end passes one.
  const auto target = [&path](SaveTargetKind kind, std::filesystem::path file = {}) {
    return SaveTarget{kind, file.empty() ? path : std::move(file), SaveRefusal(kind)};
  };
  std::error_code error;
  const std::filesystem::file_status own = std::filesystem::symlink_status(path, error);
  if (own.type() == std::filesystem::file_type::none) return target(SaveTargetKind::kMissing);
  if (own.type() != std::filesystem::file_type::symlink) return target(KindOf(own.type()));
  const std::filesystem::file_status end = std::filesystem::status(path, error);
  // Tested before the type: a loop also yields file_type::none and would otherwise end as kOther
  // below.
  if (error.value() == ELOOP) return target(SaveTargetKind::kLinkLoop);
  if (end.type() == std::filesystem::file_type::not_found) {
    return target(SaveTargetKind::kDanglingLink);
  }
  if (end.type() == std::filesystem::file_type::none) {
    SaveTarget unknown = target(SaveTargetKind::kOther);
    // Replaces the general kOther wording with the cause, such as a denied permission (EACCES).
    unknown.refusal = SaveErrorCause(error.value());
    return unknown;
  }
  const SaveTargetKind kind = KindOf(end.type());
  if (kind != SaveTargetKind::kRegularFile) return target(kind);
  // The new file goes beside the one the links lead to, so that the rename
  // stays on that file's file system and replaces the file, not the link.
  std::filesystem::path file = std::filesystem::canonical(path, error);
  // Only a link changed since the look above fails here: it leads nowhere now.
  if (error) return target(SaveTargetKind::kDanglingLink);
  // With a linked to b and b to /data/c, file is /data/c and refusal stays empty.
  return target(kind, std::move(file));
}
