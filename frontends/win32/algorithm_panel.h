// The "Algorithm" panel beside the field, under the "Writes" panel when both
// are open: Predict mode's question, answer and score, the running
// algorithm's steps in plain words, the steps that made the current write
// lit, that write's values and decision, and the clipping passes before the
// writes.
// A child window of static texts that scrolls when they outgrow it; every
// text is the teaching controller's.
#pragma once

#include <string>
#include <vector>

#include "frontends/win32/win32_api.h"
#include "teaching/teaching_controller.h"

class AlgorithmPanel {
 public:
  // The texts round the steps, in the order they stand: Predict mode's
  // question and score above the steps, as they are what the student acts
  // on, the write's own texts below.
  enum Part { kTitle, kPredict, kScore, kWrite, kDecision, kContext, kNotice, kPartCount };

  AlgorithmPanel() = default;
  ~AlgorithmPanel();
  AlgorithmPanel(const AlgorithmPanel&) = delete;
  AlgorithmPanel& operator=(const AlgorithmPanel&) = delete;

  // A hidden child of parent; false when it could not be made.
  bool Create(HWND parent);
  HWND window() const { return window_; }
  bool visible() const { return window_ != nullptr && ::IsWindowVisible(window_); }
  void SetVisible(bool visible);
  void Place(int x, int y, int width, int height);

  // Shows the controller's texts; only what changed is touched.
  void Show(const velnor::AlgorithmPanelTexts& texts);

  // --- For the tests --------------------------------------------------------------

  // A part's text as shown (UTF-8), empty while it is hidden.
  std::string text(Part part) const;
  // The step labels' texts as shown: a lit one starts with kLitMark.
  std::vector<std::string> stepTexts() const;
  bool isLit(int step) const;
  int scrollPosition() const { return scroll_; }
  HWND stepLabel(int step) const;

  // Lit steps stand out by more than colour: bold, on yellow, marked.
  static constexpr wchar_t kLitMark[] = L"\u25BA ";

 private:
  static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  HWND MakeLabel(HFONT font);
  void SetLabel(HWND label, const std::wstring& text);
  void RebuildSteps(const std::vector<std::string>& steps);
  void Layout();
  int TextHeight(HWND label, int width) const;
  void ScrollTo(int position);
  void ScrollIntoView(HWND label);

  HWND window_ = nullptr;
  HWND heading_ = nullptr;
  HWND parts_[kPartCount] = {};
  std::vector<HWND> steps_;
  std::vector<std::string> shownSteps_;
  std::vector<bool> lit_;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  HBRUSH litBrush_ = nullptr;
  int scroll_ = 0;
  int contentHeight_ = 0;
  bool layingOut_ = false;
};
