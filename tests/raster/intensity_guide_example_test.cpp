// The user's guide explains the intensity line's grey levels with a worked
// example that students check by hand. This runs the algorithm on the
// example's end points and holds every row of the guide's table to it: the
// cells in order, the levels, and the geometry the guide derives them from
// (the part of the cell's middle below the exact line, times 200).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "recording_observer.h"

namespace {

struct ExampleRow {
  Cell cell;
  std::string exactY;  // the column's text, as the guide prints it
  std::string part;
  int level = 0;
};

struct WorkedExample {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<ExampleRow> rows;
};

// The guide writes minus signs as U+2212; std::stod wants '-'.
std::string AsciiMinus(std::string text) {
  const std::string minus = "\u2212";
  for (std::size_t at; (at = text.find(minus)) != std::string::npos;)
    text.replace(at, minus.size(), "-");
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The "Modified BRE Line" section's example: its end points from the
// sentence that introduces it, and the table's rows.
WorkedExample ReadGuideExample() {
  std::ifstream file(VELNOR_GUIDE_PATH);
  std::stringstream text;
  text << file.rdbuf();
  const std::string guide = text.str();
  const auto start = guide.find("### Modified BRE Line");
  const auto end = guide.find("\n### ", start + 1);
  const std::string section = guide.substr(start, end - start);

  WorkedExample example;
  std::smatch match;
  const std::regex endPoints(R"(worked example from \((-?\d+), (-?\d+)\) to \((-?\d+), (-?\d+)\))");
  if (!std::regex_search(section, match, endPoints)) return example;
  example.x0 = std::stoi(match[1]);
  example.y0 = std::stoi(match[2]);
  example.x1 = std::stoi(match[3]);
  example.y1 = std::stoi(match[4]);

  const std::regex row(R"(\| \((-?\d+), (-?\d+)\) \|([^|]*)\|([^|]*)\| (\d+) \|)");
  for (std::sregex_iterator it(section.begin(), section.end(), row), last; it != last; ++it) {
    const std::smatch& m = *it;
    example.rows.push_back({{std::stoi(m[1]), std::stoi(m[2])},
                            Trim(AsciiMinus(m[3])),
                            Trim(AsciiMinus(m[4])),
                            std::stoi(m[5])});
  }
  return example;
}

TEST(IntensityGuideExampleTest, TheGuidesWorkedExampleIsWhatTheAlgorithmPaints) {
  const WorkedExample example = ReadGuideExample();
  ASSERT_GE(example.rows.size(), 3u) << "no worked example found in " << VELNOR_GUIDE_PATH;

  RasterField field;
  RecordingObserver observer(field);
  field.DrawLineIntensity(example.x0, example.y0, example.x1, example.y1);
  ASSERT_EQ(observer.writes.size(), example.rows.size());

  const double slope = static_cast<double>(example.y1 - example.y0) / (example.x1 - example.x0);
  for (std::size_t i = 0; i < example.rows.size(); ++i) {
    const ExampleRow& row = example.rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i + 1 << ", cell " << row.cell);
    const ObservedWrite& write = observer.writes[i];
    EXPECT_EQ((Cell{write.x, write.y}), row.cell);
    EXPECT_EQ(write.color, static_cast<ColorRef>(row.level) * 0x010101u);

    // The geometry the guide reads the level from: y of the exact line at
    // the cell's centre, and the part below it, whose last figure is the
    // result. The start cell takes its level from the slope instead.
    const double exactY = example.y0 + slope * (row.cell.x - example.x0);
    EXPECT_NEAR(std::stod(row.exactY), exactY, 1e-9);
    const double part = std::stod(row.part.substr(row.part.find_last_of(' ') + 1));
    if (i == 0) {
      EXPECT_EQ(row.level, static_cast<int>(100 * slope));
      EXPECT_NEAR(part, slope, 1e-9);  // "100 × slope"
      continue;
    }
    EXPECT_NEAR(part, exactY - row.cell.y + 0.5, 1e-9);
    EXPECT_EQ(row.level, static_cast<int>(std::floor(200 * part + 1e-9)));
  }
}

}  // namespace
