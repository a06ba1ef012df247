// The teaching features of the View menu, platform-neutral: replay of the
// last operation, inspection of cells and writes, comparison of a line or
// circle with a sibling algorithm, and export. The field's list of writes
// (its write log) is the one source of truth, and nothing here changes which
// cells any operation paints.
//
// Wiring (the front-end owns all four):
//
//   RasterField field;
//   velnor::CoreField core(field);
//   velnor::Teaching teaching(core);
//   velnor::Shell shell(teaching.field(), host);  // every operation is recorded
//
// The shell paints through teaching.field() too: while a replay is shown,
// the field area shows the replayed picture (same size, same cell size), so
// the front-end's paint code does not change. Overlays (the current write,
// selected cells, comparison marks, write numbers) are drawn on top, as
// TeachingController (teaching/teaching_controller.h) lists them.
//
// Teaching owns the field's write-log slot: it makes each operation's record
// the log and clears the slot afterwards, so nothing else may log the
// field's writes while a Teaching is attached (an observer still may).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/cell.h"
#include "field/draw_surface.h"
#include "field/raster_field.h"
#include "shell/core_field.h"
#include "shell/field_operations.h"
#include "teaching/operation_record.h"

class PolygonInput;

namespace velnor {

using ::Cell;

// A cell's interior in client pixels: left..right-1 by top..bottom-1, the
// pixels the view fills for a painted cell.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The cells two algorithms paint for one input, as sets (colours aside).
struct Comparison {
  Algorithm first = Algorithm::kNone;   // the last operation's algorithm
  Algorithm second = Algorithm::kNone;  // the sibling it is compared with
  std::vector<Cell> onlyFirst;          // in the grid, painted by first only
  std::vector<Cell> onlySecond;         // in the grid, painted by second only
  std::int64_t both = 0;                // cells painted by both
};

// Told now and then while a comparison runs, with the writes seen so far;
// answers false to cancel it.
class WorkProgress {
 public:
  virtual ~WorkProgress() = default;
  // An operation's progress is told when it begins and ends, and cannot
  // cancel it: the drawing always completes.
  virtual void Begin(std::string_view what) { (void)what; }
  virtual bool Continue(std::int64_t writes) = 0;
  virtual void End() {}
};
// How many writes pass between two calls of WorkProgress::Continue.
inline constexpr std::int64_t kProgressWrites = std::int64_t{1} << 16;

// The sibling algorithms a record's algorithm can be compared with, the
// usual pairing first: DDA -> Bresenham; Bresenham line -> DDA, intensity;
// intensity -> Bresenham, DDA; Bresenham circle <-> Michener circle.
std::vector<Algorithm> SiblingsOf(Algorithm algorithm);

// The cells algorithm paints inside a size x size grid for operation's input
// and colour (with operation.algorithm replaced), found by running it on a
// scratch field with a write observer.
// With progress, a cancel ends the run at once, without painting the rest,
// and the answer is none.
std::optional<std::vector<Cell>> CellsPainted(Algorithm algorithm, const Operation& operation,
                                              int size, WorkProgress* progress);
std::vector<Cell> CellsPainted(Algorithm algorithm, const Operation& operation, int size);

// The status bar's word for a cell's writes when the record's index of them
// cannot be built.
inline constexpr const char* kNoMemoryForWrites = "writes: not enough memory to look them up";
std::optional<Comparison> Compare(const Operation& operation, Algorithm sibling, int size,
                                  WorkProgress* progress);
Comparison Compare(const Operation& operation, Algorithm sibling, int size);

// The last operation's writes as CSV. The first line names the operation and
// its input in a row that starts with "#", so that readers skipping comment
// lines skip it and spreadsheets show it as the first row, e.g.
//   # DDA Line,"from (27, -1) to (33, 1)",#000000,61 x 61 grid,
// then the header line "number,x,y,colour,inside" and one line per write,
// e.g. "3,-2,5,#FF0000,inside" or "4,40,0,#FF0000,outside"; lines end with
// "\n".
std::string WritesCsvSource(const OperationRecord& record);
std::string WritesCsv(const OperationRecord& record);

class Teaching {
 public:
  explicit Teaching(CoreField& core);
  ~Teaching();
  Teaching(const Teaching&) = delete;
  Teaching& operator=(const Teaching&) = delete;

