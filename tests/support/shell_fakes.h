// Test doubles for the shell model: a field that logs the operations it is
// asked for, a host that records what the model asks of the window
// system, and dialog controls held in maps.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "shell/shell_model.h"

namespace velnor::testing {

// A field that logs the operations it is asked for as calls, e.g.
// "DrawLineDDA(1,2,3,4,0000FF)", in the field's own names, so that a test
// states what the shell asked for without the shell's table. Maps pixels to
// cells as x = px / cs - 50, y = 50 - py / cs: simple enough that a test can
// name the pixel of any cell (PixelOf), and cs < 1 maps nothing. Keeps the
// polygon tools' vertex lists as their operations leave them.
class FakeField final : public FieldOperations {
 public:
  int size = 61;
  ColorRef gridColor = 0;
  int cellSize = 10;
  bool refuseResize = false;  // as if the cells could not be allocated
  bool filledFull = false;
  bool clippedFull = false;
  std::vector<Vertex> filledVertices;
  std::vector<Vertex> clippedVertices;
  std::vector<std::string> calls;

  bool Run(const Operation& op) override {
    Record(CallOf(op));
    if (refuseRuns) return false;
    if (const Vertex* v = std::get_if<Vertex>(&op.input)) {
      const bool filled = op.algorithm == Algorithm::kFilledPolygonVertex ||
                          op.algorithm == Algorithm::kFilledPolygonClosing;
      const bool closing = op.algorithm == Algorithm::kFilledPolygonClosing ||
                           op.algorithm == Algorithm::kClippedPolygonClosing;
      std::vector<Vertex>& list = filled ? filledVertices : clippedVertices;
      if (closing) {
        list.clear();
      } else {
        list.push_back(*v);
      }
    }
    return true;
  }
  bool refuseRuns = false;  // answer every run as short of memory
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
  std::optional<int> CellToPixelX(int x) const override {
    if (cellSize < 1) return std::nullopt;
    return (x + 50) * cellSize + cellSize / 2;
  }
  std::optional<int> CellToPixelY(int y) const override {
    if (cellSize < 1) return std::nullopt;
    return (50 - y) * cellSize + cellSize / 2;
  }
  bool PolygonFull(PolygonList list) const override {
    return list == PolygonList::kFilled ? filledFull : clippedFull;
  }
  std::optional<Vertex> LastPolygonVertex(PolygonList list) const override {
    const std::vector<Vertex>& vertices =
        list == PolygonList::kFilled ? filledVertices : clippedVertices;
    if (vertices.empty()) return std::nullopt;
    return vertices.back();
  }

  // The calls so far, then forgets them.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }

  // The call of the field's operation, with the arguments it takes.
  static std::string CallOf(const Operation& op) {
    const ColorRef c = op.color;
    if (const Line* l = std::get_if<Line>(&op.input)) {
      const std::string points = Args({l->x0, l->y0, l->x1, l->y1});
      switch (op.algorithm) {
        case Algorithm::kDdaLine:
          return "DrawLineDDA(" + points + Color(c) + ")";
        case Algorithm::kBresenhamLine:
          return "DrawLineBresenham(" + points + Color(c) + ")";
        case Algorithm::kIntensityLine:
          return "DrawLineIntensity(" + points + ")";
        case Algorithm::kClippedLine:
          return "DrawClippedLine(" + points + Color(c) + ")";
        default:
          break;
      }
    } else if (const Circle* k = std::get_if<Circle>(&op.input)) {
      const std::string circle = Args({k->cx, k->cy, k->r}) + Color(c) + ")";
      if (op.algorithm == Algorithm::kBresenhamCircle) return "DrawCircleBresenham(" + circle;
      if (op.algorithm == Algorithm::kMichenerCircle) return "DrawCircleMichener(" + circle;
    } else if (const Vertex* v = std::get_if<Vertex>(&op.input)) {
      const std::string vertex = "(" + Args({v->x, v->y}) + Color(c);
      switch (op.algorithm) {
        case Algorithm::kFilledPolygonVertex:
          return "AddFilledPolygonVertex" + vertex + ",0)";
        case Algorithm::kFilledPolygonClosing:
          return "AddFilledPolygonVertex" + vertex + ",1)";
        case Algorithm::kClippedPolygonVertex:
          return "AddClippedPolygonVertex" + vertex + ",0)";
        case Algorithm::kClippedPolygonClosing:
          return "AddClippedPolygonVertex" + vertex + ",1)";
        default:
          break;
      }
    } else if (const Seed* s = std::get_if<Seed>(&op.input)) {
      if (op.algorithm == Algorithm::kFill4) {
        return "FloodFill4(" + Args({s->x, s->y}) + Color(c) + Color(s->target) + ")";
      }
    } else if (const Mask* m = std::get_if<Mask>(&op.input)) {
      if (op.algorithm == Algorithm::kFilter3x3) {
        return "ApplyFilter(" + std::to_string(m->index) + ")";
      }
    } else if (const Corners* r = std::get_if<Corners>(&op.input)) {
      if (op.algorithm == Algorithm::kClipRect) {
        return "SetClipRect(" + Args({r->x0, r->y0, r->x1, r->y1}) + ")";
      }
    }
    return "Mismatched(" + std::to_string(static_cast<int>(op.algorithm)) + ")";
  }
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
