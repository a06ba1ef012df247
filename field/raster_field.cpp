#include "field/raster_field.h"

#include <algorithm>
#include <new>
#include <thread>

namespace {

std::unique_ptr<ColorRef[]> AllocateCells(int n) {
  const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  return std::unique_ptr<ColorRef[]>(new (std::nothrow) ColorRef[count]);
}

}  // namespace

RasterField::RasterField() { InitCells(); }

RasterField::RasterField(int n) : size(n >= 0 && n <= kMaxSize ? n : 0) { InitCells(); }

RasterField::~RasterField() = default;

void RasterField::InitCells() { static_cast<void>(TryInitCells()); }

bool RasterField::TryInitCells() {
  if (storageSize_ != size || (size > 0 && cells == nullptr)) {
    // Only Resize changes size, and it has already proven that the new size
    // can be allocated; this runs after FreeCells. Without the memory the
    // field is left with no cells at all rather than cells it cannot read.
    auto fresh = AllocateCells(size);
    if (fresh == nullptr && size > 0) {
      cells.reset();
      storageSize_ = 0;
      size = 0;
      return false;
    }
    cells = std::move(fresh);
    storageSize_ = size;
  }
  const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  std::fill_n(cells.get(), count, kEmptyCell);
  ++unloggedChanges_;
  clipLeft = clipTop = clipRight = clipBottom = 0;
  return true;
}

void RasterField::FreeCells() {
  ++unloggedChanges_;
  cells.reset();
  storageSize_ = 0;
}

// The refill of FreeCells then InitCells without giving the block back.
void RasterField::Clear() { InitCells(); }

bool RasterField::Resize(int n) {
  if (n == size) return true;
  if (n < 0 || n > kMaxSize) return false;
  auto fresh = AllocateCells(n);
  if (fresh == nullptr && n > 0) return false;
  cells = std::move(fresh);
  storageSize_ = n;
  size = n;
  InitCells();
  return true;
}

void RasterField::SetWriteObserver(CellWriteObserver* observer) { writeObserver_ = observer; }

void RasterField::SetStepTraceObserver(StepTraceObserver* observer) { stepTrace_ = observer; }

void RasterField::SetSpanPause(std::chrono::milliseconds pause) { spanPause_ = pause; }

void RasterField::PauseBeforeSpan() const {
  if (spanPauseFunction_ != nullptr) {
    spanPauseFunction_(spanPause_);
  } else {
    std::this_thread::sleep_for(spanPause_);
  }
}
