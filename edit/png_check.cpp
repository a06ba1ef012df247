/*
 * Checks a PNG's structure from a stream of bytes, without decoding its pixels. CheckPngFile takes
 * the first 33 bytes through a buffered reader and hands them to ReadPngHeader, which sorts the
 * file into read, damaged or not a PNG. It then walks the chunks from the same reader, which keeps
 * its place between calls, so the steps must run in file order. Chunk data is folded into a
 * running CRC as it passes and is not kept, so a large chunk needs no more memory than a small
 * one.
 */
#include "edit/png_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace velnor {

namespace {

constexpr std::array<std::uint8_t, kPngSignatureBytes> kPngSignature{0x89, 'P',  'N',  'G',
                                                                     '\r', '\n', 0x1A, '\n'};
// A chunk's length field may not exceed 2^31 - 1.
constexpr std::uint32_t kMostChunkBytes = 0x7FFFFFFFu;

// Entry n is the CRC remainder of the single byte n, worked out at compile time so that PngCrc can
// take a byte per step.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // The subtraction gives all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch. For n = 128, seven plain shifts leave 1 and the eighth gives
    // 0xEDB88320.
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    table[n] = c;
  }
  return table;
}();

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
  // Each byte is widened to 32 unsigned bits first; as a promoted int, a top byte of 0x80 or more
  // would be shifted into the sign bit. Bytes 00 00 00 0D give 13.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The cast matters where char is signed: '\x89' would be negative there and never equal the byte
// 0x89. Input shorter than the prefix does not match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The formats a picture renamed .png most often has, by their own signatures.
std::string OtherPictureFormat(std::span<const std::uint8_t> start) {
  if (StartsWith(start, "\xFF\xD8\xFF")) return "JPEG";
  if (StartsWith(start, "GIF87a") || StartsWith(start, "GIF89a")) return "GIF";
  // "BM", the file's size, then four reserved bytes that are zero.
  if (StartsWith(start, "BM") && start.size() >= 10 &&
      std::all_of(start.begin() + 6, start.begin() + 10, [](std::uint8_t b) { return b == 0; })) {
    return "BMP";
  }
  return {};
}

// The bit depths a colour type allows, as bits of a mask; 0: no such type.
unsigned DepthsOfColourType(unsigned colourType) {
  constexpr unsigned k1 = 1u << 1, k2 = 1u << 2, k4 = 1u << 4, k8 = 1u << 8, k16 = 1u << 16;
  switch (colourType) {
    case 0:
      return k1 | k2 | k4 | k8 | k16;
    case 3:
      return k1 | k2 | k4 | k8;
    case 2:
    case 4:
    case 6:
      return k8 | k16;
    default:
      return 0;
  }
}

// What the header's fields hold that no PNG has; empty when they are fine.
std::string HeaderFieldProblem(const std::uint8_t* data) {
  // data must hold the header chunk's 13 data bytes: width and height in four each, then one each
  // for depth, colour type, compression, filter and interlace.
  const std::uint32_t width = ReadBigEndian(data);
  const std::uint32_t height = ReadBigEndian(data + 4);
  const unsigned depth = data[8];
  const unsigned colourType = data[9];
  if (width == 0 || height == 0) return "its header gives a width or height of 0 pixels";
  if (width > kMostChunkBytes || height > kMostChunkBytes) {
    return "its header gives a side of more than 2147483647 pixels";
  }
  const unsigned depths = DepthsOfColourType(colourType);
  if (depths == 0) {
    return "its header gives colour type " + std::to_string(colourType) +
           ", which no PNG has (0, 2, 3, 4 and 6 are)";
  }
  // The test against 16 comes first because depth can be any byte, and a shift by 32 or more is
  // undefined. Depth 16 with colour type 3 passes it but is refused by the mask, which has only
  // bits 1, 2, 4 and 8.
  if (depth > 16 || (depths & (1u << depth)) == 0) {
    return "its header gives bit depth " + std::to_string(depth) + ", which colour type " +
           std::to_string(colourType) + " does not take";
  }
  if (data[10] != 0) return "its header gives compression method " + std::to_string(data[10]);
  if (data[11] != 0) return "its header gives filter method " + std::to_string(data[11]);
  if (data[12] > 1) return "its header gives interlace method " + std::to_string(data[12]);
  return {};
}

