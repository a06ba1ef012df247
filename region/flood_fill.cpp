#include "region/flood_fill.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "field/cell_writers.h"
#include "field/raster_field.h"
#include "field/step_trace.h"
#include "region/nothrow_stack.h"

// The logged fill stores each cell itself, as the unwatched one does, and
// lists it in the field's write log: every cell it paints lies in the grid.
class FloodFillAccess {
 public:
  // One cell. The fill keeps its state in locals, so the log's two-word
  // stores cost it nothing.
  static void LogInside(RasterField& field, int x, int y, ColorRef color) {
    CellWriteLog& log = *field.writeLog_;
    LoggedCellWrite* const write = log.next;
    if (write == log.end) [[unlikely]] {
      log.Overflow({x, y, color, true});
      return;
    }
    StoreLoggedWrite(write, x, y, color, true);
    log.NoteInside(write);
    log.next = write + 1;
  }

  // Cells first, first + step, ..., last of storage row `row`: painted in
  // that order and listed as one block, with one test for room.
  template <int kStep>
  static void PaintAndLogRun(RasterField& field, ColorRef* grid, std::int32_t first,
                             std::int32_t last, std::int32_t row, ColorRef color) {
    const std::int32_t n = field.size;
    const std::int32_t half = n / 2;
    const auto count = static_cast<std::uint64_t>((last - first) * kStep + 1);
    CellWriteLog& log = *field.writeLog_;
    if (!log.MakeRoom(count)) {
      for (std::int32_t c = first;; c += kStep) {
        grid[static_cast<std::size_t>(c) * static_cast<std::size_t>(n) +
             static_cast<std::size_t>(row)] = color;
        LogInside(field, c - half, half - row, color);
        if (c == last) return;
      }
    }
    LoggedCellWrite* write = log.next;
    if (log.firstInside == nullptr) log.firstInside = write;
    const std::int32_t y = half - row;
    for (std::int32_t c = first;; c += kStep) {
      grid[static_cast<std::size_t>(c) * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(row)] = color;
      StoreLoggedWrite(write++, c - half, y, color, true);
      if (c == last) break;
    }
    log.lastInside = write - 1;
    log.next = write;
  }
};

namespace {

// Where a suspended invocation resumes: the neighbour it visits next.
enum Resume : std::uint8_t { kRight, kLeft, kUp, kDown };

// Suspended invocations pushed one after another from neighbouring cells,
// all resuming at the same point. A step right leaves the caller waiting for
// its left neighbour, a step left for its upper one, a step up for the loop
// step down, so each way of walking has its own resume point:
//   kLeft: row `fixed`, columns first, first + 1, ..., last;
//   kUp:   row `fixed`, columns first, first - 1, ..., last;
//   kDown: column `fixed`, rows first, first - 1, ..., last.
// The invocation at `last` resumes first. An empty field nests about N^2 / 2
// invocations, but only a few runs per row.
struct Run {
  std::int32_t fixed;
  std::int32_t first;
  std::int32_t last;
  Resume resume;
};

// Cells first..last of one row, painted by the fill: its list of what to put
// back when it runs out of memory. The painting runs along rows, so an empty
// field takes about two spans per row.
struct PaintedSpan {
  std::int32_t row;
  std::int32_t first;
  std::int32_t last;
};

// Paints the row's targets from column + kStep on while they last and
// answers the last column painted. Out of line on purpose: inside the walk's
// loop these few values compete for registers with the walk's own state,
// which costs an extra load or store per cell; a call per run costs nothing.
template <int kStep>
[[gnu::noinline]] std::int32_t PaintRun(ColorRef* grid, std::int32_t n, std::int32_t column,
                                        std::int32_t row, ColorRef newColor, ColorRef target) {
  const auto at = [grid, n, row](std::int32_t c) {
    return grid + static_cast<std::size_t>(c) * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(row);
  };
  do {
    column += kStep;
    *at(column) = newColor;
  } while ((kStep > 0 ? column + 1 < n : column > 0) && *at(column + kStep) == target);
  return column;
}

// PaintRun for a fill whose writes the field's log lists: finds where the
// run of targets ends, then paints and lists it in one go. Seen from
// outside it is the same: each cell is a target when its turn comes, since
// painting one never changes the next.
template <int kStep>
[[gnu::noinline]] std::int32_t PaintAndLogRun(RasterField& field, ColorRef* grid,
                                              std::int32_t column, std::int32_t row,
                                              ColorRef newColor, ColorRef target) {
  const std::int32_t n = field.size;
  const auto matches = [grid, n, row, target](std::int32_t c) {
    return grid[static_cast<std::size_t>(c) * static_cast<std::size_t>(n) +
                static_cast<std::size_t>(row)] == target;
  };
  std::int32_t last = column + kStep;
  while ((kStep > 0 ? last + 1 < n : last > 0) && matches(last + kStep)) last += kStep;
  FloodFillAccess::PaintAndLogRun<kStep>(field, grid, column + kStep, last, row, newColor);
  return last;
}

// The fill, from the recursive definition: paint the cell, fill from the
// right, left and upper neighbours in turn, then step down and repeat
// within the same invocation. It walks that recursion on an explicit stack
// of runs of suspended invocations, painting the same cells in the same
// order. Coordinates are storage indices: column 0 is the leftmost, row 0
// the top one, so "up" is row - 1.
//
// Both stacks grow without throwing. Room is made before every paint, so a
// growth that fails leaves every painted cell in the painted list, and the
// fill puts them all back to the target colour: without memory the field
// ends as it began.
class Fill4 {
 public:
  Fill4(RasterField& field, ColorRef* grid, ColorRef newColor, ColorRef targetColor)
      : field_(field),
        grid_(grid),
        n_(field.size),
        half_(field.size / 2),
        newColor_(newColor),
        target_(targetColor) {}

