// FloodFill4 against the recursion it is defined by, write for write, on
// seeded random pictures of many shapes. A failure prints the case's seed
// and what it drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"

namespace {

constexpr ColorRef kPalette[] = {kEmptyCell, 0x000000, 0x0000FF, 0x00FF00};

// The definition, with native recursion: fine for small fields only, since
// the nesting grows with the region's area.
void Recurse(RasterField& field, int x, int y, ColorRef newColor, ColorRef target) {
  for (;;) {
    if (field.GetCell(x, y) != target) return;
    field.SetCell(x, y, newColor);
    Recurse(field, x + 1, y, newColor, target);
    Recurse(field, x - 1, y, newColor, target);
    Recurse(field, x, y + 1, newColor, target);
    --y;
  }
}

// The same recursion with one explicit frame per invocation, line for line,
// for fields too large for the native stack.
void RecurseOnStack(RasterField& field, int x, int y, ColorRef newColor, ColorRef target) {
  struct Frame {
    int x, y, step;  // step: the next of right, left, up, down
  };
  std::vector<Frame> stack{{x, y, -1}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.step == -1) {
      if (field.GetCell(f.x, f.y) != target) {
        stack.pop_back();
        continue;
      }
      field.SetCell(f.x, f.y, newColor);
      f.step = 0;
    }
    const Frame at = f;
    ++f.step;
    switch (at.step) {
      case 0:
        stack.push_back({at.x + 1, at.y, -1});
        break;
      case 1:
        stack.push_back({at.x - 1, at.y, -1});
        break;
      case 2:
        stack.push_back({at.x, at.y + 1, -1});
        break;
      default:
        f = {at.x, at.y - 1, -1};
        break;
    }
  }
}

template <typename Recursion>
std::vector<ObservedWrite> ReferenceWrites(RasterField& field, int x, int y, ColorRef newColor,
                                           ColorRef target, Recursion recurse) {
  RecordingObserver recording(field);
  if (target == kNoCell) target = field.GetCell(x, y);
  if (target != kNoCell && newColor != target) recurse(field, x, y, newColor, target);
  return recording.writes;
}

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : engine_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  ColorRef Colour(int count = 4) { return kPalette[Int(0, count - 1)]; }

 private:
  std::mt19937 engine_;
};

// Storage-index helpers for drawing the pictures: column 0 leftmost, row 0 top.
void Put(RasterField& field, int column, int row, ColorRef color) {
  field.SetCell(column - field.size / 2, field.size / 2 - row, color);
}

// Pictures whose regions have the shapes that matter to the walk: long rows
// and columns, corridors one cell wide (runs of steps up), dead ends,
// pockets reached only from below, and noise that breaks every run.
void DrawPicture(Rng& rng, RasterField& field, std::ostringstream& log) {
  const int n = field.size;
  const int kind = rng.Int(0, 5);
  log << "size " << n << ", picture " << kind;
  switch (kind) {
    case 0:
      log << " (empty)";
      break;
    case 1: {
      const int percent = rng.Int(5, 60);
      const int colours = rng.Int(2, 4);
      log << " (noise " << percent << "% in " << colours << " colours)";
      for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
          if (rng.Int(0, 99) < percent) Put(field, c, r, rng.Colour(colours));
        }
      }
      break;
    }
    case 2: {
      const int count = rng.Int(1, 12);
      log << " (" << count << " rectangles)";
      for (int i = 0; i < count; ++i) {
        const int c0 = rng.Int(0, n - 1), c1 = rng.Int(c0, n - 1);
        const int r0 = rng.Int(0, n - 1), r1 = rng.Int(r0, n - 1);
        const ColorRef color = rng.Colour(3);
        const bool outline = rng.Chance(0.5);
        for (int c = c0; c <= c1; ++c) {
          for (int r = r0; r <= r1; ++r) {
            if (!outline || c == c0 || c == c1 || r == r0 || r == r1) Put(field, c, r, color);
          }
        }
      }
      break;
    }
    case 3: {
      // Walls on every other row and column with random doors: a maze of
      // one-cell corridors.
      const int doors = rng.Int(0, 50);
      log << " (maze, doors " << doors << "%)";
      for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
          const bool wall = (c % 2 == 1 || r % 2 == 1) && rng.Int(0, 99) >= doors;
          if (wall && !(c % 2 == 1 && r % 2 == 1 && rng.Chance(0.2))) Put(field, c, r, 0x000000);
        }
      }
      break;
    }
    case 4: {
      // Random walks of empty cells cut into a black field.
      const int walks = rng.Int(1, 6);
      log << " (" << walks << " walks)";
      for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) Put(field, c, r, 0x000000);
      }
      for (int w = 0; w < walks; ++w) {
        int c = rng.Int(0, n - 1), r = rng.Int(0, n - 1);
        for (int step = rng.Int(0, 4 * n); step > 0; --step) {
          Put(field, c, r, kEmptyCell);
          const int dir = rng.Int(0, 3);
          c = std::clamp(c + (dir == 0) - (dir == 1), 0, n - 1);
          r = std::clamp(r + (dir == 2) - (dir == 3), 0, n - 1);
        }
      }
      break;
    }
    default: {
      // Combs: walls of one orientation with one gap each, so the fill
      // snakes through long corridors.
      const bool vertical = rng.Chance(0.5);
      const int spacing = rng.Int(2, 4);
      log << " (comb, " << (vertical ? "vertical" : "horizontal") << ", every " << spacing << ")";
      for (int line = 1; line < n; line += spacing) {
        const int gap = rng.Int(0, n - 1);
        for (int along = 0; along < n; ++along) {
          if (along == gap) continue;
          if (vertical) {
            Put(field, line, along, 0x000000);
          } else {
            Put(field, along, line, 0x000000);
          }
        }
      }
      break;
    }
  }
}

