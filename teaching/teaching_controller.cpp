// The teaching controller: the View menu, the overlays, the replay bar, the
// panel's texts and the export flows, decided once for every front-end.
#include "teaching/teaching_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "field/clamp_to_int.h"
#include "polygon/polygon_input.h"
#include "shell/commands.h"
#include "shell/shell_model.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/overlay_painter.h"
#include "teaching/structure_overlays.h"
#include "teaching/view_menu.h"

namespace velnor {

namespace {

// Offered in the folder of the last export (AskExportPath).
const SaveRequest kImageFile{"Export image", "PNG images", "*.png", "png", "field.png", {}};
// The suffix is stored without its dot because WithSuffix adds one. The folder is filled in by
// AskExportPath on its own copy, so this constant never changes.
const SaveRequest kWritesFile{"Export writes", "CSV files", "*.csv", "csv", "writes.csv", {}};
// ExportImage clamps the answer to the same range of 1 to kMaxExportScale, so its arithmetic does
// not depend on the host's dialog enforcing it.
constexpr NumberRequest kScaleRequest{"Export image",
                                      "Scale (image pixels per screen pixel):", kDefaultExportScale,
                                      1, kMaxExportScale};

// The filter's record and one too long to keep have no list to export.
bool HasWriteList(const OperationRecord* record) {
  // True does not promise that the whole list can be had in memory: ExportWrites asks ListWhole()
  // separately before it reads the writes.
  return record != nullptr && record->replayable();
}

// The compare items take a block of kMaxCompareChoices consecutive ids, upper end excluded. The
// distance from kCmdCompareFirst is the index into CompareChoices().
bool IsCompareItem(int command) {
  return command >= kCmdCompareFirst && command < kCmdCompareFirst + kMaxCompareChoices;
}

// The range test relies on the ids from kCmdReplayLast to kCmdUserGuide belonging to teaching. A
// teaching command numbered outside that range has to be named here as well, or OnCommand answers
// false for it and never runs it.
bool IsTeachingCommand(int command) {
  return (command >= kCmdReplayLast && command <= kCmdUserGuide) || command == kCmdAlgorithmPanel ||
         command == kCmdPredict || IsCompareItem(command);
}

// Works on ASCII alone and independently of the locale, so the bytes of a multi-byte UTF-8 letter
// pass through unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  // Without this check the iterator below would be moved to before the start of text, for instance
  // for "a" with the ending ".png".
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// Asks the host to show progress once the work has run kProgressAfter.
class HostProgress final : public WorkProgress {
 public:
  // The clock starts here, so the object is to be built right before the work it reports on.
  HostProgress(TeachingHost& host, std::string text)
      : host_(host), text_(std::move(text)), start_(std::chrono::steady_clock::now()) {}
  // Closes the host's progress on every way out of the work, and only if it was ever opened.
  ~HostProgress() override {
    if (shown_) host_.EndProgress();
  }
  HostProgress(const HostProgress&) = delete;
  HostProgress& operator=(const HostProgress&) = delete;

  // Early calls cost no more than a look at the clock. Once kProgressAfter has passed, each call
  // goes to the host, and a refusal is remembered in cancelled_. shown_ is set before the host is
  // asked, so that the destructor ends the progress even when that very first call cancels.
  bool Continue(std::int64_t) override {
    if (!shown_ && std::chrono::steady_clock::now() - start_ < kProgressAfter) return true;
    shown_ = true;
    if (!host_.ShowProgress(text_)) cancelled_ = true;
    return !cancelled_;
  }
  // Lets RunEnabledCommand tell a cancel, which needs no message, from a comparison that failed.
  bool cancelled() const { return cancelled_; }

