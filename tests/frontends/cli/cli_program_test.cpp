// The velnor-cli program itself, with real PNG files made and read by QtGui:
// a saved field's pixels and text entries, pictures that are no saved
// field, the picture it writes, and its exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>

#include "program_run.h"

namespace {

class CliProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velnor_cli_program_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string File(const std::string& name, const std::string& contents) const {
    std::FILE* file = std::fopen(Path(name).c_str(), "w");
    std::fputs(contents.c_str(), file);
    std::fclose(file);
    return Path(name);
  }

  std::filesystem::path folder_;
};

TEST_F(CliProgramTest, ReadsASavedFieldsCellsAndTexts) {
  // 7 x 7 cells: a red cell at (-3, 3), the top-left pixel, and a clip
  // rectangle of the left half.
  QImage image(7, 7, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setText("velnor-clip", "-3 -3 0 3");
  image.setText("velnor-grid-color", "#808080");
  const std::string saved = Path("saved.png");
  ASSERT_TRUE(image.save(QString::fromStdString(saved), "png"));

  const Outcome fill =
      RunProgram("trace --field '" + saved + "' --colour '#00FF00' flood-fill -3 3");
  EXPECT_EQ(fill.status, 0) << fill.out;
  EXPECT_EQ(fill.out, "number,x,y,colour,inside,depth,direction\n1,-3,3,#00FF00,inside,1,seed\n");
  const Outcome clipped = RunProgram("trace --field '" + saved + "' clipped-line -3 0 3 0");
  EXPECT_EQ(clipped.status, 0) << clipped.out;
  EXPECT_NE(clipped.out.find("\n1,0,0,#000000,inside,\"swap 0010 0000 right (0,0)\""),
            std::string::npos)
      << clipped.out;
}

TEST_F(CliProgramTest, RefusesPicturesThatAreNoSavedField) {
  QImage wide(6, 5, QImage::Format_RGB32);
  wide.fill(Qt::white);
  ASSERT_TRUE(wide.save(QString::fromStdString(Path("wide.png")), "png"));
  File("junk.png", "not a picture at all");
  const Outcome notSquare = RunProgram("trace --field '" + Path("wide.png") + "' filter 0");
  EXPECT_EQ(notSquare.status, 2);
  EXPECT_NE(notSquare.out.find("the picture is 6 x 5 pixels; a saved field is square"),
            std::string::npos)
      << notSquare.out;
  const Outcome unreadable = RunProgram("trace --field '" + Path("junk.png") + "' filter 0");
  EXPECT_EQ(unreadable.status, 2) << unreadable.out;
  const Outcome missing = RunProgram("trace --field '" + Path("missing.png") + "' filter 0");
  EXPECT_EQ(missing.status, 1) << missing.out;
}

TEST_F(CliProgramTest, WritesThePictureAndExitsByTheCheck) {
  const std::string picture = Path("check.png");
  const Outcome differs =
      RunProgram("check --size 9 --png '" + picture + "' --scale 10 bresenham-line 0 0 2 1",
                 File("faulty.txt", "0 0\n1 0\n2 1\n"));
  EXPECT_EQ(differs.status, 3) << differs.out;
  EXPECT_EQ(differs.out.substr(0, differs.out.find('\n')),
            "first difference at position 2: expected (1, 1), got (1, 0)");
  QImage written(QString::fromStdString(picture));
  ASSERT_FALSE(written.isNull());
  // Cells of 10 pixels: 11 cells of grid lines, 150 pixels of margins and size text.
  EXPECT_EQ(written.width(), 10 * 11 + 150);
  EXPECT_EQ(written.height(), 10 * 11 + 20 + 10);
  // Cell (1, 1), column 5 and row 3, holds the red X of the algorithm's
  // cell: its interior runs from 81 to 89 across and 61 to 69 down.
  int red = 0;
  for (int y = 61; y < 70; ++y) {
    for (int x = 81; x < 90; ++x) red += written.pixel(x, y) == qRgb(230, 0, 0);
  }
  EXPECT_GE(red, 5);
  const Outcome same =
      RunProgram("check bresenham-line 0 0 2 1 --cells -", File("correct.txt", "0 0\n1 1\n2 1\n"));
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "identical: 3 cells\n");
  const Outcome bad = RunProgram("trace bresenham-line 0 0 2");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out.substr(0, bad.out.find('\n')),
            "velnor-cli: bresenham-line takes 4 numbers X0 Y0 X1 Y1, got 3");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
