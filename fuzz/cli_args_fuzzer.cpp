// velnor-cli's command line, whatever is typed: the input is a list of
// arguments separated by NUL bytes (and, after a second NUL in a row, the
// text of standard input). Every command line must parse or be refused with
// a message and status 2; one that parses and names no file is run in full,
// on a bounded amount of work, with pictures kept in memory, so that the
// traced operations, the CSV and the check run on arbitrary arguments too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/cli/cli.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "cli_args: %s\n", what);
  std::abort();
}

class MemoryHost final : public velnor::cli::Host {
 public:
  velnor::cli::ReadStatus ReadPicture(const std::string&, velnor::SavedPicture&,
                                      std::string& error) override {
    error = "no files here";
    return velnor::cli::ReadStatus::kIoFailure;
  }
  bool WritePicture(const std::string&, const PixelSurface&, std::string&) override { return true; }
};

// Work an operation may cause: the size squared, and the numbers' reach
// times their count (lines, circles, polygons' edges).
bool Affordable(const velnor::cli::Options& options) {
  const std::int64_t size = options.size.value_or(velnor::cli::kDefaultSize);
  if (size > 200) return false;
  if (options.png && options.scale.value_or(velnor::cli::kDefaultScale) * (size + 2) > 2000) {
    return false;
  }
  for (int v : options.request.numbers) {
    if (v < -3000 || v > 3000) return false;
  }
  // A clipped polygon's fill stays inside the clip rectangle, whose reach
  // then bounds its rows, even where the clipper leaves an edge a hair off
  // horizontal.
  if (options.clip) {
    for (int v : *options.clip) {
      if (v < -3000 || v > 3000) return false;
    }
  }
  for (const PolygonVertex& v : options.request.vertices) {
    if (v.x < -300 || v.x > 300 || v.y < -300 || v.y > 300) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  std::string input;
  bool inInput = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (inInput) {
      input += c;
    } else if (c == '\0') {
      if (args.back().empty() && args.size() > 1) {
        args.pop_back();
        inInput = true;
      } else {
        args.emplace_back();
      }
    } else {
      args.back() += c;
    }
  }
  if (args.size() > 64) return 0;

  std::string error;
  const auto options = velnor::cli::ParseCommandLine(args, &error);
  if (!options) {
    if (error.empty()) Fail("a command line was refused without a message");
    return 0;
  }
  // Files would be read or written on disk: only the parse is checked then.
  const bool namesFiles =
      options->field || options->csv || (options->cells && *options->cells != "-");
  if (options->command == velnor::cli::Command::kHelp || namesFiles || !Affordable(*options)) {
    return 0;
  }
  MemoryHost host;
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = velnor::cli::Run(args, host, in, out, err);
  const bool trace = options->command == velnor::cli::Command::kTrace;
  // A trace ends early only past a --max-writes the command line gave.
  if (trace && status != velnor::cli::kDone &&
      !(options->maxWrites && status == velnor::cli::kBadInput)) {
    Fail("a trace that parsed did not finish");
  }
  if (!trace && status != velnor::cli::kDone && status != velnor::cli::kDiffers &&
      status != velnor::cli::kBadInput) {
    Fail("a check ended with a status it never gives");
  }
  if (trace && status == velnor::cli::kDone && out.str().rfind("number,x,y,colour,inside", 0) != 0)
    Fail("a CSV without its header");
  return 0;
}
