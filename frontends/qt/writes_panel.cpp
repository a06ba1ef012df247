/*
 * Builds the side panel and keeps it level with the teaching state. State flows one way through
 * Sync, which reads the record, the replay bar and the legend texts and puts them into the
 * widgets. The user's input flows the other way: slider moves and row selections go straight to
 * the controller. Changes the panel makes itself must not come back as input, so the position
 * slider's signals are blocked and movingSelection_ is set around them. Write numbers count from 1
 * and table rows from 0, so each crossing between them adds or subtracts one.
 */
#include "frontends/qt/writes_panel.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "field/pixel_surface.h"
#include "frontends/qt/qt_conversions.h"
#include "frontends/qt/writes_model.h"
#include "teaching/overlay_painter.h"

namespace velnor {
namespace {

// Write numbers and counts as the widgets' ints: never below 0.
int ClampToNonNegativeInt(std::int64_t value) {
  // The range is cut before the cast: -1 becomes 0, and 3000000000 becomes INT_MAX instead of
  // wrapping to a negative number.
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

// A cell-like swatch with a comparison mark on it, for the legend, drawn as
// the field draws the mark.
QPixmap MarkSwatch(OverlayKind mark, ColorRef color, int side) {
  PixelSurface surface(side, side);
  // The box leaves one pixel free on each side for the frame drawn below: with side 14 the mark
  // has pixels 1 to 12, the frame pixels 0 and 13.
  PaintComparisonMark(surface, PixelBox{1, 1, side - 1, side - 1}, mark, color);
  // QImage uses the surface's memory in place, four bytes to a pixel, so surface must outlive
  // image.
  QImage image(reinterpret_cast<const uchar*>(surface.pixels()), side, side, side * 4,
               QImage::Format_RGB32);
  QPixmap pixmap = QPixmap::fromImage(image);
  QPainter painter(&pixmap);
  painter.setPen(QColor(120, 120, 120));
  painter.drawRect(0, 0, side - 1, side - 1);
  return pixmap;
}

}  // namespace

WritesPanel::WritesPanel(Teaching& teaching, TeachingController& controller,
                         const ReplayActions& actions, QWidget* parent)
    : QWidget(parent), teaching_(teaching), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(this);
  status_->setObjectName("recordStatus");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(status_);
  layout->addWidget(BuildReplayBar(actions));
  layout->addWidget(BuildLegend());
  BuildTable();
  layout->addWidget(table_, 1);
  // Writes into the widgets made above, so it has to come last.
  Sync();
}

QWidget* WritesPanel::BuildReplayBar(const ReplayActions& actions) {
  auto* bar = new QWidget(this);
  auto* grid = new QGridLayout(bar);
  grid->setContentsMargins(0, 0, 0, 0);

  auto* buttons = new QHBoxLayout;
  for (QAction* action :
       {actions.playPause, actions.toStart, actions.stepBack, actions.stepForward, actions.toEnd}) {
    auto* button = new QToolButton(bar);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The keys are the View menu's shortcuts; a focused button would only
    // take Space away from Play/Pause.
    button->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0, 1, 3);

  grid->addWidget(new QLabel("Position", bar), 1, 0);
  position_ = new QSlider(Qt::Horizontal, bar);
  position_->setObjectName("replayPosition");
  grid->addWidget(position_, 1, 1);
  positionLabel_ = new QLabel(bar);
  positionLabel_->setObjectName("replayPositionLabel");
  // Room for seven digits on either side, so that the slider beside it does not change its length
  // as the numbers grow.
  positionLabel_->setMinimumWidth(
      positionLabel_->fontMetrics().horizontalAdvance("0000000 / 0000000"));
  grid->addWidget(positionLabel_, 1, 2);
  // valueChanged also fires when code sets the value, which is why SyncReplay blocks this slider's
  // signals.
  connect(position_, &QSlider::valueChanged, this,
          [this](int value) { controller_.OnPositionChosen(value); });

  grid->addWidget(new QLabel("Speed", bar), 2, 0);
  speed_ = new QSlider(Qt::Horizontal, bar);
  speed_->setObjectName("replaySpeed");
  speed_->setRange(0, kSpeedSliderSteps);
  speed_->setPageStep(kSpeedSliderSteps / 8);
  // After the range, or the value would be cut to the slider's default 0 to 99; before the
  // connection, so that the controller is not told its own speed.
  speed_->setValue(controller_.speedSliderValue());
  grid->addWidget(speed_, 2, 1);
  speedLabel_ = new QLabel(bar);
  grid->addWidget(speedLabel_, 2, 2);
  connect(speed_, &QSlider::valueChanged, this,
          [this](int value) { controller_.OnSpeedSliderMoved(value); });
  return bar;
}

QWidget* WritesPanel::BuildLegend() {
  legend_ = new QWidget(this);
  legend_->setObjectName("comparisonLegend");
  auto* grid = new QGridLayout(legend_);
  grid->setContentsMargins(0, 0, 0, 0);
  const int side = std::max(14, fontMetrics().height());
  auto* first = new QLabel(legend_);
  first->setPixmap(MarkSwatch(OverlayKind::kOnlyFirstMark, kOnlyFirstMarkColor, side));
  auto* second = new QLabel(legend_);
  second->setPixmap(MarkSwatch(OverlayKind::kOnlySecondMark, kOnlySecondMarkColor, side));
  legendFirst_ = new QLabel(legend_);
  legendSecond_ = new QLabel(legend_);
  legendText_ = new QLabel(legend_);
  legendText_->setObjectName("comparisonLegendText");
  legendText_->setWordWrap(true);
  grid->addWidget(first, 0, 0);
  grid->addWidget(legendFirst_, 0, 1);
  grid->addWidget(second, 1, 0);
  grid->addWidget(legendSecond_, 1, 1);
  grid->addWidget(legendText_, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  return legend_;
}

void WritesPanel::BuildTable() {
  model_ = new WritesModel(teaching_, controller_, this);
  table_ = new QTableView(this);
  table_->setObjectName("writesTable");
  // setModel gives the table a new selection model, so it has to run before the connection at the
  // end of this method; calling it again later would leave that connection on the old one.
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(true);
  // Fixed, uniform rows and fixed column widths: nothing ever measures all
  // rows, which keeps a million writes as quick as ten.
  QHeaderView* rows = table_->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(fontMetrics().height() + 4);
  QHeaderView* columns = table_->horizontalHeader();
  columns->setStretchLastSection(true);
  const QFontMetrics metrics = fontMetrics();
  const int padding = metrics.horizontalAdvance("00");
  // In the order of WritesModel::Column; each sample text stands for the widest entry the column
  // is laid out for.
  const int widths[WritesModel::kColumnCount] = {
      metrics.horizontalAdvance("0000000") + padding,
      metrics.horizontalAdvance("-0000") + padding,
      metrics.horizontalAdvance("-0000") + padding,
      metrics.horizontalAdvance("#000000") + metrics.height() + 2 * padding,  // and the swatch
      metrics.horizontalAdvance("outside the grid") + padding,
  };
  // The scroll bar and the frame take their width from the columns, so they are counted too. The
  // algorithm's own columns are not.
  int total = table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth();
  for (int column = 0; column < WritesModel::kColumnCount; ++column) {
    table_->setColumnWidth(column, widths[column]);
    total += widths[column];
  }
  // Wide enough for every column: a sideways scroll would hide "Where".
  table_->setMinimumWidth(total);
  // The selection, not the current row: a table that takes the focus makes
  // a row current without the user choosing it.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { OnSelectionChanged(); });
}

void WritesPanel::OnSelectionChanged() {
  if (movingSelection_) return;
  const QItemSelectionModel* selection = table_->selectionModel();
  int row = -1;
  const QModelIndex current = table_->currentIndex();
  // The current row wins if it is selected. It need not be: Ctrl+click can deselect a row and
  // leave it current.
  if (current.isValid() && selection->isRowSelected(current.row())) {
    row = current.row();
  } else if (!selection->selection().isEmpty()) {
    // Otherwise the bottom row of the last range: with rows 2 to 5 selected and row 9 merely
    // current, row 5 is taken and write 6 reported.
    row = selection->selection().last().bottom();
  }
  // No selected row is reported as well, as nullopt.
  controller_.OnWriteRowChosen(row >= 0 ? std::optional<std::int64_t>(std::int64_t{row} + 1)
                                        : std::nullopt);
}

void WritesPanel::SelectRows(std::span<const std::int64_t> numbers) {
  movingSelection_ = true;
  QItemSelectionModel* selection = table_->selectionModel();
  QItemSelection rows;
  // Consecutive numbers make one range: a cell written by a long run of
  // writes does not cost a range each.
  for (std::size_t i = 0; i < numbers.size();) {
    // Numbers 4, 5, 6, 9 give two ranges: rows 3 to 5, then row 8.
    std::size_t j = i + 1;
    while (j < numbers.size() && numbers[j] == numbers[j - 1] + 1) ++j;
    rows.select(
        model_->index(ClampToNonNegativeInt(numbers[i] - 1), 0),
        model_->index(ClampToNonNegativeInt(numbers[j - 1] - 1), model_->columnCount() - 1));
    i = j;
  }
  // With no numbers the empty selection still clears the old one.
  selection->select(rows, QItemSelectionModel::ClearAndSelect);
  if (numbers.empty()) {
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  } else {
    const QModelIndex last = model_->index(ClampToNonNegativeInt(numbers.back() - 1), 0);
    // NoUpdate moves the current row without touching the ranges just selected.
    selection->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    // Comes after the change of current row, so that the view ends at the first row selected, not
    // the last.
    table_->scrollTo(model_->index(ClampToNonNegativeInt(numbers.front() - 1), 0));
  }
  movingSelection_ = false;
}

void WritesPanel::Sync() {
  // Comes first: a refresh resets the model's applied count and may change its rows, and
  // SyncReplay then sets the count anew and follows by the new rows.
  SyncRecord();
  SyncReplay();
  SyncLegend();
}

void WritesPanel::SyncRecord() {
  const OperationRecord* record = teaching_.lastRecord();
  // -1 tells no record from a record with 0 writes.
  const std::int64_t total = record != nullptr ? record->totalWrites() : -1;
  // Set before the early return, so the text is renewed even when the table stays as it is.
  status_->setText(FromUtf8(controller_.panelStatus()));
  if (record == shownRecord_ && total == shownTotal_) return;
  movingSelection_ = true;
  model_->Refresh();
  // The algorithm's columns as wide as their names or a short number:
  // longer values (a row's active edges) are cut here and whole in the CSV.
  const QFontMetrics metrics = fontMetrics();
  // Runs after Refresh, which rereads the algorithm's columns; their number can differ from
  // before.
  for (int i = 0; i < model_->valueColumnCount(); ++i) {
    const int column = WritesModel::kColumnCount + i;
    const QString name = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    table_->setColumnWidth(
        column, std::max(metrics.horizontalAdvance(name), metrics.horizontalAdvance("-00000")) +
                    metrics.horizontalAdvance("00"));
  }
  movingSelection_ = false;
  shownRecord_ = record;
  shownTotal_ = total;
}

void WritesPanel::SyncReplay() {
  const ReplayBar bar = controller_.replayBar();
  const bool replaying = bar.enabled;
  const std::int64_t position = bar.position;
  {
    // Both setRange and setValue can change the value, and the controller would take that for the
    // user's choice.
    const QSignalBlocker blocker(position_);
    // Range before value: going from 0 to 10 to a total of 50, position 30 would otherwise be cut
    // to 10.
    position_->setRange(0, ClampToNonNegativeInt(bar.total));
    position_->setValue(ClampToNonNegativeInt(position));
    position_->setPageStep(std::max(1, ClampToNonNegativeInt(bar.pageStep)));
  }
  position_->setEnabled(replaying);
  positionLabel_->setText(FromUtf8(bar.positionText));
  speedLabel_->setText(FromUtf8(controller_.speedText()));
  model_->SetAppliedWrites(controller_.appliedWrites());
  // Predict mode hides the rows still to come, and shows them again after.
  if (controller_.hidesUnappliedWrites() != hidingUnapplied_) {
    hidingUnapplied_ = controller_.hidesUnappliedWrites();
    // SetAppliedWrites announces nothing when the count is unchanged, so a switch of mode needs a
    // repaint of its own.
    table_->viewport()->update();
  }
  // Following only on a move leaves the table alone while a paused replay
  // is looked at.
  if (replaying && (!wasReplaying_ || position != followedPosition_)) {
    // The first Sync of a replay follows even if its position equals the one followed last, as in
    // a replay that ended at 12 and another that opens at 12.
    FollowReplay();
    followedPosition_ = position;
  } else if (!replaying && wasReplaying_) {
    // The rows the replay walked over were no selection of the user's.
    movingSelection_ = true;
    // Drops the current row along with the selection.
    table_->selectionModel()->clear();
    movingSelection_ = false;
  }
  // Updated last, since both branches above compare with the state of the previous Sync.
  wasReplaying_ = replaying;
}

void WritesPanel::FollowReplay() {
  const std::int64_t position = teaching_.replayPosition();
  movingSelection_ = true;
  QItemSelectionModel* selection = table_->selectionModel();
  // Position 0 has no write to show, and a record too long to list has no rows, so any position
  // lies past its end.
  if (position <= 0 || position > model_->rowCount()) {
    selection->clear();
  } else {
    // Position 12 selects row 11, the twelfth write.
    const QModelIndex current = model_->index(ClampToNonNegativeInt(position - 1), 0);
    selection->setCurrentIndex(current,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(current);
  }
  movingSelection_ = false;
}

void WritesPanel::SyncLegend() {
  const std::optional<LegendTexts> texts = controller_.legend();
  legend_->setVisible(texts.has_value());
  // Without a comparison the hidden labels simply keep their old texts.
  if (!texts) return;
  legendFirst_->setText(FromUtf8(texts->onlyFirst));
  legendSecond_->setText(FromUtf8(texts->onlySecond));
  legendText_->setText(FromUtf8(texts->counts));
}

}  // namespace velnor
