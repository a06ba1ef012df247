// Reads the input as a session with the shell model: paints at any client
// size, mouse presses, moves, releases and right presses anywhere, menu
// commands (tools, dialogs, Clear all, Exit, and numbers that are none of
// them), and in every dialog typed text of any kind, colour picks, radio
// choices, OK and Cancel. It also reads text straight through the decimal
// reading and the buffer cuts.
//
// Checked besides crashes and sanitizer reports: exactly one tool carries the
// check mark and it is the current tool; Setup never asks the field for a
// size beyond what the last paint's client area can show with one-pixel
// cells; no mouse action paints while no pixel has a cell; the decimal
// reading of plain numbers is their value, saturated at the int limits.
//
// Work budget: the dialogs take coordinates of 8 characters, so one line or
// circle can run 10^8 passes. The field the model drives is wrapped: each
// operation's passes are estimated before it is forwarded and the operation
// is dropped (a Resize is refused, as when memory runs out) once the input's
// budget cannot pay for it; a write counter ends the input should an
// estimate fall short.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "bench/box_text_hook.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "fuzz_input.h"
#include "polygon/polygon_input.h"
#include "shell/commands.h"
#include "shell/core_field.h"
#include "shell/decimal_text.h"
#include "shell/shell_model.h"
#include "work_budget.h"

namespace {

using namespace velnor;

constexpr int kMaxPaintSide = 500;  // pixel surface side, pixels
constexpr int kMaxDialogSteps = 12;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "shell: %s\n", what);
  std::abort();
}

std::int64_t LinePasses(int x0, int y0, int x1, int y1) {
  return std::max(Abs(std::int64_t{x1} - x0), Abs(std::int64_t{y1} - y0)) + 2;
}

// The largest N with cells of at least one pixel in a client area, as the
// view's cell-size rule gives it; -1 when not even N = 0 fits.
std::int64_t LargestSizeFor(int width, int height) {
  const std::int64_t extent =
      height < std::int64_t{width} - 100 ? std::int64_t{height} - 20 : std::int64_t{width} - 120;
  return extent < 2 ? -1 : std::min<std::int64_t>(extent - 2, RasterField::kMaxSize);
}

// The field as the model sees it, with a budget in front of every operation.
class BudgetedField final : public FieldOperations {
 public:
  explicit BudgetedField(RasterField& field) : field_(field), core_(field) {}

  // Counts the operations that change cells or the clip rectangle.
  int changes = 0;
  // Raised when a paint finds the budget spent: the input ends after its step.
  bool spent = false;

  int Size() const override { return core_.Size(); }
  ColorRef GridColor() const override { return core_.GridColor(); }
  void SetGridColor(ColorRef color) override { core_.SetGridColor(color); }
  void Clear() override {
    if (Spend(Cells())) core_.Clear();
    ++changes;
  }
  bool Resize(int n) override {
    if (paintWidth_ < 0 || n < 1 || n > LargestSizeFor(paintWidth_, paintHeight_)) {
      Fail("Setup asked for a grid size the window cannot show");
    }
    ++changes;
    if (!Spend(std::int64_t{n} * n)) return false;  // as if memory had run out
    return core_.Resize(n);
  }
  void DrawField(DrawSurface& surface, int clientWidth, int clientHeight) override {
    paintWidth_ = clientWidth;
    paintHeight_ = clientHeight;
    // The grid lines are walked even where the surface clips them away.
    const std::int64_t lines = 4 * (std::int64_t{Size()} + 1);
    if (!Spend(Cells() + lines)) {
      spent = true;
      return;
    }
    core_.DrawField(surface, clientWidth, clientHeight);
  }
  std::optional<int> PixelToCellX(int px) const override { return core_.PixelToCellX(px); }
  std::optional<int> PixelToCellY(int py) const override { return core_.PixelToCellY(py); }
  std::optional<int> CellToPixelX(int x) const override { return core_.CellToPixelX(x); }
  std::optional<int> CellToPixelY(int y) const override { return core_.CellToPixelY(y); }
  std::optional<Vertex> LastPolygonVertex(PolygonList list) const override {
    return core_.LastPolygonVertex(list);
  }

