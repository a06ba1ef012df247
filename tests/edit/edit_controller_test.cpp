// The edit controller over a real field, teaching model and shell: the Edit
// items' states and texts, what undo and redo do to the rest of the program,
// and the word the user gets when the history is lost.
#include "edit/edit_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "edit/edit_menu.h"
#include "edit/field_file.h"
#include "shell/commands.h"
#include "shell/undoable_field.h"
#include "shell_fakes.h"

namespace velnor {
namespace {

// A ColorRef keeps red in its lowest byte and blue in the third.
constexpr ColorRef kRed = 0x0000FF;
// Passes through cell (0, 0), which tests read to see whether the line is there: at x = 0 its
// height is -2 + 6 * 5 / 13, about 0.3, which rounds to 0.
const Operation kDdaLine{Algorithm::kDdaLine, Line{-6, -2, 7, 3}, kRed};

// Answers the edit controller with what a test has set and keeps what it was asked, so both sides
// of each dialog can be checked.
class FakeEditHost final : public EditHost {
 public:
  // The user's answers (none: Cancel) and what the codec gives.
  std::optional<std::string> openAnswer;
  // The controller gets this path as it stands; writtenPath shows what it made of it.
  std::optional<std::string> saveAnswer;
  // Handed out for whatever path is asked, so a test sets the file and the path separately.
  PictureFile file;
  // Empty means that the write succeeds; other text comes back as the reason for the failure.
  std::string writeFailure;
  AreaSize area{742, 446};

  std::vector<std::string> warnings;
  int changes = 0;
  std::vector<std::string> openFolders;
  std::vector<std::string> saveFolders;
  int largestSideAsked = 0;
  std::string writtenPath;
  std::optional<SavedPicture> written;

  std::optional<std::string> AskOpenPath(const OpenRequest& request) override {
    openFolders.push_back(request.folder);
    return openAnswer;
  }
  std::optional<std::string> AskSavePath(const SaveRequest& request) override {
    saveFolders.push_back(request.folder);
    return saveAnswer;
  }
  PictureFile ReadPicture(const std::string&, int largestSide) override {
    largestSideAsked = largestSide;
    return file;
  }
  std::string WritePicture(const SavedPicture& picture, const std::string& path) override {
    writtenPath = path;
    // A failed write leaves the picture of an earlier success in place, though writtenPath already
    // holds the new path.
    if (writeFailure.empty()) written = picture;
    return writeFailure;
  }
  void Warn(std::string_view message) override { warnings.emplace_back(message); }
  AreaSize FieldAreaSize() const override { return area; }
  void EditChanged() override { ++changes; }
};

// The real field, teaching model, undo layer and shell, with fakes only for the two hosts. Changes
// go in through undoable, which is built over the teaching model's field, so that a run leaves
// both an undo step and a teaching record.
struct EditRig {
  // The initialiser may use teaching and core because they are declared before undoable. The body
  // runs once all members exist and sizes the field to 21, so cells go from -10 to 10 on both
  // axes.
  explicit EditRig(std::size_t limit = kUndoMemoryLimit) : undoable(teaching.field(), core, limit) {
    field.Resize(21);
    field.SetSpanPause(std::chrono::milliseconds(0));
  }

  RasterField field;
  CoreField core{field};
  Teaching teaching{core};
  UndoableField undoable;
  testing::FakeHost shellHost;
  Shell shell{undoable, shellHost};
  FakeEditHost host;
  EditController edit{undoable, shell, &teaching, host};
};

TEST(EditController, ItemsNameTheChangeTheyWouldTakeBackOrMakeAgain) {
  EditRig rig;
  EXPECT_FALSE(rig.edit.ItemState(kCmdUndo).enabled);
  EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text, "&Undo");
  EXPECT_FALSE(rig.edit.ItemState(kCmdRedo).enabled);
  EXPECT_EQ(rig.edit.ItemState(kCmdRedo).text, "&Redo");

  // Two changes, so that one undo leaves a step on either side: the line is then next to take back
  // and the clearing next to make again.
  rig.undoable.Run(kDdaLine);
  rig.undoable.Clear();
  EXPECT_TRUE(rig.edit.ItemState(kCmdUndo).enabled);
  EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text, "&Undo Clear all");