 private:
  TeachingHost& host_;
  std::string text_;
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
  bool cancelled_ = false;
};

long long ViewCellSize(int n, int width, int height) {
  return field_geometry::CellSizeFor(n, width, height);
}

}  // namespace

// The panel's width is paid for first by letting the window grow and then by narrowing the field.
// With a panel of 300 and room for 120, the field loses 180: an area 800 wide is tested at 620. If
// the cells keep their size there the answer is {false, 120}, otherwise {true, 0}.
PanelPlacement PlaceWritesPanel(int gridSize, AreaSize fieldArea, int panelWidth, int roomToGrow) {
  const int panel = std::max(0, panelWidth);
  // The upper bound must not be below the lower one, which std::clamp requires; the line above
  // sees to that by raising a negative panel width to 0. Negative room counts as none.
  const int grow = std::clamp(roomToGrow, 0, panel);
  const int narrowed = fieldArea.width - (panel - grow);
  // The cells a user is looking at must not shrink because a panel opened.
  if (ViewCellSize(gridSize, narrowed, fieldArea.height) <
      ViewCellSize(gridSize, fieldArea.width, fieldArea.height)) {
    return {true, 0};
  }
  return {false, grow};
}

// A panel that joins an open column only needs the width by which it exceeds that column. A panel
// of 300 in a column of 250 is placed as one of 50; a panel of 200 needs nothing, so the field
// keeps its width and the answer is {false, 0}.
PanelPlacement PlacePanelInColumn(int gridSize, AreaSize fieldArea, int panelWidth, int roomToGrow,
                                  PanelColumn column) {
  if (!column.open) return PlaceWritesPanel(gridSize, fieldArea, panelWidth, roomToGrow);
  // A column that already floats takes the new panel along, so the field's width plays no part.
  if (column.floating) return {true, 0};
  return PlaceWritesPanel(gridSize, fieldArea, std::max(0, panelWidth - column.width), roomToGrow);
}

// Picks the digits' colour to contrast with the cell. The weights add up to 1000, so the middle
// brightness 128 is scaled by 1000 and the sum stays in integers. Pure red gives 255 * 299 =
// 76245, below 128000, and so gets kEmptyCell; pure green gives 149685 and gets black.
ColorRef WriteNumberColor(ColorRef cellColor) {
  // Red is in the lowest byte of a ColorRef and blue in the third, the reverse of the #RRGGBB
  // order in texts.
  const int r = static_cast<int>(cellColor & 0xFF);
  const int g = static_cast<int>((cellColor >> 8) & 0xFF);
  const int b = static_cast<int>((cellColor >> 16) & 0xFF);
  // Perceived brightness (ITU-R BT.601 weights) below the middle is dark.
  const bool dark = r * 299 + g * 587 + b * 114 < 128 * 1000;
  return dark ? kEmptyCell : 0x000000;
}

// The scale is geometric: equal slider distances multiply the speed by equal factors, which leaves
// fine control at the slow end. With speeds from 1 to 10000 the middle of the slider gives 10000
// to the power 0.5, which is 100 writes per second. Values beyond the slider's ends are clamped.
double SpeedFromSlider(int value) {
  const double t = std::clamp(value, 0, kSpeedSliderSteps) / double{kSpeedSliderSteps};
  return Teaching::kMinSpeed * std::pow(Teaching::kMaxSpeed / Teaching::kMinSpeed, t);
}

// The inverse of SpeedFromSlider: a speed of 100 gives log 100 / log 10000 = 0.5, the middle.
// Clamping first keeps the logarithm's argument within its range, so the result stays between 0
// and kSpeedSliderSteps.
int SliderFromSpeed(double writesPerSecond) {
  const double speed = std::clamp(writesPerSecond, Teaching::kMinSpeed, Teaching::kMaxSpeed);
  const double t =
      std::log(speed / Teaching::kMinSpeed) / std::log(Teaching::kMaxSpeed / Teaching::kMinSpeed);
  // Rounded rather than cut off, since the logarithm may come out a hair below a whole step and
  // the slider would then slip back by one.
  return static_cast<int>(std::lround(t * kSpeedSliderSteps));
}

std::string SpeedText(double writesPerSecond) {
  const double speed = std::clamp(writesPerSecond, Teaching::kMinSpeed, Teaching::kMaxSpeed);
  if (speed >= 10) return std::to_string(std::lround(speed)) + " writes/s";
  // Tenths by hand: printf's decimal point follows the user's locale.
  const long tenths = std::lround(speed * 10);
  // A speed of 2.54 gives 25 tenths, which print as "2.5 writes/s".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " writes/s";
}

// Adds the suffix unless the path already ends in it, in whatever case: "a.PNG" stays as it is and
// "a" becomes "a.png". Another ending is kept and added to, so "a.jpg" becomes "a.jpg.png".
std::string WithSuffix(const std::string& path, std::string_view suffix) {
  const std::string ending = "." + std::string(suffix);
  return EndsWithIgnoringCase(path, ending) ? path : path + ending;
}

std::string FolderOf(const std::string& path) {
  // Where the backslash is the platform's separator, both count.
  constexpr bool kBackslashSeparates = std::filesystem::path::preferred_separator == '\\';
  // Elsewhere a backslash is an ordinary character in a file name and must not cut the path.
  const std::size_t cut = kBackslashSeparates ? path.find_last_of("/\\") : path.find_last_of('/');
  // A bare file name has no folder to remember, so the answer is empty.
  if (cut == std::string::npos) return {};
  // A root keeps its separator: "/" for "/a.png", "C:\" for "C:\a.png".
  if (cut == 0 || (kBackslashSeparates && path[cut - 1] == ':')) return path.substr(0, cut + 1);
  return path.substr(0, cut);
}

void TeachingHost::DrawOverlays(PixelSurface& image, std::span<const Overlay> overlays) {
  PaintOverlays(image, overlays, nullptr);
}

TeachingController::TeachingController(Teaching& teaching, TeachingHost& host)
    : teaching_(teaching), host_(host), tracer_(teaching.liveField(), teaching.polygons()) {
  // The first operation may run before any OnFieldInvalidated arrives, so its inputs are noted
  // here. Later ones are noted there, after each change of the field.
  tracer_.NoteInputs();
  // Teaching stores this as a plain pointer to a member of the controller; the destructor has to
  // take it back.
  teaching_.SetOperationProgress(&operationStatus_);
}

// Teaching can outlive the controller, and would otherwise report the next long operation to a
// destroyed object. Teaching itself must still exist at this point.
TeachingController::~TeachingController() { teaching_.SetOperationProgress(nullptr); }

// The name is copied, because Continue builds its text from it long after the caller's view may be
// gone. Resetting shown_ makes each operation wait out kProgressAfter again.
void TeachingController::OperationStatus::Begin(std::string_view what) {
  what_ = what;
  start_ = std::chrono::steady_clock::now();
  shown_ = false;
}

// Two intervals thin out the messages: nothing shows until kProgressAfter has passed, and after
// that at most one text per kProgressEvery. The answer is true on every path, as an operation
// cannot be cancelled. lastShown_ is only read once shown_ is set, so a time left from an earlier
// operation does no harm.
bool TeachingController::OperationStatus::Continue(std::int64_t writes) {
  const auto now = std::chrono::steady_clock::now();
  if (!shown_ && now - start_ < kProgressAfter) return true;
  if (shown_ && now - lastShown_ < kProgressEvery) return true;
  shown_ = true;
  lastShown_ = now;
  host_.ShowBusyText("Drawing " + what_ + ": " + std::to_string(writes) + " writes so far...");
  return true;
}

// The busy text is taken down only if this operation put one up; a short operation leaves the host
// alone.
void TeachingController::OperationStatus::End() {
  if (shown_) host_.EndBusyText();
  shown_ = false;
}

// --- The View menu ----------------------------------------------------------------

ViewItemState TeachingController::ItemState(int command) const {
  const OperationRecord* record = teaching_.lastRecord();
  const bool replaying = teaching_.replaying();
  const std::int64_t position = teaching_.replayPosition();
  // Without a record the total is 0.
  const std::int64_t total = record != nullptr ? record->totalWrites() : 0;
  switch (command) {
    case kCmdReplayLast:
      return {teaching_.CanReplay()};
    case kCmdPlayPause:
    case kCmdEndReplay:
      return {replaying};
    case kCmdStepForward:
    case kCmdToEnd:
      // At the last write there is nothing to step to. The items for stepping back mirror this at
      // position 0.
      return {replaying && position < total};
    case kCmdStepBack:
    case kCmdToStart:
      return {replaying && position > 0};
    case kCmdInspectCells:
      return {true, inspecting_};
    case kCmdShowWriteNumbers:
      return {true, showWriteNumbers_};
    case kCmdWritesPanel:
      return {true, panelShown_};
    case kCmdAlgorithmPanel:
      return {true, algorithmPanelShown_};
    case kCmdPredict:
      // Enabled without a replay too, as long as one could start, because TogglePredicting starts
      // it itself.
      return {replaying || teaching_.CanReplay(), predicting()};
    case kCmdCompareWith:
      return {!teaching_.CompareChoices().empty()};
    case kCmdEndComparison:
      return {teaching_.comparison() != nullptr};
    case kCmdExportImage:
    case kCmdUserGuide:
      return {true};
    case kCmdExportWrites:
      return {HasWriteList(record)};
    default:
      break;
  }
  // Looked up in the items of the moment, so a compare id whose slot has no sibling for the last
  // record falls through to the default state below.
  if (IsCompareItem(command)) {
    for (const CompareItem& item : CompareItems()) {
      if (item.command == command) return {true, item.checked};
    }
  }
  return {};
}

// Slot i stands for choice i: the first choice gets kCmdCompareFirst, the second the id after it.
// RunEnabledCommand turns an id back into a choice by the same arithmetic on CompareChoices(), so
// the two must keep the same order.
std::vector<CompareItem> TeachingController::CompareItems() const {
  const std::vector<Algorithm> choices = teaching_.CompareChoices();
  const Comparison* shown = teaching_.comparison();
  std::vector<CompareItem> items;
  // Capped so that no item gets an id past the block that IsCompareItem recognises.
  const std::size_t count = std::min<std::size_t>(choices.size(), kMaxCompareChoices);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view name = AlgorithmName(choices[i]);
    items.push_back({kCmdCompareFirst + static_cast<int>(i), name,
                     shown != nullptr && shown->second == choices[i],
                     std::string(kCompareItemTip) + std::string(name)});
  }
  return items;
}