// The file's bytes in order, through a buffer.
class ByteReader {
 public:
  // The reader keeps a reference to read, so the function must outlive it.
  explicit ByteReader(const ReadFileBytes& read) : read_(read), buffer_(std::size_t{1} << 16) {}

  // Fills into from the file: how many bytes it got (fewer at the end of the
  // file), -1 when reading failed.
  std::int64_t Take(std::span<std::uint8_t> into) {
    // One call of read may give fewer bytes than wanted, so this loops until into is full. A
    // failure gives -1 even when some bytes were already copied.
    std::size_t taken = 0;
    while (taken < into.size()) {
      if (!Refill()) return failed_ ? -1 : static_cast<std::int64_t>(taken);
      const std::size_t n = std::min(into.size() - taken, end_ - next_);
      std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(next_), n, into.begin() + taken);
      next_ += n;
      taken += n;
    }
    return static_cast<std::int64_t>(taken);
  }

  // Passes over count bytes, folding them into crc: how many there were.
  std::int64_t Pass(std::uint64_t count, std::uint32_t& crc) {
    std::uint64_t passed = 0;
    while (passed < count) {
      if (!Refill()) return failed_ ? -1 : static_cast<std::int64_t>(passed);
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(count - passed, end_ - next_));
      // crc is updated piece by piece, so a chunk larger than the buffer ends with the same value
      // as one taken whole. A count of 0 leaves it unchanged and reads nothing.
      crc = PngCrc(std::span(buffer_).subspan(next_, n), crc);
      next_ += n;
      passed += n;
    }
    return static_cast<std::int64_t>(passed);
  }

 private:
  // Whether a byte is there to take.
  bool Refill() {
    // The buffer is refilled only when every byte in it has been taken, so overwriting it loses
    // nothing. After an end or a failure read is not called again.
    if (next_ < end_) return true;
    if (failed_ || ended_) return false;
    const std::int64_t got = read_(buffer_);
    if (got < 0) failed_ = true;
    if (got <= 0) {
      ended_ = true;
      return false;
    }
    next_ = 0;
    end_ = static_cast<std::size_t>(got);
    return true;
  }

  const ReadFileBytes& read_;
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
  bool ended_ = false;
};

