// The last operation's writes as a table for a QTableView: one row per
// write, read from the record on demand, so that a million writes cost no
// more than the rows on screen. After the five columns of every write come
// the algorithm's own (the CSV export's), whose values the controller works
// out when a row first shows.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <string_view>
#include <vector>

#include "teaching/operation_record.h"
#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

namespace velnor {

class WritesModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // kColumnCount: the columns every write has; the algorithm's follow.
  enum Column { kNumber, kX, kY, kColour, kWhere, kColumnCount };

  WritesModel(const Teaching& teaching, const TeachingController& controller,
              QObject* parent = nullptr)
      : QAbstractTableModel(parent), teaching_(teaching), controller_(controller) {}

  int valueColumnCount() const { return static_cast<int>(valueColumns_.size()); }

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
  const TeachingController& controller_;
  std::vector<std::string_view> valueColumns_;
  const OperationRecord* record_ = nullptr;
  int rows_ = 0;
  std::int64_t applied_ = INT64_MAX;
};

}  // namespace velnor
