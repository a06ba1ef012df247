// The PNG structure every front-end checks before decoding: files that are
// no PNG named by what they are, damaged headers and chunks named by what is
// wrong, a file cut short, and the size answered from the header alone.
#include "edit/png_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

void AppendBigEndian(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes Chunk(std::string_view type, const Bytes& data) {
  Bytes chunk;
  AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  const Bytes typeAndData = [&] {
    Bytes bytes = BytesOf(type);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
  }();
  chunk.insert(chunk.end(), typeAndData.begin(), typeAndData.end());
  AppendBigEndian(chunk, PngCrc(typeAndData));
  return chunk;
}

Bytes Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8,
             std::uint8_t colourType = 2, std::uint8_t interlace = 0) {
  Bytes data;
  AppendBigEndian(data, width);
  AppendBigEndian(data, height);
  data.insert(data.end(), {depth, colourType, 0, 0, interlace});
  return Chunk("IHDR", data);
}

// A PNG of the given chunks after the signature. The pixel data is never
// decompressed here, so any bytes stand for it.
Bytes Png(std::initializer_list<Bytes> chunks) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& chunk : chunks) png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

const Bytes kPixels = Chunk("IDAT", Bytes(100, 0x5A));
const Bytes kEnd = Chunk("IEND", {});

// Reads bytes a few at a time, as a pipe or a slow disk may hand them; fails
// after failAfter calls when that is not -1.
PictureFile Check(const Bytes& bytes, int largestSide = 400, std::size_t piece = 7,
                  int failAfter = -1) {
  std::size_t at = 0;
  int calls = 0;
  return CheckPngFile(
      [&](std::span<std::uint8_t> buffer) -> std::int64_t {
        if (failAfter >= 0 && calls++ >= failAfter) return -1;
        const std::size_t n = std::min({piece, buffer.size(), bytes.size() - at});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, buffer.begin());
        at += n;
        return static_cast<std::int64_t>(n);
      },
      largestSide);
}

TEST(PngCheckTest, TheCrcIsThePngOne) {
  // Every PNG ends with these eight bytes: IEND's length 0, then its CRC.
  EXPECT_EQ(PngCrc(BytesOf("IEND")), 0xAE426082u);
  // Taken in two pieces, the same.
  EXPECT_EQ(PngCrc(BytesOf("ND"), PngCrc(BytesOf("IE"))), 0xAE426082u);
}

TEST(PngCheckTest, AWholePngPassesWithItsSize) {
  const Bytes png = Png({Header(31, 29),
                         Chunk("tEXt", BytesOf("velnor-clip\0"
                                               "1 2 3 4")),
                         kPixels, kPixels, kEnd});
  for (std::size_t piece : {std::size_t{1}, std::size_t{33}, std::size_t{1} << 20}) {
    const PictureFile file = Check(png, 400, piece);
    EXPECT_EQ(file.error, PictureReadError::kNone) << piece << ": " << file.reason;
    EXPECT_EQ(file.width, 31);
    EXPECT_EQ(file.height, 29);
  }
  // What follows the end chunk is not read.
  Bytes trailing = png;
  trailing.insert(trailing.end(), 50, 0);
  EXPECT_EQ(Check(trailing).error, PictureReadError::kNone);
}

