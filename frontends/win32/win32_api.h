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

// The object a child window of ours belongs to: handed over in
// CreateWindowExW's last argument, kept in the window's user data from
// WM_NCCREATE on; nullptr before that and after the object let it go.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Registers a child-window class of ours, once: a plain panel on the dialog
// background with the arrow cursor.
inline void RegisterPanelClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEXW panelClass{};
  panelClass.cbSize = sizeof panelClass;
  if (::GetClassInfoExW(instance, className, &panelClass)) return;
  panelClass.lpfnWndProc = procedure;
  panelClass.hInstance = instance;
  panelClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  panelClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  panelClass.lpszClassName = className;
  ::RegisterClassExW(&panelClass);
}
