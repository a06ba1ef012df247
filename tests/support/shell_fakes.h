// Test doubles for the shell model: a field that records the operations it
// is asked for, a host that records what the model asks of the window
// system, and dialog controls held in maps.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/shell_model.h"

namespace velnor::testing {

// Maps pixels to cells as x = px / cs - 50, y = 50 - py / cs: simple enough
// that a test can name the pixel of any cell (PixelOf), and cs < 1 maps
// nothing.
class RecordingField final : public FieldOperations {
 public:
  int size = 61;
  ColorRef gridColor = 0;
  int cellSize = 10;
  bool refuseResize = false;  // as if the cells could not be allocated
  std::vector<std::string> calls;

  int Size() const override { return size; }
  ColorRef GridColor() const override { return gridColor; }
  void SetGridColor(ColorRef color) override { gridColor = color; }
  void Clear() override { Record("Clear()"); }
  bool Resize(int n) override {
    Record("Resize(" + std::to_string(n) + ")");
    if (refuseResize) return false;
    size = n;
    return true;
  }
  void DrawField(DrawSurface&, int w, int h) override { Record("DrawField(" + Args({w, h}) + ")"); }
  std::optional<int> PixelToCellX(int px) const override {
    if (cellSize < 1) return std::nullopt;
    return px / cellSize - 50;
  }
  std::optional<int> PixelToCellY(int py) const override {
    if (cellSize < 1) return std::nullopt;
    return 50 - py / cellSize;
  }
  void DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef c) override {
    Record("DrawLineDDA(" + Args({x0, y0, x1, y1}) + Color(c) + ")");
  }
  void DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef c) override {
    Record("DrawLineBresenham(" + Args({x0, y0, x1, y1}) + Color(c) + ")");
  }
  void DrawLineIntensity(int x0, int y0, int x1, int y1) override {
    Record("DrawLineIntensity(" + Args({x0, y0, x1, y1}) + ")");
  }
  void DrawCircleBresenham(int cx, int cy, int r, ColorRef c) override {
    Record("DrawCircleBresenham(" + Args({cx, cy, r}) + Color(c) + ")");
  }
  void DrawCircleMichener(int cx, int cy, int r, ColorRef c) override {
    Record("DrawCircleMichener(" + Args({cx, cy, r}) + Color(c) + ")");
  }
  void SetClipRect(int x0, int y0, int x1, int y1) override {
    Record("SetClipRect(" + Args({x0, y0, x1, y1}) + ")");
  }
  void DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef c) override {
    Record("DrawClippedLine(" + Args({x0, y0, x1, y1}) + Color(c) + ")");
  }
  void FloodFill4(int x, int y, ColorRef c, ColorRef target) override {
    Record("FloodFill4(" + Args({x, y}) + Color(c) + Color(target) + ")");
  }
  void ApplyFilter(int maskIndex) override {
    Record("ApplyFilter(" + std::to_string(maskIndex) + ")");
  }
  void AddFilledPolygonVertex(int x, int y, ColorRef c, int close) override {
    Record("AddFilledPolygonVertex(" + Args({x, y}) + Color(c) + "," + std::to_string(close) + ")");
  }
  void AddClippedPolygonVertex(int x, int y, ColorRef c, int close) override {
    Record("AddClippedPolygonVertex(" + Args({x, y}) + Color(c) + "," + std::to_string(close) +
           ")");
  }

  bool FilledPolygonFull() const override { return filledFull; }
  bool ClippedPolygonFull() const override { return clippedFull; }

  bool filledFull = false;
  bool clippedFull = false;

  // The calls so far, then forgets them.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
  static std::string Args(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
  }
  static std::string Color(ColorRef c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, ",%06X", c);
    return buffer;
  }
};

// Records the drawing calls made on it; objects are numbered from 1.
class RecordingSurface final : public DrawSurface {
 public:
  std::vector<std::string> calls;

  SurfaceObject CreatePen(ColorRef color, int width) override {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "CreatePen(%06X,%d)", color, width);
    calls.push_back(buffer);
    return ++objects_;
  }
  SurfaceObject CreateSolidBrush(ColorRef) override { return ++objects_; }
  SurfaceObject CreateHollowBrush() override { return ++objects_; }
  SurfaceObject SelectObject(SurfaceObject object) override {
    calls.push_back("Select(" + std::to_string(object) + ")");
    return std::exchange(selected_, object);
  }
  void DeleteObject(SurfaceObject object) override {
    calls.push_back("Delete(" + std::to_string(object) + ")");
  }
  void MoveTo(int x, int y) override {
    calls.push_back("MoveTo(" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  void LineTo(int x, int y) override {
    calls.push_back("LineTo(" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  void FillRect(int, int, int, int, SurfaceObject) override {}
  void Rectangle(int, int, int, int) override {}
  void SetTextAlign(TextAlign) override {}
  void DrawLabel(int, int, std::string_view) override {}

 private:
  SurfaceObject objects_ = 0;
  SurfaceObject selected_ = 0;
};

// The pixel in the middle of cell (x, y) at the default cell size of 10.
inline int PixelOfX(int x) { return (x + 50) * 10 + 5; }
inline int PixelOfY(int y) { return (50 - y) * 10 + 5; }

class FakeControls final : public DialogControls {
 public:
  std::map<int, std::string> texts;
  std::map<int, bool> checks;

  std::string Text(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetText(int id, std::string_view text) override { texts[id] = std::string(text); }
  bool IsChecked(int id) const override {
    auto it = checks.find(id);
    return it != checks.end() && it->second;
  }
  void SetChecked(int id, bool checked) override { checks[id] = checked; }
};

class FakeHost final : public ShellHost {
 public:
  // What the colour dialog answers next: a colour for OK, nullopt for Cancel.
  std::optional<ColorRef> nextPick;
  std::vector<std::string> calls;
  // Plays the user's part while dialog id is open.
  std::function<void(int id)> dialog;

  bool PickColor(ColorRef& color, void* owner) override {
    calls.push_back(std::string("PickColor") + (owner ? "(dialog)" : ""));
    if (!nextPick) return false;
    color = *nextPick;
    return true;
  }
  void Invalidate() override { calls.push_back("Invalidate"); }
  void SetMenuCheck(int command, bool checked) override {
    calls.push_back((checked ? "Check " : "Uncheck ") + std::to_string(command));
  }
  void RunDialog(int id) override {
    calls.push_back("RunDialog " + std::to_string(id));
    if (dialog) dialog(id);
  }
  void DestroyMainWindow() override { calls.push_back("DestroyMainWindow"); }
  void ShowNotice(std::string_view message) override {
    calls.push_back("ShowNotice " + std::string(message));
  }

  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

}  // namespace velnor::testing
