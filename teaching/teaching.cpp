// Teaching's life cycle, the replay and the picture it shows.
#include "teaching/teaching.h"

#include <algorithm>

#include "teaching/cell_storage.h"
#include "teaching/recording_field.h"

namespace velnor {

Teaching::Teaching(CoreField& core)
    : core_(core), recordingField_(std::make_unique<RecordingField>(*this, core)) {}

Teaching::~Teaching() = default;

FieldOperations& Teaching::field() { return *recordingField_; }

void Teaching::ForgetRecord() {
  EndReplay();
  EndComparison();
  SelectWrite(std::nullopt);
  record_.reset();
  Touch();
}

// --- Replay -------------------------------------------------------------------

bool Teaching::CanReplay() const {
  // A record without writes (a first polygon vertex) has no step to show.
  return record_ != nullptr && record_->replayable() && record_->totalWrites() > 0;
}

bool Teaching::StartReplay() {
  if (!CanReplay()) return false;
  // Without room for the picture or the whole list the finished field stays
  // on screen.
  if (!record_->ListWhole() || !picture_.Resize(record_->size())) return false;
  CopyCellsInto(picture_, record_->before());
  picturePosition_ = 0;
  position_ = 0;
  replaying_ = true;
  playing_ = true;
  pendingWrites_ = 0;
  Touch();
  return true;
}

void Teaching::EndReplay() {
  if (!replaying_) return;
  replaying_ = false;
  playing_ = false;
  position_ = 0;
  picturePosition_ = 0;
  pendingWrites_ = 0;
  Touch();
}

void Teaching::SyncPicture() {
  if (position_ < picturePosition_) {
    CopyCellsInto(picture_, record_->before());
    picturePosition_ = 0;
  }
  const auto writes = record_->writes();
  for (; picturePosition_ < position_; ++picturePosition_) {
    const CellWrite& w = writes[static_cast<std::size_t>(picturePosition_)];
    picture_.SetCell(w.x, w.y, w.color);
  }
}

bool Teaching::ShowReplayPosition(std::int64_t k) {
  const std::int64_t shown = std::clamp<std::int64_t>(k, 0, record_->totalWrites());
  if (shown == position_) return false;
  position_ = shown;
  SyncPicture();
  Touch();
  return true;
}

void Teaching::PauseReplay() {
  if (!playing_) return;
  playing_ = false;
  pendingWrites_ = 0;
  Touch();
}

void Teaching::SetReplayPosition(std::int64_t k) {
  if (!replaying_) return;
  PauseReplay();
  ShowReplayPosition(k);
}

void Teaching::StepForward() {
  if (replaying_) SetReplayPosition(position_ + 1);
}

void Teaching::StepBack() {
  if (replaying_) SetReplayPosition(position_ - 1);
}

void Teaching::ToStart() { SetReplayPosition(0); }

void Teaching::ToEnd() {
  if (replaying_) SetReplayPosition(record_->totalWrites());
}

void Teaching::SetPlaying(bool playing) {
  if (!replaying_ || playing == playing_) return;
  if (!playing) {
    PauseReplay();
    return;
  }
  // Play at the end means "once more".
  if (position_ == record_->totalWrites()) ShowReplayPosition(0);
  playing_ = true;
  pendingWrites_ = 0;
  Touch();
}

void Teaching::SetReplaySpeed(double writesPerSecond) {
  // Written so that NaN lands on the slowest speed.
  if (!(writesPerSecond >= kMinSpeed)) {
    speed_ = kMinSpeed;
  } else {
    speed_ = std::min(writesPerSecond, kMaxSpeed);
  }
}

bool Teaching::AdvanceReplay(std::chrono::duration<double> elapsed) {
  if (!replaying_ || !playing_) return false;
  const double seconds = elapsed.count();
  if (!(seconds > 0)) return false;  // a clock that stood still or went back
  pendingWrites_ += seconds * speed_;
  const std::int64_t remaining = record_->totalWrites() - position_;
  std::int64_t step = remaining;
  // Compared as doubles, so that a huge (even infinite) pause cannot
  // overflow the conversion: it simply runs to the end.
  if (pendingWrites_ < static_cast<double>(remaining)) {
    step = static_cast<std::int64_t>(pendingWrites_);
    pendingWrites_ -= static_cast<double>(step);
  }
  const bool moved = ShowReplayPosition(position_ + step);
  if (position_ == record_->totalWrites()) PauseReplay();
  return moved;
}

std::optional<Cell> Teaching::CurrentWriteCell() const {
  if (!replaying_ || position_ < 1) return std::nullopt;
  const CellWrite& w = record_->writes()[static_cast<std::size_t>(position_ - 1)];
  if (!w.inside) return std::nullopt;
  return Cell{w.x, w.y};
}

// --- Export -------------------------------------------------------------------

int Teaching::RenderShownField(DrawSurface& surface, int width, int height) {
  RasterField& live = core_.field();
  if (!replaying_) {
    if (!picture_.Resize(live.size)) {
      // No room for a copy: draw the field itself and put its cell size back.
      const int cellSize = live.cellSize;
      live.DrawField(surface, width, height);
      const int drawn = live.cellSize;
      live.cellSize = cellSize;
      return drawn;
    }
    CopyCellsInto(picture_, live);
  }
  CopyGridAndClipInto(picture_, live);
  picture_.DrawField(surface, width, height);
  return picture_.cellSize;
}

PixelBox Teaching::FieldBounds(int cellSize, int width, int height) const {
  const RasterField& live = core_.field();
  // The grid lines run from the margin for N + 2 cells; as much margin again
  // beyond their ends keeps the picture balanced.
  constexpr long long kMargin = 20;
  const long long cs = std::max(0, cellSize);
  const long long end = kMargin + cs * (static_cast<long long>(live.size) + 2);
  long long right = end + kMargin;
  long long bottom = end + kMargin;
  long long left = 0;
  long long top = 0;
  // The view frames a clip rectangle unless both its y ends are 0.
  if (live.clipBottom != 0 || live.clipTop != 0) {
    const long long h = live.size / 2;
    // The frame's outer edges, its pen of 2 included.
    left = std::min(left, cs * (live.clipLeft + h + 1) + kMargin - 1);
    top = std::min(top, cs * (h - live.clipTop + 1) + kMargin - 1);
    right = std::max(right, cs * (live.clipRight + h + 2) + kMargin + 2);
    bottom = std::max(bottom, cs * (h - live.clipBottom + 2) + kMargin + 2);
  }
  const auto clampTo = [](long long value, int limit) {
    return static_cast<int>(std::clamp<long long>(value, 0, std::max(0, limit)));
  };
  return {clampTo(left, width), clampTo(top, height), clampTo(right, width),
          clampTo(bottom, height)};
}

}  // namespace velnor
