// The velnor-cli program itself, with real PNG files made and read by QtGui:
// a saved field's pixels and text entries, pictures that are no saved
// field, the picture it writes, and its exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "edit/png_check.h"
#include "program_run.h"

namespace {

const std::filesystem::path kProgram = VELNOR_CLI_PROGRAM;

// Gives a test a scratch folder named after the process id, so test processes running side by side
// don't share files. Tests in one process get the same folder name one after the other, which is
// why TearDown has to empty it: a file left behind would be seen by the next test.
class CliProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velnor_cli_program_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // Writes the bytes in binary mode and by length, so zero bytes and CRLF line ends reach the disk
  // unchanged. Returning the path lets a call stand directly as RunProgram's input argument:
  // arguments are evaluated before the call, so the file is complete when the program starts.
  std::string File(const std::string& name, const std::string& contents) const {
    std::FILE* file = std::fopen(Path(name).c_str(), "wb");
    std::fwrite(contents.data(), 1, contents.size(), file);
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
  // The clip covers x from -3 to 0 and y from -3 to 3. Its right edge at x = 0 is what the clipped
  // line below runs into.
  image.setText("velnor-clip", "-3 -3 0 3");
  image.setText("velnor-grid-color", "#808080");
  const std::string saved = Path("saved.png");
  ASSERT_TRUE(image.save(QString::fromStdString(saved), "png"));

  const Outcome fill =
      RunProgram("trace --field '" + saved + "' --colour '#00FF00' flood-fill -3 3");
  EXPECT_EQ(fill.status, 0) << fill.out;
  // The whole output is compared. The seed is the one red cell among white ones, so a correct read
  // gives a single write; had the pixel been lost or put in another cell, the fill would have
  // spread over the white area and listed many more rows.
  EXPECT_EQ(fill.out, "number,x,y,colour,inside,depth,direction\n1,-3,3,#00FF00,inside,1,seed\n");
  const Outcome clipped = RunProgram("trace --field '" + saved + "' clipped-line -3 0 3 0");
  EXPECT_EQ(clipped.status, 0) << clipped.out;
  // The end (3, 0) lies right of the clip, code 0010, and (-3, 0) lies inside, code 0000. The ends
  // are swapped so that the outer one is cut, to (0, 0), and this becomes the first cell written.
  // The last column is quoted because its text contains a comma.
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
  // A file that can be read but holds no usable picture ends with status 2, like other bad input.
  // The missing file below ends with 1, the status for files that cannot be read or written.
  const Outcome unreadable = RunProgram("trace --field '" + Path("junk.png") + "' filter 0");
  EXPECT_EQ(unreadable.status, 2) << unreadable.out;
  const Outcome missing = RunProgram("trace --field '" + Path("missing.png") + "' filter 0");
  EXPECT_EQ(missing.status, 1) << missing.out;
}

TEST_F(CliProgramTest, WritesThePictureAndExitsByTheCheck) {
  const std::string picture = Path("check.png");
  // Without --cells the check takes its list from standard input, here the faulty file. The line's
  // cells are (0, 0), (1, 1), (2, 1), and the list has (1, 0) in second place. Status 3 is kept
  // for a check that ran and found a difference.
  const Outcome differs =
      RunProgram("check --size 9 --png '" + picture + "' --scale 10 bresenham-line 0 0 2 1",
                 File("faulty.txt", "0 0\n1 0\n2 1\n"));
  EXPECT_EQ(differs.status, 3) << differs.out;
  // Positions count from 1. Only the first line is compared; if the output had no line break, find
  // would give npos and substr the whole text, so the comparison still works.
  EXPECT_EQ(differs.out.substr(0, differs.out.find('\n')),
            "first difference at position 2: expected (1, 1), got (1, 0)");
  QImage written(QString::fromStdString(picture));
  // Must hold before the size and pixels are read, since a picture that failed to load has none.
  ASSERT_FALSE(written.isNull());
  // Cells of 10 pixels: 11 cells of grid lines, 150 pixels of margins and size text.
  EXPECT_EQ(written.width(), 10 * 11 + 150);
  EXPECT_EQ(written.height(), 10 * 11 + 20 + 10);
  // Cell (1, 1), column 5 and row 3, holds the red X of the algorithm's
  // cell: its interior runs from 81 to 89 across and 61 to 69 down.
  int red = 0;
  // Field size 9 puts cell (0, 0) at column 4 and row 4, and rows count downwards, so cell (1, 1)
  // is at column 5 and row 3. Only the exact red is counted, so blended edge pixels of the X don't
  // add to the sum, and the limit of 5 leaves room for differences in how its strokes are drawn.
  for (int y = 61; y < 70; ++y) {
    for (int x = 81; x < 90; ++x) red += written.pixel(x, y) == qRgb(230, 0, 0);
  }
  EXPECT_GE(red, 5);
  // Here --cells - names standard input explicitly, and the option comes after the algorithm and
  // its numbers, so this run also covers that order.
  const Outcome same =
      RunProgram("check bresenham-line 0 0 2 1 --cells -", File("correct.txt", "0 0\n1 1\n2 1\n"));
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "identical: 3 cells\n");
  const Outcome bad = RunProgram("trace bresenham-line 0 0 2");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out.substr(0, bad.out.find('\n')),
            "velnor-cli: bresenham-line takes 4 numbers X0 Y0 X1 Y1, got 3");
}

