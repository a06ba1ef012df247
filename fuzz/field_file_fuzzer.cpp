// Reads the input as a picture file as the codec hands it on (a read error,
// header sizes, pixels, text entries) and opens it into a field through the
// platform-neutral part: the checks, the transparency, the texts and the
// undo step. The PNG decoder itself is Qt's, which this build cannot link.
//
// Checked besides crashes and sanitizer reports:
//   - a refused picture leaves the field exactly as it was, with a reason;
//   - an opened picture gives the field its size, and saved again it has
//     the opaque pixels that were given;
//   - undo puts the field back as it was before, and redo as it was opened.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "edit/edit_controller.h"
#include "edit/field_file.h"
#include "field/raster_field.h"
#include "fuzz_input.h"
#include "shell/core_field.h"
#include "shell/undo_history.h"
#include "shell/undoable_field.h"

namespace {

using namespace velnor;

// Pixels stay few by construction; the sizes claimed may be anything.
constexpr int kMaxPixels = 64 * 64;
constexpr int kMaxTexts = 4;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "field file: %s\n", what);
  std::abort();
}

int ClaimedSide(FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0:
      return static_cast<int>(in.InRange(0, 64));
    case 1:
      return static_cast<int>(in.InRange(-2, 70));
    default:
      return in.Coordinate();
  }
}

std::string Text(FuzzInput& in) {
  static constexpr const char* kTexts[] = {"#FF0000",  "#80ff00", "#12345",
                                           "red",      "1 2 3 4", "-5 -5 5 5",
                                           "1  2 3 4", "1 2 3",   "2147483647 -2147483648 0 0",
                                           ""};
  if (in.Byte() % 2 == 0) return kTexts[in.Byte() % std::size(kTexts)];
  std::string text;
  const int length = static_cast<int>(in.InRange(0, 12));
  for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(in.Byte()));
  return text;
}

std::string Key(FuzzInput& in) {
  static constexpr const char* kKeys[] = {"velnor-grid-color", "velnor-clip", "Software", ""};
  return kKeys[in.Byte() % std::size(kKeys)];
}

PictureFile ReadFile(FuzzInput& in) {
  PictureFile file;
  const int error = in.Byte() % 10;
  file.error = error < 5 ? PictureReadError::kNone : static_cast<PictureReadError>(error - 4);
  file.width = ClaimedSide(in);
  file.height = in.Byte() % 2 == 0 ? file.width : ClaimedSide(in);
  file.picture.width = in.Byte() % 8 == 0 ? ClaimedSide(in) : file.width;
  file.picture.height = in.Byte() % 8 == 0 ? ClaimedSide(in) : file.height;
  long long pixels = static_cast<long long>(file.picture.width) * file.picture.height;
  if (in.Byte() % 8 == 0) pixels += static_cast<long long>(in.InRange(-3, 3));
  if (pixels < 0 || pixels > kMaxPixels) pixels = in.InRange(0, kMaxPixels);
  file.picture.pixels.resize(static_cast<std::size_t>(pixels));
  for (Pixel& pixel : file.picture.pixels) {
    pixel = in.Byte() % 4 == 0 ? in.Word() : (0xFF000000u | in.Color());
  }
  const int texts = static_cast<int>(in.InRange(0, kMaxTexts));
  for (int i = 0; i < texts; ++i) file.picture.texts.emplace_back(Key(in), Text(in));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  RasterField field;
  field.Resize(static_cast<int>(in.InRange(0, 40)));
  field.SetCell(0, 0, in.Color());
  field.SetClipRect(-1, -1, 2, 2);
  CoreField core(field);
  UndoableField undoable(core, core);
  const int largest = static_cast<int>(in.InRange(-1, 80));
  const PictureFile file = ReadFile(in);

  const FieldState before = CaptureFieldState(core);
  const OpenOutcome outcome = OpenFieldPicture(file, largest, undoable);
  if (!outcome.opened) {
    if (outcome.error.empty()) Fail("a refusal without a reason");
    if (!FieldIsInState(core, before)) Fail("a refused picture changed the field");
    return 0;
  }
  if (file.error != PictureReadError::kNone) Fail("a file that did not read was opened");
  const int n = file.picture.width;
  if (field.size != n || n != file.picture.height || n > largest || n < 1) {
    Fail("the field does not have the picture's size");
  }
  const SavedPicture saved = SavedFieldPicture(field);
  for (std::size_t i = 0; i < saved.pixels.size(); ++i) {
    const Pixel given = file.picture.pixels[i];
    if (given >> 24 == 0xFF && (saved.pixels[i] & 0xFFFFFFu) != (given & 0xFFFFFFu)) {
      Fail("an opaque pixel did not come back");
    }
  }
  const FieldState opened = CaptureFieldState(core);
  if (!FieldIsInState(core, before)) {
    if (undoable.Undo() != StepOutcome::kDone) Fail("opening made no undo step");
    if (!FieldIsInState(core, before)) Fail("undo did not give the field back");
    if (undoable.Redo() != StepOutcome::kDone) Fail("undone opening cannot be redone");
    if (!FieldIsInState(core, opened)) Fail("redo did not open it again");
  }
  return 0;
}
