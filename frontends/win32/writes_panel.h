// The "Writes" panel beside the field: what the last operation did, write by
// write. The record's status, the replay bar (buttons with tooltips, the
// position and speed trackbars), the comparison legend, and a virtual list
// of the writes that follows a replay and reports the row the user picks.
// The panel only shows what it is told and reports what the user does; the
// teaching controller decides what either means.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "frontends/win32/win32_api.h"
#include "teaching/teaching.h"

// After windows.h: the list view's notification types.
#include <commctrl.h>

class WritesPanel {
 public:
  // The replay bar's buttons, left to right; each runs its View command.
  enum Button { kPlayPause, kToStart, kStepBack, kStepForward, kToEnd, kButtonCount };

  struct Handlers {
    std::function<void(int command)> onCommand;
    std::function<void(std::int64_t position)> onPositionChosen;
    std::function<void(int sliderValue)> onSpeedMoved;
    std::function<void(std::optional<std::int64_t> writeNumber)> onRowChosen;
  };
  struct ButtonSetup {
    int command = 0;
    std::wstring tooltip;  // "Step forward (Right)"
  };
  // The legend's swatches show the comparison marks in these colours.
  struct MarkColors {
    ColorRef onlyFirst = 0;
    ColorRef onlySecond = 0;
  };

  WritesPanel(const velnor::Teaching& teaching, Handlers handlers);
  ~WritesPanel();
  WritesPanel(const WritesPanel&) = delete;
  WritesPanel& operator=(const WritesPanel&) = delete;

  // A hidden child of parent; false when a control could not be made.
  bool Create(HWND parent, const std::array<ButtonSetup, kButtonCount>& buttons,
              MarkColors markColors, int speedSteps);
  HWND window() const { return window_; }
  // As wide as the list's columns need, so no column is ever cut off.
  int preferredWidth() const { return preferredWidth_; }
  bool visible() const { return window_ != nullptr && ::IsWindowVisible(window_); }
  void SetVisible(bool visible);
  void Place(int x, int y, int width, int height);

  // --- What it shows ------------------------------------------------------------

  void SetStatus(const std::string& utf8);
  void SetButtons(bool playing, const std::array<bool, kButtonCount>& enabled);
  void SetReplayBar(std::int64_t total, std::int64_t position, bool enabled,
                    const std::string& positionText, std::int64_t pageStep);
  void SetSpeed(int sliderValue, const std::string& text);
  // No legend while nothing is compared.
  void SetLegend(bool shown, const std::string& onlyFirst, const std::string& onlySecond,
                 const std::string& counts);
  // The record behind the rows changed: the list shows its writes anew.
  void RefreshRows();
  // Rows past this write number show as not yet applied (greyed).
  void SetAppliedWrites(std::int64_t applied);
  // Selects the rows of these write numbers, the last one current and the
  // first one scrolled into view; none clears the selection. Not reported
  // back as the user's choice.
  void SelectRows(std::span<const std::int64_t> numbers);

  // --- For the tests --------------------------------------------------------------

  HWND list() const { return list_; }
  HWND positionBar() const { return positionBar_; }
  HWND speedBar() const { return speedBar_; }
  HWND button(Button which) const { return buttons_[which]; }
  HWND tooltips() const { return tooltips_; }
  std::string statusText() const;
  std::string positionText() const;
  std::string legendText() const;
  bool legendShown() const;
  int rowCount() const;
  // The list's selected rows, as write numbers, and its current one.
  std::vector<std::int64_t> SelectedNumbers() const;
  std::optional<std::int64_t> CurrentNumber() const;
  // A user's click on a row (the list's own messages, as a click sends them).
  void ClickRow(std::int64_t writeNumber);

 private:
  static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  HWND MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id);
  void MakeColumns();
  void Layout();
  LRESULT OnNotify(NMHDR& header);
  void FillRowText(NMLVDISPINFOW& info);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
  void OnScroll(HWND bar);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void DrawButtonGlyph(HDC dc, const RECT& rect, Button which, bool enabled);
  void DrawSwatch(HDC dc, const RECT& rect, bool onlyFirst);
  void ReportSelection();

  const velnor::Teaching& teaching_;
  Handlers handlers_;
  HWND window_ = nullptr;
  HWND heading_ = nullptr;
  HWND status_ = nullptr;
  std::array<HWND, kButtonCount> buttons_{};
  std::array<int, kButtonCount> buttonCommands_{};
  HWND tooltips_ = nullptr;
  HWND positionCaption_ = nullptr;
  HWND positionBar_ = nullptr;
  HWND positionLabel_ = nullptr;
  HWND speedCaption_ = nullptr;
  HWND speedBar_ = nullptr;
  HWND speedLabel_ = nullptr;
  HWND swatchFirst_ = nullptr;
  HWND legendFirst_ = nullptr;
  HWND swatchSecond_ = nullptr;
  HWND legendSecond_ = nullptr;
  HWND legendText_ = nullptr;
  HWND list_ = nullptr;
  HFONT font_ = nullptr;
  HFONT headingFont_ = nullptr;
  int lineHeight_ = 16;
  int preferredWidth_ = 300;
  MarkColors markColors_;
  bool playing_ = false;
  bool legendShown_ = false;
  std::int64_t applied_ = INT64_MAX;
  std::wstring statusTextWide_;
  // The record the rows were made from: a row is drawn from it only while
  // it is still the last one.
  const velnor::OperationRecord* shownRecord_ = nullptr;
  int rows_ = 0;
  // Set while the panel itself moves the list's selection.
  bool movingSelection_ = false;
  bool selectionReportPending_ = false;
};