// Answers whether the command belongs to teaching, not whether it did anything: a disabled one is
// still taken, does nothing and refreshes the host. Checking ItemState here lets the handlers rely
// on their preconditions, such as a record being there when a replay fails and its name is needed.
bool TeachingController::OnCommand(int command) {
  if (!IsTeachingCommand(command)) return false;
  if (ItemState(command).enabled) RunEnabledCommand(command);
  Changed();
  return true;
}

// Call it only for a command whose ItemState is enabled. It does not notify the host of the new
// state; OnCommand does that once afterwards through Changed().
void TeachingController::RunEnabledCommand(int command) {
  switch (command) {
    case kCmdReplayLast:
      ShowPanel();
      // CanReplay() held a moment ago in ItemState, so a refusal here means there was no room for
      // the picture or the list. The panel is open by then and stays open.
      if (!teaching_.StartReplay()) {
        host_.Warn("Not enough memory to replay " + std::string(teaching_.lastRecord()->name()) +
                   ".");
      }
      return;
    case kCmdPlayPause:
      // At the end of the replay this starts again from write 0, as SetPlaying does.
      teaching_.TogglePlaying();
      return;
    case kCmdStepForward:
      teaching_.StepForward();
      return;
    case kCmdStepBack:
      teaching_.StepBack();
      return;
    case kCmdToStart:
      teaching_.ToStart();
      return;
    case kCmdToEnd:
      teaching_.ToEnd();
      return;
    case kCmdEndReplay:
      // Predict mode is not switched off here: Changed(), which OnCommand calls next, drops it
      // once no replay is running.
      teaching_.EndReplay();
      return;
    case kCmdInspectCells:
      inspecting_ = !inspecting_;
      // The probed cell's outline belongs to inspecting and goes with it. A selected write stays
      // marked.
      if (!inspecting_) probeCell_.reset();
      // A click is either a look at a cell or an answer, never both.
      if (inspecting_) predicting_ = false;
      return;
    case kCmdShowWriteNumbers:
      showWriteNumbers_ = !showWriteNumbers_;
      // Kept up to date from now on, so that painting them only reads them.
      teaching_.KeepWriteNumbers(showWriteNumbers_);
      return;
    case kCmdWritesPanel:
      panelShown_ = !panelShown_;
      // The flag is flipped before the host is told, so a host that reports back through
      // OnPanelShown finds the value already matching and the call ends there.
      host_.ShowWritesPanel(panelShown_);
      return;
    case kCmdAlgorithmPanel:
      algorithmPanelShown_ = !algorithmPanelShown_;
      host_.ShowAlgorithmPanel(algorithmPanelShown_);
      return;
    case kCmdPredict:
      TogglePredicting();
      return;
    case kCmdEndComparison:
      teaching_.EndComparison();
      return;
    case kCmdExportImage:
      ExportImage();
      return;
    case kCmdExportWrites:
      ExportWrites();
      return;
    case kCmdUserGuide:
      OpenUserGuide();
      return;
    default:
      break;
  }
  if (IsCompareItem(command)) {
    const std::vector<Algorithm> choices = teaching_.CompareChoices();
    const auto index = static_cast<std::size_t>(command - kCmdCompareFirst);
    // The id block can be longer than the list of siblings, so the index is checked before it is
    // used.
    if (index >= choices.size()) return;
    // Built right before the comparison because its clock starts at once. It lives to the end of
    // this block, and its destructor closes any progress the host has shown.
    HostProgress progress(host_,
                          "Comparing with " + std::string(AlgorithmName(choices[index])) + "...");
    // The legend is in the panel.
    if (teaching_.StartComparison(choices[index], &progress)) {
      ShowPanel();
    } else if (!progress.cancelled()) {
      host_.Warn("Not enough memory to compare " + std::string(teaching_.lastRecord()->name()) +
                 " with " + std::string(AlgorithmName(choices[index])) + ".");
    }
  }
}

// Opens the panel for commands whose result is read there. Unlike the menu item it never closes
// it, so calling it with the panel already open is fine.
void TeachingController::ShowPanel() {
  panelShown_ = true;
  host_.ShowWritesPanel(true);
}

// Turning the mode on makes sure of a paused replay that has a write left to ask for, then clears
// the score and the last answer. Turning it off leaves the replay running where it stands.
void TeachingController::TogglePredicting() {
  if (predicting()) {
    predicting_ = false;
    return;
  }
  // A replay already under way keeps its position, so the questions can begin in the middle of an
  // operation.
  if (!teaching_.replaying()) teaching_.StartReplay();
  // Starting may have failed for want of memory; the mode then stays off and nothing else has
  // changed.
  if (!teaching_.replaying()) return;
  // The student sets the pace: one write per answer.
  teaching_.SetPlaying(false);
  // A replay with nothing left to ask for starts again.
  const OperationRecord* record = teaching_.lastRecord();
  // Asked after the replay is known to exist, since the answer depends on its position.
  if (record != nullptr && !NextAskedWrite(record->writes(), teaching_.replayPosition())) {
    teaching_.ToStart();
  }
  // The mirror of kCmdInspectCells: each of the two modes switches the other off, so one click on
  // the field has one meaning.
  predicting_ = true;
  inspecting_ = false;
  probeCell_.reset();
  score_.Reset();
  lastAnswer_.clear();
  // Set to the present position so that algorithmPanel() takes the still empty last answer, and
  // not the text for a replay that moved without an answer.
  answeredPosition_ = teaching_.replayPosition();
  // The question, the answer and the score appear in this panel, so the mode needs it open.
  if (!algorithmPanelShown_) {
    algorithmPanelShown_ = true;
    host_.ShowAlgorithmPanel(true);
  }
}

void TeachingController::Changed() {
  // Predict mode lasts as long as its replay.
  if (!teaching_.replaying()) predicting_ = false;
  // Noted before the host is told: a repaint that leads back into OnFieldInvalidated with an
  // unchanged field revision then finds nothing new and returns, instead of notifying again
  // without end.
  syncedTeachingRevision_ = teaching_.revision();
  host_.TeachingChanged();
}

// --- Events -------------------------------------------------------------------------

void TeachingController::OnPanelShown(bool shown) {
  // The host reports here when the user closes or opens the panel. A report that only echoes
  // ShowWritesPanel matches the flag and causes no further refresh.
  if (shown == panelShown_) return;
  panelShown_ = shown;
  Changed();
}