  // kObserved: a write observer watches, and every cell goes through SetCell
  // so that it sees each one; otherwise the walk stores into the grid itself,
  // in the same order, without SetCell working the storage index out again
  // from cell coordinates, and kLogged lists each write in the field's log.
  // kTraced (with kObserved): a step-trace observer is told before each
  // write how deep the recursion is and which step reached the cell; the
  // walk then counts its suspended invocations. True when the region is
  // filled; false when memory ran out, with the field as it was.
  template <bool kObserved, bool kTraced = false, bool kLogged = false>
  bool Fill(std::int32_t column, std::int32_t row) {
    // A first room that most fills never outgrow: an empty field takes a few
    // runs and spans per row.
    const auto rows = static_cast<std::size_t>(n_);
    if (!pending_.Reserve(2 * rows + 16) || !painted_.Reserve(2 * rows + 16)) return false;
    if (From<kObserved, kTraced, kLogged>(column, row)) return true;
    Restore<kObserved, kLogged>();
    return false;
  }

 private:
  template <bool kObserved, bool kTraced, bool kLogged>
  bool From(std::int32_t column, std::int32_t row) {
    static_assert(kObserved || !kTraced, "a traced fill writes through SetCell");
    // Locals, not members, in the painting loops: a cell write could alias
    // any int member, which would then be read again after every write.
    RasterField* const field = &field_;
    ColorRef* const grid = grid_;
    const std::int32_t n = n_;
    const std::int32_t half = half_;
    const ColorRef newColor = newColor_;
    const ColorRef target = target_;
    const auto matches = [grid, n, target](std::int32_t c, std::int32_t r) {
      return grid[static_cast<std::size_t>(c) * static_cast<std::size_t>(n) +
                  static_cast<std::size_t>(r)] == target;
    };
    [[maybe_unused]] StepTraceObserver* const trace = field_.stepTraceObserver();
    [[maybe_unused]] const std::int64_t* const suspended = &suspended_;
    const auto paint = [=](std::int32_t c, std::int32_t r,
                           [[maybe_unused]] FloodDirection direction) {
      if constexpr (kTraced) ReportStep<FloodFillStep>(*trace, {*suspended + 1, direction});
      if constexpr (kObserved) {
        field->SetCell(c - half, half - r, newColor);
      } else {
        grid[static_cast<std::size_t>(c) * static_cast<std::size_t>(n) +
             static_cast<std::size_t>(r)] = newColor;
        if constexpr (kLogged) FloodFillAccess::LogInside(*field, c - half, half - r, newColor);
      }
    };
    paint(column, row, FloodDirection::kSeed);
    Painted(row, column, column);  // Fill made the room
    Resume resume = kRight;
    for (;;) {
      switch (resume) {
        case kRight:
          if (column + 1 < n && matches(column + 1, row)) {
            // Each new invocation paints and steps right at once, so the
            // walk goes straight to the end of the row's run of targets.
            if (!Push<kTraced>(kLeft, row, column, 1) || !painted_.ReserveOne()) return false;
            const std::int32_t start = column + 1;
            if constexpr (kObserved) {
              [[maybe_unused]] bool first = true;
              do {
                // Every invocation after the first suspends its caller too.
                if constexpr (kTraced) suspended_ += std::exchange(first, false) ? 0 : 1;
                ++column;
                paint(column, row, FloodDirection::kRight);
              } while (column + 1 < n && matches(column + 1, row));
            } else if constexpr (kLogged) {
              column = PaintAndLogRun<1>(field_, grid, column, row, newColor, target);
            } else {
              column = PaintRun<1>(grid, n, column, row, newColor, target);
            }
            pending_.Top().last = column - 1;
            Painted(row, start, column);
            // The left neighbour is the cell painted just before.
            resume = kUp;
            continue;
          }
          [[fallthrough]];
        case kLeft:
          if (column > 0 && matches(column - 1, row)) {
            // Each new invocation finds its right neighbour painted (it is
            // its caller) and steps left.
            if (!Push<kTraced>(kUp, row, column, -1) || !painted_.ReserveOne()) return false;
            const std::int32_t start = column - 1;
            if constexpr (kObserved) {
              [[maybe_unused]] bool first = true;
              do {
                if constexpr (kTraced) suspended_ += std::exchange(first, false) ? 0 : 1;
                --column;
                paint(column, row, FloodDirection::kLeft);
              } while (column > 0 && matches(column - 1, row));
            } else if constexpr (kLogged) {
              column = PaintAndLogRun<-1>(field_, grid, column, row, newColor, target);
            } else {
              column = PaintRun<-1>(grid, n, column, row, newColor, target);
            }
            pending_.Top().last = column + 1;
            Painted(row, column, start);
            resume = kUp;
            continue;
          }
          [[fallthrough]];
        case kUp:
          if (row > 0 && matches(column, row - 1)) {
            if (!Push<kTraced>(kDown, column, row, -1) || !painted_.ReserveOne()) return false;
            --row;
            paint(column, row, FloodDirection::kUp);
            Painted(row, column, column);
            resume = kRight;
            continue;
          }
          [[fallthrough]];
        case kDown:  // the loop step: same invocation, nothing pushed
          if (row + 1 < n && matches(column, row + 1)) {
            if (!painted_.ReserveOne()) return false;
            ++row;
            paint(column, row, FloodDirection::kDown);
            Painted(row, column, column);
            resume = kRight;
            continue;
          }
          break;
      }
      if (!Unwind<kTraced>(column, row, resume)) return true;
    }
  }

