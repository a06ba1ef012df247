// Closed forms of the line rasterisers' cells, written independently of the
// incremental loops they check.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "field/raster_field.h"
#include "recording_observer.h"

// The cells a line operation writes, in write order, on a fresh field.
inline std::vector<Cell> BresenhamCells(int x0, int y0, int x1, int y1) {
  RasterField field;
  RecordingObserver observer(field);
  field.DrawLineBresenham(x0, y0, x1, y1, 0xFF0000);
  return observer.cells();
}

inline std::vector<Cell> DdaCells(int x0, int y0, int x1, int y1) {
  RasterField field;
  RecordingObserver observer(field);
  field.DrawLineDDA(x0, y0, x1, y1, 0xFF0000);
  return observer.cells();
}

// Every painted cell of the field (not kEmptyCell), column by column from
// the left, each column from the top.
inline std::vector<ObservedWrite> PaintedCells(const RasterField& field) {
  std::vector<ObservedWrite> painted;
  const int half = field.size / 2;
  for (int column = 0; column < field.size; ++column) {
    for (int row = 0; row < field.size; ++row) {
      const ColorRef color = field.CellAt(column, row);
      if (color != kEmptyCell) painted.push_back({column - half, half - row, color});
    }
  }
  return painted;
}

// Products of two int-range lengths and a pass number need more than 64 bits.
__extension__ typedef __int128 Wide;

// Floor of a / b for b > 0.
constexpr std::int64_t FloorDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return static_cast<std::int64_t>((a % b != 0 && a < 0) ? q - 1 : q);
}

// The integer line between two cells: pass k (0 ... major) moves k cells
// along the major axis and round(k x minor / major) along the minor one,
// an exact half rounding away from the start.
struct LineReference {
  LineReference(int x0, int y0, int x1, int y1) : x0(x0), y0(y0) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const std::int64_t adx = dx * sx;
    const std::int64_t ady = dy * sy;
    yMajor = adx < ady;
    major = yMajor ? ady : adx;
    minor = yMajor ? adx : ady;
  }

  std::int64_t MinorOffset(std::int64_t k) const {
    return major == 0 ? 0 : FloorDiv(Wide{2} * k * minor + major, Wide{2} * major);
  }

  Cell At(std::int64_t k) const {
    const std::int64_t xa = yMajor ? MinorOffset(k) : k;
    const std::int64_t ya = yMajor ? k : MinorOffset(k);
    return {static_cast<int>(x0 + sx * xa), static_cast<int>(y0 + sy * ya)};
  }

  // The intensity line's grey level at pass k.
  std::int64_t Level(std::int64_t k) const {
    if (major == 0) return 200;
    if (k == 0) return FloorDiv(Wide{100} * minor, major);
    return 100 + FloorDiv(Wide{200} * k * minor, major) - 200 * MinorOffset(k);
  }

  std::int64_t x0, y0;
  std::int64_t sx = 0, sy = 0;
  std::int64_t major = 0, minor = 0;
  bool yMajor = false;
};

// Checks a stream of writes as they arrive, for lines too long to record:
// every write must be one step on from the last (one along the major axis,
// at most one along the minor), and every stride-th write and the last one
// must equal the closed form, level included when asked for.
class LineStreamChecker : public CellWriteObserver {
 public:
  LineStreamChecker(const LineReference& line, bool withLevels, std::int64_t stride)
      : line_(line), withLevels_(withLevels), stride_(stride) {}

  void OnCellWrite(int x, int y, ColorRef color) override {
    bool ok = true;
    if (count > 0) {
      const std::int64_t stepX = std::int64_t{x} - last.x;
      const std::int64_t stepY = std::int64_t{y} - last.y;
      const std::int64_t along = line_.yMajor ? stepY : stepX;
      const std::int64_t across = line_.yMajor ? stepX : stepY;
      const std::int64_t majorSign = line_.yMajor ? line_.sy : line_.sx;
      const std::int64_t minorSign = line_.yMajor ? line_.sx : line_.sy;
      ok = along == majorSign && (across == 0 || across == minorSign);
    }
    if (count % stride_ == 0 || count == line_.major) ok = ok && Matches(x, y, color);
    if (!ok && mismatches++ == 0) firstMismatch = count;
    last = {x, y};
    ++count;
  }

  std::int64_t count = 0;
  std::int64_t mismatches = 0;
  std::int64_t firstMismatch = -1;
  Cell last;

 private:
  bool Matches(int x, int y, ColorRef color) const {
    if (line_.At(count) != Cell{x, y}) return false;
    return !withLevels_ || color == static_cast<ColorRef>(line_.Level(count)) * 0x010101u;
  }

  const LineReference& line_;
  bool withLevels_;
  std::int64_t stride_;
};

// The picture the reference line leaves on a field of the given size, in
// the order PaintedCells lists it, without walking the passes that cannot
// reach the grid: for lines far too long to record or check write by write.
inline std::vector<ObservedWrite> ReferencePicture(const LineReference& line, int size,
                                                   bool withLevels, ColorRef color) {
  const std::int64_t half = size / 2;
  const std::int64_t m0 = line.yMajor ? line.y0 : line.x0;
  const std::int64_t sMajor = line.yMajor ? line.sy : line.sx;
  // The major coordinate spans -half ... half at most.
  std::int64_t kFrom = 0, kTo = line.major;
  if (sMajor > 0) {
    kFrom = std::max<std::int64_t>(kFrom, -half - m0);
    kTo = std::min<std::int64_t>(kTo, half - m0);
  } else if (sMajor < 0) {
    kFrom = std::max<std::int64_t>(kFrom, m0 - half);
    kTo = std::min<std::int64_t>(kTo, m0 + half);
  }
  RasterField field;
  if (!field.Resize(size)) return {};
  for (std::int64_t k = kFrom; k <= kTo; ++k) {
    const Cell c = line.At(k);
    const ColorRef painted = withLevels ? static_cast<ColorRef>(line.Level(k)) * 0x010101u : color;
    field.SetCell(c.x, c.y, painted);
  }
  return PaintedCells(field);
}
