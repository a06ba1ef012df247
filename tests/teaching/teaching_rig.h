// A teaching model over a real field, with a plain field beside it that runs
// the same operations unrecorded: what the user's field must look like.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "field/raster_field.h"
#include "field_cells.h"
#include "shell/core_field.h"
#include "shell/field_operations.h"
#include "teaching/teaching.h"

namespace velnor::testing {

// Something a test does to a field: one operation or a few.
using FieldAction = std::function<void(FieldOperations&)>;

struct TeachingRig {
  explicit TeachingRig(int size = 21) {
    for (RasterField* f : {&field, &reference}) {
      f->Resize(size);
      f->SetSpanPause(std::chrono::milliseconds(0));
    }
  }

  // Runs action on the recorded field and on the reference.
  void Run(const FieldAction& action) {
    action(teaching.field());
    action(referenceCore);
  }

  RasterField field;
  CoreField core{field};
  Teaching teaching{core};
  RasterField reference;
  CoreField referenceCore{reference};
};

}  // namespace velnor::testing