void TeachingController::OnAlgorithmPanelShown(bool shown) {
  if (shown == algorithmPanelShown_) return;
  algorithmPanelShown_ = shown;
  Changed();
}

// Takes a click as the answer to "which cell comes next": it finds the asked write, maps the pixel
// to a cell, judges and counts the answer, words it with the algorithm's decision if there is a
// trace, and moves the replay on to the asked write whether the answer was right or wrong.
void TeachingController::OnPredictClick(int px, int py) {
  if (!predicting()) return;
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr) return;
  const std::optional<std::int64_t> next =
      NextAskedWrite(record->writes(), teaching_.replayPosition());
  // Every question has been answered, so a further click neither counts nor moves the replay.
  if (!next) return;
  const std::optional<Cell> cell = teaching_.CellAtPixel(px, py);
  if (!cell) {
    // A miss of the grid is no answer, but it is not ignored without a word.
    lastAnswer_ = kClickOutsideGridText;
    // Ties the message to the present position, without which algorithmPanel() would not show it.
    // The score and the replay stay as they were.
    answeredPosition_ = teaching_.replayPosition();
    Changed();
    return;
  }
  const PredictAnswer answer = Judge(record->writes(), *next, *cell);
  score_.Count(answer);
  std::string decision;
  // Only a traced operation can explain its step; for others the decision stays empty and the
  // answer is worded without it.
  if (const RecordTrace* trace = lastTrace();
      trace != nullptr && trace->status == TraceStatus::kTraced) {
    decision = DescribeStep(trace->WriteAt(*record, *next));
  }
  lastAnswer_ = AnswerText(answer, decision);
  // Also pauses the replay and applies every write up to the asked one to the picture.
  teaching_.SetReplayPosition(*next);
  // Has to follow the move: algorithmPanel() shows the last answer only while the replay stands at
  // this position.
  answeredPosition_ = teaching_.replayPosition();
  Changed();
}

// Marks the clicked cell and selects its writes in the panel. A click outside the grid changes
// nothing. During a replay only the writes shown so far count, as WritesAt leaves out later ones.
void TeachingController::OnInspectClick(int px, int py) {
  if (!inspecting_) return;
  const std::optional<Cell> cell = teaching_.CellAtPixel(px, py);
  if (!cell) return;
  const OperationRecord* record = teaching_.lastRecord();
  if (record != nullptr && record->replayable() && !record->HasCellIndex()) {
    // The selection and the marks stay as they were.
    host_.Warn("Not enough memory to look up the writes of a cell.");
    return;
  }
  ShowPanel();
  // Kept even when no write painted the cell, so that OverlaysAt still has something to outline.
  probeCell_ = cell;
  const std::vector<std::int64_t> numbers = teaching_.WritesAt(*cell);
  host_.SelectWriteRows(numbers);
  // Of several writes the last one is selected. With none the selection is cleared, and the probe
  // outline takes its place.
  teaching_.SelectWrite(numbers.empty() ? std::nullopt
                                        : std::optional<std::int64_t>(numbers.back()));
  Changed();
}

// Outside a replay a row selects its write, and no row clears the selection. During a replay a row
// moves the position there and pauses; losing the row is ignored then, so the replay does not
// jump.
void TeachingController::OnWriteRowChosen(std::optional<std::int64_t> writeNumber) {
  if (teaching_.replaying()) {
    // The table follows the replay, so picking a row moves the replay there.
    if (!writeNumber) return;
    teaching_.SetReplayPosition(*writeNumber);
  } else {
    teaching_.SelectWrite(writeNumber);
  }
  Changed();
}

// Called for every repaint request, so it first sorts out those that bring nothing new. Either
// revision counts: the field's for what was drawn, Teaching's for replay, selection and
// comparison.
void TeachingController::OnFieldInvalidated(unsigned fieldRevision) {
  // A moving help line changes neither revision and costs nothing here.
  if (fieldRevision == syncedFieldRevision_ && teaching_.revision() == syncedTeachingRevision_) {
    return;
  }
  // lastTrace() passes this revision to the tracer, so it must be current before Changed() makes
  // the host ask for panel texts.
  syncedFieldRevision_ = fieldRevision;
  // What the next record will run with: the clip rectangle, the polygons.
  tracer_.NoteInputs();
  Changed();
}

// --- Replay -------------------------------------------------------------------------

void TeachingController::OnReplayTick(std::chrono::duration<double> elapsed) {
  // The time goes in as measured and Teaching keeps the fractions: at 10 writes per second a tick
  // of 0.25 s is worth 2.5 writes, so two are shown and 0.5 is carried to the next tick. The host
  // is told even when no write was due.
  teaching_.AdvanceReplay(elapsed);
  Changed();
}

ReplayBar TeachingController::replayBar() const {
  const OperationRecord* record = teaching_.lastRecord();
  ReplayBar bar;
  bar.total = record != nullptr ? record->totalWrites() : 0;
  bar.enabled = teaching_.replaying();
  // Outside a replay the finished picture shows: every write applied.
  bar.position = bar.enabled ? teaching_.replayPosition() : bar.total;
  // Reads as "3 / 12" at the third of twelve writes.
  bar.positionText = std::to_string(bar.position) + " / " + std::to_string(bar.total);
  // A page is a tenth of the operation: 25 writes out of 250. Out of 7 the division gives 0, which
  // is raised to 1 so that paging still moves.
  bar.pageStep = std::max<std::int64_t>(1, bar.total / 10);
  return bar;
}

// The position may lie beyond either end, since Teaching clamps it to 0 and the total. It also
// pauses the replay, and has no effect when none is shown.
void TeachingController::OnPositionChosen(std::int64_t position) {
  teaching_.SetReplayPosition(position);
  Changed();
}

void TeachingController::OnSpeedSliderMoved(int value) {
  teaching_.SetReplaySpeed(SpeedFromSlider(value));
  Changed();
}

// The largest number stands for "all of them", so a caller can compare a write's number with it
// without asking whether a replay is running.
std::int64_t TeachingController::appliedWrites() const {
  return teaching_.replaying() ? teaching_.replayPosition() : INT64_MAX;
}

// --- Panel and field ----------------------------------------------------------------

std::string TeachingController::polygonStatus(int currentTool) const {
  const PolygonInput& polygons = teaching_.polygons();
  std::string text;
  // Each polygon tool's list, in the table's order.
  for (const AlgorithmInfo& row : AllAlgorithms()) {
    // The first two tests come before the list is looked at, because row.polygon may hold no value
    // and is dereferenced on the next line.
    if (row.tool == 0 || !row.polygon) continue;
    const int count = *row.polygon == PolygonList::kFilled ? polygons.filledPolygonCount()
                                                           : polygons.clippedPolygonCount();
    // A tool with no vertices entered is passed over, so the text is empty when no polygon is
    // under way.
    if (count == 0) continue;
    if (!text.empty()) text += "   ";
    text += std::string(ToolName(row.tool)) + ": " + std::to_string(count) +
            (count == 1 ? " vertex" : " vertices");
    // The right button closes only the polygon of the tool in use.
    text += row.tool == currentTool ? "; the right button closes it"
                                    : "; choose its tool to go on with it";
  }
  return text;
}

