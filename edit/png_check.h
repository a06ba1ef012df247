// A PNG file's own structure, checked before any codec decodes it, the same
// way in every front-end: the signature first (a JPEG, GIF or BMP picture
// renamed .png is refused by name), the header chunk's fields and checksum,
// then the length and checksum of every chunk up to the end chunk, so that a
// file cut short is told as such. What passes is a whole, well-formed PNG;
// its compressed pixel data only the codec can judge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "edit/edit_controller.h"

namespace velnor {

inline constexpr std::size_t kPngSignatureBytes = 8;
// The signature, then the IHDR chunk: its length, type, 13 bytes and CRC.
inline constexpr std::size_t kPngHeaderBytes = 33;

// The CRC-32 a PNG chunk ends with, over its type and data. crc: the CRC of
// the bytes before these, for a chunk taken in pieces (0 to begin).
std::uint32_t PngCrc(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

enum class PngHeaderStatus { kRead, kNotAPng, kDamaged };
struct PngHeader {
  PngHeaderStatus status = PngHeaderStatus::kNotAPng;
  std::int64_t width = 0;  // up to 2^31 - 1, as a PNG allows
  std::int64_t height = 0;
  // What is wrong, for kNotAPng and kDamaged, e.g. "it is a JPEG picture,
  // not a PNG" or "its header's checksum is wrong"; kNotAPng may leave it
  // empty for a file that is nothing we could name.
  std::string problem;
};

// The first kPngHeaderBytes of a file (fewer for a shorter file).
PngHeader ReadPngHeader(std::span<const std::uint8_t> start);

// Reads the file's next bytes into buffer: how many it read, 0 only at the
// end of the file, -1 when reading failed.
using ReadFileBytes = std::function<std::int64_t(std::span<std::uint8_t> buffer)>;

// Reads a file from its start through read, up to its end chunk: kNone for
// a well-formed PNG no wider or higher than largestSide, else why not as a
// PictureFile says it (width and height whenever the header read, reason
// for kNotAPicture and kDamaged). kCannotRead leaves the reason to the
// caller, which knows the system's words. A picture too large is answered
// from its header alone.
PictureFile CheckPngFile(const ReadFileBytes& read, int largestSide);

}  // namespace velnor
