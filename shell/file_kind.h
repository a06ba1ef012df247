// What a path that is to be read names, found before the file is opened.
// Opening a named pipe waits until some program opens it for writing, and a
// device may never end (/dev/zero) or wait for input (a terminal), so every
// front-end reads only a file: a folder, pipe, device or socket is refused
// with these words, the same everywhere.
#pragma once

#include <filesystem>
#include <string_view>

namespace velnor {

enum class FileKind { kFile, kMissing, kFolder, kNamedPipe, kDevice, kSocket, kOther };

// The kind of a file of this type; none and not_found name nothing.
FileKind FileKindOfType(std::filesystem::file_type type);
// By std::filesystem::status: a symbolic link counts as what it leads to.
FileKind FileKindOf(const std::filesystem::path& path);

// Why a path of this kind is not read, e.g. "it is a folder, not a file";
// empty for a file and for a path that names nothing, whose opening says why.
std::string_view NotAFileReason(FileKind kind);

}  // namespace velnor
