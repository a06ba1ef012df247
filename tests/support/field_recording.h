// Test helpers: ASCII pictures of a window of the field or of a list of
// writes, and the reference writes of a Bresenham line.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "recording_observer.h"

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
inline std::vector<ObservedWrite> BresenhamWrites(int x0, int y0, int x1, int y1, ColorRef color) {
  RasterField field;
  RecordingObserver recorder(field);
  field.DrawLineBresenham(x0, y0, x1, y1, color);
  return recorder.writes;
}

// A window of the cells that a list of writes touches, drawn like Picture.
inline std::string WritesPicture(const std::vector<ObservedWrite>& writes, int left, int top,
                                 int right, int bottom) {
  std::string out;
  for (int y = top; y >= bottom; --y) {
    for (int x = left; x <= right; ++x) {
      bool written = false;
      for (const ObservedWrite& w : writes) written = written || (w.x == x && w.y == y);
      out += written ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}
