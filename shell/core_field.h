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
  const PolygonInput& polygons() const { return *polygons_; }

  int Size() const override;
  ColorRef GridColor() const override;
  void SetGridColor(ColorRef color) override;
  void Clear() override;
  bool Resize(int n) override;
  void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) override;
  std::optional<int> PixelToCellX(int px) const override;
  std::optional<int> PixelToCellY(int py) const override;
  void DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color) override;
  void DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color) override;
  void DrawLineIntensity(int x0, int y0, int x1, int y1) override;
  void DrawCircleBresenham(int cx, int cy, int r, ColorRef color) override;
  void DrawCircleMichener(int cx, int cy, int r, ColorRef color) override;
  void SetClipRect(int x0, int y0, int x1, int y1) override;
  void DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef color) override;
  void FloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) override;
  void ApplyFilter(int maskIndex) override;
  void AddFilledPolygonVertex(int x, int y, ColorRef color, int close) override;
  void AddClippedPolygonVertex(int x, int y, ColorRef color, int close) override;
  bool FilledPolygonFull() const override;
  bool ClippedPolygonFull() const override;

 private:
  RasterField& field_;
  std::unique_ptr<PolygonInput> polygons_;
};

}  // namespace velnor
