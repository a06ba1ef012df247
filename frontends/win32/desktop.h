// What the desktop does for the program: where it runs from, and opening a
// document (the user's guide) with the program the system has for it.
#pragma once

#include <string>

#include "frontends/win32/win32_api.h"

// The folder of the running program, as UTF-8; empty when unknown.
std::string ProgramFolderUtf8();
// Opens the document at path (UTF-8) with its program, owned by owner;
// false when the system could not.
bool OpenWithItsProgram(HWND owner, const std::string& path);