bool IsChunkType(const std::uint8_t* type) {
  return std::all_of(type, type + 4, [](std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

PictureFile Refused(PictureReadError error, std::string reason) {
  PictureFile file;
  file.error = error;
  file.reason = std::move(reason);
  return file;
}

}  // namespace

std::uint32_t PngCrc(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // Complementing on entry undoes the complement on return, which is what lets a returned CRC be
  // passed in to continue. Starting from 0 gives the all-ones register a CRC-32 begins with.
  std::uint32_t c = ~crc;
  for (std::uint8_t byte : bytes) c = kCrcTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
  return ~c;
}

PngHeader ReadPngHeader(std::span<const std::uint8_t> start) {
  PngHeader header;
  if (start.empty()) {
    header.problem = "it is empty, not a PNG picture";
    return header;
  }
  // A short file is compared over the bytes it has, so one holding just the first four signature
  // bytes counts as a PNG cut short, not as some other file.
  const std::size_t signature = std::min(start.size(), kPngSignatureBytes);
  if (!std::equal(start.begin(), start.begin() + signature, kPngSignature.begin())) {
    const std::string format = OtherPictureFormat(start);
    if (!format.empty()) {
      header.problem = "it is a " + format + " picture, not a PNG";
    } else if (StartsWith(start, "\x89PNG")) {
      // Line ends changed by a transfer as text, most likely.
      header.status = PngHeaderStatus::kDamaged;
      header.problem = "its PNG signature is damaged";
    }
    return header;
  }
  // The signature matched, so each early return from here on means a damaged PNG; kRead is set
  // once all tests have passed.
  header.status = PngHeaderStatus::kDamaged;
  if (start.size() < kPngHeaderBytes) {
    header.problem = "the file ends inside its header";
    return header;
  }
  const std::uint8_t* ihdr = start.data() + kPngSignatureBytes;
  // Offsets from the file's start: length at 8, type at 12, data at 16, checksum at 29. The
  // checksum covers type and data, 4 + 13 = 17 bytes from 12.
  if (ReadBigEndian(ihdr) != 13 || !StartsWith(start.subspan(12), "IHDR")) {
    header.problem = "it does not begin with a header chunk (IHDR)";
    return header;
  }
  if (PngCrc(start.subspan(12, 17)) != ReadBigEndian(start.data() + 29)) {
    header.problem = "its header's checksum is wrong";
    return header;
  }
  // Fields are judged after the checksum, so a header altered in transfer is reported as such and
  // not as an odd size or depth.
  header.problem = HeaderFieldProblem(ihdr + 8);
  if (!header.problem.empty()) return header;
  header.status = PngHeaderStatus::kRead;
  header.width = ReadBigEndian(ihdr + 8);
  header.height = ReadBigEndian(ihdr + 12);
  return header;
}

PictureFile CheckPngFile(const ReadFileBytes& read, int largestSide) {
  ByteReader file(read);
  std::array<std::uint8_t, kPngHeaderBytes> start{};
  const std::int64_t got = file.Take(start);
  if (got < 0) return Refused(PictureReadError::kCannotRead, {});
  // Only the bytes really read are passed on; the array's zero filling would otherwise pass for
  // file content.
  const PngHeader header = ReadPngHeader(std::span(start).first(static_cast<std::size_t>(got)));
  if (header.status == PngHeaderStatus::kNotAPng) {
    return Refused(PictureReadError::kNotAPicture, header.problem);
  }
  if (header.status == PngHeaderStatus::kDamaged) {
    return Refused(PictureReadError::kDamaged, header.problem);
  }
  PictureFile checked;
  // The casts cannot overflow, as HeaderFieldProblem refuses sides above 2^31 - 1.
  checked.width = static_cast<int>(header.width);
  checked.height = static_cast<int>(header.height);
  // Refusals from here on carry the width and height already stored in checked.
  const auto refuse = [&checked](PictureReadError error, std::string reason) {
    checked.error = error;
    checked.reason = std::move(reason);
    return checked;
  };
  if (header.width > largestSide || header.height > largestSide) {
    return refuse(PictureReadError::kTooLarge, {});
  }
  // Offset 8 + 8 + 9 = 25 is the colour type; 3 means that pixels are indices into a palette.
  const bool indexed = start[kPngSignatureBytes + 8 + 9] == 3;
  bool palette = false;
  bool pixels = false;
  for (;;) {
    std::array<std::uint8_t, 8> head{};
    const std::int64_t headBytes = file.Take(head);
    if (headBytes < 0) return refuse(PictureReadError::kCannotRead, {});
    if (headBytes < 8) {
      return refuse(PictureReadError::kDamaged, "the file ends before its end chunk (IEND)");
    }
    const std::uint32_t length = ReadBigEndian(head.data());
    // Tested before the type is made a string, so the messages below quote nothing but letters.
    if (!IsChunkType(head.data() + 4)) {
      return refuse(PictureReadError::kDamaged, "a chunk's type is not four letters");
    }
    const std::string type(head.begin() + 4, head.end());
    if (length > kMostChunkBytes) {
      return refuse(PictureReadError::kDamaged,
                    "its " + type + " chunk claims more bytes than a PNG chunk holds");
    }
    if (type == "IDAT" && !pixels) {
      // Checked at the first IDAT chunk only: a palette that comes later does not help.
      if (indexed && !palette) {
        return refuse(PictureReadError::kDamaged,
                      "its colours are indexed, but no palette (PLTE) comes before its pixels");
      }
      pixels = true;
    }
    palette = palette || type == "PLTE";
    // The CRC starts with the four type bytes; the length is not covered by it.
    std::uint32_t crc = PngCrc(std::span(head).subspan(4));
    std::array<std::uint8_t, 4> stored{};
    const std::int64_t passed = file.Pass(length, crc);
    // The stored checksum is taken only when all the data was there; otherwise the 0 leads to one
    // of the two refusals below.
    const std::int64_t crcBytes = passed == length ? file.Take(stored) : 0;
    if (passed < 0 || crcBytes < 0) return refuse(PictureReadError::kCannotRead, {});
    if (passed < length || crcBytes < 4) {
      return refuse(PictureReadError::kDamaged, "the file ends inside its " + type + " chunk");
    }
    if (crc != ReadBigEndian(stored.data())) {
      return refuse(PictureReadError::kDamaged, "the checksum of its " + type + " chunk is wrong");
    }
    // Left after the checksum test, so the end chunk is verified like the others. Bytes that
    // follow it are not examined.
    if (type == "IEND") break;
  }
  if (!pixels) return refuse(PictureReadError::kDamaged, "it holds no pixels (no IDAT chunk)");
  return checked;
}

}  // namespace velnor
