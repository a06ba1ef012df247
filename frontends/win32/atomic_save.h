// Saving a file so that a failure damages nothing: the bytes go to a new
// file beside the target, which then replaces it in one move.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes bytes to path (UTF-16), replacing a file there only once all of
// them are written, and only where shell/save_target.h lets a save write:
// a regular file or nothing yet, through links to the regular file they
// lead to. Empty on success, else the reason in words, e.g. "the folder
// does not exist", "it is a device, not a file" or "access is denied"; on
// failure the file at path is as it was and no temporary file is left.
std::wstring SaveFileAtomically(const std::wstring& path, std::span<const std::uint8_t> bytes);

// The system's text for a Win32 error code, as the end of a sentence:
// starting in lower case, without the closing full stop.
std::wstring ErrorReason(unsigned long errorCode);
