// The last operation's writes as a table for a QTableView: one row per
// write, read from the record on demand, so that a million writes cost no
// more than the rows on screen.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>

#include "teaching/operation_record.h"
#include "teaching/teaching.h"

namespace velnor {

class WritesModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kNumber, kX, kY, kColour, kWhere, kColumnCount };

  explicit WritesModel(const Teaching& teaching, QObject* parent = nullptr)
      : QAbstractTableModel(parent), teaching_(teaching) {}

  // Shows the writes of the teaching model's last record (none without one).
  void Refresh();
  // Rows after this write number are greyed out: they are not applied in
  // the picture shown. Past the last write (the default) nothing is.
  void SetAppliedWrites(std::int64_t applied);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const Teaching& teaching_;
  const OperationRecord* record_ = nullptr;
  int rows_ = 0;
  std::int64_t applied_ = INT64_MAX;
};

}  // namespace velnor
