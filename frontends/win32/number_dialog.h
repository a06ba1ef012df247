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
  // What a message box says to a typed number outside the range, which
  // keeps the dialog open.
  std::wstring outOfRangeText;
};

// The number chosen, in the range; none when the user cancels. A number
// typed outside the range is refused with a message.
std::optional<int> AskNumber(HWND owner, const NumberDialogRequest& request);

// The dialog's control ids, for the tests that answer it.
inline constexpr int kNumberDialogEdit = 1001;
inline constexpr int kNumberDialogSpin = 1002;
