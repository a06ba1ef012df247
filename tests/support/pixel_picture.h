// Pictures of a pixel surface's crop as rows of characters, one per pixel,
// so that expectations read like the pixels they describe.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "field/pixel_surface.h"

using Legend = std::map<Pixel, char>;

// The crop of width x height pixels at (left, top); a pixel the legend does
// not name is '?', one outside the buffer ' '.
inline std::vector<std::string> Picture(const PixelSurface& surface, int left, int top, int width,
                                        int height, const Legend& legend) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      if (x < 0 || y < 0 || x >= surface.width() || y >= surface.height()) {
        row += ' ';
        continue;
      }
      const auto found = legend.find(surface.PixelAt(x, y));
      row += found != legend.end() ? found->second : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Whole buffer.
inline std::vector<std::string> Picture(const PixelSurface& surface, const Legend& legend) {
  return Picture(surface, 0, 0, surface.width(), surface.height(), legend);
}
