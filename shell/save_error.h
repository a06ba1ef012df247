// Why a file could not be written, in the user's words. The exports, the
// field files and the command-line tool report a failed write through this,
// so that a full disk reads the same in every front-end instead of as
// "Unknown error".
#pragma once

#include <string>
#include <string_view>

// The cause behind an errno-style code: "the disk is full" (ENOSPC, EDQUOT),
// "the folder does not exist" (ENOENT, ENOTDIR), "permission denied" (EACCES,
// EPERM, EROFS); any other code gets the system's own text for it.
std::string SaveErrorCause(int errorCode);

// Writes bytes as the whole content of the file at path. Answers 0, or the
// errno-style code of the first step that failed: opening (a missing folder,
// no permission), writing, or the flush and close, where a full disk
// usually shows.
int WriteWholeFile(const std::string& path, std::string_view bytes);
