/*
 * Puts one raster field and the polygon lists built on it behind a single object: operations go
 * through the algorithm table with both, while size, colour, drawing and cell-to-pixel questions
 * go straight to the field.
 */
#include "shell/core_field.h"

#include "field/field_geometry.h"
#include "polygon/polygon_input.h"

namespace velnor {

CoreField::CoreField(RasterField& field)
    : field_(field), polygons_(std::make_unique<PolygonInput>(field)) {}

// Defaulted here, where PolygonInput is a complete type, since a unique_ptr cannot delete one that
// is only forward-declared.
CoreField::~CoreField() = default;

// False comes only from a fill or filter that got no memory; an input of the wrong kind for its
// row draws nothing yet returns true.
bool CoreField::Run(const Operation& operation) {
  return RunOperation(field_, *polygons_, operation);
}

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
std::optional<int> CoreField::CellToPixelX(int x) const {
  return field_geometry::PixelOfCellX(field_.size, field_.cellSize, x);
}
std::optional<int> CoreField::CellToPixelY(int y) const {
  return field_geometry::PixelOfCellY(field_.size, field_.cellSize, y);
}

bool CoreField::PolygonFull(PolygonList list) const {
  return list == PolygonList::kFilled ? polygons_->filledPolygonFull()
                                      : polygons_->clippedPolygonFull();
}

std::optional<Vertex> CoreField::LastPolygonVertex(PolygonList list) const {
  const bool filled = list == PolygonList::kFilled;
  const int count = filled ? polygons_->filledPolygonCount() : polygons_->clippedPolygonCount();
  // An empty list must leave here, or the index below would be -1; with three vertices it is 2.
  if (count < 1) return std::nullopt;
  const PolygonVertex& last =
      (filled ? polygons_->filledPolygon() : polygons_->clippedPolygon())[count - 1];
  return Vertex{last.x, last.y};
}

}  // namespace velnor