void Copy(const RasterField& from, RasterField& to) {
  ASSERT_TRUE(to.Resize(from.size));
  for (int c = 0; c < from.size; ++c) {
    for (int r = 0; r < from.size; ++r) Put(to, c, r, from.CellAt(c, r));
  }
}

// One fill on a copy of the picture, against the reference writes; the
// reference, the fill and an unwatched fill (which stores its cells without
// SetCell) must also leave the same cells behind.
template <typename Recursion>
void CheckFill(const RasterField& picture, int x, int y, ColorRef newColor, ColorRef target,
               Recursion recurse) {
  RasterField reference, filled, unwatched;
  Copy(picture, reference);
  Copy(picture, filled);
  Copy(picture, unwatched);
  const std::vector<ObservedWrite> expected =
      ReferenceWrites(reference, x, y, newColor, target, recurse);
  RecordingObserver recording(filled);
  filled.FloodFill4(x, y, newColor, target);
  unwatched.FloodFill4(x, y, newColor, target);
  ASSERT_EQ(recording.writes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(recording.writes[i], expected[i]) << "write " << i;
  }
  for (int c = 0; c < picture.size; ++c) {
    for (int r = 0; r < picture.size; ++r) {
      ASSERT_EQ(filled.CellAt(c, r), reference.CellAt(c, r)) << "column " << c << ", row " << r;
      ASSERT_EQ(unwatched.CellAt(c, r), reference.CellAt(c, r))
          << "unwatched, column " << c << ", row " << r;
    }
  }
}

void RunCase(std::uint32_t seed, std::ostringstream& log) {
  Rng rng(seed);
  RasterField picture;
  const int n = rng.Int(1, 64);
  ASSERT_TRUE(picture.Resize(n));
  DrawPicture(rng, picture, log);
  const int half = n / 2;
  // Mostly inside the grid, sometimes just outside it, now and then at the
  // ends of the int range.
  int x = rng.Int(-half - 2, n - half + 1);
  int y = rng.Int(half - n - 1, half + 2);
  if (rng.Chance(0.02)) x = rng.Chance(0.5) ? INT_MIN : INT_MAX;
  if (rng.Chance(0.02)) y = rng.Chance(0.5) ? INT_MIN : INT_MAX;
  const ColorRef newColor = rng.Colour();
  const int targetKind = rng.Int(0, 9);
  const ColorRef target = targetKind < 6   ? kNoCell
                          : targetKind < 8 ? picture.GetCell(x, y)
                                           : rng.Colour();
  log << "; FloodFill4(" << x << ", " << y << ", " << newColor << ", " << target << ")";
  CheckFill(picture, x, y, newColor, target, Recurse);
}

TEST(FloodFill4OrderTest, WritesWhatTheRecursionWritesOnRandomPictures) {
  if (const char* only = std::getenv("VELNOR_FLOOD_CASE")) {
    std::ostringstream log;
    RunCase(static_cast<std::uint32_t>(std::strtoul(only, nullptr, 10)), log);
    std::printf("%s\n", log.str().c_str());
    return;
  }
  for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
    std::ostringstream log;
    RunCase(seed, log);
    if (HasFailure()) {
      ADD_FAILURE() << "repeat with VELNOR_FLOOD_CASE=" << seed << "; the case: " << log.str();
      return;
    }
  }
}

TEST(FloodFill4OrderTest, ExplicitStackReferenceMatchesTheRecursion) {
  // The large-field test below leans on this transcription.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Rng rng(seed);
    RasterField field;
    ASSERT_TRUE(field.Resize(rng.Int(1, 40)));
    std::ostringstream log;
    DrawPicture(rng, field, log);
    const int x = rng.Int(-20, 20), y = rng.Int(-20, 20);
    RasterField other;
    Copy(field, other);
    ASSERT_EQ(ReferenceWrites(field, x, y, 0x0000FF, kNoCell, RecurseOnStack),
              ReferenceWrites(other, x, y, 0x0000FF, kNoCell, Recurse))
        << log.str() << ", seed " << x << ", " << y;
  }
}

TEST(FloodFill4OrderTest, WritesWhatTheRecursionWritesOnLargeFields) {
  {
    SCOPED_TRACE("empty field of 1000, from the centre");
    RasterField field;
    ASSERT_TRUE(field.Resize(1000));
    CheckFill(field, 0, 0, 0x123456, kNoCell, RecurseOnStack);
  }
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    Rng rng(seed);
    RasterField field;
    ASSERT_TRUE(field.Resize(rng.Int(150, 300)));
    std::ostringstream log;
    DrawPicture(rng, field, log);
    SCOPED_TRACE(log.str());
    const int half = field.size / 2;
    CheckFill(field, rng.Int(-half, half - 1), rng.Int(-half + 1, half), 0x123456, kNoCell,
              RecurseOnStack);
  }
}

}  // namespace
