// A small modal dialog that asks for one whole number in a range (the
// export's scale): a label, an edit field with a spin control, OK and
// Cancel. It is built in memory, beside the resource script's dialogs.
#pragma once

#include <optional>
#include <string>

#include "frontends/win32/win32_api.h"

struct NumberDialogRequest {
  std::wstring title;
  std::wstring label;
  int value = 0;
  int minimum = 0;
  int maximum = 0;
};

// The number chosen, brought into the range; none when the user cancels.
std::optional<int> AskNumber(HWND owner, const NumberDialogRequest& request);

// The dialog's control ids, for the tests that answer it.
inline constexpr int kNumberDialogEdit = 1001;
inline constexpr int kNumberDialogSpin = 1002;
