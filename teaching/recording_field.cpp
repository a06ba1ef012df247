#include "teaching/recording_field.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "teaching/cell_storage.h"

namespace velnor {

namespace {

// Keeps the observer installed for one operation only, also when the
// operation throws: every other call on the field keeps its fast path.
class ObserverScope {
 public:
  ObserverScope(RasterField& field, CellWriteObserver* observer) : field_(field) {
    field_.SetWriteObserver(observer);
  }
  ~ObserverScope() { field_.SetWriteObserver(nullptr); }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;

 private:
  RasterField& field_;
};

Primitive Line(Algorithm algorithm, int x0, int y0, int x1, int y1, ColorRef color) {
  return {algorithm, x0, y0, x1, y1, color};
}

Primitive Circle(Algorithm algorithm, int cx, int cy, int r, ColorRef color) {
  return {algorithm, cx, cy, r, 0, color};
}

}  // namespace

template <class Operation>
void Teaching::RecordingField::Recorded(std::string name, Primitive primitive,
                                        Operation operation) {
  teaching_.EndReplay();
  teaching_.EndComparison();
  teaching_.SelectWrite(std::nullopt);
  RasterField& field = core_.field();
  // The old record goes first, so that two snapshots never coexist; its
  // memory serves the new one.
  OperationRecord::Buffers buffers;
  if (teaching_.record_ != nullptr) buffers = std::move(*teaching_.record_).TakeBuffers();
  teaching_.record_.reset();
  try {
    teaching_.record_ =
        std::make_unique<OperationRecord>(std::move(name), primitive, field, std::move(buffers));
  } catch (const std::bad_alloc&) {
    // No room for the snapshot: the operation runs unrecorded, as it would
    // without the teaching features.
  }
  {
    std::optional<ObserverScope> observe;
    if (teaching_.record_ != nullptr) observe.emplace(field, static_cast<CellWriteObserver*>(this));
    operation();
  }
  teaching_.Touch();
}

void Teaching::RecordingField::OnCellWrite(int x, int y, ColorRef color) {
  try {
    teaching_.record_->Add(x, y, color);
  } catch (const std::bad_alloc&) {
    // No room for the list to grow: the operation must still paint every
    // cell it would, so it goes on unwatched and leaves no record.
    core_.field().SetWriteObserver(nullptr);
    teaching_.record_.reset();
  }
}

void Teaching::RecordingField::DropRecord() {
  teaching_.EndReplay();
  teaching_.EndComparison();
  teaching_.SelectWrite(std::nullopt);
  teaching_.record_.reset();
  teaching_.Touch();
}

int Teaching::RecordingField::Size() const { return core_.Size(); }
ColorRef Teaching::RecordingField::GridColor() const { return core_.GridColor(); }

void Teaching::RecordingField::SetGridColor(ColorRef color) {
  core_.SetGridColor(color);
  teaching_.Touch();
}

void Teaching::RecordingField::Clear() {
  core_.Clear();
  DropRecord();
}

bool Teaching::RecordingField::Resize(int n) {
  const int before = core_.Size();
  const bool resized = core_.Resize(n);
  if (resized && core_.Size() != before) DropRecord();
  return resized;
}

void Teaching::RecordingField::DrawField(DrawSurface& surface, int clientWidth, int clientHeight) {
  if (!teaching_.replaying_) {
    core_.DrawField(surface, clientWidth, clientHeight);
    return;
  }
  RasterField& live = core_.field();
  RasterField& picture = teaching_.picture_;
  CopyGridAndClipInto(picture, live);
  picture.DrawField(surface, clientWidth, clientHeight);
  // The mouse maps pixels through the live field: it must know the cell size
  // of what is on screen.
  live.cellSize = picture.cellSize;
}

std::optional<int> Teaching::RecordingField::PixelToCellX(int px) const {
  return core_.PixelToCellX(px);
}
std::optional<int> Teaching::RecordingField::PixelToCellY(int py) const {
  return core_.PixelToCellY(py);
}

void Teaching::RecordingField::DrawLineDDA(int x0, int y0, int x1, int y1, ColorRef color) {
  Recorded("DDA line", Line(Algorithm::kDdaLine, x0, y0, x1, y1, color),
           [&] { core_.DrawLineDDA(x0, y0, x1, y1, color); });
}

void Teaching::RecordingField::DrawLineBresenham(int x0, int y0, int x1, int y1, ColorRef color) {
  Recorded("Bresenham line", Line(Algorithm::kBresenhamLine, x0, y0, x1, y1, color),
           [&] { core_.DrawLineBresenham(x0, y0, x1, y1, color); });
}

void Teaching::RecordingField::DrawLineIntensity(int x0, int y0, int x1, int y1) {
  Recorded("Intensity line", Line(Algorithm::kIntensityLine, x0, y0, x1, y1, 0),
           [&] { core_.DrawLineIntensity(x0, y0, x1, y1); });
}

void Teaching::RecordingField::DrawCircleBresenham(int cx, int cy, int r, ColorRef color) {
  Recorded("Bresenham circle", Circle(Algorithm::kBresenhamCircle, cx, cy, r, color),
           [&] { core_.DrawCircleBresenham(cx, cy, r, color); });
}

void Teaching::RecordingField::DrawCircleMichener(int cx, int cy, int r, ColorRef color) {
  Recorded("Michener circle", Circle(Algorithm::kMichenerCircle, cx, cy, r, color),
           [&] { core_.DrawCircleMichener(cx, cy, r, color); });
}

void Teaching::RecordingField::SetClipRect(int x0, int y0, int x1, int y1) {
  // A new clip frame would be drawn over an old picture; the record itself
  // stays true.
  core_.SetClipRect(x0, y0, x1, y1);
  teaching_.EndReplay();
  teaching_.EndComparison();
  teaching_.Touch();
}

void Teaching::RecordingField::DrawClippedLine(int x0, int y0, int x1, int y1, ColorRef color) {
  // kNone: no sibling runs the same clipping, so there is nothing to compare.
  Recorded("Clipped line", Line(Algorithm::kNone, x0, y0, x1, y1, color),
           [&] { core_.DrawClippedLine(x0, y0, x1, y1, color); });
}

void Teaching::RecordingField::FloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) {
  Recorded("4x fill", Primitive{Algorithm::kNone, x, y, 0, 0, newColor},
           [&] { core_.FloodFill4(x, y, newColor, targetColor); });
}

void Teaching::RecordingField::ApplyFilter(int maskIndex) {
  Recorded("3x3 filter", Primitive{}, [&] { core_.ApplyFilter(maskIndex); });
  if (teaching_.record_ != nullptr) teaching_.record_->MarkWithoutWrites();
}

void Teaching::RecordingField::AddFilledPolygonVertex(int x, int y, ColorRef color, int close) {
  Recorded(close != 0 ? "Filled polygon closing" : "Filled polygon vertex",
           Primitive{Algorithm::kNone, x, y, 0, 0, color},
           [&] { core_.AddFilledPolygonVertex(x, y, color, close); });
}

void Teaching::RecordingField::AddClippedPolygonVertex(int x, int y, ColorRef color, int close) {
  Recorded(close != 0 ? "Clipped polygon closing" : "Clipped polygon vertex",
           Primitive{Algorithm::kNone, x, y, 0, 0, color},
           [&] { core_.AddClippedPolygonVertex(x, y, color, close); });
}

bool Teaching::RecordingField::FilledPolygonFull() const { return core_.FilledPolygonFull(); }
bool Teaching::RecordingField::ClippedPolygonFull() const { return core_.ClippedPolygonFull(); }

}  // namespace velnor