// Empty when the numbers are switched off or the cells are large enough; writeNumbersNoticeBox()
// uses that as its sign to show no box.
std::string TeachingController::writeNumbersNotice() const {
  const int cellSize = teaching_.cellSize();
  // A cell's interior is one pixel less than the cell.
  constexpr int kNumberedCellSize = kMinNumberedCell + 1;
  if (!showWriteNumbers_ || cellSize >= kNumberedCellSize) return {};
  const int shown = std::max(0, cellSize);
  // Short enough for the status bar beside the tool at the start size; the
  // field area's notice box shows the same words.
  return "No write numbers: cells of " + std::to_string(shown) +
         (shown == 1 ? " pixel" : " pixels") + ", " + std::to_string(kNumberedCellSize) +
         " needed. Use a smaller grid (File, Setup...) or a larger window.";
}

// Tries two places, to the right of the grid and below it, and answers the one with more area, or
// none if both are too small. With the grid ending at 400 in an area of 800 x 600, the right gives
// 370 x 530 = 196100 pixels and below gives 770 x 170 = 130900, so the right is taken.
std::optional<PixelBox> TeachingController::writeNumbersNoticeBox() const {
  if (writeNumbersNotice().empty()) return std::nullopt;
  const AreaSize area = host_.FieldAreaSize();
  const long long gridEnd =
      field_geometry::GridLineEnd(std::max(0, teaching_.cellSize()), teaching_.gridSize());
  // A margin's width from the grid and from the edges; the size text takes
  // the top right up to y = 52 (two lines from y = 20).
  constexpr long long kGap = 20;
  constexpr long long kBelowSizeText = 60;
  constexpr long long kMinWidth = 120;
  constexpr long long kMinHeight = 40;
  const PixelBox beside{ClampToInt(gridEnd + kGap), ClampToInt(kBelowSizeText),
                        ClampToInt(area.width - 10LL), ClampToInt(area.height - 10LL)};
  const PixelBox below{ClampToInt(kGap), ClampToInt(gridEnd + kGap), ClampToInt(area.width - 10LL),
                       ClampToInt(area.height - 10LL)};
  const auto roomOf = [](const PixelBox& box) {
    const long long w = box.right - box.left;
    const long long h = box.bottom - box.top;
    // Both sides are tested before multiplying. Where the grid fills the area the differences turn
    // negative, and two negative sides would otherwise multiply to a large false room.
    return w >= kMinWidth && h >= kMinHeight ? w * h : 0;
  };
  const long long besideRoom = roomOf(beside);
  const long long belowRoom = roomOf(below);
  if (besideRoom == 0 && belowRoom == 0) return std::nullopt;
  // With equal room the place beside the grid wins.
  return besideRoom >= belowRoom ? beside : below;
}

std::string TeachingController::fieldAreaMessage() const {
  if (teaching_.cellSize() >= kMinShownCellSize) return {};
  const std::string grid = std::to_string(teaching_.gridSize());
  std::string message = "The window is too small for the " + grid + " x " + grid +
                        " grid: its cells would be smaller than " +
                        std::to_string(kMinShownCellSize) + " pixels.\nEnlarge the window";
  const AreaSize area = host_.FieldAreaSize();
  const long long largest = field_geometry::LargestShownSize(area.width, area.height);
  // In a very small window no grid size would show, and the message then only advises enlarging
  // it.
  if (largest >= 1) {
    message +=
        ", or choose a grid size of at most " + std::to_string(largest) + " (File, Setup...)";
  }
  return message + ".";
}

std::string TeachingController::panelStatus() const {
  // RecordStatus() is empty without a record, so the panel gets words of its own here.
  if (teaching_.lastRecord() == nullptr) return "No operation recorded yet.";
  return teaching_.RecordStatus();
}

std::optional<LegendTexts> TeachingController::legend() const {
  const Comparison* comparison = teaching_.comparison();
  if (comparison == nullptr) return std::nullopt;
  return LegendTexts{std::string(AlgorithmName(comparison->first)) + " only",
                     std::string(AlgorithmName(comparison->second)) + " only",
                     teaching_.ComparisonLegend()};
}

std::vector<Overlay> TeachingController::Overlays() const {
  return OverlaysAt(teaching_.cellSize());
}

// Builds the marks for a picture with cells of the given size: the last paint's for the screen,
// the exported picture's for ExportImage. Each part leaves out cells that have no interior at that
// size or lie outside the grid.
std::vector<Overlay> TeachingController::OverlaysAt(int cellSize) const {
  // The cell size travels with the list, so that each helper places its boxes for this picture and
  // not for the window's last paint.
  OverlayList list{{}, cellSize};
  AppendStructures(list);
  AppendComparisonMarks(list);
  if (showWriteNumbers_) AppendWriteNumbers(list);
  AppendPolygonVertices(list);
  // The selected write goes before the probed cell; both use the same colour and only one of them
  // is outlined.
  if (const std::optional<Cell> selected = teaching_.SelectedCell()) {
    AppendOutline(list, OverlayKind::kSelectedWrite, selected, kSelectedWriteOutlineColor);
  } else {
    AppendOutline(list, OverlayKind::kProbe, probeCell_, kSelectedWriteOutlineColor);
  }
  AppendOutline(list, OverlayKind::kCurrentWrite, teaching_.CurrentWriteCell(),
                kCurrentWriteOutlineColor);
  // The vector is a member of a local object, which a plain return would copy; the explicit move
  // avoids that.
  return std::move(list.overlays);
}

// The structures belong to a moment in the algorithm's run, so they are drawn only during a
// replay, for its present position.
void TeachingController::AppendStructures(OverlayList& list) const {
  if (!teaching_.replaying()) return;
  const OperationRecord* record = teaching_.lastRecord();
  const RecordTrace* trace = lastTrace();
  if (record == nullptr || trace == nullptr) return;
  std::vector<Overlay> structures =
      StructureOverlays(*record, *trace, teaching_.replayPosition(),
                        FieldLayout{teaching_.liveField().size, list.cellSize}, &floodWalk_);
  list.overlays.insert(list.overlays.end(), std::make_move_iterator(structures.begin()),
                       std::make_move_iterator(structures.end()));
}

