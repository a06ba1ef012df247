// The "Writes" side panel: what the last operation did, write by write. The
// replay bar (buttons, speed, position), the comparison legend, and the
// table of writes, which follows a replay and shows what inspect picked.
#pragma once

#include <QWidget>
#include <cstdint>
#include <span>

#include "teaching/teaching.h"
#include "teaching/teaching_controller.h"

class QAction;
class QLabel;
class QSlider;
class QTableView;

namespace velnor {

class WritesModel;

class WritesPanel final : public QWidget {
  Q_OBJECT

 public:
  // The replay bar's buttons show these actions, so that they are enabled
  // exactly when the View menu's items are.
  struct ReplayActions {
    QAction* playPause;
    QAction* toStart;
    QAction* stepBack;
    QAction* stepForward;
    QAction* toEnd;
  };

  WritesPanel(Teaching& teaching, TeachingController& controller, const ReplayActions& actions,
              QWidget* parent = nullptr);

  // Shows the teaching state: the record, the replay, the comparison.
  void Sync();
  // Selects the rows of these write numbers (ascending), the last one
  // current; not reported to the controller as the user's choice.
  void SelectRows(std::span<const std::int64_t> numbers);

  QTableView& table() const { return *table_; }
  QSlider& positionSlider() const { return *position_; }
  QSlider& speedSlider() const { return *speed_; }
  QLabel& positionLabel() const { return *positionLabel_; }
  QLabel& recordStatus() const { return *status_; }
  QWidget& legend() const { return *legend_; }
  QLabel& legendText() const { return *legendText_; }

 private:
  QWidget* BuildReplayBar(const ReplayActions& actions);
  QWidget* BuildLegend();
  void BuildTable();
  void SyncRecord();
  void SyncReplay();
  void SyncLegend();
  void FollowReplay();
  void OnSelectionChanged();

  Teaching& teaching_;
  TeachingController& controller_;
  WritesModel* model_ = nullptr;
  QLabel* status_ = nullptr;
  QSlider* position_ = nullptr;
  QLabel* positionLabel_ = nullptr;
  QSlider* speed_ = nullptr;
  QLabel* speedLabel_ = nullptr;
  QWidget* legend_ = nullptr;
  QLabel* legendFirst_ = nullptr;
  QLabel* legendSecond_ = nullptr;
  QLabel* legendText_ = nullptr;
  QTableView* table_ = nullptr;
  // The record the table shows, and its write count when it was shown.
  const OperationRecord* shownRecord_ = nullptr;
  std::int64_t shownTotal_ = -1;
  bool wasReplaying_ = false;
  bool hidingUnapplied_ = false;
  std::int64_t followedPosition_ = -1;
  // Set while the panel itself moves the table's current row.
  bool movingSelection_ = false;
};

}  // namespace velnor