  // Notes cells first..last of a row as painted, joining the last span when
  // they continue it; ReserveOne has made the room for a new one.
  void Painted(std::int32_t row, std::int32_t first, std::int32_t last) {
    if (!painted_.empty()) {
      PaintedSpan& top = painted_.Top();
      if (top.row == row && top.last + 1 == first) {
        top.last = last;
        return;
      }
      if (top.row == row && last + 1 == top.first) {
        top.first = first;
        return;
      }
    }
    painted_.PushReserved({row, first, last});
  }

  // Puts every painted cell back to the target colour, the last painted
  // first. The writes are watched as the paints were (through SetCell for an
  // observer, into the log for a log), so that what was told adds up to the
  // field.
  template <bool kObserved, bool kLogged>
  void Restore() {
    for (; !painted_.empty(); painted_.Pop()) {
      const PaintedSpan span = painted_.Top();
      for (std::int32_t c = span.last; c >= span.first; --c) {
        if constexpr (kObserved) {
          field_.SetCell(c - half_, half_ - span.row, target_);
        } else {
          grid_[static_cast<std::size_t>(c) * static_cast<std::size_t>(n_) +
                static_cast<std::size_t>(span.row)] = target_;
          if constexpr (kLogged) {
            FloodFillAccess::LogInside(field_, c - half_, half_ - span.row, target_);
          }
        }
      }
    }
  }
  bool Matches(std::int32_t column, std::int32_t row) const {
    return grid_[static_cast<std::size_t>(column) * static_cast<std::size_t>(n_) +
                 static_cast<std::size_t>(row)] == target_;
  }
  // Whether the cell above or below is still to paint: what decides if an
  // invocation waiting for its upper neighbour (or, past it, for the loop
  // step) does anything more.
  bool VerticalMatches(std::int32_t column, std::int32_t row) const {
    return (row > 0 && Matches(column, row - 1)) || (row + 1 < n_ && Matches(column, row + 1));
  }

  // Suspends the invocation at (fixed, at) or (at, fixed), joining the top
  // run when it continues it; false when the stack cannot grow. kCount:
  // keep suspended_ up to date.
  template <bool kCount>
  [[nodiscard]] bool Push(Resume resume, std::int32_t fixed, std::int32_t at, std::int32_t step) {
    if constexpr (kCount) ++suspended_;
    if (!pending_.empty()) {
      Run& top = pending_.Top();
      if (top.resume == resume && top.fixed == fixed && top.last + step == at) {
        top.last = at;
        return true;
      }
    }
    return pending_.Push({fixed, at, at, resume});
  }