  ASSERT_TRUE(rig.edit.OnCommand(kCmdUndo));
  EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text,
            "&Undo " + std::string(AlgorithmName(Algorithm::kDdaLine)));
  EXPECT_EQ(rig.edit.ItemState(kCmdRedo).text, "&Redo Clear all");
  // The line's cell is red again, so the undo took back the clearing and not just its menu text.
  EXPECT_EQ(rig.field.GetCell(0, 0), kRed);
  EXPECT_GT(rig.host.changes, 0);

  // False tells the caller that the command belongs to someone else, unlike a disabled Edit
  // command, which is still answered with true.
  EXPECT_FALSE(rig.edit.OnCommand(kCmdSetup));  // not an Edit command
}

TEST(EditController, UndoEndsAReplayAndAComparisonAndDropsTheRecord) {
  EditRig rig;
  rig.undoable.Run(kDdaLine);
  rig.undoable.Run({Algorithm::kBresenhamLine, Line{-6, 2, 7, -3}, kRed});
  rig.teaching.StartReplay();
  ASSERT_TRUE(rig.teaching.replaying());
  // Set by hand, as if a drag were under way, to see that undo removes it.
  rig.shell.helpLine = HelpLine{10, 20, 30, 40};
  const unsigned revision = rig.shell.fieldRevision();
  // Empties the fake's log of what the setup caused, so that the check below sees the undo's calls
  // alone and can ask for exactly one Invalidate.
  rig.shellHost.Take();

  ASSERT_TRUE(rig.edit.OnCommand(kCmdUndo));
  EXPECT_FALSE(rig.teaching.replaying());
  EXPECT_EQ(rig.teaching.lastRecord(), nullptr);
  EXPECT_EQ(rig.shell.helpLine, std::nullopt);
  EXPECT_NE(rig.shell.fieldRevision(), revision);
  EXPECT_EQ(rig.shellHost.Take(), std::vector<std::string>{"Invalidate"});

  // A comparison ends the same way on redo.
  rig.undoable.Run({Algorithm::kDdaLine, Line{-3, 0, 3, 4}, kRed});
  ASSERT_TRUE(rig.teaching.StartComparison(Algorithm::kBresenhamLine));
  // Redo needs a step that was taken back, so an undo has to come first.
  ASSERT_TRUE(rig.edit.OnCommand(kCmdUndo));
  ASSERT_TRUE(rig.edit.OnCommand(kCmdRedo));
  EXPECT_EQ(rig.teaching.comparison(), nullptr);
  EXPECT_EQ(rig.teaching.lastRecord(), nullptr);
}

TEST(EditController, ADisabledItemDoesNothingWhateverSentIt) {
  EditRig rig;
  rig.shell.helpLine = HelpLine{10, 20, 30, 40};
  // With no history both commands are still recognised and return true, but they must touch
  // nothing: the help line stays and the shell's host hears no call.
  EXPECT_TRUE(rig.edit.OnCommand(kCmdRedo));
  EXPECT_TRUE(rig.edit.OnCommand(kCmdUndo));
  EXPECT_EQ(rig.shell.helpLine, (HelpLine{10, 20, 30, 40}));
  EXPECT_TRUE(rig.shellHost.Take().empty());
}

TEST(EditController, ALostHistoryIsToldOnce) {
  // The limit is one state of a field of side 25. A side of 21 has 441 cells and stays below its
  // 625, while a side of 41 has 1681 and goes beyond it.
  EditRig rig(StateBytes(25));  // a 21 x 21 step fits, a 41 x 41 one does not
  rig.undoable.Run(kDdaLine);
  // The test tells the controller itself after each run, and then looks for a warning.
  rig.edit.OnFieldInvalidated();
  EXPECT_TRUE(rig.host.warnings.empty());

  // Goes straight to the field and past the undo layer, so the resizing makes no step of its own.
  rig.field.Resize(41);
  rig.undoable.Run(kDdaLine);
  rig.edit.OnFieldInvalidated();
  // This step does not fit either, yet the warnings below still hold a single notice, the one from
  // the first loss.
  rig.undoable.Run({Algorithm::kDdaLine, Line{0, 0, 9, 9}, kRed});
  rig.edit.OnFieldInvalidated();
  EXPECT_EQ(rig.host.warnings, std::vector<std::string>{std::string(kHistoryLostNotice)});
  EXPECT_FALSE(rig.edit.ItemState(kCmdUndo).enabled);
  EXPECT_EQ(rig.field.GetCell(9, 9), kRed);  // the changes ran all the same
}

