// velnor-cli without its picture codec: the command line, the run of one
// traced operation, the CSV and the autograder's report. main.cpp adds only
// the PNG reading and writing and a font for the field's texts.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "edit/field_file.h"
#include "field/pixel_surface.h"
#include "teaching/traced_operation.h"

namespace velnor::cli {

// Exit statuses.
inline constexpr int kDone = 0;       // trace done; check: the lists are identical
inline constexpr int kIoFailure = 1;  // a file could not be read or written
inline constexpr int kNoMemory = 1;   // the memory ran out (the files are left as they were)
inline constexpr int kBadInput = 2;   // bad arguments, or an input that is no field or cell list
inline constexpr int kDiffers = 3;    // check: the lists differ

enum class Command { kTrace, kCheck, kHelp };

struct Options {
  Command command = Command::kHelp;
  OperationRequest request;
  std::optional<int> size;
  std::optional<std::array<int, 4>> clip;
  std::optional<std::string> field;       // a saved field to start from
  std::optional<std::string> csv;         // trace: the CSV's file instead of standard output
  std::optional<std::string> png;         // the field after the operation
  std::optional<int> scale;               // pixels per cell of that picture
  std::optional<std::string> cells;       // check: the list's file; "-" is standard input
  std::optional<std::int64_t> maxWrites;  // the most writes an operation may make
};

inline constexpr int kDefaultSize = 61;
inline constexpr int kDefaultScale = 12;
inline constexpr int kMaxScale = 100;
inline constexpr int kMaxPictureSide = 8192;  // pixels, either way
// More writes than any lesson's operation makes, and few enough that an
// operation refused for them is refused in a moment: a line across the int
// range would run for a minute.
inline constexpr std::int64_t kDefaultMaxWrites = 10'000'000;

// The arguments after the program's name. On a mistake, error names it.
std::optional<Options> ParseCommandLine(std::span<const std::string> args, std::string* error);
std::string Usage();

// The client size whose view has cells of scale pixels, with room for the
// size text at the right: DrawField then lays the field out at that scale.
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize PictureSizeFor(int fieldSize, int scale);

enum class ReadStatus { kOk, kIoFailure, kBadInput, kNoMemory };

// What the front-end provides: the picture codec and a font.
class Host {
 public:
  virtual ~Host() = default;
  virtual ReadStatus ReadPicture(const std::string& path, SavedPicture& picture,
                                 std::string& error) = 0;
  virtual bool WritePicture(const std::string& path, const PixelSurface& surface,
                            std::string& error) = 0;
  virtual TextHook* textHook() { return nullptr; }
};

// Runs a whole command line; answers the exit status.
int Run(std::span<const std::string> args, Host& host, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace velnor::cli
