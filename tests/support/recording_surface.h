// A DrawSurface that paints nothing and records every call with its
// arguments, so that tests can check the view call by call. It also keeps
// the objects' books: which exist, which are selected, and every misuse
// (deleting a selected or unknown object, selecting a deleted one).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/draw_surface.h"

struct SurfaceCall {
  enum class Kind {
    kCreatePen,
    kCreateSolidBrush,
    kCreateHollowBrush,
    kSelectObject,
    kDeleteObject,
    kMoveTo,
    kLineTo,  // a, b: the current point before the call; c, d: the end point
    kFillRect,
    kRectangle,
    kSetTextAlign,
    kDrawLabel,
  };
  Kind kind;
  int a = 0, b = 0, c = 0, d = 0;
  // The object created, selected, deleted or used as FillRect's brush; the
  // selected pen for LineTo and Rectangle.
  SurfaceObject object = kNoSurfaceObject;
  SurfaceObject brush = kNoSurfaceObject;  // the selected brush for Rectangle
  ColorRef color = 0;                      // of a created pen or solid brush
  int width = 0;                           // of a created pen
  TextAlign align = TextAlign::kLeftTop;   // SetTextAlign's, and DrawLabel's current one
  std::string text = {};
};

class RecordingSurface final : public DrawSurface {
 public:
  enum class ObjectType { kPen, kSolidBrush, kHollowBrush };
  struct ObjectInfo {
    ObjectType type;
    ColorRef color = 0;
    int width = 0;
    bool stock = false;
    bool alive = true;
  };

  static constexpr SurfaceObject kStockPen = 1;
  static constexpr SurfaceObject kStockBrush = 2;

  RecordingSurface() {
    objects[kStockPen] = {ObjectType::kPen, 0x000000, 1, true};
    objects[kStockBrush] = {ObjectType::kSolidBrush, 0xFFFFFF, 0, true};
  }

  // Makes the creation with this index (0 = the first) fail; -1: none fails.
  int failCreation = -1;

  std::vector<SurfaceCall> calls;
  std::map<SurfaceObject, ObjectInfo> objects;
  std::vector<std::string> misuse;
  SurfaceObject selectedPen = kStockPen;
  SurfaceObject selectedBrush = kStockBrush;

  std::vector<SurfaceCall> CallsOf(SurfaceCall::Kind kind) const {
    std::vector<SurfaceCall> result;
    for (const SurfaceCall& call : calls) {
      if (call.kind == kind) result.push_back(call);
    }
    return result;
  }
  // Objects that were created and never deleted.
  int LiveCreatedObjects() const {
    int count = 0;
    for (const auto& [handle, info] : objects) count += !info.stock && info.alive ? 1 : 0;
    return count;
  }

  SurfaceObject CreatePen(ColorRef color, int width) override {
    const SurfaceObject handle = Create({ObjectType::kPen, color, width});
    Record(
        {.kind = SurfaceCall::Kind::kCreatePen, .object = handle, .color = color, .width = width});
    return handle;
  }
  SurfaceObject CreateSolidBrush(ColorRef color) override {
    const SurfaceObject handle = Create({ObjectType::kSolidBrush, color});
    Record({.kind = SurfaceCall::Kind::kCreateSolidBrush, .object = handle, .color = color});
    return handle;
  }
  SurfaceObject CreateHollowBrush() override {
    const SurfaceObject handle = Create({ObjectType::kHollowBrush});
    Record({.kind = SurfaceCall::Kind::kCreateHollowBrush, .object = handle});
    return handle;
  }
  SurfaceObject SelectObject(SurfaceObject object) override {
    Record({.kind = SurfaceCall::Kind::kSelectObject, .object = object});
    const auto found = objects.find(object);
    if (found == objects.end()) return kNoSurfaceObject;
    if (!found->second.alive) {
      misuse.push_back("selected deleted object " + std::to_string(object));
      return kNoSurfaceObject;
    }
    SurfaceObject& slot = found->second.type == ObjectType::kPen ? selectedPen : selectedBrush;
    const SurfaceObject previous = slot;
    slot = object;
    return previous;
  }
  void DeleteObject(SurfaceObject object) override {
    Record({.kind = SurfaceCall::Kind::kDeleteObject, .object = object});
    const auto found = objects.find(object);
    if (found == objects.end()) {
      misuse.push_back("deleted unknown object " + std::to_string(object));
    } else if (!found->second.alive) {
      misuse.push_back("deleted object twice " + std::to_string(object));
    } else if (object == selectedPen || object == selectedBrush) {
      misuse.push_back("deleted selected object " + std::to_string(object));
    } else {
      found->second.alive = false;
    }
  }
  void MoveTo(int x, int y) override {
    Record({.kind = SurfaceCall::Kind::kMoveTo, .a = x, .b = y});
    currentX_ = x;
    currentY_ = y;
  }
  void LineTo(int x, int y) override {
    Record({.kind = SurfaceCall::Kind::kLineTo,
            .a = currentX_,
            .b = currentY_,
            .c = x,
            .d = y,
            .object = selectedPen});
    currentX_ = x;
    currentY_ = y;
  }
  void FillRect(int left, int top, int right, int bottom, SurfaceObject brush) override {
    Record({.kind = SurfaceCall::Kind::kFillRect,
            .a = left,
            .b = top,
            .c = right,
            .d = bottom,
            .object = brush});
  }
  void Rectangle(int left, int top, int right, int bottom) override {
    Record({.kind = SurfaceCall::Kind::kRectangle,
            .a = left,
            .b = top,
            .c = right,
            .d = bottom,
            .object = selectedPen,
            .brush = selectedBrush});
  }
  void SetTextAlign(TextAlign align) override {
    Record({.kind = SurfaceCall::Kind::kSetTextAlign, .align = align});
    align_ = align;
  }
  void DrawLabel(int x, int y, std::string_view text) override {
    Record({.kind = SurfaceCall::Kind::kDrawLabel,
            .a = x,
            .b = y,
            .align = align_,
            .text = std::string(text)});
  }

 private:
  SurfaceObject Create(ObjectInfo info) {
    if (creations_++ == failCreation) return kNoSurfaceObject;
    const SurfaceObject handle = nextHandle_++;
    objects[handle] = info;
    return handle;
  }
  void Record(SurfaceCall call) { calls.push_back(std::move(call)); }

  int creations_ = 0;
  SurfaceObject nextHandle_ = 100;
  int currentX_ = 0;
  int currentY_ = 0;
  TextAlign align_ = TextAlign::kLeftTop;
};
