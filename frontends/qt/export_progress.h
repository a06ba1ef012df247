// A long image export's progress: a window-modal QProgressDialog with a
// Cancel button. The teaching controller decides when one is shown and moves
// it through its steps; while the PNG encoder runs, whose end cannot be
// foreseen, the bar turns busy and the label counts what is written.
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

#include "teaching/teaching_controller.h"

namespace velnor {

class ExportProgressDialog final : public ExportProgress {
 public:
  ExportProgressDialog(QWidget* parent, const QString& title);
  bool Advance(int done) override;
  bool Writing(std::int64_t written) override;
  QProgressDialog& dialog() { return dialog_; }

 private:
  QProgressDialog dialog_;
  QElapsedTimer sinceEvents_;
  bool busy_ = false;
};

}  // namespace velnor