  bool Run(const Operation& operation) override {
    if (const Mask* mask = std::get_if<Mask>(&operation.input);
        mask && (mask->index < 0 || mask->index > 2)) {
      Fail("the filter dialog chose a mask that does not exist");
    }
    const bool ran = !Spend(PassesOf(operation)) || core_.Run(operation);
    ++changes;
    return ran;
  }

  bool PolygonFull(PolygonList list) const override { return core_.PolygonFull(list); }

  int cellSize() const { return field_.cellSize; }

 private:
  std::int64_t Cells() const { return std::int64_t{Size()} * Size(); }

  // What the operation will cost: exact for the rasterisers, a bound for the
  // rest. The clip rectangle costs nothing.
  std::int64_t PassesOf(const Operation& operation) const {
    const Algorithm algorithm = operation.algorithm;
    if (const Line* l = std::get_if<Line>(&operation.input)) {
      return LinePasses(l->x0, l->y0, l->x1, l->y1) +
             (algorithm == Algorithm::kClippedLine ? 64 : 0);
    }
    if (const Circle* c = std::get_if<Circle>(&operation.input)) return CirclePasses(c->r);
    if (std::holds_alternative<Seed>(operation.input)) return 2 * Cells();
    if (std::holds_alternative<Mask>(operation.input)) return 9 * Cells();
    if (const Vertex* v = std::get_if<Vertex>(&operation.input)) {
      const PolygonInput& p = core_.polygons();
      const bool closing = algorithm == Algorithm::kFilledPolygonClosing ||
                           algorithm == Algorithm::kClippedPolygonClosing;
      const bool filled = algorithm == Algorithm::kFilledPolygonVertex ||
                          algorithm == Algorithm::kFilledPolygonClosing;
      return filled
                 ? PolygonPasses(p.filledPolygon(), p.filledPolygonCount(), v->x, v->y, closing)
                 : PolygonPasses(p.clippedPolygon(), p.clippedPolygonCount(), v->x, v->y, closing);
    }
    return 0;
  }

  static std::int64_t CirclePasses(int r) { return r < 0 ? 1 : 8 * (std::int64_t{r} * 3 / 4 + 2); }

  // The new outline edge, and on closing the closing edge and the fill of
  // the vertices' bounding box.
  static std::int64_t PolygonPasses(const PolygonVertex* vertices, int count, int x, int y,
                                    bool close) {
    std::int64_t passes = 1;
    if (count > 0) passes += LinePasses(vertices[count - 1].x, vertices[count - 1].y, x, y);
    if (!close) return passes;
    std::int64_t xLo = x, xHi = x, yLo = y, yHi = y;
    for (int i = 0; i < count; ++i) {
      xLo = std::min<std::int64_t>(xLo, vertices[i].x);
      xHi = std::max<std::int64_t>(xHi, vertices[i].x);
      yLo = std::min<std::int64_t>(yLo, vertices[i].y);
      yHi = std::max<std::int64_t>(yHi, vertices[i].y);
    }
    if (count > 0) passes += LinePasses(vertices[0].x, vertices[0].y, x, y);
    const std::int64_t rows = yHi - yLo + 1;
    const std::int64_t columns = xHi - xLo + 1 + count + 1;
    if (rows > kWorkBudget || columns > kWorkBudget) return kWorkBudget + 1;
    return passes + rows * columns;
  }

  bool Spend(std::int64_t passes) {
    if (passes > budget_) return false;
    budget_ -= passes;
    return true;
  }

  RasterField& field_;
  CoreField core_;
  std::int64_t budget_ = kWorkBudget;
  int paintWidth_ = -1;  // client area of the last paint; none yet
  int paintHeight_ = -1;
};

// A surface that draws nothing, for paints whose pixels are not the point.
class NullSurface final : public DrawSurface {
 public:
  SurfaceObject CreatePen(ColorRef, int) override { return 1; }
  SurfaceObject CreateSolidBrush(ColorRef) override { return 2; }
  SurfaceObject CreateHollowBrush() override { return 3; }
  SurfaceObject SelectObject(SurfaceObject) override { return kNoSurfaceObject; }
  void DeleteObject(SurfaceObject) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void FillRect(int, int, int, int, SurfaceObject) override {}
  void Rectangle(int, int, int, int) override {}
  void SetTextAlign(TextAlign) override {}
  void DrawLabel(int, int, std::string_view) override {}
};