void TeachingController::AppendComparisonMarks(OverlayList& list) const {
  const Comparison* comparison = teaching_.comparison();
  if (comparison == nullptr) return;
  const auto append = [&](const std::vector<Cell>& cells, OverlayKind kind, ColorRef color) {
    for (const Cell& cell : cells) {
      // CellBoxAt gives no box for cells below 2 pixels or outside the grid, and such cells go
      // unmarked.
      if (const std::optional<PixelBox> box = teaching_.CellBoxAt(cell, list.cellSize)) {
        list.overlays.push_back({kind, *box, 0, color});
      }
    }
  };
  append(comparison->onlyFirst, OverlayKind::kOnlyFirstMark, kOnlyFirstMarkColor);
  append(comparison->onlySecond, OverlayKind::kOnlySecondMark, kOnlySecondMarkColor);
}

void TeachingController::AppendWriteNumbers(OverlayList& list) const {
  const OperationRecord* record = teaching_.lastRecord();
  // A record that kept no writes has no numbers to show.
  if (record == nullptr || record->writes().empty()) return;
  // All cells are the same size: one of them tells whether numbers fit.
  const std::optional<PixelBox> sample = teaching_.CellBoxAt(Cell{0, 0}, list.cellSize);
  if (!sample || sample->right - sample->left < kMinNumberedCell ||
      sample->bottom - sample->top < kMinNumberedCell) {
    return;
  }
  // The grid is centred on 0, and these bounds fit odd and even sizes: 61 gives -30 to 30, and 60
  // gives -30 to 29.
  const int half = record->size() / 2;
  for (int x = -half; x < record->size() - half; ++x) {
    for (int y = -half; y < record->size() - half; ++y) {
      const Cell cell{x, y};
      // Reads the table that Teaching keeps up to date while the numbers are switched on, so a
      // paint need not search the writes. No table and a cell without writes both come out as 0
      // and are skipped.
      const std::int64_t number = teaching_.KeptLastWriteAt(cell).value_or(0);
      if (number == 0) continue;
      if (const std::optional<PixelBox> box = teaching_.CellBoxAt(cell, list.cellSize)) {
        // The colour handed on is the cell's own as shown now, which during a replay is that of
        // the replayed picture, and not the colour of the digits.
        list.overlays.push_back(
            {OverlayKind::kWriteNumber, *box, number, teaching_.ShownColor(cell)});
      }
    }
  }
}

// Marks the vertices of both polygon lists, whichever tool is in use. Those outside the grid get
// no mark.
void TeachingController::AppendPolygonVertices(OverlayList& list) const {
  const PolygonInput& polygons = teaching_.polygons();
  const auto append = [&](const PolygonVertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
      AppendOutline(list, OverlayKind::kPolygonVertex, Cell{vertices[i].x, vertices[i].y},
                    kPolygonVertexMarkColor);
    }
  };
  append(polygons.filledPolygon(), polygons.filledPolygonCount());
  append(polygons.clippedPolygon(), polygons.clippedPolygonCount());
}

// Takes an optional cell so that callers can pass on "no such cell" without a test of their own.
void TeachingController::AppendOutline(OverlayList& list, OverlayKind kind,
                                       std::optional<Cell> cell, ColorRef color) const {
  if (!cell) return;
  if (const std::optional<PixelBox> box = teaching_.CellBoxAt(*cell, list.cellSize)) {
    list.overlays.push_back({kind, *box, 0, color});
  }
}

// --- The user's guide -------------------------------------------------------------

std::vector<std::string> UserGuideCandidates(const std::string& programFolder) {
  // The order is the order of preference, because OpenUserGuide hands the first file that exists
  // to the system.
  std::vector<std::string> candidates;
  // With an unknown folder the paths would become relative and be looked up in whatever the
  // working directory happens to be.
  if (!programFolder.empty()) {
    const std::filesystem::path folder = std::filesystem::path(programFolder);
    candidates.push_back((folder / "docs" / "guide.html").string());
    candidates.push_back((folder / ".." / "share" / "doc" / "velnor" / "guide.md").string());
    candidates.push_back((folder / "docs" / "guide.md").string());
  }
#ifdef VELNOR_SOURCE_GUIDE
  candidates.emplace_back(VELNOR_SOURCE_GUIDE);
#endif
  return candidates;
}

void TeachingController::OpenUserGuide() {
  std::vector<std::string> found;
  for (std::string& path : UserGuideCandidates(host_.ProgramFolder())) {
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as not
    // there, and the search goes on.
    if (std::filesystem::is_regular_file(path, error)) found.push_back(std::move(path));
  }
  // A viewer of the host's own shows the guide as written, wherever the
  // system knows no program for Markdown.
  const auto markdown =
      std::find_if(found.begin(), found.end(), [](const auto& p) { return p.ends_with(".md"); });
  // The host's own viewer is offered the first Markdown file, even if an HTML copy was found
  // before it. Only when it declines does the system get to open the first file of the list.
  if (markdown != found.end() && host_.ShowUserGuide(*markdown)) return;
  if (found.empty()) {
    host_.Warn("The user's guide (guide.md) is not installed with the program.");
    return;
  }
  // The HTML copy, where there is one: a browser shows it as the guide is
  // meant to look, where a text editor would show Markdown, or mangle it.
  if (!host_.OpenDocument(found.front())) {
    host_.Warn("Could not open the user's guide " + found.front() + ".");
  }
}

// --- Export -------------------------------------------------------------------------

std::string NumberOutOfRangeText(const NumberRequest& request) {
  return "Type a whole number from " + std::to_string(request.minimum) + " to " +
         std::to_string(request.maximum) + ".";
}

// Works out the picture's size in pixels and the memory it takes before anything is allocated. An
// area of 800 x 600 at scale 2 is 1600 x 1200 pixels, counted as 1205 rows of 1600 pixels plus the
// encoder's state. Negative sides and scales count as 0.
ExportEstimate EstimateImageExport(AreaSize area, int scale) {
  ExportEstimate estimate;
  // Widened to 64 bits before multiplying, so a large area times the scale cannot overflow an int.
  estimate.width = std::int64_t{std::max(0, area.width)} * std::max(0, scale);
  estimate.height = std::int64_t{std::max(0, area.height)} * std::max(0, scale);
  // The PNG encoder keeps about five rows (the row, the one before and the
  // filters' tries) and the compressor's window and tables, under a mebibyte.
  constexpr std::int64_t kEncoderState = std::int64_t{1} << 20;
  estimate.bytes =
      (estimate.height + 5) * estimate.width * std::int64_t{sizeof(Pixel)} + kEncoderState;
  return estimate;
}

// Goes down from below - 1, so the first scale that fits is the largest. The answer 0 means that
// not even scale 1 fits, and ExportRefusalText then advises a smaller window.
int LargestExportScaleWithin(AreaSize area, int below, std::int64_t limit) {
  for (int scale = below - 1; scale >= 1; --scale) {
    if (EstimateImageExport(area, scale).bytes <= limit) return scale;
  }
  return 0;
}

