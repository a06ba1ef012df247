// The dialogs as the program runs them: opened by their menu commands from
// the real main window, answered by the dialog driver as a user would (typing
// into the fields, picking a colour, pressing OK or Cancel), and checked by
// what they did to the field, against the same operations run directly.
#include <cstdio>
#include <functional>
#include <string>

#include "frontends/win32/check.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/status_bar.h"
#include "frontends/win32/window_driver.h"
#include "shell/commands.h"
#include "shell/shell_model.h"

namespace {

using driver::Command;
using driver::DialogDriver;
using driver::Press;
using driver::SetText;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

DialogDriver& Dialogs() { return DialogDriver::Instance(); }

// Every cell of the program's field equals the reference field's.
bool SameCells(const RasterField& reference) {
  const RasterField& field = TheField();
  if (field.size != reference.size) return false;
  const int h = field.size / 2;
  int differences = 0;
  for (int x = -h; x < field.size - h; ++x) {
    for (int y = h - field.size + 1; y <= h; ++y) {
      if (field.GetCell(x, y) == reference.GetCell(x, y)) continue;
      if (differences++ < 5)
        std::printf("    cell (%d, %d): %06lx, expected %06lx\n", x, y,
                    static_cast<unsigned long>(field.GetCell(x, y)),
                    static_cast<unsigned long>(reference.GetCell(x, y)));
    }
  }
  return differences == 0;
}

// The reference starts as the program's field does after "Clear all".
void StartClean(RasterField& reference) {
  Command(IDM_CLEAR_ALL);
  reference.Resize(TheField().size);
  reference.Clear();
}

// Whether the main window has been invalidated since it was last painted.
bool Invalidated() {
  RECT update{};
  return ::GetUpdateRect(MainWindow(), &update, FALSE) != 0;
}

void Validate() { ::UpdateWindow(MainWindow()); }

CHECK_CASE(DdaLineDialogDrawsTypedLineInPickedColourThenBlackAgain) {
  RasterField reference;
  StartClean(reference);
  Dialogs().Expect(L"Draw DDA line", [](HWND dialog) {
    SetText(dialog, IDC_START_X, L"-10");
    SetText(dialog, IDC_START_Y, L"5");
    SetText(dialog, IDC_END_X, L"12");
    SetText(dialog, IDC_END_Y, L"-3");
    Press(dialog, IDC_CHOOSE_COLOR);
  });
  Dialogs().ExpectColor(255, 0, 0);
  Dialogs().ExpectAndPress(L"Draw DDA line", IDOK);
  Validate();
  Command(IDM_DRAW_DDA_LINE);
  CHECK(Dialogs().Finished());
  reference.DrawLineDDA(-10, 5, 12, -3, kRed);
  CHECK(SameCells(reference));
  CHECK(Invalidated());

  // Opened again, the dialog starts with black, not with the red of before.
  Dialogs().Expect(L"Draw DDA line", [](HWND dialog) {
    SetText(dialog, IDC_START_X, L"0");
    SetText(dialog, IDC_START_Y, L"10");
    SetText(dialog, IDC_END_X, L"6");
    SetText(dialog, IDC_END_Y, L"10");
    Press(dialog, IDOK);
  });
  Command(IDM_DRAW_DDA_LINE);
  CHECK(Dialogs().Finished());
  reference.DrawLineDDA(0, 10, 6, 10, 0x000000);
  CHECK(SameCells(reference));
}

// The Cyrillic caption arrives whole; the fields read as the decimal rule
// and the 8-character buffer say.
CHECK_CASE(BresenhamLineDialogReadsFieldsAsTyped) {
  RasterField reference;
  StartClean(reference);
  Dialogs().Expect(L"Алгоритм Брезенхема", [](HWND dialog) {
    SetText(dialog, IDC_START_X, L" 7");       // a blank, then 7
    SetText(dialog, IDC_START_Y, L"-4xyz");    // -4 and letters
    SetText(dialog, IDC_END_X, L"000000009");  // cut to eight zeros: 0
    SetText(dialog, IDC_END_Y, L"");           // nothing: 0
    Press(dialog, IDOK);
  });
  Command(IDM_DRAW_BRE_LINE);
  CHECK(Dialogs().Finished());
  reference.DrawLineBresenham(7, -4, 0, 0, 0x000000);
  CHECK(SameCells(reference));
  // Read as before, but the status bar tells how.
  CHECK(TheStatusBar().noticeText() ==
        "Start Y: '-4xyz' read as -4; End X: '000000009' read as 0 (only its first 8 characters "
        "count); End Y: empty, read as 0");
  CHECK(TheStatusBar().PartWidth(StatusBar::kNotice) > 0);
  Command(IDM_CLEAR_ALL);
  CHECK(TheStatusBar().noticeText().empty());
}

CHECK_CASE(CircleDialogsDrawTheirCircles) {
  RasterField reference;
  StartClean(reference);
  Dialogs().Expect(L"BRE Circle", [](HWND dialog) {
    SetText(dialog, IDC_START_X, L"0");
    SetText(dialog, IDC_START_Y, L"0");
    SetText(dialog, IDC_RADIUS, L"10");
    Press(dialog, IDOK);
  });
  Command(IDM_DRAW_BRE_CIRCLE);
  CHECK(Dialogs().Finished());
  reference.DrawCircleBresenham(0, 0, 10, 0x000000);
  CHECK(SameCells(reference));

  Dialogs().Expect(L"Mincher Circle", [](HWND dialog) {
    SetText(dialog, IDC_START_X, L"3");
    SetText(dialog, IDC_START_Y, L"-2");
    SetText(dialog, IDC_RADIUS, L"6");
    Press(dialog, IDC_CHOOSE_COLOR);
  });
  Dialogs().ExpectColor(0, 255, 0);
  Dialogs().ExpectAndPress(L"Mincher Circle", IDOK);
  Command(IDM_DRAW_MI_CIRCLE);
  CHECK(Dialogs().Finished());
  reference.DrawCircleMichener(3, -2, 6, kGreen);
  CHECK(SameCells(reference));
}

CHECK_CASE(CancelDrawsNothingButRepaints) {
  RasterField reference;
  StartClean(reference);
  reference.DrawLineBresenham(-5, -5, 5, 5, 0);
  TheField().DrawLineBresenham(-5, -5, 5, 5, 0);
  Dialogs().Expect(L"Draw DDA line", [](HWND dialog) {
    SetText(dialog, IDC_START_X, L"-20");
    SetText(dialog, IDC_END_X, L"20");
    Press(dialog, IDCANCEL);
  });
  Validate();
  Command(IDM_DRAW_DDA_LINE);
  CHECK(Dialogs().Finished());
  CHECK(SameCells(reference));
  CHECK(Invalidated());

  // The About box repaints nothing.
  Dialogs().ExpectAndPress(L"About", IDOK);
  Validate();
  Command(IDM_ABOUT);
  CHECK(Dialogs().Finished());
  CHECK(!Invalidated());
}

CHECK_CASE(SetupChangesSizeAndGridColourAndRefusesTooLargeSizes) {
  RasterField reference;
  StartClean(reference);
  TheField().SetCell(1, 1, kRed);
  TheField().SetClipRect(-3, -3, 3, 3);

  // The current size and a new colour: only the grid colour changes.
  Dialogs().Expect(L"Velnor Options", [](HWND dialog) {
    wchar_t text[32] = {};
    ::GetDlgItemTextW(dialog, IDC_GRID_SIZE, text, 32);
    CHECK(std::wstring(text) == L"61");
    Press(dialog, IDC_CHOOSE_COLOR);
  });
  Dialogs().ExpectColor(0, 255, 0);
  Dialogs().ExpectAndPress(L"Velnor Options", IDOK);
  Command(IDM_SETUP);
  CHECK(Dialogs().Finished());
  CHECK_EQ(TheField().gridColor, kGreen);
  CHECK_EQ(TheField().GetCell(1, 1), kRed);
  CHECK_EQ(TheField().clipRight, 3);

  // 21: an empty field of 21 x 21 without a clip rectangle.
  Dialogs().Expect(L"Velnor Options", [](HWND dialog) {
    SetText(dialog, IDC_GRID_SIZE, L"21");
    Press(dialog, IDOK);
  });
  Command(IDM_SETUP);
  CHECK(Dialogs().Finished());
  CHECK_EQ(TheField().size, 21);
  CHECK_EQ(TheField().GetCell(1, 1), kEmptyCell);
  CHECK_EQ(TheField().clipRight, 0);
  CHECK_EQ(TheField().gridColor, kGreen);
  Validate();  // paints the new size, so the model knows the client size
  CHECK(TheField().cellSize >= 1);

  // Too large for the window: a message names the largest size, and the
  // dialog stays open until cancelled; nothing changes.
  // The field area: the client area less the status bar.
  const RECT area = FieldArea();
  const int largest = velnor::LargestFittingSize(area.right, area.bottom);
  std::wstring message;
  Dialogs().Expect(L"Velnor Options", [](HWND dialog) {
    SetText(dialog, IDC_GRID_SIZE, L"5000");
    Press(dialog, IDOK);
  });
  Dialogs().Expect(L"Velnor Options", [&message](HWND box) {
    // The message box: its text is the static control of id 0xFFFF.
    message = driver::WindowText(::GetDlgItem(box, 0xFFFF));
    Press(box, IDOK);
  });
  Dialogs().ExpectAndPress(L"Velnor Options", IDCANCEL);
  Command(IDM_SETUP);
  CHECK(Dialogs().Finished());
  CHECK(largest > 61);
  CHECK(message.find(std::to_wstring(largest)) != std::wstring::npos);
  CHECK_EQ(TheField().size, 21);

  // Below one cell, an empty box included: refused the same way, with the
  // sizes it takes.
  for (const wchar_t* typed : {L"0", L""}) {
    message.clear();
    Dialogs().Expect(L"Velnor Options", [typed](HWND dialog) {
      SetText(dialog, IDC_GRID_SIZE, typed);
      Press(dialog, IDOK);
    });
    Dialogs().Expect(L"Velnor Options", [&message](HWND box) {
      message = driver::WindowText(::GetDlgItem(box, 0xFFFF));
      Press(box, IDOK);
    });
    Dialogs().ExpectAndPress(L"Velnor Options", IDCANCEL);
    Command(IDM_SETUP);
    CHECK(Dialogs().Finished());
    CHECK(message.find(L"Type a size from 1 to " + std::to_wstring(largest) + L".") !=
          std::wstring::npos);
    CHECK_EQ(TheField().size, 21);
  }

  // A colour picked and then cancelled leaves the grid as it was.
  Dialogs().Expect(L"Velnor Options", [](HWND dialog) { Press(dialog, IDC_CHOOSE_COLOR); });
  Dialogs().ExpectColor(0, 0, 255);
  Dialogs().ExpectAndPress(L"Velnor Options", IDCANCEL);
  Command(IDM_SETUP);
  CHECK(Dialogs().Finished());
  CHECK_EQ(TheField().gridColor, kGreen);

  // Back to 61 and black.
  Dialogs().Expect(L"Velnor Options", [](HWND dialog) {
    SetText(dialog, IDC_GRID_SIZE, L"61");
    Press(dialog, IDC_CHOOSE_COLOR);
  });
  Dialogs().ExpectColor(0, 0, 0);
  Dialogs().ExpectAndPress(L"Velnor Options", IDOK);
  Command(IDM_SETUP);
  CHECK(Dialogs().Finished());
  CHECK_EQ(TheField().size, 61);
  CHECK_EQ(TheField().gridColor, 0u);
}

CHECK_CASE(FilterDialogAppliesTheCheckedMask) {
  const auto paint = [](RasterField& field) {
    field.SetCell(0, 0, 0x000000);
    field.SetCell(1, 0, 0x808080);
    field.SetCell(5, 5, kBlue);
  };
  RasterField reference;
  StartClean(reference);
  paint(reference);
  paint(TheField());
  bool weightedChecked = false;
  Dialogs().Expect(L"Усреднение без изменения разрешения", [&weightedChecked](HWND dialog) {
    weightedChecked = ::IsDlgButtonChecked(dialog, IDC_MASK_WEIGHTED) == BST_CHECKED &&
                      ::IsDlgButtonChecked(dialog, IDC_MASK_EVEN) == BST_UNCHECKED &&
                      ::IsDlgButtonChecked(dialog, IDC_MASK_CENTRE) == BST_UNCHECKED;
    Press(dialog, IDOK);
  });
  Command(IDM_FILTER);
  CHECK(Dialogs().Finished());
  CHECK(weightedChecked);
  reference.ApplyFilter(2);
  CHECK(SameCells(reference));

  // A click on the first choice checks it alone, and OK applies mask 0.
  Dialogs().Expect(L"Усреднение без изменения разрешения", [](HWND dialog) {
    ::PostMessageW(::GetDlgItem(dialog, IDC_MASK_EVEN), BM_CLICK, 0, 0);
    Press(dialog, IDOK);
  });
  Command(IDM_FILTER);
  CHECK(Dialogs().Finished());
  reference.ApplyFilter(0);
  CHECK(SameCells(reference));

  // Cancel leaves the field alone.
  Dialogs().ExpectAndPress(L"Усреднение без изменения разрешения", IDCANCEL);
  Command(IDM_FILTER);
  CHECK(Dialogs().Finished());
  CHECK(SameCells(reference));
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWindowChecks(argc, argv); }
