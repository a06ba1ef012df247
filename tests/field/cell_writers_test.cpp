// The algorithms' loops list their writes into a write log through room
// they ask for ahead. Whatever room the log gives, the list must be exactly
// the writes a write observer sees (or, for a log that lists only the writes
// inside the grid, every one of those and a count of the others), the room
// asked for must hold them all (nothing unlisted), the first and last writes
// in the grid must be marked, and the cells must end as on a field nobody
// watches. Seeded random sequences of every operation; a failure prints the
// seed and the step.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

#include "field/raster_field.h"
#include "random_operation.h"
#include "recording_observer.h"

namespace {

// A log over a vector. Exact: MakeRoom grows the list to exactly the room
// asked for, so a loop that writes one more than it asked for shows as
// unlisted. Refusing: it never makes room ahead, and every write comes
// through Overflow. Inside only: exact, and the loops list only the writes
// that land in the grid.
class VectorLog final : public CellWriteLog {
 public:
  enum class Room { kExact, kRefused, kInsideOnly };
  explicit VectorLog(Room room) : room_(room) { listsInsideOnly = room == Room::kInsideOnly; }

  bool MakeRoom(std::uint64_t count) override {
    if (room_ == Room::kRefused) return false;
    if (static_cast<std::uint64_t>(end - next) < count) Resize(Listed() + count);
    return true;
  }
  void Overflow(const LoggedCellWrite& write) override {
    // Room for this one write only, so that the next comes here too.
    Resize(Listed() + 1);
    *next = write;
    if (write.inside) NoteInside(next);
    ++next;
  }

  std::vector<LoggedCellWrite> Writes() const {
    return {storage_.data(), storage_.data() + Listed()};
  }
  std::ptrdiff_t IndexOf(const LoggedCellWrite* slot) const {
    return slot == nullptr ? -1 : slot - storage_.data();
  }

 private:
  std::size_t Listed() const { return next == nullptr ? 0 : next - storage_.data(); }
  void Resize(std::size_t room) {
    const std::size_t listed = Listed();
    const std::ptrdiff_t first = IndexOf(firstInside);
    const std::ptrdiff_t last = IndexOf(lastInside);
    storage_.resize(room);
    next = storage_.data() + listed;
    end = storage_.data() + storage_.size();
    firstInside = first < 0 ? nullptr : storage_.data() + first;
    lastInside = last < 0 ? nullptr : storage_.data() + last;
  }

  Room room_;
  std::vector<LoggedCellWrite> storage_;
};

bool InGrid(int size, int x, int y) {
  return field_geometry::StorageIndexOf(size, x, y).has_value();
}

TEST(CellWritersTest, LoggedWritesAreTheObservedOnesWhateverRoomTheLogGives) {
  constexpr const char* kRoomNames[] = {"exact room", "room refused", "inside only"};
  for (const VectorLog::Room room :
       {VectorLog::Room::kExact, VectorLog::Room::kRefused, VectorLog::Room::kInsideOnly}) {
    std::int64_t everNotListed = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
      std::mt19937 rng(seed);
      const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
      };
      const int size = between(1, 40);
      OperationSide observed(size), logged(size), plain(size);
      RecordingObserver observedWrites(observed.field);
      VectorLog log(room);
      logged.field.SetWriteLog(&log);
      for (int step = 0; step < 25; ++step) {
        // Now and then far outside the grid: long lines, large circles.
        const int reach = between(0, 15) == 0 ? 20'000 : 30;
        const RandomOperation operation = RandomOperation::Draw(rng, reach);
        std::ostringstream what;
        what << kRoomNames[static_cast<int>(room)] << ", seed " << seed << ", size " << size
             << ", step " << step << ": " << operation.Describe();
        SCOPED_TRACE(what.str());
        observedWrites.writes.clear();
        const std::size_t listedBefore = log.Writes().size();
        const std::int64_t notListedBefore = log.outsideNotListed;
        for (OperationSide* side : {&observed, &logged, &plain}) operation.RunOn(*side);
        ASSERT_EQ(log.unlisted, 0);
        const std::vector<LoggedCellWrite> listed = log.Writes();
        // Walks the list along the observed writes: only a write outside
        // the grid may be missing from it, and then only when the log
        // lists writes inside alone.
        std::size_t entry = listedBefore;
        std::int64_t notListed = 0;
        for (std::size_t k = 0; k < observedWrites.writes.size(); ++k) {
          const ObservedWrite& seen = observedWrites.writes[k];
          const LoggedCellWrite write{seen.x, seen.y, seen.color, InGrid(size, seen.x, seen.y)};
          if (entry < listed.size() && listed[entry] == write) {
            ++entry;
            continue;
          }
          ASSERT_TRUE(log.listsInsideOnly && !write.inside) << "write " << k + 1 << " not listed";
          ++notListed;
        }
        ASSERT_EQ(entry, listed.size()) << "more listed than written";
        ASSERT_EQ(log.outsideNotListed - notListedBefore, notListed);
        everNotListed += notListed;
        std::ptrdiff_t firstInside = -1, lastInside = -1;
        for (std::size_t k = 0; k < listed.size(); ++k) {
          if (!listed[k].inside) continue;
          if (firstInside < 0) firstInside = static_cast<std::ptrdiff_t>(k);
          lastInside = static_cast<std::ptrdiff_t>(k);
        }
        ASSERT_EQ(log.IndexOf(log.firstInside), firstInside);
        ASSERT_EQ(log.IndexOf(log.lastInside), lastInside);
        for (int column = 0; column < size; ++column) {
          for (int row = 0; row < size; ++row) {
            ASSERT_EQ(logged.field.CellAt(column, row), plain.field.CellAt(column, row))
                << "cell at column " << column << ", row " << row;
            ASSERT_EQ(observed.field.CellAt(column, row), plain.field.CellAt(column, row))
                << "cell at column " << column << ", row " << row;
          }
        }
      }
      logged.field.SetWriteLog(nullptr);
    }
    // The lines and circles far outside must have left writes unlisted.
    EXPECT_EQ(everNotListed > 0, room == VectorLog::Room::kInsideOnly)
        << kRoomNames[static_cast<int>(room)];
  }
}

}  // namespace
