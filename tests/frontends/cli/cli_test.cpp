// velnor-cli's command line and run, with pictures held in memory: the trace
// of a worked case, the check of a correct and a faulty list, saved fields,
// and bad command lines.
#include "frontends/cli/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "field/field_geometry.h"
#include "teaching/teaching_controller.h"

namespace velnor::cli {
namespace {

// Drives the velnor-cli command line in-process: a test hands an argument list to Run and compares
// the exit status and the exact text of both output streams. Pictures go through a Host that
// serves reads from one map and records writes in another, so a test seeds pictures before the run
// and looks at written after it. Cell lists and CSV files do not pass through the Host; they are
// real files, held by TempFile. The tests near the end put a FailingAllocator around the run or
// cap its writes, then check that the old list survived and that no extra file was left beside it.
class FakeHost final : public Host {
 public:
  // A path that was not seeded counts as an I/O failure and leaves picture as it was. A found
  // picture is copied out, so one seeded entry can serve several runs.
  ReadStatus ReadPicture(const std::string& path, SavedPicture& picture,
                         std::string& error) override {
    const auto found = pictures.find(path);
    if (found == pictures.end()) {
      error = "cannot read the file";
      return ReadStatus::kIoFailure;
    }
    picture = found->second;
    return ReadStatus::kOk;
  }
  bool WritePicture(const std::string& path, const PixelSurface& surface,
                    std::string& error) override {
    // rfind with start position 0 can match only at the front, so this is a prefix test. The
    // refusal comes before written is touched, so a refused path leaves no entry.
    if (path.rfind("/unwritable/", 0) == 0) {
      error = "no such folder";
      return false;
    }
    // The surface owns its buffer alone; the test keeps a copy of the pixels.
    PixelSurface& copy = written[path];
    // TryReset reports failure by its result, while the map insertion above throws. Turning the
    // first into the second gives Run one kind of memory failure to handle.
    if (!copy.TryReset(surface.width(), surface.height())) throw std::bad_alloc();
    // The width is widened to size_t before the multiplication, so the pixel count of a large
    // picture is not computed in int.
    std::copy(surface.pixels(),
              surface.pixels() + static_cast<std::size_t>(surface.width()) * surface.height(),
              copy.pixels());
    return true;
  }
  std::map<std::string, SavedPicture> pictures;
  std::map<std::string, PixelSurface> written;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// With the default input the stream is at its end from the start, so a command that reads standard
// input sees an empty list.
Outcome RunWith(FakeHost& host, std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = Run(args, host, in, out, err);
  return {status, out.str(), err.str()};
}

// The host lives only for this call: it has no pictures to read, and whatever the run writes is
// lost. Tests that need either use RunWith with a host of their own.
Outcome RunCli(std::vector<std::string> args, const std::string& input = "") {
  FakeHost host;
  return RunWith(host, std::move(args), input);
}

// A file in the test's own temporary folder, removed at the end.
class TempFile {
 public:
  // The process id in the name keeps test processes that run side by side off each other's files.
  // FilesBeside relies on this too, since it searches the shared folder by name.
  explicit TempFile(const std::string& name, const std::string& contents = "")
      : path_(std::filesystem::temp_directory_path() /
              ("velnor_cli_test_" + std::to_string(::getpid()) + "_" + name)) {
    // Empty contents create no file, only a path for the run to write. The unnamed stream closes
    // at the end of the statement, so the text is on disk before any run reads it.
    if (!contents.empty()) std::ofstream(path_, std::ios::binary) << contents;
  }
  // Removing a path that does not exist is not an error, so a file the run never made needs no
  // special case.
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }
  // A file that cannot be opened reads as an empty string, so a comparison with expected text
  // fails rather than throws.
  std::string Read() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

// The e column is the value after the step. With major 6 and minor 3, e starts at 2·3 - 6 = 0;
// since 0 ≥ 0, write 2 steps y and e becomes 0 + 6 - 12 = -6; write 3 keeps y and e returns to -6
// + 6 = 0. The pattern then repeats to (6, 3).
constexpr const char* kBresenhamSixThree =
    "number,x,y,colour,inside,e,minorStep\n"
    "1,0,0,#0000FF,inside,0,0\n"
    "2,1,1,#0000FF,inside,-6,1\n"
    "3,2,1,#0000FF,inside,0,0\n"
    "4,3,2,#0000FF,inside,-6,1\n"
    "5,4,2,#0000FF,inside,0,0\n"
    "6,5,3,#0000FF,inside,-6,1\n"
    "7,6,3,#0000FF,inside,0,0\n";

TEST(CliTraceTest, WritesTheWorkedCaseToStandardOutputOrAFile) {
  const Outcome o = RunCli({"trace", "--colour", "#0000FF", "bresenham-line", "0", "0", "6", "3"});
  EXPECT_EQ(o.status, kDone);
  EXPECT_EQ(o.out, kBresenhamSixThree);
  EXPECT_EQ(o.err, "");
  TempFile csv("trace.csv");
  // Options may follow the operation.
  const Outcome toFile = RunCli(
      {"trace", "bresenham-line", "0", "0", "6", "3", "--csv", csv.path(), "--colour", "#0000ff"});
  // This run gave the colour as #0000ff, yet the file must equal the same text as before: colours
  // are written in capitals however they were typed. With --csv, standard output stays empty.
  EXPECT_EQ(toFile.status, kDone);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(csv.Read(), kBresenhamSixThree);
}

TEST(CliTraceTest, KeepsTheWritesOutsideTheGridAndTheClipRectangle) {
  // y does not move, so it starts at y0 itself: no half-cell offset.
  const Outcome o = RunCli({"trace", "--size", "5", "dda-line", "1", "0", "4", "0"});
  EXPECT_EQ(o.status, kDone);
  // A field of size 5 has columns -2 to 2, so x = 3 and x = 4 are listed as outside rather than
  // dropped. Cell (1, 0) appears twice, once as the start cell and once from xRun = 1 + 0.5 = 1.5
  // rounded down: the list records writes, not distinct cells.
  EXPECT_EQ(o.out,
            "number,x,y,colour,inside,xRun,yRun\n"
            "1,1,0,#000000,inside,1,0\n"
            "2,1,0,#000000,inside,1.5,0\n"
            "3,2,0,#000000,inside,2.5,0\n"
            "4,3,0,#000000,outside,3.5,0\n"
            "5,4,0,#000000,outside,4.5,0\n");
  const Outcome clipped =
      RunCli({"trace", "--clip", "-1", "1", "1", "3", "clipped-line", "0", "1", "-4", "0"});
  // A run without a single write still succeeds and prints its header line, so a reader of the CSV
  // can count on the columns.
  EXPECT_EQ(clipped.status, kDone);
  EXPECT_EQ(clipped.out, "number,x,y,colour,inside,passes,piece,e,minorStep\n");
}

TEST(CliTraceTest, DrawsTheFieldAtTheScale) {
  FakeHost host;
  const Outcome o = RunWith(host, {"trace", "--size", "9", "--png", "field.png", "--scale", "10",
                                   "bresenham-circle", "0", "0", "3"});
  EXPECT_EQ(o.status, kDone);
  // An assertion, not an expectation: at() below would throw if the picture had not been written.
  ASSERT_EQ(host.written.count("field.png"), 1u);
  const PixelSurface& picture = host.written.at("field.png");
  const PictureSize size = PictureSizeFor(9, 10);
  EXPECT_EQ(picture.width(), size.width);
  EXPECT_EQ(picture.height(), size.height);
  // Cell (0, 3), column 4 and row 1, is painted black inside its grid lines.
  EXPECT_EQ(picture.PixelAt(10 * 5 + 25, 10 * 2 + 25), 0xFF000000u);
  // Sample points follow (index + 1) · 10 + 25. The centre (0, 0) is column 4 and row 4, so both
  // coordinates are 5 · 10 + 25 = 75.
  EXPECT_EQ(picture.PixelAt(10 * 5 + 25, 10 * 5 + 25), 0xFFFFFFFFu);  // the centre is empty
  // The host's own error text must come through after the program name and the path.
  const Outcome refused = RunWith(host, {"trace", "--png", "/unwritable/f.png", "filter", "0"});
  EXPECT_EQ(refused.status, kIoFailure);
  EXPECT_EQ(refused.err, "velnor-cli: /unwritable/f.png: no such folder\n");
}

// The first check has no --cells, so the list comes from standard input, as plain pairs. The
// second reads a CSV that has further columns besides x and y.
TEST(CliCheckTest, ACorrectListPasses) {
  const Outcome o = RunCli({"check", "bresenham-line", "0", "0", "6", "3"},
                           "0 0\n1 1\n2 1\n3 2\n4 2\n5 3\n6 3\n");
  EXPECT_EQ(o.status, kDone);
  EXPECT_EQ(o.out, "identical: 7 cells\n");
  // The trace's own CSV is a correct list, from a file.
  TempFile cells("cells.csv", kBresenhamSixThree);
  const Outcome fromFile =
      RunCli({"check", "bresenham-line", "0", "0", "6", "3", "--cells", cells.path()});
  EXPECT_EQ(fromFile.status, kDone);
  EXPECT_EQ(fromFile.out, "identical: 7 cells\n");
}

TEST(CliCheckTest, AFaultyListNamesItsFirstDifferenceAndTheDecision) {
  // A circle whose student moved horizontally at (1, 3): (2, 3) for (2, 2).
  const std::string faulty = "0 3\n3 0\n3 0\n0 -3\n0 -3\n-3 0\n-3 0\n0 3\n1 3\n";
  // A file name of "-" stands for standard input.
  const Outcome o = RunCli({"check", "--cells", "-", "bresenham-circle", "0", "0", "3"},
                           faulty + "3 1\n3 -1\n1 -3\n-1 -3\n-3 -1\n-3 1\n-1 3\n2 3\n");
  EXPECT_EQ(o.status, kDiffers);
  // Each point gives eight writes, one for each octant, and cells that coincide are kept: (0, 3)
  // yields 3 0 twice. Points (0, 3) and (1, 3) fill positions 1 to 16, so position 17 is the first
  // write of the third point, (2, 2). Three points make the 24 cells.
  EXPECT_EQ(o.out,
            "first difference at position 17: expected (2, 2), got (2, 3)\n"
            "decision: point (a, b) = (2, 2), octant 1: (cx + a, cy + b); the diagonal point, "
            "after the loop; Δ = 1\n"
            "algorithm: 24 cells, list: 17 cells\n");

  const Outcome clip =
      RunCli({"check", "--clip", "-10", "-10", "4", "10", "clipped-line", "0", "0", "6", "3"},
             "0 0\n1 1\n");
  EXPECT_EQ(clip.status, kDiffers);
  // The end (6, 3) lies right of x = 4 and moves to y = 3 - 2 · 3/6 = 2. Because the ends were
  // exchanged, the piece runs from (4, 2) back to (0, 0), so a list that begins at (0, 0) already
  // differs at position 1. The five columns 4 to 0 give the five cells.
  EXPECT_EQ(clip.out,
            "first difference at position 1: expected (4, 2), got (0, 0)\n"
            "decision: start cell; e = 2·minor - major = 2·2 - 4 = 0\n"
            "clipping: pass 1: (x0, y0) is inside, so the ends are exchanged; outcodes 0010 and "
            "0000; move (x0, y0) onto the right edge: (4, 2), outcode 0000\n"
            "clipping: both ends inside: draw the piece (4, 2) to (0, 0) with the Bresenham line\n"
            "algorithm: 5 cells, list: 2 cells\n");
}

// The algorithm paints (0, 0), (1, 1), (2, 1); the list has (1, 0) in second place. Each list
// therefore has one cell of its own, and the picture is written although the check ends with
// kDiffers.
TEST(CliCheckTest, MarksBothListsInThePicture) {
  FakeHost host;
  const Outcome o = RunWith(host,
                            {"check", "--size", "9", "--png", "marks.png", "--scale", "20",
                             "bresenham-line", "0", "0", "2", "1"},
                            "0 0\n1 0\n2 1\n");
  EXPECT_EQ(o.status, kDiffers);
  const PixelSurface& picture = host.written.at("marks.png");
  const Pixel onlyFirst = PixelFromColor(kOnlyFirstMarkColor);
  const Pixel onlySecond = PixelFromColor(kOnlySecondMarkColor);
  // Counts the pixels inside one cell that have exactly the mark's colour. Field coordinates are
  // turned into storage column and row first, as CellInterior works on those.
  const auto only = [&](Cell cell, Pixel mark) {
    const auto box = field_geometry::CellInterior(20, field_geometry::StorageColumnOf(9, cell.x),
                                                  field_geometry::StorageRowOf(9, cell.y));
    int count = 0;
    // The box is half-open: bottom and right are the first row and column past the interior.
    for (long long y = box.top; y < box.bottom; ++y) {
      for (long long x = box.left; x < box.right; ++x) {
        count += picture.PixelAt(static_cast<int>(x), static_cast<int>(y)) == mark;
      }
    }
    return count;
  };
  // The threshold asks for a mark that is plainly there without fixing its shape or exact pixel
  // count.
  EXPECT_GT(only({1, 1}, onlyFirst), 10);   // the algorithm's (1, 1)
  EXPECT_GT(only({1, 0}, onlySecond), 10);  // the list's (1, 0)
  // A cell both lists share must carry neither mark.
  EXPECT_EQ(only({2, 1}, onlyFirst) + only({2, 1}, onlySecond), 0);
}

// A list that can be read but not understood is bad input and names its line; a list that cannot
// be opened is an I/O failure and carries the system's message.
TEST(CliCheckTest, BadAndMissingListsAreRefused) {
  const Outcome bad = RunCli({"check", "flood-fill", "0", "0"}, "0 0\nzero 1\n");
  EXPECT_EQ(bad.status, kBadInput);
  EXPECT_EQ(bad.err,
            "velnor-cli: standard input: line 2: expected two whole numbers \"x y\", or a CSV "
            "with x and y columns; got \"zero 1\"\n");
  const Outcome missing =
      RunCli({"check", "--cells", "/no/such/cells.txt", "flood-fill", "0", "0"});
  EXPECT_EQ(missing.status, kIoFailure);
  EXPECT_EQ(missing.err, "velnor-cli: cannot read /no/such/cells.txt: No such file or directory\n");
}

// The square is opaque white, n pixels a side with one pixel for each cell, which is the form a
// saved field takes.
SavedPicture SquarePicture(int n) {
  SavedPicture picture;
  picture.width = picture.height = n;
  picture.pixels.assign(static_cast<std::size_t>(n) * n, 0xFFFFFFFF);
  return picture;
}

TEST(CliFieldTest, StartsFromASavedFieldWithItsSizeAndClip) {
  FakeHost host;
  SavedPicture picture = SquarePicture(5);
  // A black wall in column x = 1 (picture column 3) splits the field.
  for (int row = 0; row < 5; ++row)
    picture.pixels[static_cast<std::size_t>(row) * 5 + 3] = 0xFF000000;
  // The clip rectangle travels as a text entry of the picture, here x from -2 to 0 and y from -2
  // to 2.
  picture.texts = {{"velnor-clip", "-2 -2 0 2"}};
  host.pictures["walled.png"] = picture;
  const Outcome fill = RunWith(host, {"trace", "--field", "walled.png", "flood-fill", "2", "0"});
  EXPECT_EQ(fill.status, kDone);
  // No --size is given: 5 comes from the picture. The wall at x = 1 confines the fill to column x
  // = 2, five cells, upwards from the seed first and then downwards. That column is outside the
  // clip rectangle and still counts as inside, so neither the fill nor this column of the CSV
  // heeds the clip.
  EXPECT_EQ(fill.out,
            "number,x,y,colour,inside,depth,direction\n"
            "1,2,0,#000000,inside,1,seed\n"
            "2,2,1,#000000,inside,2,up\n"
            "3,2,2,#000000,inside,3,up\n"
            "4,2,-1,#000000,inside,1,down\n"
            "5,2,-2,#000000,inside,1,down\n");
  const Outcome clipped =
      RunWith(host, {"trace", "--field", "walled.png", "clipped-line", "-2", "0", "2", "0"});
  // The right end is cut back from x = 2 to x = 0 and the piece starts there, which shows that the
  // saved clip was used. For major 2 and minor 0, e starts at 2·0 - 2 = -2. The piece is quoted
  // because it contains commas.
  EXPECT_NE(clipped.out.find(",\"(0,0) (-2,0)\",-2,0\n"), std::string::npos) << clipped.out;

  // Only the width is changed afterwards, so the buffer still holds 16 pixels for a stated 5 x 4.
  // The shape has to be judged before any pixel is read by these dimensions.
  host.pictures["wide.png"] = SquarePicture(4);
  host.pictures["wide.png"].width = 5;
  // Indexing creates the entry, with dimensions but no pixels set here: the size limit must refuse
  // it before the pixels matter.
  host.pictures["huge.png"].width = host.pictures["huge.png"].height = 20000;
  struct Bad {
    const char* file;
    int status;
    const char* err;
  };
  const Bad cases[] = {
      {"wide.png", kBadInput,
       "velnor-cli: wide.png: the picture is 5 x 4 pixels; a saved field is square\n"},
      {"huge.png", kBadInput,
       "velnor-cli: huge.png: a saved field of 20000 x 20000 cells is outside 1 ... 16384\n"},
      {"gone.png", kIoFailure, "velnor-cli: gone.png: cannot read the file\n"},
  };
  for (const Bad& bad : cases) {
    const Outcome o = RunWith(host, {"trace", "--field", bad.file, "filter", "1"});
    EXPECT_EQ(o.status, bad.status) << bad.file;
    EXPECT_EQ(o.err, bad.err);
    EXPECT_EQ(o.out, "");
  }
}

TEST(CliArgumentsTest, BadCommandLinesNameWhatIsWrong) {
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // Each row holds one fault and the first line of its message. 99999999999 does not fit a 32-bit
  // integer and is reported like a malformed number, not wrapped. The last row passes a length of
  // 7 and contains an escape byte, which must come back as "?" so that an argument cannot send
  // control sequences to the terminal.
  const Bad cases[] = {
      {{}, "no command given"},
      {{"draw"}, "unknown command \"draw\"; the commands are trace and check"},
      {{"trace"}, "no operation given"},
      {{"trace", "spline", "1"}, "unknown operation \"spline\""},
      {{"trace", "dda-line", "1", "2", "3"}, "dda-line takes 4 numbers X0 Y0 X1 Y1, got 3"},
      {{"trace", "michener-circle", "0", "0", "r"},
       "michener-circle R: \"r\" is not a whole number"},
      {{"trace", "bresenham-line", "0", "0", "0", "99999999999"},
       "bresenham-line Y1: \"99999999999\" is not a whole number"},
      {{"trace", "filter", "3"}, "filter MASK: 3 is not 0, 1 or 2"},
      {{"trace", "filled-polygon"}, "filled-polygon needs at least one vertex X,Y"},
      {{"trace", "clipped-polygon", "1,2", "3;4"},
       "clipped-polygon: vertex \"3;4\" is not X,Y with whole numbers"},
      {{"trace", "--size", "0", "filter", "0"}, "--size: 0 is outside 1 ... 16384"},
      {{"trace", "--size", "61", "--size", "9", "filter", "0"}, "--size is given twice"},
      {{"trace", "--size"}, "--size needs 1 value"},
      {{"trace", "--clip", "1", "2", "3"}, "--clip needs 4 values"},
      {{"trace", "--clip", "1", "2", "x", "4", "filter", "0"},
       "--clip X1: \"x\" is not a whole number"},
      {{"trace", "--colour", "red", "filter", "0"}, "--colour: \"red\" is not #RRGGBB"},
      {{"trace", "--frobnicate", "filter", "0"}, "unknown option \"--frobnicate\""},
      {{"trace", "--scale", "4", "filter", "0"}, "--scale needs --png"},
      {{"trace", "--png", "f.png", "--scale", "0", "filter", "0"},
       "--scale: 0 is outside 1 ... 100"},
      {{"trace", "--max-writes", "1e6", "filter", "0"},
       "--max-writes: \"1e6\" is not a whole number of 1 or more"},
      {{"trace", "--cells", "c.txt", "filter", "0"}, "--cells belongs to check"},
      {{"check", "--csv", "c.csv", "filter", "0"}, "--csv belongs to trace"},
      {{"trace", "--png", "", "filter", "0"}, "--png needs a file name"},
      {{"trace", std::string("dda\x1b[2J", 7)}, "unknown operation \"dda?[2J\""},
  };
  for (const Bad& bad : cases) {
    const Outcome o = RunCli(bad.args);
    SCOPED_TRACE(bad.message);
    EXPECT_EQ(o.status, kBadInput);
    // Only the first line is compared exactly; the usage text that follows it is looked for
    // separately. Standard output must stay empty, so a script never takes an error for a list.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), std::string("velnor-cli: ") + bad.message);
    EXPECT_NE(o.err.find("usage: velnor-cli trace"), std::string::npos);
    EXPECT_EQ(o.out, "");
  }
  // A picture larger than the codec is asked to hold is refused before the run.
  const Outcome tooLarge =
      RunCli({"trace", "--size", "16384", "--png", "f.png", "--scale", "100", "filter", "0"});
  // Size and scale are each at the top of their own range, so neither is refused alone. Together
  // they ask for at least 16384 · 100 = 1638400 pixels a side.
  EXPECT_EQ(tooLarge.status, kBadInput);
  EXPECT_NE(tooLarge.err.find("--png: the picture would be"), std::string::npos);
}

// Help that was asked for is a success and goes to standard output, unlike the usage shown after a
// bad command line, which goes to standard error.
TEST(CliArgumentsTest, HelpGoesToStandardOutput) {
  const Outcome o = RunCli({"--help"});
  EXPECT_EQ(o.status, kDone);
  EXPECT_EQ(o.out, Usage());
  EXPECT_NE(o.out.find("  clipped-polygon X,Y X,Y ...\n"), std::string::npos);
}

// Each operation's name, its numbers and its CSV columns, written out by
// hand, in the order the usage lists them: scripts and graders rely on them.
TEST(CliArgumentsTest, EveryOperationKeepsItsNameNumbersAndColumns) {
  const struct {
    const char* usage;
    std::vector<std::string> run;
    const char* columns;
  } operations[] = {
      {"dda-line X0 Y0 X1 Y1", {"dda-line", "0", "0", "2", "1"}, "xRun,yRun"},
      {"bresenham-line X0 Y0 X1 Y1", {"bresenham-line", "0", "0", "2", "1"}, "e,minorStep"},
      {"intensity-line X0 Y0 X1 Y1", {"intensity-line", "0", "0", "2", "1"}, "e,level"},
      {"bresenham-circle CX CY R", {"bresenham-circle", "0", "0", "1"}, "a,b,octant,Delta,move"},
      {"michener-circle CX CY R", {"michener-circle", "0", "0", "1"}, "a,b,octant,d"},
      {"clipped-line X0 Y0 X1 Y1",
       {"clipped-line", "0", "0", "2", "1"},
       "passes,piece,e,minorStep"},
      {"filled-polygon X,Y X,Y ...",
       {"filled-polygon", "0,0", "2,0", "0,2"},
       "part,e,minorStep,row,activeEdges,span,crossings,joined"},
      {"clipped-polygon X,Y X,Y ...",
       {"clipped-polygon", "0,0", "2,0", "0,2"},
       "part,e,minorStep,clipping,row,activeEdges,span,crossings,joined"},
      {"flood-fill X Y", {"flood-fill", "0", "0"}, "depth,direction"},
      {"filter MASK", {"filter", "1"}, "mask,neighbourhood,sumRed,sumGreen,sumBlue,divisor"},
  };
  // Rebuilds the usage's operation list from the rows while they run, for the comparison after the
  // loop.
  std::string listed;
  for (const auto& operation : operations) {
    listed += std::string("  ") + operation.usage + "\n";
    std::vector<std::string> args{"trace", "--size", "5"};
    args.insert(args.end(), operation.run.begin(), operation.run.end());
    const Outcome o = RunCli(args);
    SCOPED_TRACE(operation.usage);
    EXPECT_EQ(o.status, kDone);
    EXPECT_EQ(o.out.substr(0, o.out.find('\n')),
              std::string("number,x,y,colour,inside,") + operation.columns);
  }
  // The text on both sides of the list is part of the search, so an operation that is added,
  // dropped or reordered in the usage without the same change in the table fails here.
  EXPECT_NE(Usage().find("operations:\n" + listed + "The size"), std::string::npos);
}

// Files in the temporary folder beside the test's own: a run that fails
// leaves no unfinished one behind.
int FilesBeside(const TempFile& file) {
  const std::filesystem::path own(file.path());
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(own.parent_path())) {
    // Matching the name anywhere in an entry also finds files whose names add something before or
    // after it. The file itself counts, so 1 means that nothing else was left.
    if (entry.path().filename().string().find(own.filename().string()) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

TEST(CliMemoryTest, APictureThatCannotBeHadLeavesTheListItReplacesAsItWas) {
  TempFile csv("kept.csv", "the list before\n");
  FakeHost host;
  Outcome o;
  {
    // The limit is 50 · 2^20 = 52428800 bytes, while the picture needs 6450 · 6340 · 4 =
    // 163572000, the 156 MB of the message. The block ends before the checks, so the test
    // framework has its normal memory again.
    FailingAllocator failing({.fromBytes = std::size_t{50} << 20});
    o = RunWith(host, {"trace", "--csv", csv.path(), "--png", "big.png", "--scale", "100",
                       "bresenham-line", "0", "0", "6", "3"});
  }
  EXPECT_EQ(o.status, kNoMemory);
  EXPECT_EQ(o.err,
            "velnor-cli: --png: not enough memory for a picture of 6450 x 6340 pixels (156 MB); "
            "choose a smaller --scale\n");
  // The list was asked for as well and could have been made; it must not be replaced once the
  // picture has failed.
  EXPECT_EQ(csv.Read(), "the list before\n");
  EXPECT_EQ(FilesBeside(csv), 1);
  EXPECT_TRUE(host.written.empty());
  // With the memory there, the same run replaces the list.
  EXPECT_EQ(
      RunWith(host, {"trace", "--csv", csv.path(), "bresenham-line", "0", "0", "6", "3"}).status,
      kDone);
  EXPECT_TRUE(csv.Read().starts_with("number,x,y,colour,inside,e,minorStep\n1,0,0,"));
  EXPECT_EQ(FilesBeside(csv), 1);
}

// A field of size 9 has 81 cells, so a cap of 10 stops the fill partway. The later run with a cap
// of exactly 81 succeeds, which fixes the cap as the highest count allowed, not the first one
// refused.
TEST(CliWriteCapTest, AnOperationStoppedAtTheCapLeavesTheListItReplacesAsItWas) {
  TempFile csv("capped.csv", "the list before\n");
  FakeHost host;
  const Outcome o = RunWith(host, {"trace", "--size", "9", "--max-writes", "10", "--csv",
                                   csv.path(), "--png", "f.png", "flood-fill", "0", "0"});
  EXPECT_EQ(o.status, kBadInput);
  EXPECT_EQ(
      o.err,
      "velnor-cli: flood-fill made more than 10 writes, the most --max-writes allows, and was "
      "stopped; a larger --max-writes N lets it run\n");
  EXPECT_EQ(csv.Read(), "the list before\n");
  EXPECT_EQ(FilesBeside(csv), 1);
  EXPECT_TRUE(host.written.empty());
  // The whole field, 81 writes, fits a cap of 81.
  EXPECT_EQ(RunWith(host, {"trace", "--size", "9", "--max-writes", "81", "--csv", csv.path(),
                           "flood-fill", "0", "0"})
                .status,
            kDone);
  EXPECT_TRUE(csv.Read().starts_with("number,x,y,colour,inside,depth,direction\n1,0,0,"));
}

// Each allocation of a run made to fail in turn: the run either copes or
// ends with status 1 and says why; the list it writes is whole or untouched.
TEST(CliMemoryTest, EveryFailedAllocationEndsTheRunWithStatusOneOrIsBorne) {
  TempFile csv("swept.csv");
  const std::vector<std::string> args{"trace", "--size", "9",       "--csv", csv.path(),
                                      "--png", "f.png",  "--scale", "4",     "bresenham-line",
                                      "0",     "0",      "6",       "3"};
  long allocations = 0;
  {
    FakeHost host;
    std::ofstream(csv.path()) << "before\n";
    // Empty settings refuse nothing; this allocator only counts. The count covers the copies
    // RunWith makes as well, so it can exceed what Run alone needs, and the last rounds of the
    // sweep may then fail nothing and simply succeed.
    FailingAllocator counting({});
    ASSERT_EQ(RunWith(host, args).status, kDone);
    allocations = counting.allocations();
  }
  // Keeps the sweep from passing without having tried anything, should the counting stop working.
  ASSERT_GT(allocations, 10);
  int refused = 0;
  for (long nth = 1; nth <= allocations; ++nth) {
    SCOPED_TRACE(nth);
    // Restored for each round, since a round that succeeds replaces the list.
    std::ofstream(csv.path()) << "before\n";
    FakeHost host;
    // The streams are set up, and Run is called directly rather than through RunWith, so that the
    // refused allocation falls in the run and not in the test's own preparation.
    std::istringstream in;
    std::ostringstream out, err;
    int status = 0;
    {
      FailingAllocator failing({.nth = nth});
      status = cli::Run(args, host, in, out, err);
    }
    if (status == kNoMemory) {
      ++refused;
      EXPECT_TRUE(err.str().starts_with("velnor-cli: ")) << err.str();
      EXPECT_NE(err.str().find("memory"), std::string::npos) << err.str();
      EXPECT_EQ(csv.Read(), "before\n");
    } else {
      // Any status but kNoMemory must be full success: a refused allocation may be worked around,
      // but must not show up as another kind of error.
      ASSERT_EQ(status, kDone) << err.str();
      EXPECT_EQ(csv.Read().substr(0, 6), "number");
    }
    // Holds for both outcomes: neither a failed nor a finished run may leave a second file. The
    // assertion stops the sweep at the first leftover, which would upset the count in later
    // rounds.
    ASSERT_EQ(FilesBeside(csv), 1);
  }
  // At least one refusal must have ended a run; otherwise the branch for kNoMemory was never
  // tested.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace velnor::cli
