#include "teaching/recording_field.h"

#include <memory>
#include <new>
#include <utility>

#include "teaching/cell_storage.h"

namespace velnor {

namespace {

// Keeps the record listing for one operation only, also when the operation
// throws: every other call on the field keeps its fast path.
class ListingScope {
 public:
  ListingScope(RasterField& field, OperationRecord& record) : field_(field), record_(record) {
    record_.StartListing(field_);
  }
  ~ListingScope() { record_.StopListing(field_); }
  ListingScope(const ListingScope&) = delete;
  ListingScope& operator=(const ListingScope&) = delete;

 private:
  RasterField& field_;
  OperationRecord& record_;
};

}  // namespace

bool Teaching::RecordingField::Run(const Operation& operation) {
  switch (InfoOf(operation.algorithm).recording) {
    case Recording::kWrites:
    case Recording::kWritesFromInput:
      return RunRecorded(operation);
    case Recording::kWithoutWrites: {
      const bool ran = RunRecorded(operation);
      if (teaching_.record_ != nullptr) teaching_.record_->MarkWithoutWrites();
      return ran;
    }
    case Recording::kKeepsLastRecord: {
      // A new clip frame would be drawn over an old picture; the record
      // itself stays true.
      const bool ran = core_.Run(operation);
      teaching_.EndReplay();
      teaching_.EndComparison();
      teaching_.Touch();
      return ran;
    }
  }
  return core_.Run(operation);
}

bool Teaching::RecordingField::RunRecorded(const Operation& operation) {
  teaching_.EndReplay();
  teaching_.EndComparison();
  teaching_.SelectWrite(std::nullopt);
  RasterField& field = core_.field();
  // The old record goes first, so that two snapshots never coexist; its
  // memory serves the new one.
  OperationRecord::Buffers buffers;
  if (teaching_.record_ != nullptr) buffers = std::move(*teaching_.record_).TakeBuffers(field);
  teaching_.record_.reset();
  try {
    teaching_.record_ = std::make_unique<OperationRecord>(operation, field, std::move(buffers));
  } catch (const std::bad_alloc&) {
    // No room for the snapshot: the operation runs unrecorded, as it would
    // without the teaching features.
  }
  bool ran = true;
  if (teaching_.record_ != nullptr) {
    WorkProgress* const progress = teaching_.operationProgress_;
    teaching_.record_->SetProgress(progress);
    if (progress != nullptr) progress->Begin(teaching_.record_->name());
    {
      const ListingScope listing(field, *teaching_.record_);
      ran = core_.Run(operation);
    }
    if (progress != nullptr) progress->End();
    if (teaching_.record_ != nullptr) teaching_.record_->SetProgress(nullptr);
  } else {
    ran = core_.Run(operation);
  }
  // A list that ran out of memory misses writes, and an operation that ran
  // out of memory put back what it painted: no record rather than a false one.
  if (teaching_.record_ != nullptr && (!ran || teaching_.record_->lostWrites())) {
    teaching_.record_.reset();
  }
  teaching_.Touch();
  return ran;
}

void Teaching::RecordingField::DropRecord() {
  teaching_.EndReplay();
  teaching_.EndComparison();
  teaching_.SelectWrite(std::nullopt);
  teaching_.record_.reset();
  teaching_.Touch();
}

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

}  // namespace velnor
