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

}  // namespace

void Teaching::RecordingField::Run(const Operation& operation) {
  switch (InfoOf(operation.algorithm).recording) {
    case Recording::kWrites:
      RunRecorded(operation);
      break;
    case Recording::kWithoutWrites:
      RunRecorded(operation);
      if (teaching_.record_ != nullptr) teaching_.record_->MarkWithoutWrites();
      break;
    case Recording::kKeepsLastRecord:
      // A new clip frame would be drawn over an old picture; the record
      // itself stays true.
      core_.Run(operation);
      teaching_.EndReplay();
      teaching_.EndComparison();
      teaching_.Touch();
      break;
  }
}

void Teaching::RecordingField::RunRecorded(const Operation& operation) {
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
    teaching_.record_ = std::make_unique<OperationRecord>(operation, field, std::move(buffers));
  } catch (const std::bad_alloc&) {
    // No room for the snapshot: the operation runs unrecorded, as it would
    // without the teaching features.
  }
  {
    std::optional<ObserverScope> observe;
    if (teaching_.record_ != nullptr) observe.emplace(field, static_cast<CellWriteObserver*>(this));
    core_.Run(operation);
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

bool Teaching::RecordingField::PolygonFull(PolygonList list) const {
  return core_.PolygonFull(list);
}

}  // namespace velnor
