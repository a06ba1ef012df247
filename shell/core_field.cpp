#include "shell/core_field.h"

#include "polygon/polygon_input.h"

namespace velnor {

CoreField::CoreField(RasterField& field)
    : field_(field), polygons_(std::make_unique<PolygonInput>(field)) {}

CoreField::~CoreField() = default;

int CoreField::Size() const { return field_.size; }
ColorRef CoreField::GridColor() const { return field_.gridColor; }
void CoreField::SetGridColor(ColorRef color) { field_.gridColor = color; }
void CoreField::Clear() { field_.Clear(); }
bool CoreField::Resize(int n) { return field_.Resize(n); }

void CoreField::DrawField(DrawSurface& surface, int clientWidth, int clientHeight) {
  field_.DrawField(surface, clientWidth, clientHeight);
}
std::optional<int> CoreField::PixelToCellX(int px) const { return field_.PixelToCellX(px); }
std::optional<int> CoreField::PixelToCellY(int py) const { return field_.PixelToCellY(py); }

void CoreField::DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color) {
  field_.DrawLineDDA(x0, y0, x1, y1, color);
}
void CoreField::DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color) {
  field_.DrawLineBresenham(x0, y0, x1, y1, color);
}
void CoreField::DrawLineIntensity(int x0, int y0, int x1, int y1) {
  field_.DrawLineIntensity(x0, y0, x1, y1);
}
void CoreField::DrawCircleBresenham(int cx, int cy, int r, ColorRef color) {
  field_.DrawCircleBresenham(cx, cy, r, color);
}
void CoreField::DrawCircleMichener(int cx, int cy, int r, ColorRef color) {
  field_.DrawCircleMichener(cx, cy, r, color);
}
void CoreField::SetClipRect(int x0, int y0, int x1, int y1) { field_.SetClipRect(x0, y0, x1, y1); }
void CoreField::DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef color) {
  field_.DrawClippedLine(x0, y0, x1, y1, color);
}
void CoreField::FloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) {
  field_.FloodFill4(x, y, newColor, targetColor);
}
void CoreField::ApplyFilter(int maskIndex) { field_.ApplyFilter(maskIndex); }
void CoreField::AddFilledPolygonVertex(int x, int y, ColorRef color, int close) {
  polygons_->AddFilledPolygonVertex(x, y, color, close);
}
void CoreField::AddClippedPolygonVertex(int x, int y, ColorRef color, int close) {
  polygons_->AddClippedPolygonVertex(x, y, color, close);
}
bool CoreField::FilledPolygonFull() const { return polygons_->filledPolygonFull(); }
bool CoreField::ClippedPolygonFull() const { return polygons_->clippedPolygonFull(); }

}  // namespace velnor
