// The filter cell by cell as its description reads, for a step-trace
// observer: kept apart from the fast filter, which must stay as it is.
#pragma once

#include "field/raster_field.h"
#include "region/averaging_filter.h"

namespace filter_detail {

// The nine-tap sums of the cell at (column, row) of a grid of n columns.
FilterCellStep NineTapCell(const ColorRef* old, int n, int maskIndex, int column, int row);

// Every inner cell by its nine-tap sum, in the description's order (column by
// column, each from its top row), each told to the observer before it is
// stored in fresh.
void TracedFilterInto(StepTraceObserver& trace, const ColorRef* old, ColorRef* fresh, int n,
                      int maskIndex);

}  // namespace filter_detail
