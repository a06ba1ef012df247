// The shell model's field: the one RasterField together with the two vertex
// lists of the polygon tools, which the shell owns for the whole run.
#pragma once

#include <memory>

#include "field/raster_field.h"
#include "shell/field_operations.h"

class PolygonInput;

namespace velnor {

class CoreField final : public FieldOperations {
 public:
  explicit CoreField(RasterField& field);
  ~CoreField() override;

  RasterField& field() { return field_; }
  const RasterField& field() const { return field_; }
  const PolygonInput& polygons() const { return *polygons_; }
  PolygonInput& polygons() { return *polygons_; }

  bool Run(const Operation& operation) override;
  int Size() const override;
  ColorRef GridColor() const override;
  void SetGridColor(ColorRef color) override;
  void Clear() override;
  bool Resize(int n) override;
  void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) override;
  std::optional<int> PixelToCellX(int px) const override;
  std::optional<int> PixelToCellY(int py) const override;
  std::optional<int> CellToPixelX(int x) const override;
  std::optional<int> CellToPixelY(int y) const override;
  bool PolygonFull(PolygonList list) const override;
  std::optional<Vertex> LastPolygonVertex(PolygonList list) const override;

 private:
  RasterField& field_;
  std::unique_ptr<PolygonInput> polygons_;
};

}  // namespace velnor