// --- Saving and opening ---------------------------------------------------------

// A file as the codec would read a saved field: the picture of field.
PictureFile FileOf(const RasterField& field) {
  PictureFile file;
  file.picture = SavedFieldPicture(field);
  file.width = file.picture.width;
  file.height = file.picture.height;
  return file;
}

// A 9 x 9 teacher's picture: a red frame, a grey grid, a clip rectangle.
void DrawHandout(RasterField& field) {
  field.Resize(9);
  for (int i = -4; i <= 4; ++i) {
    field.SetCell(i, 4, kRed);
    field.SetCell(i, -4, kRed);
    field.SetCell(-4, i, kRed);
    field.SetCell(4, i, kRed);
  }
  field.gridColor = 0x808080;
  field.SetClipRect(-2, -1, 3, 2);
}

// The two rigs share nothing but the written picture, so whatever the second one shows must have
// travelled through the pixels and text entries.
TEST(EditController, AFieldSavedAndOpenedComesBackWholeAndOpeningIsOneUndoStep) {
  EditRig saving;
  DrawHandout(saving.field);
  // Has no suffix, so the controller adds .png before it writes.
  saving.host.saveAnswer = "/home/teacher/maze";
  ASSERT_TRUE(saving.edit.OnCommand(kCmdSaveField));
  ASSERT_TRUE(saving.host.written.has_value());
  EXPECT_EQ(saving.host.writtenPath, "/home/teacher/maze.png");
  EXPECT_TRUE(saving.host.warnings.empty());

  EditRig opening;
  // Fills the second rig with all that opening must replace: a drawn line, a polygon that is not
  // closed yet and a running replay.
  opening.undoable.Run(kDdaLine);
  opening.undoable.Run({Algorithm::kFilledPolygonVertex, Vertex{1, 1}, kRed});
  opening.teaching.StartReplay();
  // Taken just before opening, with size 21, the line and the pending vertex; the single undo at
  // the end must bring this back.
  const FieldState before = CaptureFieldState(opening.core);
  opening.host.file.picture = *saving.host.written;
  opening.host.file.width = opening.host.file.height = 9;
  opening.host.openAnswer = "/home/student/maze.png";
  ASSERT_TRUE(opening.edit.OnCommand(kCmdOpenField));
  EXPECT_TRUE(opening.host.warnings.empty());
  // Saving the reopened field again and comparing the result covers every pixel and text entry at
  // once. The checks after it look at single values, so that a mistake shared by saving and
  // opening would show.
  const SavedPicture reopened = SavedFieldPicture(opening.field);
  EXPECT_EQ(reopened.pixels, saving.host.written->pixels);
  EXPECT_EQ(reopened.texts, saving.host.written->texts);
  EXPECT_EQ(opening.field.size, 9);
  EXPECT_EQ(opening.field.gridColor, 0x808080u);
  EXPECT_EQ(opening.field.GetCell(-4, 4), kRed);
  // The old line crossed this cell; it is empty because the new picture replaced it.
  EXPECT_EQ(opening.field.GetCell(0, 0), kEmptyCell);
  EXPECT_EQ((std::vector<int>{opening.field.clipLeft, opening.field.clipBottom,
                              opening.field.clipRight, opening.field.clipTop}),
            (std::vector<int>{-2, -1, 3, 2}));
  EXPECT_EQ(opening.core.polygons().filledPolygonCount(), 0);  // emptied with the old picture
  EXPECT_FALSE(opening.teaching.replaying());
  EXPECT_EQ(opening.teaching.lastRecord(), nullptr);
  EXPECT_EQ(opening.edit.ItemState(kCmdUndo).text, "&Undo Open field");

  // The next dialog starts where the field came from.
  opening.host.openAnswer.reset();
  opening.edit.OnCommand(kCmdOpenField);
  EXPECT_EQ(opening.host.openFolders, (std::vector<std::string>{"", "/home/student"}));

  ASSERT_TRUE(opening.edit.OnCommand(kCmdUndo));
  EXPECT_TRUE(FieldIsInState(opening.core, before));
}

