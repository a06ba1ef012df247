// A write observer that keeps every SetCell call, in order, so that tests can
// state an operation's behaviour as the list of writes it makes.
#pragma once

#include <ostream>
#include <vector>

#include "field/cell.h"
#include "field/raster_field.h"

// One SetCell call as the observer is told of it.
struct ObservedWrite {
  int x;
  int y;
  ColorRef color;
  friend bool operator==(const ObservedWrite&, const ObservedWrite&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ObservedWrite& w) {
    return os << "(" << w.x << ", " << w.y << ") #" << std::hex << w.color << std::dec;
  }
};

inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "(" << c.x << ", " << c.y << ")";
}

class RecordingObserver final : public CellWriteObserver {
 public:
  explicit RecordingObserver(RasterField& field) : field_(field) { field_.SetWriteObserver(this); }
  ~RecordingObserver() override { field_.SetWriteObserver(nullptr); }

  void OnCellWrite(int x, int y, ColorRef color) override { writes.push_back({x, y, color}); }

  std::vector<Cell> cells() const {
    std::vector<Cell> result;
    result.reserve(writes.size());
    for (const ObservedWrite& w : writes) result.push_back({w.x, w.y});
    return result;
  }

  std::vector<ObservedWrite> writes;

 private:
  RasterField& field_;
};
