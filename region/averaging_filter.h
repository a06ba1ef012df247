// ApplyFilter's working values (ReportStep, field/step_trace.h), for each
// computed cell, and what RasterField::InspectFilterCell answers for one.
// The filter writes no cell through SetCell: a report stands for the write
// of the cell's new colour.
#pragma once

#include <cstdint>
#include <span>

using ColorRef = std::uint32_t;  // 0x00BBGGRR, as in field/raster_field.h

struct FilterCellStep {
  int x = 0;  // the cell, in cell coordinates
  int y = 0;
  int maskIndex = 0;
  ColorRef neighbourhood[9] = {};  // entry a * 3 + b: a columns, b rows from the first
  std::span<const int> mask;       // the nine weights, in the same order
  int divisor = 0;
  int sumRed = 0;
  int sumGreen = 0;
  int sumBlue = 0;
  ColorRef result = 0;
};