std::string ExportRefusalText(const ExportEstimate& estimate, bool overLimit, int fittingScale) {
  constexpr std::int64_t kMebibyte = std::int64_t{1} << 20;
  const auto megabytes = [](std::int64_t bytes) {
    // Rounded up, so that one byte over three mebibytes reads "4 MB" and the text never
    // understates the need.
    return std::to_string((bytes + kMebibyte - 1) / kMebibyte) + " MB";
  };
  std::string text = "Cannot export an image of " + std::to_string(estimate.width) + " x " +
                     std::to_string(estimate.height) + " pixels: it needs " +
                     megabytes(estimate.bytes) + " of memory, ";
  text += overLimit ? "more than an export may use (" + megabytes(kMaxExportBytes) + ")."
                    : "and that much is not free.";
  text += fittingScale > 0 ? " Scale " + std::to_string(fittingScale) + " fits."
                           : " Make the window smaller.";
  return text;
}

namespace {

// Remembers a cancel, so that the export ends quietly whoever saw it first.
class TrackedProgress final : public ExportProgress {
 public:
  // Accepts nullptr for an export that shows no progress; it then never reports a cancel.
  explicit TrackedProgress(ExportProgress* shown) : shown_(shown) {}
  bool Advance(int done) override {
    // After a cancel the wrapped progress is not asked again, and every later call answers false.
    if (!cancelled_ && shown_ != nullptr && !shown_->Advance(done)) cancelled_ = true;
    return !cancelled_;
  }
  bool Writing(std::int64_t written) override {
    if (!cancelled_ && shown_ != nullptr && !shown_->Writing(written)) cancelled_ = true;
    return !cancelled_;
  }
  bool cancelled() const { return cancelled_; }

 private:
  // Not owned. ExportImage destroys the object before this wrapper goes, so nothing may be
  // reported once that has happened.
  ExportProgress* shown_;
  bool cancelled_ = false;
};

// The field area's texts less the size text ("Field size:", "31 x 31"), the
// only ones the view aligns left: a picture cut to the field is no place for
// it, and where the crop runs through it a clipped piece of it would stand at
// the picture's top right.
class WithoutSizeText final : public TextHook {
 public:
  explicit WithoutSizeText(TextHook* inner) : inner_(inner) {}
  void RenderText(Pixel* pixels, int width, int height, int x, int y, TextAlign align,
                  std::string_view text) override {
    if (inner_ == nullptr || align == TextAlign::kLeftTop) return;
    inner_->RenderText(pixels, width, height, x, y, align, text);
  }

 private:
  TextHook* inner_;
};

// Whether a block of this many bytes can be had now. It is not written to,
// so an operating system that hands out memory lazily lends no pages.
bool CanAllocate(std::int64_t bytes) {
  // Refuses what size_t cannot hold before the cast, which would otherwise wrap to a smaller size
  // and make a hopeless block look possible.
  if (bytes < 0 || static_cast<std::uint64_t>(bytes) > SIZE_MAX) return false;
  // The nothrow form answers with null where plain new would throw. The block is freed again on
  // return, so the answer holds for this moment only.
  const std::unique_ptr<std::byte[]> block(new (std::nothrow)
                                               std::byte[static_cast<std::size_t>(bytes)]);
  return block != nullptr;
}

}  // namespace

// Checks the estimate against the fixed limit, not against the memory now free, and itself tells
// the user why an export is refused and which smaller scale would pass.
bool TeachingController::ExportFits(const ExportEstimate& estimate, AreaSize area, int scale) {
  if (estimate.bytes <= kMaxExportBytes) return true;
  host_.Warn(
      ExportRefusalText(estimate, true, LargestExportScaleWithin(area, scale, kMaxExportBytes)));
  return false;
}

// Asks for options and a path, draws the field at the chosen scale, adds overlays, crops and
// saves. Each question and each progress report can end it early, and nothing is saved before the
// last step.
void TeachingController::ExportImage() {
  const ExportImageRequest request{kScaleRequest, kExportWholeAreaText, kExportOverlaysText,
                                   imageOptions_};
  const std::optional<ExportImageOptions> options = host_.AskExportImageOptions(request);
  if (!options) return;
  // Remembered as soon as they are given, so the next export offers them again even if this one is
  // refused or cancelled later.
  imageOptions_ = *options;
  imageOptions_.scale = std::clamp(options->scale, 1, kMaxExportScale);
  const int factor = imageOptions_.scale;
  AreaSize area = host_.FieldAreaSize();
  area = {std::max(0, area.width), std::max(0, area.height)};
  // Refused before the user picks a file for it.
  const ExportEstimate estimate = EstimateImageExport(area, factor);
  if (!ExportFits(estimate, area, factor)) return;
  const std::optional<std::string> path = AskExportPath(kImageFile);
  if (!path) return;
  const int width = static_cast<int>(estimate.width);
  const int height = static_cast<int>(estimate.height);
  PixelSurface surface;
  // The surface keeps using this hook while the field and the overlays are drawn, so it has to
  // live as long as that drawing, which a local of this function does.
  WithoutSizeText fieldTexts(host_.FieldTextHook());
  surface.SetTextHook(imageOptions_.wholeArea ? host_.FieldTextHook() : &fieldTexts);
  if (!surface.TryReset(width, height)) {  // the background erase: white
    // The memory is not there: offer the largest smaller scale that is.
    int fitting = 0;
    // Tries real allocations from the next smaller scale downwards and stops at the first that
    // succeeds. If none does, fitting stays 0.
    for (int scale = factor - 1; scale >= 1 && fitting == 0; --scale) {
      if (CanAllocate(EstimateImageExport(area, scale).bytes)) fitting = scale;
    }
    host_.Warn(ExportRefusalText(estimate, false, fitting));
    return;
  }
  std::unique_ptr<ExportProgress> shown =
      estimate.bytes >= kLargeExportBytes ? host_.BeginExportProgress(kImageFile.title) : nullptr;
  TrackedProgress progress(shown.get());
  // Returning here or below also destroys shown, which closes the progress.
  if (!progress.Advance(5)) return;
  // The enlarged picture has a cell size of its own, which differs from the window's. The overlays
  // and the crop have to use this one to fall on the right cells.
  const int cellSize = teaching_.RenderShownField(surface, width, height);
  if (!progress.Advance(20)) return;
  // Drawn before the crop, because the overlay boxes are in the coordinates of the uncropped
  // picture.
  if (imageOptions_.overlays) host_.DrawOverlays(surface, OverlaysAt(cellSize));
  if (!imageOptions_.wholeArea) {
    // A handout wants the field, not the window's empty room around it.
    const PixelBox bounds = teaching_.FieldBounds(cellSize, width, height);
    surface.Crop(bounds.left, bounds.top, bounds.right, bounds.bottom);
  }
  if (!progress.Advance(30)) return;
  const std::string failure = shown != nullptr
                                  ? host_.SaveImageWithProgress(surface, *path, progress)
                                  : host_.SaveImage(surface, *path);
  // The progress closes before any warning about the save shows.
  const bool cancelled = progress.cancelled();
  // progress still points at this object, so its own cancel flag is read first and it is not
  // called again.
  shown.reset();
  if (cancelled) return;  // nothing was written, and the user knows
  FinishExport(*path, failure);
}