  // Hand this to the Shell: every drawing operation through it is recorded,
  // ends a replay and a comparison; Clear and a Resize drop the record.
  FieldOperations& field();
  // Told of the progress of every recorded operation long enough to count
  // past kMaxRecordedWrites, every kProgressWrites writes; nullptr: none.
  void SetOperationProgress(WorkProgress* progress) { operationProgress_ = progress; }

  // Raised whenever what the field area shows may have changed for a
  // teaching reason (a new record, a replay step, start or end of a replay
  // or comparison, a selection); a front-end re-renders when it or the
  // shell's fieldRevision changes.
  unsigned revision() const { return revision_; }

  // The live field's grid size, and its cell size in pixels at the last paint.
  int gridSize() const { return core_.field().size; }
  int cellSize() const { return core_.field().cellSize; }

  // The polygon tools' vertex lists as stored now: a polygon being entered.
  const PolygonInput& polygons() const { return core_.polygons(); }

  // --- The last operation ----------------------------------------------------

  // nullptr before the first operation and after Clear or a size change.
  const OperationRecord* lastRecord() const { return record_.get(); }
  // The user's field as it is now, whatever a replay shows: where the last
  // operation's clip rectangle is read from.
  const RasterField& liveField() const { return core_.field(); }
  // The field was put into another state past field() (undo, redo, a field
  // opened from a file): as after Clear, a replay and a comparison end and
  // the record goes, since it no longer describes the field.
  void ForgetRecord();

  // --- Replay -----------------------------------------------------------------

  bool CanReplay() const;  // a replayable record with at least one write exists
  // Shows the picture before the operation (position 0) and starts playing.
  // Does nothing when the last record cannot be replayed.
  bool StartReplay();  // false, with nothing changed, without room for the picture
  void EndReplay();    // the finished picture again
  bool replaying() const { return replaying_; }
  bool playing() const { return playing_; }
  // Writes applied in the picture shown: 0 .. totalWrites().
  std::int64_t replayPosition() const { return position_; }
  void SetReplayPosition(std::int64_t k);  // clamped; pauses
  void StepForward();                      // one write; pauses
  void StepBack();
  void ToStart();
  void ToEnd();
  void SetPlaying(bool playing);  // playing at the end starts again from 0
  void TogglePlaying() { SetPlaying(!playing_); }
  // Writes per second while playing, clamped to [kMinSpeed, kMaxSpeed].
  static constexpr double kMinSpeed = 1;
  static constexpr double kMaxSpeed = 10000;
  void SetReplaySpeed(double writesPerSecond);
  double replaySpeed() const { return speed_; }
  // Moves a playing replay on by the time that has passed, carrying
  // fractions of a write to the next call; stops playing at the end.
  // Answers whether the position changed.
  bool AdvanceReplay(std::chrono::duration<double> elapsed);
  // The cell of write k = replayPosition() when it lies in the grid.
  std::optional<Cell> CurrentWriteCell() const;

  // --- Inspect ------------------------------------------------------------------

  // The cell under a client pixel with the last paint's cell size; none
  // while no pixel maps to a cell or outside the grid.
  std::optional<Cell> CellAtPixel(int px, int py) const;
  // The interior of a cell with the last paint's geometry; none while the
  // cell size is below 2 (no interior shows) or outside the grid.
  std::optional<PixelBox> CellBox(Cell cell) const;
  // The colour of a cell as shown now (the replayed picture during a replay).
  ColorRef ShownColor(Cell cell) const;
  // Write numbers that painted the cell: up to the position during a
  // replay, all of the last operation's otherwise; empty without a record.
  std::vector<std::int64_t> WritesAt(Cell cell) const;
  // The last of those, 0 for none.
  std::int64_t LastWriteAt(Cell cell) const;
  // The write-number overlay's numbers: while kept, the last write shown on
  // every cell is brought up to date with each change (a new record, a
  // replay step), write by write, so that a paint only reads it; without
  // the memory for it, none is kept.
  void KeepWriteNumbers(bool kept);
  // The last shown write that painted the cell, 0 for none; none while the
  // numbers are not kept.
  std::optional<std::int64_t> KeptLastWriteAt(Cell cell) const;
  // The status bar's text for the pixel under the mouse, e.g.
  // "Cell (3, -2)   #FF0000   grey 128   painted by writes 4, 9"; a long list of write
  // numbers ends in "..." with the count. Empty when the pixel has no cell.
  std::string CellStatus(int px, int py) const;
  // The status bar's text for the replay or the last record, e.g.
  // "Replay of DDA Line: write 3 of 12 at (2, 1), #000000" or "Last
  // operation: DDA line, 12 writes"; empty without a record.
  std::string RecordStatus() const;

