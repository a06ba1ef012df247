// The Win32 headers as every file of this front-end includes them. The
// program calls the ...A and ...W functions by their full names.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// Needs the types of windows.h.
#include <commdlg.h>