TEST(PngCheckTest, EachFaultIsNamed) {
  Bytes badHeaderCrc = Png({Header(9, 9), kPixels, kEnd});
  badHeaderCrc[20] ^= 1;  // a height its CRC does not vouch for
  Bytes badPixelCrc = Png({Header(9, 9), kPixels, kEnd});
  badPixelCrc[33 + 8 + 50] ^= 1;
  const Bytes whole = Png({Header(9, 9), kPixels, kEnd});
  const struct {
    const char* what;
    Bytes bytes;
    PictureReadError error;
    const char* reason;
  } cases[] = {
      {"empty", {}, PictureReadError::kNotAPicture, "it is empty, not a PNG picture"},
      {"text", BytesOf("Not a picture at all\n"), PictureReadError::kNotAPicture, ""},
      {"JPEG", BytesOf("\xFF\xD8\xFF\xE0\0\x10JFIF"), PictureReadError::kNotAPicture,
       "it is a JPEG picture, not a PNG"},
      {"GIF", BytesOf("GIF89a\1\0\1\0"), PictureReadError::kNotAPicture,
       "it is a GIF picture, not a PNG"},
      {"BMP", BytesOf(std::string_view("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0", 14)),
       PictureReadError::kNotAPicture, "it is a BMP picture, not a PNG"},
      {"signature sent as text", BytesOf("\x89PNG\n\x1A\n"), PictureReadError::kDamaged,
       "its PNG signature is damaged"},
      {"signature only", Png({}), PictureReadError::kDamaged, "the file ends inside its header"},
      {"no header first", Png({kPixels, Header(9, 9)}), PictureReadError::kDamaged,
       "it does not begin with a header chunk (IHDR)"},
      {"header's CRC", badHeaderCrc, PictureReadError::kDamaged, "its header's checksum is wrong"},
      {"no width", Png({Header(0, 9), kPixels, kEnd}), PictureReadError::kDamaged,
       "its header gives a width or height of 0 pixels"},
      {"past 2^31 - 1", Png({Header(0x80000000u, 9), kPixels, kEnd}), PictureReadError::kDamaged,
       "its header gives a side of more than 2147483647 pixels"},
      {"colour type", Png({Header(9, 9, 8, 5), kPixels, kEnd}), PictureReadError::kDamaged,
       "its header gives colour type 5, which no PNG has (0, 2, 3, 4 and 6 are)"},
      {"bit depth", Png({Header(9, 9, 7, 2), kPixels, kEnd}), PictureReadError::kDamaged,
       "its header gives bit depth 7, which colour type 2 does not take"},
      {"16-bit palette", Png({Header(9, 9, 16, 3), kPixels, kEnd}), PictureReadError::kDamaged,
       "its header gives bit depth 16, which colour type 3 does not take"},
      {"interlace", Png({Header(9, 9, 8, 2, 2), kPixels, kEnd}), PictureReadError::kDamaged,
       "its header gives interlace method 2"},
      {"cut in the pixels", Bytes(whole.begin(), whole.begin() + 33 + 40),
       PictureReadError::kDamaged, "the file ends inside its IDAT chunk"},
      {"cut before the end", Png({Header(9, 9), kPixels}), PictureReadError::kDamaged,
       "the file ends before its end chunk (IEND)"},
      {"pixels' CRC", badPixelCrc, PictureReadError::kDamaged,
       "the checksum of its IDAT chunk is wrong"},
      {"no pixels", Png({Header(9, 9), kEnd}), PictureReadError::kDamaged,
       "it holds no pixels (no IDAT chunk)"},
      {"palette missing", Png({Header(9, 9, 8, 3), kPixels, kEnd}), PictureReadError::kDamaged,
       "its colours are indexed, but no palette (PLTE) comes before its pixels"},
      {"chunk type", Png({Header(9, 9), Chunk("ID4T", {}), kPixels, kEnd}),
       PictureReadError::kDamaged, "a chunk's type is not four letters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureFile file = Check(c.bytes);
    EXPECT_EQ(file.error, c.error);
    EXPECT_EQ(file.reason, c.reason);
  }
  // The words the user reads, for the edit controller and velnor-cli alike.
  EXPECT_EQ(PictureReadFailure(Check(BytesOf("notes"))), "it is not a PNG picture");
  EXPECT_EQ(PictureReadFailure(Check(badPixelCrc)),
            "the picture in it is damaged: the checksum of its IDAT chunk is wrong");
}

TEST(PngCheckTest, ATooLargePictureIsAnsweredFromItsHeader) {
  // The reading fails after the first call: only the header may be needed.
  const PictureFile huge = Check(Png({Header(100000, 3), kPixels, kEnd}), 400, 33, 1);
  EXPECT_EQ(huge.error, PictureReadError::kTooLarge);
  EXPECT_EQ(huge.width, 100000);
  EXPECT_EQ(huge.height, 3);
  // A read that fails is the caller's to put in words.
  const PictureFile failed = Check(Png({Header(9, 9), kPixels, kEnd}), 400, 33, 1);
  EXPECT_EQ(failed.error, PictureReadError::kCannotRead);
  EXPECT_EQ(failed.reason, "");
}

}  // namespace
}  // namespace velnor