  // A selected write (a row of the panel) marks its cell.
  void SelectWrite(std::optional<std::int64_t> writeNumber);
  std::optional<std::int64_t> selectedWrite() const { return selectedWrite_; }
  std::optional<Cell> SelectedCell() const;

  // --- Compare ------------------------------------------------------------------

  // Siblings of the last record's algorithm; empty when it is no line or circle.
  std::vector<Algorithm> CompareChoices() const;
  // Shows the comparison of the last record with sibling; false (and
  // nothing shown) when sibling is not one of CompareChoices() or progress
  // cancelled it.
  bool StartComparison(Algorithm sibling, WorkProgress* progress = nullptr);
  void EndComparison();
  const Comparison* comparison() const { return comparison_ ? &*comparison_ : nullptr; }
  // The legend, e.g. "DDA Line only: 3   BRE Line only: 3   both: 10".
  std::string ComparisonLegend() const;

  // --- Export -------------------------------------------------------------------

  // Draws the field as shown (grid, cells, clip frame; no help line, no
  // overlays) into a surface of width x height, as the view lays it out for
  // that size; the field area's own cell size is left as it is. Answers the
  // cell size of that picture.
  int RenderShownField(DrawSurface& surface, int width, int height);
  // A cell's interior in a picture of the field with cells of cellSize
  // pixels; none below 2 or outside the grid.
  std::optional<PixelBox> CellBoxAt(Cell cell, int cellSize) const;
  // The part of a width x height picture with cells of cellSize pixels that
  // shows the field itself: the grid with its overhang and its "0" labels
  // in the 20-pixel margin around it, and the clip frame wherever it lies;
  // not the size text. Clamped to the picture.
  PixelBox FieldBounds(int cellSize, int width, int height) const;

 private:
  class RecordingField;

  void Touch() {
    ++revision_;
    if (writeNumbersKept_) SyncWriteNumbers();
  }
  // Brings lastWrites_ to the writes shown now: on from the ones it holds,
  // or again from the first after a new record or a step back.
  void SyncWriteNumbers();
  // Shows write k (clamped) of the replay; answers whether that moved.
  bool ShowReplayPosition(std::int64_t k);
  void PauseReplay();
  // Brings picture_ to position_: forward write by write, back by a rebuild
  // from the record's before().
  void SyncPicture();
  // The writes that count as shown: up to the position during a replay.
  std::int64_t ShownWrites() const;

  CoreField& core_;
  std::unique_ptr<RecordingField> recordingField_;
  std::unique_ptr<OperationRecord> record_;
  RasterField picture_;  // the replayed picture; also the export's scratch
  bool replaying_ = false;
  bool playing_ = false;
  std::int64_t position_ = 0;
  std::int64_t picturePosition_ = 0;  // writes applied to picture_
  double speed_ = 10;
  double pendingWrites_ = 0;  // fraction carried between AdvanceReplay calls
  std::optional<std::int64_t> selectedWrite_;
  std::optional<Comparison> comparison_;
  WorkProgress* operationProgress_ = nullptr;
  unsigned revision_ = 0;
  // The write-number overlay's: by storage index, the last of the first
  // lastWritesShown_ writes of record numbersRecord_ on each cell.
  bool writeNumbersKept_ = false;
  std::vector<std::int32_t> lastWrites_;
  std::uint64_t numbersRecord_ = 0;  // OperationRecord::id(); 0: none
  std::int64_t lastWritesShown_ = 0;
};

}  // namespace velnor
