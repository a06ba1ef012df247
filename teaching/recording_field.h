// Teaching's field for the shell (teaching.h): the CoreField's operations,
// each run under a write observer that fills the last operation's record.
// Private to the teaching code.
#pragma once

#include <string>

#include "shell/core_field.h"
#include "shell/field_operations.h"
#include "teaching/operation_record.h"
#include "teaching/teaching.h"

namespace velnor {

class Teaching::RecordingField final : public FieldOperations, private CellWriteObserver {
 public:
  RecordingField(Teaching& teaching, CoreField& core) : teaching_(teaching), core_(core) {}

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
  void OnCellWrite(int x, int y, ColorRef color) override;

  // Ends what showed the previous operation, starts a record named name,
  // runs operation under the observer and keeps the record as the last one.
  template <class Operation>
  void Recorded(std::string name, Primitive primitive, Operation operation);
  // Clear and a size change: the record no longer describes the field.
  void DropRecord();

  Teaching& teaching_;
  CoreField& core_;
};

}  // namespace velnor
