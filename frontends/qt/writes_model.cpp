#include "frontends/qt/writes_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <climits>

#include "frontends/qt/qt_conversions.h"

namespace velnor {

void WritesModel::Refresh() {
  beginResetModel();
  const OperationRecord* record = teaching_.lastRecord();
  record_ = record;
  // A record too long to list has released its writes: it lists none.
  // Counted, not read: the list is read only for the rows on screen.
  rows_ = record == nullptr
              ? 0
              : static_cast<int>(std::min<std::int64_t>(record->listedWrites(), INT_MAX));
  applied_ = INT64_MAX;
  valueColumns_ = controller_.valueColumns();
  endResetModel();
}

void WritesModel::SetAppliedWrites(std::int64_t applied) {
  if (applied == applied_) return;
  // Only the writes between the old and the new position change their look:
  // numbers low + 1 .. high, rows low .. high - 1.
  const std::int64_t low = std::min(applied, applied_);
  // The clamp to rows_ keeps INT64_MAX out of the int casts below. With 10 rows, going from
  // INT64_MAX to 4 gives low 4 and high 10, so rows 4 to 9 (writes 5 to 10) repaint; going from 12
  // to 15 gives low 12, high 10 and no signal.
  const std::int64_t high = std::min<std::int64_t>(std::max(applied, applied_), rows_);
  applied_ = applied;
  if (low >= high) return;
  emit dataChanged(index(static_cast<int>(low), 0),
                   index(static_cast<int>(high - 1), columnCount() - 1), {Qt::ForegroundRole});
}

int WritesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

// A valid parent is a cell, and cells have no children in a flat table.
int WritesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount + valueColumnCount();
}

QVariant WritesModel::data(const QModelIndex& index, int role) const {
  // The record is read afresh: a view may paint between an operation that
  // replaced it and the Refresh that follows, and must then find nothing.
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr || record != record_ || !index.isValid() || index.row() >= rows_ ||
      static_cast<std::size_t>(index.row()) >= record->writes().size()) {
    return {};
  }
  const CellWrite& write = record->writes()[static_cast<std::size_t>(index.row())];
  const std::int64_t number = std::int64_t{index.row()} + 1;
  const bool hidden = number > applied_ && controller_.hidesUnappliedWrites();
  switch (role) {
    case Qt::DisplayRole:
      if (hidden && index.column() != kNumber) return QStringLiteral("?");
      if (index.column() >= kColumnCount) {
        const std::vector<std::string> values = controller_.ValuesOf(number);
        // The algorithm's columns start at index 5, so table column 6 reads values[1]. A write
        // with fewer values than columns shows empty cells.
        const auto column = static_cast<std::size_t>(index.column() - kColumnCount);
        return column < values.size() ? FromUtf8(values[column]) : QString();
      }
      switch (index.column()) {
        case kNumber:
          return QString::number(number);
        case kX:
          return write.x;
        case kY:
          return write.y;
        case kColour:
          return FromUtf8(HexColor(write.color));
        case kWhere:
          return write.inside ? QStringLiteral("inside") : QStringLiteral("outside the grid");
        default:
          return {};
      }
    case Qt::DecorationRole:
      // The swatch is withheld as well, or it would give away the colour that the "?" hides.
      if (index.column() == kColour && !hidden) return ToQColor(write.color);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() <= kY) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::ForegroundRole:
      if (number > applied_) return QBrush(QColor(150, 150, 150));
      return {};
    default:
      return {};
  }
}

QVariant WritesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // These names are views kept since the last Refresh, so the text behind them must outlive the
  // model's use of them.
  if (section >= kColumnCount && section - kColumnCount < valueColumnCount()) {
    return FromUtf8(valueColumns_[static_cast<std::size_t>(section - kColumnCount)]);
  }
  switch (section) {
    case kNumber:
      return QStringLiteral("#");
    case kX:
      return QStringLiteral("x");
    case kY:
      return QStringLiteral("y");
    case kColour:
      return QStringLiteral("Colour");
    case kWhere:
      return QStringLiteral("Where");
    default:
      return {};
  }
}

}  // namespace velnor