// Encodes in memory so that a test can damage the bytes before they are saved. The format alone
// decides the content, which lets a JPEG or BMP be stored under a .png name. The conversion to a
// string goes by length and keeps zero bytes.
std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

QImage White(int n) {
  // The constructor leaves the pixels uninitialized, so the fill is needed for a defined picture.
  QImage image(n, n, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The same PNG with the CRC of the chunk at offset made right again.
std::string WithChunkCrc(std::string png, std::size_t offset) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
  // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC. The length
  // counts the data only.
  const std::size_t length = qFromBigEndian<quint32>(bytes + offset);
  // The CRC covers type and data but not the length field, hence length + 4 bytes from offset + 4.
  // For the header chunk at offset 8 with 13 data bytes that is bytes 12 to 28, and the CRC goes
  // into bytes 29 to 32, highest byte first.
  const std::uint32_t crc = velnor::PngCrc(std::span(bytes + offset + 4, length + 4));
  for (int i = 0; i < 4; ++i) png[offset + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

// The velnor-cli section of the teachers' hostile command lines, one row
// each: the status, and the one message that says why.
TEST_F(CliProgramTest, HostileCommandLinesEndWithTheirStatusAndOneMessage) {
  const std::string d = folder_.string();
  std::filesystem::create_directory(folder_ / "folder");
  // Nobody writes to this pipe, so a plain open for reading would wait forever. The rows that use
  // it pass only if the program recognizes the pipe beforehand.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  File("maze41.png", Encoded(White(41), "png"));
  File("photo.png", Encoded(White(9), "jpg"));
  File("paint.png", Encoded(White(9), "bmp"));
  // The length 43 is given explicitly because the data contains zero bytes; without it the string
  // would end at the first one.
  File("anim.png", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                               "!\xF9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                               "\x00\x00\x02\x02\x44\x01\x00;",
                               43));
  const std::string png = Encoded(White(9), "png");
  // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the 4-byte CRC of the IDAT
  // chunk and the last 4 bytes of its data. The file therefore ends inside IDAT.
  File("cut.png", png.substr(0, png.size() - 20));
  std::string badCrc = png;
  // Byte 20 is the first byte of the height in the header chunk. The CRC is deliberately left as
  // it was, so the checksum is what gets reported.
  badCrc[20] = static_cast<char>(badCrc[20] ^ 1);
  File("header-crc.png", badCrc);
  std::string colourType = png;
  // Byte 25 is the colour type and byte 24, changed further down, the bit depth. Both files get a
  // correct CRC for the header chunk, which starts at 8 after the signature; otherwise the
  // checksum message would come first and the value would never be judged.
  colourType[25] = 5;
  File("colour-type.png", WithChunkCrc(colourType, 8));
  std::string depth = png;
  depth[24] = 7;
  File("depth.png", WithChunkCrc(depth, 8));
  // Pixel data that does not inflate, in a chunk whose CRC is right: the
  // decoder alone finds it, and must not print a line of its own.
  const std::size_t idat = png.find("IDAT") - 4;
  std::string inflate = png;
  // The chunk's data begins at idat + 8 with the two-byte zlib header, which stays intact. The
  // bytes after it start the deflate stream, and 0xFF there announces the reserved block type 3,
  // so decoding fails at once.
  for (std::size_t i = idat + 10; i < idat + 16; ++i) inflate[i] = '\xFF';
  File("inflate.png", WithChunkCrc(inflate, idat));
  QImage forgedClip = White(9);
  forgedClip.setText("velnor-clip", QString(1 << 20, '1'));
  File("forged-clip.png", Encoded(forgedClip, "png"));
  QImage forgedColour = White(9);
  // The message quotes 40 characters of the entry, and the # counts as one of them, so the table
  // expects 39 F's here but 40 digits for the clip.
  forgedColour.setText("velnor-grid-color", "#" + QString(1 << 20, 'F'));
  File("forged-colour.png", Encoded(forgedColour, "png"));
  // The literal is split after the byte order mark because a hex escape takes in as many hex
  // digits as follow, and the 0 of the first cell would be read as part of \xBF.
  File("bom.txt",
       "\xEF\xBB\xBF"
       "0 0\n1 0\n");
  File("upper.csv", "X,Y\r\n0,0\r\n1,0\r\n");
  File("semicolon.csv", "x;y\n0;0\n1;0\n");
  File("tab.tsv", "n\tX\tY\n1\t0\t0\n2\t1\t0\n");
  File("points.txt", "(0, 0)\n(1, 0)\n");
  File("three.txt", "0 0\n1 0\n2 0\n");
  const std::string none = "/dev/null";
  const std::string twoCells = Path("bom.txt");
  const std::string kLargerCap = "; a larger --max-writes N lets it run";
  // Several rows sit right at a limit: 49 filter writes against a cap of 48 are refused, while 2
  // cells against a cap of 2 pass and a third is refused at its line. /dev/zero as standard input
  // never yields a line break, so the limit on line length is what ends that read.
  const struct {
    std::string args;
    std::string input;
    int status;
    std::string message;  // the first line of the output
  } cases[] = {
      // Files that are no file: nothing waits, nothing aborts.
      {"check --cells " + d + "/folder bresenham-line 0 0 1 0", none, 1,
       "velnor-cli: cannot read " + d + "/folder: it is a folder, not a file"},
      {"check --cells " + d + "/pipe bresenham-line 0 0 1 0", none, 1,
       "velnor-cli: cannot read " + d + "/pipe: it is a named pipe, not a file"},
      {"trace --field " + d + "/pipe filter 0", none, 1,
       "velnor-cli: " + d + "/pipe: it is a named pipe, not a file"},
      {"check --cells /dev/zero bresenham-line 0 0 1 0", none, 1,
       "velnor-cli: cannot read /dev/zero: it is a device, not a file"},
      {"check --cells /proc/self/mem bresenham-line 0 0 1 0", none, 1,
       "velnor-cli: cannot read /proc/self/mem: Input/output error"},
      {"check bresenham-line 0 0 1 0", "/dev/zero", 2,
       "velnor-cli: standard input: line 1: more than 1048576 characters"},
      // A negative radius.
      {"trace bresenham-circle 0 0 -5", none, 2,
       "velnor-cli: bresenham-circle R: -5 is negative; a radius is 0 or more"},
      {"check michener-circle 3 3 -1", none, 2,
       "velnor-cli: michener-circle R: -1 is negative; a radius is 0 or more"},
      // Work without end, refused before it starts or stopped at the cap.
      {"check bresenham-line -2147483648 0 2147483647 5", none, 2,
       "velnor-cli: bresenham-line would make more than 10000000 writes, the most --max-writes "
       "allows" +
           kLargerCap},
      {"trace bresenham-circle 0 0 2147483647", none, 2,
       "velnor-cli: bresenham-circle would make more than 10000000 writes, the most "
       "--max-writes allows" +
           kLargerCap},
      {"trace filled-polygon -2147483648,-2147483648 2147483647,-2147483648 0,2147483647", none, 2,
       "velnor-cli: filled-polygon would make more than 10000000 writes, the most --max-writes "
       "allows" +
           kLargerCap},
      {"trace --clip -2147483648 -2147483648 2147483647 2147483647 clipped-polygon "
       "-2147483648,-2147483648 2147483647,-2147483648 2147483647,2147483647",
       none, 2,
       "velnor-cli: clipped-polygon would make more than 10000000 writes, the most --max-writes "
       "allows" +
           kLargerCap},
      {"trace --size 9 --max-writes 48 filter 0", none, 2,
       "velnor-cli: filter would make 49 writes, more than the 48 --max-writes allows" +
           kLargerCap},
      {"check --size 9 --max-writes 10 flood-fill 0 0", none, 2,
       "velnor-cli: flood-fill made more than 10 writes, the most --max-writes allows, and was "
       "stopped" +
           kLargerCap},
      {"check --max-writes 2 bresenham-line 0 0 1 0", Path("three.txt"), 2,
       "velnor-cli: standard input: line 3: more than 2 cells, the most --max-writes allows"},
      {"check --max-writes 2 bresenham-line 0 0 1 0", twoCells, 0, "identical: 2 cells"},
      {"trace --max-writes 0 filter 0", none, 2,
       "velnor-cli: --max-writes: \"0\" is not a whole number of 1 or more"},
      // --size may repeat the size of --field.
      {"check --size 41 --field " + d + "/maze41.png bresenham-line 0 0 1 0", twoCells, 0,
       "identical: 2 cells"},
      {"check --size 40 --field " + d + "/maze41.png bresenham-line 0 0 1 0", twoCells, 2,
       "velnor-cli: --size 40 and --field " + d +
           "/maze41.png, a field of 41 x 41 cells, give different sizes"},
      // Pictures that are no PNG, and PNGs that are damaged.
      {"trace --field " + d + "/photo.png filter 0", none, 2,
       "velnor-cli: " + d + "/photo.png: it is a JPEG picture, not a PNG"},
      {"trace --field " + d + "/anim.png filter 0", none, 2,
       "velnor-cli: " + d + "/anim.png: it is a GIF picture, not a PNG"},
      {"trace --field " + d + "/paint.png filter 0", none, 2,
       "velnor-cli: " + d + "/paint.png: it is a BMP picture, not a PNG"},
      {"trace --field " + d + "/cut.png filter 0", none, 2,
       "velnor-cli: " + d +
           "/cut.png: the picture in it is damaged: the file ends inside its IDAT "
           "chunk"},
      {"trace --field " + d + "/header-crc.png filter 0", none, 2,
       "velnor-cli: " + d +
           "/header-crc.png: the picture in it is damaged: its header's checksum "
           "is wrong"},
      {"trace --field " + d + "/colour-type.png filter 0", none, 2,
       "velnor-cli: " + d +
           "/colour-type.png: the picture in it is damaged: its header gives "
           "colour type 5, which no PNG has (0, 2, 3, 4 and 6 are)"},
      {"trace --field " + d + "/depth.png filter 0", none, 2,
       "velnor-cli: " + d +
           "/depth.png: the picture in it is damaged: its header gives bit depth "
           "7, which colour type 2 does not take"},
      {"trace --field " + d + "/inflate.png filter 0", none, 2,
       "velnor-cli: " + d +
           "/inflate.png: the picture in it is damaged: its pixel data does not "
           "decode"},
      // Forged text entries, quoted a few dozen characters long.
      {"trace --field " + d + "/forged-clip.png filter 0", none, 2,
       "velnor-cli: " + d + "/forged-clip.png: velnor-clip \"" + std::string(40, '1') +
           "...\" is not four whole numbers"},
      {"trace --field " + d + "/forged-colour.png filter 0", none, 2,
       "velnor-cli: " + d + "/forged-colour.png: velnor-grid-color \"#" + std::string(39, 'F') +
           "...\" is not #RRGGBB"},
      // Students' lists.
      {"check --cells " + d + "/bom.txt bresenham-line 0 0 1 0", none, 0, "identical: 2 cells"},
      {"check --cells " + d + "/upper.csv bresenham-line 0 0 1 0", none, 0, "identical: 2 cells"},
      {"check --cells " + d + "/semicolon.csv bresenham-line 0 0 1 0", none, 0,
       "identical: 2 cells"},
      {"check --cells " + d + "/tab.tsv bresenham-line 0 0 1 0", none, 0, "identical: 2 cells"},
      {"check --cells " + d + "/points.txt bresenham-line 0 0 1 0", none, 2,
       "velnor-cli: " + d +
           "/points.txt: line 1: expected two whole numbers \"x y\", or a CSV "
           "with x and y columns; got \"(0, 0)\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = RunProgram(c.args, c.input);
    EXPECT_EQ(o.status, c.status) << o.out;
    EXPECT_EQ(o.out.substr(0, o.out.find('\n')), c.message);
    // Ours is the one message: no decoder's, and no second one.
    std::size_t messages = 0;
    // Counts how often the program's prefix occurs, moving on one character after each hit. A
    // second complaint would be missed by the comparison above, which sees only the first line.
    for (std::size_t at = o.out.find("velnor-cli: "); at != std::string::npos;
         at = o.out.find("velnor-cli: ", at + 1)) {
      ++messages;
    }
    EXPECT_EQ(messages, c.status == 0 ? 0u : 1u) << o.out;
    // libpng's own error lines carry its name, so this catches a decoder message that slipped
    // through beside the program's.
    EXPECT_EQ(o.out.find("libpng"), std::string::npos) << o.out;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The platform has to be chosen before the application object is constructed, because its
  // constructor loads the platform plugin. With offscreen the tests run on a machine without a
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Stays alive until main returns, so it exists throughout the tests. It takes Qt's own options
  // out of argc and argv before GoogleTest reads the rest.
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