  // Returns from the current invocation to the innermost suspended one that
  // still paints something, and makes it current. Invocations that would
  // only find their remaining neighbours painted or of another colour
  // return at once; nothing is written meanwhile, so a whole run of them is
  // dropped after one scan. False when the outermost invocation returns.
  template <bool kCount>
  bool Unwind(std::int32_t& column, std::int32_t& row, Resume& resume) {
    while (!pending_.empty()) {
      Run& top = pending_.Top();
      switch (top.resume) {
        case kLeft:
          // Each waits for its left neighbour, then the upper one, then the
          // loop step; the left neighbour of all but the first is the
          // invocation below it, painted.
          for (std::int32_t c = top.last;; --c) {
            if (VerticalMatches(c, top.fixed) ||
                (c == top.first && c > 0 && Matches(c - 1, top.fixed))) {
              column = c;
              row = top.fixed;
              resume = kLeft;
              return TakeFrom<kCount>(top, c, c - 1);
            }
            if (c == top.first) break;
          }
          break;
        case kUp:
          for (std::int32_t c = top.last;; ++c) {
            if (VerticalMatches(c, top.fixed)) {
              column = c;
              row = top.fixed;
              resume = kUp;
              return TakeFrom<kCount>(top, c, c + 1);
            }
            if (c == top.first) break;
          }
          break;
        case kDown:
          // All but the first wait to step down onto the invocation below
          // them, painted; only the first can go on.
          column = top.fixed;
          row = top.first;
          resume = kDown;
          return TakeFrom<kCount>(top, top.first, top.first);
        case kRight:
          break;  // never suspended: an invocation starts with its right neighbour
      }
      if constexpr (kCount) suspended_ -= RunLength(top);
      pending_.Pop();
    }
    return false;
  }

  // Invocations a run holds: one per cell from first to last.
  static std::int64_t RunLength(const Run& run) {
    return run.last >= run.first ? std::int64_t{run.last} - run.first + 1
                                 : std::int64_t{run.first} - run.last + 1;
  }

  // Takes the invocation at `at` of the top run off the stack, with the
  // ones above it; `rest` is where the run's innermost one now sits.
  template <bool kCount>
  bool TakeFrom(Run& top, std::int32_t at, std::int32_t rest) {
    if constexpr (kCount) {
      // The one at `at` goes on as the current invocation; those beyond it returned.
      suspended_ -=
          top.last >= at ? std::int64_t{top.last} - at + 1 : std::int64_t{at} - top.last + 1;
    }
    if (at == top.first) {
      pending_.Pop();
    } else {
      top.last = rest;
    }
    return true;
  }

  RasterField& field_;
  ColorRef* grid_;
  std::int32_t n_;
  std::int32_t half_;
  ColorRef newColor_;
  ColorRef target_;
  NothrowStack<Run> pending_;
  NothrowStack<PaintedSpan> painted_;
  std::int64_t suspended_ = 0;  // invocations the runs hold, counted only when traced
};

}  // namespace

// The nesting of the recursive definition grows with the area of the region,
// so the fill runs on an explicit stack instead (see Fill4). With an observer
// every write goes through SetCell, so it sees each cell in the recursion's
// order; without one the same walk stores the cells directly.
bool RasterField::TryFloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) {
  const int n = size;
  const std::int64_t seedColumn = field_geometry::StorageColumnOf(n, x);
  const std::int64_t seedRow = field_geometry::StorageRowOf(n, y);
  const bool seedInGrid = seedColumn >= 0 && seedColumn < n && seedRow >= 0 && seedRow < n;
  if (!seedInGrid) return true;  // reads as kNoCell, which matches no target
  const auto column = static_cast<std::int32_t>(seedColumn);
  const auto row = static_cast<std::int32_t>(seedRow);
  const ColorRef seedColor = CellAt(column, row);
  if (targetColor == kNoCell) targetColor = seedColor;
  if (newColor == targetColor || seedColor != targetColor) return true;
  Fill4 fill(*this, cells.get(), newColor, targetColor);
  if (stepTrace_ != nullptr) return fill.Fill<true, true>(column, row);
  if (writeObserver_ != nullptr) return fill.Fill<true>(column, row);
  if (writeLog_ != nullptr) return fill.Fill<false, false, true>(column, row);
  ++unloggedChanges_;
  return fill.Fill<false>(column, row);
}

void RasterField::FloodFill4(int x, int y, ColorRef newColor, ColorRef targetColor) {
  static_cast<void>(TryFloodFill4(x, y, newColor, targetColor));
}
