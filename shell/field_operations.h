// What the shell model needs from the field: one entry that runs any drawing
// operation of the table (shell/algorithms.h), and the little state it reads
// and sets besides. CoreField (shell/core_field.h) forwards them to the one
// RasterField and its PolygonInput; teaching records through them, and the
// model's tests put a call log in their place.
#pragma once

#include <optional>
#include <string_view>

#include "field/draw_surface.h"
#include "field/raster_field.h"
#include "shell/algorithms.h"

namespace velnor {

class FieldOperations {
 public:
  virtual ~FieldOperations() = default;

  // Runs a drawing operation; false when it could not run to its end for
  // lack of memory, and the field is then as it was before it.
  virtual bool Run(const Operation& operation) = 0;

  virtual int Size() const = 0;
  virtual ColorRef GridColor() const = 0;
  virtual void SetGridColor(ColorRef color) = 0;
  virtual void Clear() = 0;
  virtual bool Resize(int n) = 0;  // false: refused, nothing changed

  // Brackets calls that make one change for the user, named label (Setup's
  // size and grid colour): a field that keeps an undo history makes them one
  // step. Not nested. A field without a history ignores both.
  virtual void BeginChange(std::string_view label) { static_cast<void>(label); }
  virtual void EndChange() {}

  // The view: paints the field and remembers its cell size, which the
  // mapping then uses; no pixel maps to a cell while it is below 1.
  virtual void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) = 0;
  virtual std::optional<int> PixelToCellX(int px) const = 0;
  virtual std::optional<int> PixelToCellY(int py) const = 0;
  // The way back: a pixel in the middle of cell x (y) that the two above map
  // to that cell, with the same cell size; none while it is below 1.
  virtual std::optional<int> CellToPixelX(int x) const = 0;
  virtual std::optional<int> CellToPixelY(int y) const = 0;

  // Whether the list holds as many vertices as it can take: a further vertex
  // is then not stored.
  virtual bool PolygonFull(PolygonList list) const = 0;
  // The vertex entered last, from which the next edge runs; none while the
  // list is empty.
  virtual std::optional<Vertex> LastPolygonVertex(PolygonList list) const = 0;
};

// A field that wraps another and hands every call on to it: a decorator
// derives from it and overrides only the calls it has something to add to.
class ForwardingField : public FieldOperations {
 public:
  explicit ForwardingField(FieldOperations& inner) : inner_(inner) {}

  bool Run(const Operation& operation) override { return inner_.Run(operation); }
  int Size() const override { return inner_.Size(); }
  ColorRef GridColor() const override { return inner_.GridColor(); }
  void SetGridColor(ColorRef color) override { inner_.SetGridColor(color); }
  void Clear() override { inner_.Clear(); }
  bool Resize(int n) override { return inner_.Resize(n); }
  void BeginChange(std::string_view label) override { inner_.BeginChange(label); }
  void EndChange() override { inner_.EndChange(); }
  void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) override {
    inner_.DrawField(surface, clientWidth, clientHeight);
  }
  std::optional<int> PixelToCellX(int px) const override { return inner_.PixelToCellX(px); }
  std::optional<int> PixelToCellY(int py) const override { return inner_.PixelToCellY(py); }
  std::optional<int> CellToPixelX(int x) const override { return inner_.CellToPixelX(x); }
  std::optional<int> CellToPixelY(int y) const override { return inner_.CellToPixelY(y); }
  bool PolygonFull(PolygonList list) const override { return inner_.PolygonFull(list); }
  std::optional<Vertex> LastPolygonVertex(PolygonList list) const override {
    return inner_.LastPolygonVertex(list);
  }

 protected:
  FieldOperations& inner() { return inner_; }
  const FieldOperations& inner() const { return inner_; }

 private:
  FieldOperations& inner_;
};

}  // namespace velnor