void TeachingController::ExportWrites() {
  if (!HasWriteList(teaching_.lastRecord())) return;
  const std::optional<std::string> path = AskExportPath(kWritesFile);
  if (!path) return;
  // The dialog is modal, so the record cannot have changed; read it again
  // rather than trust a pointer across the front-end's event loop.
  const OperationRecord* record = teaching_.lastRecord();
  // Repeats the test at the top, since the pointer was fetched anew and may be null.
  if (!HasWriteList(record)) return;
  // A record can have a list that there is not enough memory to build in full; a part of it is
  // never written out as if it were the whole.
  if (!record->ListWhole()) {
    host_.Warn("Not enough memory to export the writes of " + std::string(record->name()) + ".");
    return;
  }
  const RecordTrace* trace = lastTrace();
  // The algorithm's values go into the file when there is a trace and TeachingOf knows the
  // algorithm; otherwise the plain list of writes is saved.
  FinishExport(*path, host_.SaveBytes(trace != nullptr && TeachingOf(record->operation().algorithm)
                                          ? TracedWritesCsv(*record, *trace)
                                          : WritesCsv(*record),
                                      *path));
}

// The request is taken by value, so the folder can be set without touching the constants. A
// dismissed dialog and an empty name both mean that the export is off.
std::optional<std::string> TeachingController::AskExportPath(SaveRequest request) {
  request.folder = exportFolder_;
  const std::optional<std::string> answer = host_.AskSavePath(request);
  if (!answer || answer->empty()) return std::nullopt;
  return WithSuffix(*answer, request.suffix);
}

void TeachingController::FinishExport(const std::string& path, const std::string& failure) {
  // An empty text means success; anything else is the reason, shown to the user as it is.
  if (!failure.empty()) {
    host_.Warn("Could not save " + path + ": " + failure);
    return;
  }
  // Only a file that was written tells where the user keeps exports.
  exportFolder_ = FolderOf(path);
}

}  // namespace velnor

namespace velnor {

// --- The algorithm's values -----------------------------------------------------------

namespace {

std::string CellWords(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

// Null only without a record. An operation that could not be traced still has a trace, whose
// status says so, which is why callers test the status as well as the pointer.
const RecordTrace* TeachingController::lastTrace() const {
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr) return nullptr;
  return &tracer_.TraceOf(*record, syncedFieldRevision_);
}

// The extra column headings for the writes table, in the algorithm's own order; empty when the
// record keeps no list or its algorithm has no teaching data.
std::vector<std::string_view> TeachingController::valueColumns() const {
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr || !record->replayable()) return {};
  const AlgorithmTeaching* teaching = TeachingOf(record->operation().algorithm);
  if (teaching == nullptr) return {};
  return {teaching->columns.begin(), teaching->columns.end()};
}

// Empty unless the last operation was traced, so the table's extra columns stay blank for the
// others.
std::vector<std::string> TeachingController::ValuesOf(std::int64_t writeNumber) const {
  const OperationRecord* record = teaching_.lastRecord();
  const RecordTrace* trace = lastTrace();
  if (record == nullptr || trace == nullptr || trace->status != TraceStatus::kTraced) return {};
  return TraceValues(trace->algorithm, trace->WriteAt(*record, writeNumber));
}

// During a replay the position decides and a selected write is ignored; position 0 has no write to
// describe. Otherwise it is the selected write, if there is one.
std::optional<std::int64_t> TeachingController::DescribedWrite() const {
  if (teaching_.replaying()) {
    if (teaching_.replayPosition() == 0) return std::nullopt;
    return teaching_.replayPosition();
  }
  return teaching_.selectedWrite();
}

// Gathers the panel's texts for the write that DescribedWrite() names. Without a record or a trace
// it returns early with a notice, and the fields not yet filled stay empty, those of predict mode
// included.
AlgorithmPanelTexts TeachingController::algorithmPanel() const {
  AlgorithmPanelTexts texts;
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr) {
    texts.notice = "No operation recorded yet.";
    return texts;
  }
  const AlgorithmTeaching* teaching = TeachingOf(record->operation().algorithm);
  texts.title = teaching != nullptr ? std::string(teaching->title) : std::string(record->name());
  const RecordTrace* trace = lastTrace();
  if (trace == nullptr || trace->status != TraceStatus::kTraced) {
    texts.notice = TraceStatusText(trace != nullptr ? trace->status : TraceStatus::kNotTraced);
    return texts;
  }
  texts.context = DescribeContext(trace->context);

  const std::optional<std::int64_t> number = DescribedWrite();
  // Before the first write the steps show unlit, those of the first write's part.
  const StepState state = trace->StateOf(number.value_or(1));
  const bool hasState = !state.empty();
  if (hasState) {
    const AlgorithmSteps steps = StepsOf(state);
    // The part's title is added only when it says more than the algorithm's own, which avoids a
    // heading that repeats itself.
    if (!steps.title.empty() && steps.title != texts.title) {
      texts.title += ": " + std::string(steps.title);
    }
    texts.steps.assign(steps.steps.begin(), steps.steps.end());
  }
  const std::int64_t total = record->totalWrites();
  // Both are needed: the steps can be listed from write 1's state while no write is described, and
  // then none of them is lit.
  if (number && hasState) {
    const TracedWrite write = trace->WriteAt(*record, *number);
    texts.litSteps = LitSteps(write.state);
    texts.write = "Write " + std::to_string(*number) + " of " + std::to_string(total) + " at " +
                  CellWords(write.write.x, write.write.y);
    if (!write.write.inside) texts.write += ", outside the grid";
    texts.decision = DescribeStep(write);
  } else if (teaching_.replaying()) {
    texts.write = "Before write 1 of " + std::to_string(total);
  } else {
    texts.notice = "Replay the operation, or choose a write in the Writes panel, to see its step.";
  }

  if (predicting()) {
    const std::optional<std::int64_t> next =
        NextAskedWrite(record->writes(), teaching_.replayPosition());
    // The last answer speaks of the write it moved to; a replay moved on or
    // back since then by other means says so instead.
    const std::int64_t position = teaching_.replayPosition();
    texts.predict = position == answeredPosition_
                        ? lastAnswer_
                        : MovedWithoutAnswerText(answeredPosition_, position);
    // The line break only separates an answer from the next question, so a first question stands
    // without an empty line above it.
    if (!texts.predict.empty()) texts.predict += "\n";
    texts.predict += next ? QuestionText(*next) : std::string("Every write is shown.");
    texts.score = score_.Text();
  }
  return texts;
}

}  // namespace velnor
