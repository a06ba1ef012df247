// Test helpers: a recorder of every cell write, and ASCII pictures of a
// window of the field.
#pragma once

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "field/raster_field.h"

struct CellWrite {
  int x = 0;
  int y = 0;
  ColorRef color = 0;
  friend bool operator==(const CellWrite&, const CellWrite&) = default;
  friend std::ostream& operator<<(std::ostream& out, const CellWrite& w) {
    return out << "(" << w.x << ", " << w.y << ")";
  }
};

class CellRecorder : public CellWriteObserver {
 public:
  void OnCellWrite(int x, int y, ColorRef color) override { writes.push_back({x, y, color}); }
  std::vector<CellWrite> writes;
};

// Attaches a recorder for the lifetime of the object.
class RecordingScope {
 public:
  explicit RecordingScope(RasterField& field) : field_(field) {
    field_.SetWriteObserver(&recorder_);
  }
  ~RecordingScope() { field_.SetWriteObserver(nullptr); }
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;
  std::vector<CellWrite>& writes() { return recorder_.writes; }

 private:
  RasterField& field_;
  CellRecorder recorder_;
};

// The cells (x, y) of a window, top row first, one character per cell:
// '.' for an empty cell, the mapped character for a known colour, '#' for
// any other colour.
inline std::string Picture(const RasterField& field, int left, int top, int right, int bottom,
                           const std::map<ColorRef, char>& legend = {}) {
  std::string out;
  for (int y = top; y >= bottom; --y) {
    for (int x = left; x <= right; ++x) {
      const ColorRef c = field.GetCell(x, y);
      const auto known = legend.find(c);
      out += c == kEmptyCell ? '.' : (known != legend.end() ? known->second : '#');
    }
    out += '\n';
  }
  return out;
}

// Rows given top first, joined as Picture prints them.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* row : rows) {
    out += row;
    out += '\n';
  }
  return out;
}

// The writes DrawLineBresenham makes for a segment, the reference for
// every clipped line that it finishes.
inline std::vector<CellWrite> BresenhamWrites(int x0, int y0, int x1, int y1, ColorRef color) {
  RasterField field;
  CellRecorder recorder;
  field.SetWriteObserver(&recorder);
  field.DrawLineBresenham(x0, y0, x1, y1, color);
  return recorder.writes;
}

// A window of the cells that a list of writes touches, drawn like Picture.
inline std::string WritesPicture(const std::vector<CellWrite>& writes, int left, int top, int right,
                                 int bottom) {
  std::string out;
  for (int y = top; y >= bottom; --y) {
    for (int x = left; x <= right; ++x) {
      bool written = false;
      for (const CellWrite& w : writes) written = written || (w.x == x && w.y == y);
      out += written ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}
