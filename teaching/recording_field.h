// Teaching's field for the shell (teaching.h): the CoreField's operations,
// each drawing operation run with the last operation's record as the
// field's write log. Private to the teaching code.
#pragma once

#include "shell/core_field.h"
#include "shell/field_operations.h"
#include "teaching/operation_record.h"
#include "teaching/teaching.h"

namespace velnor {

// The reads (size, grid colour, pixel to cell, a full polygon list) go
// straight on to the CoreField.
class Teaching::RecordingField final : public ForwardingField {
 public:
  RecordingField(Teaching& teaching, CoreField& core)
      : ForwardingField(core), teaching_(teaching), core_(core) {}

  bool Run(const Operation& operation) override;
  void SetGridColor(ColorRef color) override;
  void Clear() override;
  bool Resize(int n) override;
  void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) override;

 private:
  // Ends what showed the previous operation, starts its record, runs it under
  // the observer and keeps the record as the last one.
  bool RunRecorded(const Operation& operation);
  // Clear and a size change: the record no longer describes the field.
  void DropRecord();

  Teaching& teaching_;
  CoreField& core_;
};

}  // namespace velnor