TEST(EditController, RefusedFilesLeaveTheFieldAsItWasAndSayWhy) {
  // Gives a file that would open if left alone, so each case below is refused for the one thing
  // changed in it.
  const auto square = [](int n) {
    RasterField field;
    field.Resize(n);
    return FileOf(field);
  };
  PictureFile notSquare = square(5);
  // 4 x 6 makes 24 pixels, which the buffer is resized to match; only the shape is left to object
  // to.
  notSquare.picture.width = 4;
  notSquare.picture.height = 6;
  notSquare.picture.pixels.resize(24);
  PictureFile badColour = square(5);
  badColour.picture.texts = {{"velnor-grid-color", "grey"}};
  PictureFile badClip = square(5);
  badClip.picture.texts = {{"velnor-clip", "1 2 3"}};
  // Carries an error and a size but no pixels, as when the reader stops after the header.
  PictureFile tooLargeHeader;
  tooLargeHeader.error = PictureReadError::kTooLarge;
  tooLargeHeader.width = 100000;
  tooLargeHeader.height = 100000;
  PictureFile cannotRead;
  cannotRead.error = PictureReadError::kCannotRead;
  cannotRead.reason = "Permission denied";
  PictureFile notAPicture;
  notAPicture.error = PictureReadError::kNotAPicture;
  PictureFile damaged;
  damaged.error = PictureReadError::kDamaged;
  // Copied before the reason is added, so the two cases cover a damaged file with and without an
  // explanation.
  PictureFile cutShort = damaged;
  cutShort.reason = "the file ends inside its IDAT chunk";
  PictureFile noMemory;
  noMemory.error = PictureReadError::kNoMemory;
  noMemory.width = noMemory.height = 16384;
  // A paint program may write any entry: ten megabytes of clip rectangle
  // would make a message box that takes half a minute to lay out.
  PictureFile forged = square(5);
  forged.picture.texts = {{"velnor-clip", std::string(10'000'000, '7')}};

  // Each reason is a fragment to look for in the warning, not the whole text. The side of 500 is
  // too large because the area is only 446 pixels high, less than one pixel for each cell.
  const struct {
    const char* what;
    PictureFile file;
    std::string reason;
  } cases[] = {
      {"not square", notSquare, "is 4 x 6 pixels, and a saved field is square"},
      {"larger than shows", square(500), "larger than the largest field that shows"},
      {"huge header", tooLargeHeader, "100000 x 100000 pixels is larger"},
      {"grid colour", badColour, "velnor-grid-color \"grey\""},
      {"clip", badClip, "velnor-clip \"1 2 3\""},
      {"unreadable", cannotRead, "Permission denied"},
      {"not a picture", notAPicture, "not a PNG picture"},
      {"damaged", damaged, "damaged"},
      {"cut short", cutShort, "the picture in it is damaged: the file ends inside its IDAT chunk"},
      {"no memory", noMemory,
       "there is not enough memory to read its picture of 16384 x 16384 pixels"},
      {"forged entry", forged, "velnor-clip \"7777777777777777777777777777777777777777...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each file, so that exactly one warning is expected and no case sees the
    // history of another.
    EditRig rig;
    rig.undoable.Run(kDdaLine);
    const FieldState before = CaptureFieldState(rig.core);
    rig.host.file = c.file;
    rig.host.openAnswer = "/tmp/x.png";
    ASSERT_TRUE(rig.edit.OnCommand(kCmdOpenField));
    EXPECT_TRUE(FieldIsInState(rig.core, before));
    EXPECT_EQ(rig.edit.ItemState(kCmdUndo).text,
              "&Undo " + std::string(AlgorithmName(Algorithm::kDdaLine)));
    ASSERT_EQ(rig.host.warnings.size(), 1u);
    const std::string& warning = rig.host.warnings[0];
    // Searching backwards from position 0 can match only there, so this checks that the warning
    // begins with the path.
    EXPECT_EQ(warning.rfind("Could not open /tmp/x.png: ", 0), 0u) << warning;
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    EXPECT_NE(warning.find("The field stays as it was."), std::string::npos) << warning;
    // Matters most for the forged entry: its ten million characters must be cut before they go
    // into the message.
    EXPECT_LT(warning.size(), 300u);
    // A successful open drops the record, so one that is still there shows that the refusal came
    // before any change.
    EXPECT_NE(rig.teaching.lastRecord(), nullptr);  // nothing happened to it
  }
}

TEST(EditController, TheLargestFieldOpenedIsTheLargestThatShows) {
  EditRig rig;
  rig.host.openAnswer = "/tmp/x.png";
  rig.host.file = FileOf(RasterField());
  rig.edit.OnCommand(kCmdOpenField);
  // The limit is passed to the reader, which can then refuse a large picture by its size.
  EXPECT_EQ(rig.host.largestSideAsked, LargestFittingSize(742, 446));

  // A window too small for any grid asks for no file at all.
  rig.host.area = AreaSize{100, 10};
  rig.host.openFolders.clear();
  rig.edit.OnCommand(kCmdOpenField);
  EXPECT_TRUE(rig.host.openFolders.empty());
  EXPECT_NE(rig.host.warnings.back().find("too small"), std::string::npos);
}

TEST(EditController, TransparentPixelsOpenAsWhitePaper) {
  EditRig rig;
  RasterField small;
  small.Resize(3);
  PictureFile file = FileOf(small);
  // Pixels are stored from the top left with alpha in the highest byte, so on a 3 x 3 field the
  // first three are cells (-1, 1), (0, 1) and (1, 1).
  file.picture.pixels[0] = 0x00000000;  // transparent black: empty paper
  file.picture.pixels[1] = 0x80FF0000;  // half-transparent red: pink
  file.picture.pixels[2] = 0xFF00FF00;  // green
  rig.host.file = file;
  rig.host.openAnswer = "/tmp/x.png";
  rig.edit.OnCommand(kCmdOpenField);
  ASSERT_EQ(rig.field.size, 3);
  EXPECT_EQ(rig.field.GetCell(-1, 1), kEmptyCell);
  // Alpha 0x80 is 128, so white adds 255 - 128 = 127, or 0x7F, to each channel. Green and blue end
  // at 0x7F and red at 0xFF, which a ColorRef holds as 0x7F7FFF.
  EXPECT_EQ(rig.field.GetCell(0, 1), 0x7F7FFFu);
  EXPECT_EQ(rig.field.GetCell(1, 1), 0x00FF00u);
}

TEST(EditController, SaveOffersTheLastFolderAndTellsAFailure) {
  EditRig rig;
  // The capital letters count as the suffix too, so no second one is added.
  rig.host.saveAnswer = "/srv/class/field.PNG";
  rig.edit.OnCommand(kCmdSaveField);
  EXPECT_EQ(rig.host.writtenPath, "/srv/class/field.PNG");  // its suffix is kept
  rig.host.writeFailure = "No space left on device";
  // Gets its suffix before the write is tried, which is why the warning names /full/disk.png.
  rig.host.saveAnswer = "/full/disk";
  rig.edit.OnCommand(kCmdSaveField);
  EXPECT_EQ(rig.host.warnings,
            std::vector<std::string>{"Could not save /full/disk.png: No space left on device"});
  rig.host.saveAnswer.reset();
  rig.edit.OnCommand(kCmdSaveField);
  // The third request still offers /srv/class: a failed save does not change the folder that is
  // remembered.
  EXPECT_EQ(rig.host.saveFolders, (std::vector<std::string>{"", "/srv/class", "/srv/class"}));

  // A field without cells has no picture to save.
  rig.field.Resize(0);
  EXPECT_FALSE(rig.edit.ItemState(kCmdSaveField).enabled);
  EXPECT_TRUE(rig.edit.ItemState(kCmdOpenField).enabled);
}

}  // namespace
}  // namespace velnor