// One paint of the main window as the front-ends make it: the field, then
// the help line the shell answers.
void PaintWindow(Shell& shell, DrawSurface& surface, int width, int height) {
  shell.PaintField(surface, width, height);
  if (const auto stroke = shell.HelpLineToStroke()) StrokeHelpLine(surface, *stroke);
}

// Text as a user could type it, or as anything could paste it.
std::string TypedText(FuzzInput& in) {
  static constexpr char kTyped[] = "0123456789012345678901234567890123456789 +-x.";
  const int length = in.Byte() % 24;
  std::string text;
  const bool anyByte = in.Byte() % 4 == 0;
  for (int i = 0; i < length; ++i) {
    const std::uint8_t b = in.Byte();
    text.push_back(anyByte ? static_cast<char>(b) : kTyped[b % (sizeof kTyped - 1)]);
  }
  return text;
}

class Controls final : public DialogControls {
 public:
  std::string Text(int controlId) const override {
    const auto it = texts_.find(controlId);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetText(int controlId, std::string_view text) override {
    texts_[controlId] = std::string(text);
  }
  bool IsChecked(int controlId) const override { return checked_.count(controlId) != 0; }
  // The three mask choices form one group of automatic radio buttons.
  void SetChecked(int controlId, bool checked) override {
    if (checked && controlId >= kCtlMask0 && controlId <= kCtlMask2) {
      for (int id = kCtlMask0; id <= kCtlMask2; ++id) checked_.erase(id);
    }
    if (checked) {
      checked_.insert(controlId);
    } else {
      checked_.erase(controlId);
    }
  }

 private:
  std::map<int, std::string> texts_;
  std::set<int> checked_;
};

class Host final : public ShellHost {
 public:
  explicit Host(FuzzInput& in) : in_(in) { checked_.insert(kStartTool); }

  void Attach(Shell& shell) { shell_ = &shell; }
  bool destroyed() const { return destroyed_; }
  const std::set<int>& checkedItems() const { return checked_; }

  bool PickColor(ColorRef& color, void*) override {
    if (in_.Byte() % 3 == 0) return false;  // cancelled
    color = in_.Color();
    return true;
  }
  void Invalidate() override {}
  void SetMenuCheck(int command, bool checked) override {
    if (checked) {
      checked_.insert(command);
    } else {
      checked_.erase(command);
    }
  }
  void RunDialog(int dialogId) override {
    static constexpr int kControls[] = {kCtlGridSize, kCtlStartX,     kCtlStartY, kCtlEndX,
                                        kCtlEndY,     kCtlRadius,     kCtlMask0,  kCtlMask1,
                                        kCtlMask2,    kCtlColorButton};
    Controls controls;
    shell_->OnDialogInit(dialogId, controls);
    for (int step = 0; step < kMaxDialogSteps && !in_.empty(); ++step) {
      const int control = kControls[in_.Byte() % std::size(kControls)];
      switch (in_.Byte() % 5) {
        case 0:
        case 1:
          controls.SetText(control, TypedText(in_));
          break;
        case 2:
          if (control >= kCtlMask0 && control <= kCtlMask2) {
            controls.SetChecked(control, true);
          } else {
            shell_->OnDialogButton(dialogId, control, &controls);
          }
          break;
        case 3: {
          const DialogOutcome outcome = shell_->OnDialogOk(dialogId, controls);
          if (outcome.close) return;
          break;
        }
        default:
          return;  // Cancel
      }
    }
  }
  void DestroyMainWindow() override { destroyed_ = true; }
  void ShowNotice(std::string_view message) override {
    if (message.empty()) Fail("an empty notice");
  }

 private:
  FuzzInput& in_;
  Shell* shell_ = nullptr;
  std::set<int> checked_;
  bool destroyed_ = false;
};

// A pixel position as the window system reports it: 16 bits each way, near
// the field most of the time, now and then any int.
int Pixel16(FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0:
      return in.Coordinate();
    case 1:
      return static_cast<int>(in.InRange(0, 65535));
    default:
      return static_cast<int>(in.InRange(0, 800));
  }
}

