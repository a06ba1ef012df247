#include "frontends/qt/export_progress.h"

#include <QCoreApplication>

namespace velnor {

ExportProgressDialog::ExportProgressDialog(QWidget* parent, const QString& title)
    : dialog_(QString("Drawing the image..."), QString("Cancel"), 0, kExportProgressSteps, parent) {
  dialog_.setObjectName("exportProgress");
  dialog_.setWindowTitle(title);
  dialog_.setWindowModality(Qt::WindowModal);
  // Only large exports get a dialog at all, so it shows at once.
  dialog_.setMinimumDuration(0);
  dialog_.setAutoClose(false);
  dialog_.setAutoReset(false);
  dialog_.setValue(0);
  sinceEvents_.start();
}

bool ExportProgressDialog::Advance(int done) {
  if (!busy_) dialog_.setValue(done);  // a window-modal dialog handles its events here
  return !dialog_.wasCanceled();
}

bool ExportProgressDialog::Writing(std::int64_t written) {
  if (!busy_) {
    busy_ = true;
    dialog_.setRange(0, 0);
  }
  // The encoder writes in small blocks; the events are handled a few times a
  // second, often enough for the Cancel button, rarely enough to cost nothing.
  if (sinceEvents_.elapsed() >= 50) {
    dialog_.setLabelText(QString("Writing the PNG file: %1 MB written...")
                             .arg(static_cast<double>(written) / (1 << 20), 0, 'f', 1));
    QCoreApplication::processEvents();
    sinceEvents_.restart();
  }
  return !dialog_.wasCanceled();
}

}  // namespace velnor
