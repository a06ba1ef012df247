// The teaching controller: the View menu, the overlays, the replay bar, the
// panel's texts and the export flows, decided once for every front-end.
#include "teaching/teaching_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include "teaching/view_menu.h"

namespace velnor {

namespace {

// Offered in the folder of the last export (AskExportPath).
const SaveRequest kImageFile{"Export image", "PNG images", "*.png", "png", "field.png", {}};
const SaveRequest kWritesFile{"Export writes", "CSV files", "*.csv", "csv", "writes.csv", {}};
constexpr NumberRequest kScaleRequest{"Export image",
                                      "Scale (image pixels per screen pixel):", kDefaultExportScale,
                                      1, kMaxExportScale};

// The filter's record and one too long to keep have no list to export.
bool HasWriteList(const OperationRecord* record) {
  return record != nullptr && record->replayable();
}

bool IsCompareItem(int command) {
  return command >= kCmdCompareFirst && command < kCmdCompareFirst + kMaxCompareChoices;
}

bool IsTeachingCommand(int command) {
  return (command >= kCmdReplayLast && command <= kCmdExportWrites) || IsCompareItem(command);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

}  // namespace

ColorRef WriteNumberColor(ColorRef cellColor) {
  const int r = static_cast<int>(cellColor & 0xFF);
  const int g = static_cast<int>((cellColor >> 8) & 0xFF);
  const int b = static_cast<int>((cellColor >> 16) & 0xFF);
  // Perceived brightness (ITU-R BT.601 weights) below the middle is dark.
  const bool dark = r * 299 + g * 587 + b * 114 < 128 * 1000;
  return dark ? kEmptyCell : 0x000000;
}

double SpeedFromSlider(int value) {
  const double t = std::clamp(value, 0, kSpeedSliderSteps) / double{kSpeedSliderSteps};
  return Teaching::kMinSpeed * std::pow(Teaching::kMaxSpeed / Teaching::kMinSpeed, t);
}

int SliderFromSpeed(double writesPerSecond) {
  const double speed = std::clamp(writesPerSecond, Teaching::kMinSpeed, Teaching::kMaxSpeed);
  const double t =
      std::log(speed / Teaching::kMinSpeed) / std::log(Teaching::kMaxSpeed / Teaching::kMinSpeed);
  return static_cast<int>(std::lround(t * kSpeedSliderSteps));
}

std::string SpeedText(double writesPerSecond) {
  const double speed = std::clamp(writesPerSecond, Teaching::kMinSpeed, Teaching::kMaxSpeed);
  if (speed >= 10) return std::to_string(std::lround(speed)) + " writes/s";
  // Tenths by hand: printf's decimal point follows the user's locale.
  const long tenths = std::lround(speed * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " writes/s";
}

std::string WithSuffix(const std::string& path, std::string_view suffix) {
  const std::string ending = "." + std::string(suffix);
  return EndsWithIgnoringCase(path, ending) ? path : path + ending;
}

std::string FolderOf(const std::string& path) {
  // Where the backslash is the platform's separator, both count.
  constexpr bool kBackslashSeparates = std::filesystem::path::preferred_separator == '\\';
  const std::size_t cut = kBackslashSeparates ? path.find_last_of("/\\") : path.find_last_of('/');
  if (cut == std::string::npos) return {};
  // A root keeps its separator: "/" for "/a.png", "C:\" for "C:\a.png".
  if (cut == 0 || (kBackslashSeparates && path[cut - 1] == ':')) return path.substr(0, cut + 1);
  return path.substr(0, cut);
}

TeachingController::TeachingController(Teaching& teaching, TeachingHost& host)
    : teaching_(teaching), host_(host) {}

// --- The View menu ----------------------------------------------------------------

ViewItemState TeachingController::ItemState(int command) const {
  const OperationRecord* record = teaching_.lastRecord();
  const bool replaying = teaching_.replaying();
  const std::int64_t position = teaching_.replayPosition();
  const std::int64_t total = record != nullptr ? record->totalWrites() : 0;
  switch (command) {
    case kCmdReplayLast:
      return {teaching_.CanReplay()};
    case kCmdPlayPause:
    case kCmdEndReplay:
      return {replaying};
    case kCmdStepForward:
    case kCmdToEnd:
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
    case kCmdCompareWith:
      return {!teaching_.CompareChoices().empty()};
    case kCmdEndComparison:
      return {teaching_.comparison() != nullptr};
    case kCmdExportImage:
      return {true};
    case kCmdExportWrites:
      return {HasWriteList(record)};
    default:
      break;
  }
  if (IsCompareItem(command)) {
    for (const CompareItem& item : CompareItems()) {
      if (item.command == command) return {true, item.checked};
    }
  }
  return {};
}

std::vector<CompareItem> TeachingController::CompareItems() const {
  const std::vector<Algorithm> choices = teaching_.CompareChoices();
  const Comparison* shown = teaching_.comparison();
  std::vector<CompareItem> items;
  const std::size_t count = std::min<std::size_t>(choices.size(), kMaxCompareChoices);
  for (std::size_t i = 0; i < count; ++i) {
    items.push_back({kCmdCompareFirst + static_cast<int>(i), AlgorithmName(choices[i]),
                     shown != nullptr && shown->second == choices[i]});
  }
  return items;
}

bool TeachingController::OnCommand(int command) {
  if (!IsTeachingCommand(command)) return false;
  if (ItemState(command).enabled) RunEnabledCommand(command);
  Changed();
  return true;
}

void TeachingController::RunEnabledCommand(int command) {
  switch (command) {
    case kCmdReplayLast:
      ShowPanel();
      if (!teaching_.StartReplay()) {
        host_.Warn("Not enough memory to replay " + std::string(teaching_.lastRecord()->name()) +
                   ".");
      }
      return;
    case kCmdPlayPause:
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
      teaching_.EndReplay();
      return;
    case kCmdInspectCells:
      inspecting_ = !inspecting_;
      if (!inspecting_) probeCell_.reset();
      return;
    case kCmdShowWriteNumbers:
      showWriteNumbers_ = !showWriteNumbers_;
      return;
    case kCmdWritesPanel:
      panelShown_ = !panelShown_;
      host_.ShowWritesPanel(panelShown_);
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
    default:
      break;
  }
  if (IsCompareItem(command)) {
    const std::vector<Algorithm> choices = teaching_.CompareChoices();
    const auto index = static_cast<std::size_t>(command - kCmdCompareFirst);
    if (index >= choices.size()) return;
    // The legend is in the panel.
    if (teaching_.StartComparison(choices[index])) {
      ShowPanel();
    } else {
      host_.Warn("Not enough memory to compare " + std::string(teaching_.lastRecord()->name()) +
                 " with " + std::string(AlgorithmName(choices[index])) + ".");
    }
  }
}

void TeachingController::ShowPanel() {
  panelShown_ = true;
  host_.ShowWritesPanel(true);
}

void TeachingController::Changed() {
  syncedTeachingRevision_ = teaching_.revision();
  host_.TeachingChanged();
}

// --- Events -------------------------------------------------------------------------

void TeachingController::OnPanelShown(bool shown) {
  if (shown == panelShown_) return;
  panelShown_ = shown;
  Changed();
}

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
  probeCell_ = cell;
  const std::vector<std::int64_t> numbers = teaching_.WritesAt(*cell);
  host_.SelectWriteRows(numbers);
  teaching_.SelectWrite(numbers.empty() ? std::nullopt
                                        : std::optional<std::int64_t>(numbers.back()));
  Changed();
}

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

void TeachingController::OnFieldInvalidated(unsigned fieldRevision) {
  // A moving help line changes neither revision and costs nothing here.
  if (fieldRevision == syncedFieldRevision_ && teaching_.revision() == syncedTeachingRevision_) {
    return;
  }
  syncedFieldRevision_ = fieldRevision;
  Changed();
}

// --- Replay -------------------------------------------------------------------------

void TeachingController::OnReplayTick(std::chrono::duration<double> elapsed) {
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
  bar.positionText = std::to_string(bar.position) + " / " + std::to_string(bar.total);
  bar.pageStep = std::max<std::int64_t>(1, bar.total / 10);
  return bar;
}

void TeachingController::OnPositionChosen(std::int64_t position) {
  teaching_.SetReplayPosition(position);
  Changed();
}

void TeachingController::OnSpeedSliderMoved(int value) {
  teaching_.SetReplaySpeed(SpeedFromSlider(value));
  Changed();
}

std::int64_t TeachingController::appliedWrites() const {
  return teaching_.replaying() ? teaching_.replayPosition() : INT64_MAX;
}

// --- Panel and field ----------------------------------------------------------------

std::string TeachingController::panelStatus() const {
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
  std::vector<Overlay> overlays;
  AppendComparisonMarks(overlays);
  if (showWriteNumbers_) AppendWriteNumbers(overlays);
  if (const std::optional<Cell> selected = teaching_.SelectedCell()) {
    AppendOutline(overlays, OverlayKind::kSelectedWrite, selected, kSelectedWriteOutlineColor);
  } else {
    AppendOutline(overlays, OverlayKind::kProbe, probeCell_, kSelectedWriteOutlineColor);
  }
  AppendOutline(overlays, OverlayKind::kCurrentWrite, teaching_.CurrentWriteCell(),
                kCurrentWriteOutlineColor);
  return overlays;
}

void TeachingController::AppendComparisonMarks(std::vector<Overlay>& overlays) const {
  const Comparison* comparison = teaching_.comparison();
  if (comparison == nullptr) return;
  const auto append = [&](const std::vector<Cell>& cells, OverlayKind kind, ColorRef color) {
    for (const Cell& cell : cells) {
      if (const std::optional<PixelBox> box = teaching_.CellBox(cell)) {
        overlays.push_back({kind, *box, 0, color});
      }
    }
  };
  append(comparison->onlyFirst, OverlayKind::kOnlyFirstMark, kOnlyFirstMarkColor);
  append(comparison->onlySecond, OverlayKind::kOnlySecondMark, kOnlySecondMarkColor);
}

void TeachingController::AppendWriteNumbers(std::vector<Overlay>& overlays) const {
  const OperationRecord* record = teaching_.lastRecord();
  if (record == nullptr || record->writes().empty()) return;
  // All cells are the same size: one of them tells whether numbers fit.
  const std::optional<PixelBox> sample = teaching_.CellBox(Cell{0, 0});
  if (!sample || sample->right - sample->left < kMinNumberedCell ||
      sample->bottom - sample->top < kMinNumberedCell) {
    return;
  }
  const int half = record->size() / 2;
  for (int x = -half; x < record->size() - half; ++x) {
    for (int y = -half; y < record->size() - half; ++y) {
      const Cell cell{x, y};
      const std::int64_t number = teaching_.LastWriteAt(cell);
      if (number == 0) continue;
      if (const std::optional<PixelBox> box = teaching_.CellBox(cell)) {
        overlays.push_back({OverlayKind::kWriteNumber, *box, number, teaching_.ShownColor(cell)});
      }
    }
  }
}

void TeachingController::AppendOutline(std::vector<Overlay>& overlays, OverlayKind kind,
                                       std::optional<Cell> cell, ColorRef color) const {
  if (!cell) return;
  if (const std::optional<PixelBox> box = teaching_.CellBox(*cell)) {
    overlays.push_back({kind, *box, 0, color});
  }
}

// --- Export -------------------------------------------------------------------------

void TeachingController::ExportImage() {
  const std::optional<int> scale = host_.AskNumber(kScaleRequest);
  if (!scale) return;
  const std::optional<std::string> path = AskExportPath(kImageFile);
  if (!path) return;
  const AreaSize area = host_.FieldAreaSize();
  const int factor = std::clamp(*scale, 1, kMaxExportScale);
  const int width = std::max(0, area.width) * factor;
  const int height = std::max(0, area.height) * factor;
  PixelSurface surface;
  surface.SetTextHook(host_.FieldTextHook());
  surface.Reset(width, height);  // the background erase: white
  teaching_.RenderShownField(surface, width, height);
  FinishExport(*path, host_.SaveImage(surface, *path));
}

void TeachingController::ExportWrites() {
  if (!HasWriteList(teaching_.lastRecord())) return;
  const std::optional<std::string> path = AskExportPath(kWritesFile);
  if (!path) return;
  // The dialog is modal, so the record cannot have changed; read it again
  // rather than trust a pointer across the front-end's event loop.
  const OperationRecord* record = teaching_.lastRecord();
  if (!HasWriteList(record)) return;
  FinishExport(*path, host_.SaveBytes(WritesCsv(*record), *path));
}

std::optional<std::string> TeachingController::AskExportPath(SaveRequest request) {
  request.folder = exportFolder_;
  const std::optional<std::string> answer = host_.AskSavePath(request);
  if (!answer || answer->empty()) return std::nullopt;
  return WithSuffix(*answer, request.suffix);
}

void TeachingController::FinishExport(const std::string& path, const std::string& failure) {
  if (!failure.empty()) {
    host_.Warn("Could not save " + path + ": " + failure);
    return;
  }
  // Only a file that was written tells where the user keeps exports.
  exportFolder_ = FolderOf(path);
}

}  // namespace velnor
