// The main window's status bar (the common control): the cell under the
// mouse on the left, the last operation's record on the right.
#pragma once

#include <string>

#include "frontends/win32/win32_api.h"

class StatusBar {
 public:
  bool Create(HWND parent, int id);
  HWND window() const { return window_; }
  // Follows the parent's new client width; answers the bar's height.
  int Layout();
  int height() const;

  void SetCellText(const std::string& utf8);
  void SetRecordText(const std::string& utf8);
  // The texts shown, as UTF-8.
  std::string cellText() const { return PartText(0); }
  std::string recordText() const { return PartText(1); }

 private:
  void SetParts();
  std::string PartText(int part) const;

  HWND window_ = nullptr;
  std::wstring recordText_;
};
