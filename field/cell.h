// A cell's coordinates: x to the right, y upward, (0, 0) the centre cell.
#pragma once

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};
