// What a save may write over. Every front-end writes a new file beside its
// target and renames it over the target once it is complete; a rename over
// a device, a named pipe or a link would replace that thing with a plain
// file, so a save writes only to a regular file (or to nothing yet), and
// through a symbolic link only to the regular file it leads to.
#pragma once

#include <filesystem>
#include <string>

// What stands at a save's path, its links followed.
enum class SaveTargetKind {
  kMissing,      // nothing yet: the save makes the file
  kRegularFile,  // the save replaces it
  kFolder,
  kDevice,
  kPipe,  // a named pipe (FIFO)
  kSocket,
  kDanglingLink,  // a symbolic link to nothing
  kLinkLoop,      // symbolic links that lead round in a circle
  kOther,
};

// Why a save refuses a target of this kind, as the end of "Could not save
// <path>: "; empty for the two kinds a save writes, a regular file and
// nothing yet.
std::string SaveRefusal(SaveTargetKind kind);

struct SaveTarget {
  SaveTargetKind kind = SaveTargetKind::kMissing;
  // The file the save writes: the path itself, or, behind symbolic links,
  // the regular file they lead to (whose folder gets the new file).
  std::filesystem::path file;
  // Empty when the save may write file, else why not, in the user's words.
  std::string refusal;
};

// The target at path as std::filesystem sees it. Where the system will not
// say what stands at path itself (a missing folder, no permission to look),
// the kind is kMissing and the save's own open names the cause; a link
// whose end cannot be looked at is refused with the cause. Windows hides
// links and devices from std::filesystem, so the Win32 front-end asks the
// system itself and words its answer with SaveRefusal.
SaveTarget FindSaveTarget(const std::filesystem::path& path);