int Command(FuzzInput& in) {
  static constexpr int kCommands[] = {
      kCmdAbout,          kCmdExit,           kCmdDrawDdaLine,  kCmdSetup,      kCmdClearAll,
      kCmdDrawBreLine,    kCmdDrawBreCircle,  kCmdDrawMiCircle, kCmdFilter,     kCmdRemoveHelpLine,
      kCmdRemoveClipRect, kToolDdaLine,       kToolBreLine,     kToolBreCircle, kToolMiCircle,
      kToolFilledPolygon, kToolIntensityLine, kToolFill,        kToolClipRect,  kToolClippedLine,
      kToolClippedPolygon};
  const std::uint8_t pick = in.Byte();
  if (pick == 0xFF) return in.Coordinate();
  return kCommands[pick % std::size(kCommands)];
}

// The reading of text of the plain form: blanks, a sign, digits, then
// anything that is not a digit.
void CheckDecimalReading(FuzzInput& in) {
  const std::string text = TypedText(in);
  const int bufferSize = static_cast<int>(in.InRange(-1, 30));
  const std::string_view cut = CutToBuffer(text, bufferSize);
  if (cut.size() > static_cast<std::size_t>(std::max(bufferSize - 1, 0)) ||
      std::string_view(text).substr(0, cut.size()) != cut ||
      (!cut.empty() && cut.data() != text.data())) {
    Fail("CutToBuffer gave more than the buffer holds, or not the start of the text");
  }
  const int value = ReadDecimal(text);
  // Blanks as the standard reading has them: C's isspace.
  std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string::npos) i = text.size();
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) {
    if (value != 0) Fail("text without digits did not read as 0");
    return;
  }
  // Digits beyond 18 cannot stay inside the int range unless they are zeros.
  std::int64_t magnitude = 0;
  for (std::size_t k = digits; k < i; ++k) {
    magnitude = std::min<std::int64_t>(magnitude * 10 + (text[k] - '0'), std::int64_t{1} << 40);
  }
  const std::int64_t expected =
      std::clamp<std::int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX);
  if (value != expected) Fail("ReadDecimal misread a plain number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  BudgetedWriteCounter counter;
  field.SetWriteObserver(&counter);
  BudgetedField operations(field);
  Host host(in);
  Shell shell(operations, host);
  host.Attach(shell);
  NullSurface nullSurface;
  PixelSurface pixels;
  BoxTextHook hook;
  pixels.SetTextHook(&hook);

  shell.OnCreate();
  // Each step has run whole when a flag ends the input; what ran was checked.
  while (!in.empty() && !host.destroyed() && !operations.spent && !counter.spent) {
    const int changesBefore = operations.changes;
    const bool noCells = operations.cellSize() < 1;
    bool mouseAction = false;
    switch (in.Byte() % 10) {
      case 0: {
        const bool real = in.Byte() % 4 == 0;
        if (real) {
          const int w = static_cast<int>(in.InRange(-10, kMaxPaintSide));
          const int h = static_cast<int>(in.InRange(-10, kMaxPaintSide));
          pixels.Reset(w, h);
          PaintWindow(shell, pixels, w, h);
        } else {
          const bool near = in.Byte() % 4 != 0;
          const int w = near ? static_cast<int>(in.InRange(0, 1600)) : in.Coordinate();
          const int h = near ? static_cast<int>(in.InRange(0, 1200)) : in.Coordinate();
          PaintWindow(shell, nullSurface, w, h);
        }
        break;
      }
      case 1: {
        const int x = Pixel16(in), y = Pixel16(in);
        shell.OnLeftPress(x, y);
        break;
      }
      case 2: {
        const int x = Pixel16(in), y = Pixel16(in);
        shell.OnMouseMove(x, y, in.Byte() % 2 == 0);
        break;
      }
      case 3: {
        const int x = Pixel16(in), y = Pixel16(in);
        mouseAction = true;
        shell.OnLeftRelease(x, y);
        break;
      }
      case 4:
        mouseAction = true;
        shell.OnRightPress();
        break;
      case 5:
      case 6:
      case 7:
        shell.OnCommand(Command(in));
        break;
      default:
        CheckDecimalReading(in);
        break;
    }
    if (mouseAction && noCells && operations.changes != changesBefore) {
      Fail("a mouse action painted while no pixel had a cell");
    }
    const std::set<int>& checked = host.checkedItems();
    if (checked.size() != 1 || *checked.begin() != shell.currentTool) {
      Fail("the check mark is not on the current tool alone");
    }
  }
  return 0;
}
