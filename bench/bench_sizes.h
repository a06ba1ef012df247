// The sizes every benchmark is measured at.
#pragma once

#include <algorithm>

#include "field/raster_field.h"

// The client area of the 750 x 500 start-up window: a 750 x 500 frame less
// its borders, caption and menu bar (8 px borders, 31 px caption, 19 px menu).
inline constexpr int kClientWidth = 734;
inline constexpr int kClientHeight = 442;

// The largest N whose cells stay at least cellSize pixels in that client
// area: the view divides the shorter usable extent (height less 20 in a wide
// window, width less 120 otherwise) by N + 2.
constexpr int LargestSizeFor(int width, int height, int cellSize) {
  return (height < width - 100 ? height - 20 : width - 120) / cellSize - 2;
}
// The largest N the window accepts: cells of one pixel, all grid lines.
inline constexpr int kLargestSize = LargestSizeFor(kClientWidth, kClientHeight, 1);
static_assert(kLargestSize == 420);
// The largest N whose cells still show a pixel of their colour.
inline constexpr int kLargestVisibleSize = LargestSizeFor(kClientWidth, kClientHeight, 2);
static_assert(kLargestVisibleSize == 209);

// The Qt program's start-up field area: 750 wide, 500 less its menu bar and
// status bar (21 and 20 px under Xvfb with the default fonts); its cells are
// one pixel from N = 438 on.
inline constexpr int kQtClientWidth = 750;
inline constexpr int kQtClientHeight = 459;
// The largest N either desktop program accepted at start-up while cells of
// one pixel were allowed. The Setup bound now stops at cells of two pixels
// (N = 205 in the Qt start-up window under Xvfb, 209 in the Win32 one), so
// the figures at this N are taken past the largest size a user can choose:
// the costs that grow with N are measured at more than twice the cells.
inline constexpr int kLargestAcceptedSize =
    std::max(kLargestSize, LargestSizeFor(kQtClientWidth, kQtClientHeight, 1));
static_assert(kLargestAcceptedSize == 437);

inline constexpr int kStartSize = 61;
// A middle size the core's targets are also held at.
inline constexpr int kMiddleSize = 100;

// Colours for "every cell a different colour": distinct for every cell of
// the largest benchmarked field, and never kEmptyCell (an empty cell is not
// painted at all).
constexpr ColorRef DistinctColor(int index) {
  return static_cast<ColorRef>(index) & 0xFFFFFFu;  // index < 2^24 - 1
}
