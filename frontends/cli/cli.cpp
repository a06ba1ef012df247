#include "frontends/cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "field/clamp_to_int.h"
#include "field/field_geometry.h"
#include "shell/save_error.h"
#include "teaching/algorithm_teaching.h"
#include "teaching/cell_check.h"
#include "teaching/cell_storage.h"
#include "teaching/overlay_painter.h"
#include "teaching/step_trace.h"

namespace velnor::cli {

namespace {

// The names of each operation's numbers, for the usage text and the messages.
std::string_view NumberNames(Algorithm algorithm) {
  return EntryOf(InfoOf(algorithm).entry).numberNames;
}

std::optional<int> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Quoted for a message, with anything unprintable shown as '?', so that a
// stray control character cannot garble the terminal.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text.substr(0, 60)) {
    quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
  if (text.size() > 60) quoted += "...";
  return quoted + "\"";
}

struct KnownOption {
  std::string_view name;
  int values;
};
constexpr KnownOption kOptions[] = {{"--size", 1}, {"--colour", 1}, {"--color", 1},
                                    {"--clip", 4}, {"--field", 1},  {"--csv", 1},
                                    {"--png", 1},  {"--scale", 1},  {"--cells", 1}};

class Parser {
 public:
  explicit Parser(std::string* error) : error_(error) {}

  bool Fail(const std::string& what) {
    if (error_ != nullptr && error_->empty()) *error_ = what;
    return false;
  }

  bool Int(std::string_view name, std::string_view text, int& value) {
    const auto parsed = ParseInt(text);
    if (!parsed) return Fail(std::string(name) + ": " + Quoted(text) + " is not a whole number");
    value = *parsed;
    return true;
  }

  bool Option(Options& options, std::string_view name, std::span<const std::string> values) {
    const auto once = [&](bool given) {
      return given ? Fail(std::string(name) + " is given twice") : true;
    };
    if (name == "--size") {
      int size = 0;
      if (!once(options.size.has_value()) || !Int(name, values[0], size)) return false;
      if (size < 1 || size > RasterField::kMaxSize) {
        return Fail("--size: " + std::to_string(size) + " is outside 1 ... " +
                    std::to_string(RasterField::kMaxSize));
      }
      options.size = size;
    } else if (name == "--colour" || name == "--color") {
      if (!once(colourGiven_)) return false;
      const auto colour = ParseHexColor(values[0]);
      if (!colour) return Fail(std::string(name) + ": " + Quoted(values[0]) + " is not #RRGGBB");
      options.request.color = *colour;
      colourGiven_ = true;
    } else if (name == "--clip") {
      if (!once(options.clip.has_value())) return false;
      std::array<int, 4> clip{};
      constexpr std::string_view kNames[] = {"--clip X0", "--clip Y0", "--clip X1", "--clip Y1"};
      for (int i = 0; i < 4; ++i) {
        if (!Int(kNames[i], values[static_cast<std::size_t>(i)],
                 clip[static_cast<std::size_t>(i)])) {
          return false;
        }
      }
      options.clip = clip;
    } else if (name == "--scale") {
      int scale = 0;
      if (!once(options.scale.has_value()) || !Int(name, values[0], scale)) return false;
      if (scale < 1 || scale > kMaxScale) {
        return Fail("--scale: " + std::to_string(scale) + " is outside 1 ... " +
                    std::to_string(kMaxScale));
      }
      options.scale = scale;
    } else {
      std::optional<std::string>& slot = name == "--field" ? options.field
                                         : name == "--csv" ? options.csv
                                         : name == "--png" ? options.png
                                                           : options.cells;
      if (!once(slot.has_value())) return false;
      if (values[0].empty()) return Fail(std::string(name) + " needs a file name");
      slot = values[0];
    }
    return true;
  }

  bool Operation(Options& options, std::span<const std::string> words) {
    if (words.empty()) return Fail("no operation given");
    const AlgorithmTeaching* traced = TracedAlgorithmNamed(words[0]);
    if (traced == nullptr) return Fail("unknown operation " + Quoted(words[0]));
    const Algorithm operation = traced->algorithm;
    OperationRequest& request = options.request;
    request.algorithm = operation;
    const std::string name(words[0]);
    const std::span<const std::string> args = words.subspan(1);
    if (TakesVertices(operation)) {
      if (args.empty()) return Fail(name + " needs at least one vertex X,Y");
      if (args.size() > static_cast<std::size_t>(kMaxPolygonVertices)) {
        return Fail(name + " takes at most " + std::to_string(kMaxPolygonVertices) +
                    " vertices, got " + std::to_string(args.size()));
      }
      for (const std::string& arg : args) {
        const auto comma = arg.find(',');
        PolygonVertex v;
        if (comma == std::string::npos || !ParseInt(std::string_view(arg).substr(0, comma)) ||
            !ParseInt(std::string_view(arg).substr(comma + 1))) {
          return Fail(name + ": vertex " + Quoted(arg) + " is not X,Y with whole numbers");
        }
        v.x = *ParseInt(std::string_view(arg).substr(0, comma));
        v.y = *ParseInt(std::string_view(arg).substr(comma + 1));
        request.vertices.push_back(v);
      }
      return true;
    }
    const int count = NumberCount(operation);
    if (static_cast<int>(args.size()) != count) {
      return Fail(name + " takes " + std::to_string(count) +
                  (count == 1 ? " number " : " numbers ") + std::string(NumberNames(operation)) +
                  ", got " + std::to_string(args.size()));
    }
    std::istringstream names{std::string(NumberNames(operation))};
    for (const std::string& arg : args) {
      std::string argName;
      names >> argName;
      int value = 0;
      if (!Int(name + " " + argName, arg, value)) return false;
      request.numbers.push_back(value);
    }
    if (InfoOf(operation).entry == Entry::kMask &&
        (request.numbers[0] < 0 || request.numbers[0] > 2)) {
      return Fail(name + " " + std::string(NumberNames(operation)) + ": " +
                  std::to_string(request.numbers[0]) + " is not 0, 1 or 2");
    }
    return true;
  }

 private:
  std::string* error_;
  bool colourGiven_ = false;
};

// Cells as a bitmap of the grid, column-major as the field keeps them.
class CellSet {
 public:
  explicit CellSet(int size)
      : size_(size), cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}
  void Add(Cell cell) {
    if (const auto index = StorageIndexOf(size_, cell.x, cell.y)) cells_[*index] = true;
  }
  bool Has(Cell cell) const {
    const auto index = StorageIndexOf(size_, cell.x, cell.y);
    return index && cells_[*index];
  }
  // The cells of this set that other lacks, by column and row.
  std::vector<Cell> Without(const CellSet& other) const {
    std::vector<Cell> cells;
    for (int column = 0; column < size_; ++column) {
      for (int row = 0; row < size_; ++row) {
        const Cell cell{CellXOfColumn(size_, column), CellYOfRow(size_, row)};
        if (Has(cell) && !other.Has(cell)) cells.push_back(cell);
      }
    }
    return cells;
  }

 private:
  int size_;
  std::vector<bool> cells_;
};

// The interior of cell (x, y) as the view lays out a grid of the given size
// and cell size; none outside the grid or for cells without an interior.
std::optional<PixelBox> CellInterior(int size, int cellSize, Cell cell) {
  if (cellSize < 2 || !StorageIndexOf(size, cell.x, cell.y)) return std::nullopt;
  const field_geometry::PixelRect r =
      field_geometry::CellInterior(cellSize, field_geometry::StorageColumnOf(size, cell.x),
                                   field_geometry::StorageRowOf(size, cell.y));
  return PixelBox{ClampToInt(r.left), ClampToInt(r.top), ClampToInt(r.right), ClampToInt(r.bottom)};
}

// An output file written beside its place and renamed over it once it is
// complete, so that a failure (no memory, a full disk) leaves a file that
// was there as it was. An unfinished one is removed, also when an exception
// ends the run.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path) : path_(std::move(path)) {
    const std::filesystem::path target(path_);
    std::random_device random;
    temporary_ = target.parent_path() /
                 ("." + target.filename().string() + ".velnor-" + std::to_string(random()));
  }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() {
    if (!opened_ || committed_) return;
    file_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }

  // 0, or the errno-style cause (shell/save_error.h).
  int Open() {
    // Set first: an open that fails for memory may have made the file.
    opened_ = true;
    errno = 0;
    file_.open(temporary_, std::ios::binary);
    if (!file_) return errno != 0 ? errno : EIO;
    return 0;
  }
  std::ostream& stream() { return file_; }
  int Commit() {
    errno = 0;
    file_.flush();
    if (!file_) return errno != 0 ? errno : EIO;
    file_.close();
    if (!file_) return errno != 0 ? errno : EIO;
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) return error.value();
    committed_ = true;
    return 0;
  }

 private:
  std::string path_;
  std::filesystem::path temporary_;
  std::ofstream file_;
  bool opened_ = false;
  bool committed_ = false;
};

class Runner {
 public:
  Runner(const Options& options, Host& host, std::istream& in, std::ostream& out, std::ostream& err)
      : options_(options), host_(host), in_(in), out_(out), err_(err) {}

  int Run() {
    if (const int status = SetUpField(); status != kDone) return status;
    if (const int status = CheckPictureSize(); status != kDone) return status;
    return options_.command == Command::kTrace ? Trace() : Check();
  }

 private:
  int Complain(int status, const std::string& what) {
    err_ << "velnor-cli: " << what << "\n";
    return status;
  }

  int SetUpField() {
    field_.SetSpanPause(std::chrono::milliseconds(0));
    if (options_.field) {
      SavedPicture picture;
      std::string error;
      const ReadStatus status = host_.ReadPicture(*options_.field, picture, error);
      if (status == ReadStatus::kIoFailure)
        return Complain(kIoFailure, *options_.field + ": " + error);
      if (status == ReadStatus::kBadInput)
        return Complain(kBadInput, *options_.field + ": " + error);
      if (!LoadSavedField(picture, field_, &error)) {
        return Complain(kBadInput, *options_.field + ": " + error);
      }
    } else if (const int size = options_.size.value_or(kDefaultSize); !field_.Resize(size)) {
      return Complain(kNoMemory, "not enough memory for a field of " + std::to_string(size) +
                                     " x " + std::to_string(size) + " cells");
    }
    if (options_.clip) {
      const auto& c = *options_.clip;
      field_.SetClipRect(c[0], c[1], c[2], c[3]);
    }
    return kDone;
  }

  int CheckPictureSize() {
    if (!options_.png) return kDone;
    const PictureSize size = PictureSizeFor(field_.size, options_.scale.value_or(kDefaultScale));
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide) {
      return Complain(kBadInput, "--png: the picture would be " + std::to_string(size.width) +
                                     " x " + std::to_string(size.height) + " pixels, more than " +
                                     std::to_string(kMaxPictureSide) +
                                     " a side; choose a smaller --scale");
    }
    return kDone;
  }

  int Trace() {
    std::optional<ReplacingFile> file;
    std::ostream* csv = &out_;
    if (options_.csv) {
      file.emplace(*options_.csv);
      if (const int error = file->Open(); error != 0) {
        return Complain(kIoFailure, "cannot write " + *options_.csv + ": " + SaveErrorCause(error));
      }
      csv = &file->stream();
    }
    const Algorithm operation = options_.request.algorithm;
    *csv << TraceCsvHeader(operation);
    {
      StepTraceCollector collector(
          field_, [&](const TracedWrite& write) { *csv << TraceCsvLine(operation, write); });
      RunRequest(field_, options_.request);
    }
    if (!file) {
      if (!csv->flush()) return Complain(kIoFailure, "cannot write the CSV");
      return WritePicture({}, {});
    }
    // The list replaces its file only once the picture is written too, so
    // that a run that fails changes no file.
    if (const int status = WritePicture({}, {}); status != kDone) return status;
    if (const int error = file->Commit(); error != 0) {
      return Complain(kIoFailure, "cannot write " + *options_.csv + ": " + SaveErrorCause(error));
    }
    return kDone;
  }

  int Check() {
    std::string text;
    const bool fromInput = !options_.cells || *options_.cells == "-";
    if (fromInput) {
      text.assign(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
    } else {
      std::ifstream file(*options_.cells, std::ios::binary);
      if (!file) return Complain(kIoFailure, "cannot read " + *options_.cells);
      text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      if (file.bad()) return Complain(kIoFailure, "cannot read " + *options_.cells);
    }
    std::string error;
    auto cells = ParseCellList(text, &error);
    const std::string source = fromInput ? "standard input" : *options_.cells;
    if (!cells) return Complain(kBadInput, source + ": " + error);

    CellSet given(field_.size);
    for (const Cell& cell : *cells) given.Add(cell);
    CellSet painted(field_.size);
    CellListCheck check(std::move(*cells));
    TraceContext context;
    {
      StepTraceCollector collector(field_, [&](const TracedWrite& write) {
        check.OnWrite(write);
        if (write.write.inside) painted.Add({write.write.x, write.write.y});
      });
      RunRequest(field_, options_.request);
      context = collector.context();
    }
    const CheckResult result = check.Result();
    // A clipped line's passes tell where its piece came from.
    out_ << CheckReport(result, !result.identical ? &context : nullptr);
    out_.flush();
    if (const int status = WritePicture(painted.Without(given), given.Without(painted));
        status != kDone) {
      return status;
    }
    return result.identical ? kDone : kDiffers;
  }

  // The field as the view draws it, with the Compare marks on top: an X for
  // a cell only the algorithm painted, a ring for one only the list holds.
  int WritePicture(const std::vector<Cell>& onlyAlgorithm, const std::vector<Cell>& onlyList) {
    if (!options_.png) return kDone;
    const int scale = options_.scale.value_or(kDefaultScale);
    const PictureSize size = PictureSizeFor(field_.size, scale);
    PixelSurface surface;
    surface.SetTextHook(host_.textHook());
    if (!surface.TryReset(size.width, size.height)) {
      const std::int64_t megabytes =
          (std::int64_t{size.width} * size.height * std::int64_t{sizeof(Pixel)} + (1 << 20) - 1) >>
          20;
      return Complain(kNoMemory, "--png: not enough memory for a picture of " +
                                     std::to_string(size.width) + " x " +
                                     std::to_string(size.height) + " pixels (" +
                                     std::to_string(megabytes) + " MB); choose a smaller --scale");
    }
    field_.DrawField(surface, size.width, size.height);
    for (const Cell& cell : onlyAlgorithm) {
      if (const auto box = CellInterior(field_.size, field_.cellSize, cell)) {
        PaintComparisonMark(surface, *box, OverlayKind::kOnlyFirstMark, kOnlyFirstMarkColor);
      }
    }
    for (const Cell& cell : onlyList) {
      if (const auto box = CellInterior(field_.size, field_.cellSize, cell)) {
        PaintComparisonMark(surface, *box, OverlayKind::kOnlySecondMark, kOnlySecondMarkColor);
      }
    }
    std::string error;
    if (!host_.WritePicture(*options_.png, surface, error)) {
      return Complain(kIoFailure, *options_.png + ": " + error);
    }
    return kDone;
  }

  const Options& options_;
  Host& host_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  RasterField field_;
};

}  // namespace

std::optional<Options> ParseCommandLine(std::span<const std::string> args, std::string* error) {
  if (error != nullptr) error->clear();
  Parser parser(error);
  Options options;
  if (args.empty()) {
    parser.Fail("no command given");
    return std::nullopt;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    options.command = Command::kHelp;
    return options;
  }
  if (args[0] == "trace") {
    options.command = Command::kTrace;
  } else if (args[0] == "check") {
    options.command = Command::kCheck;
  } else {
    parser.Fail("unknown command " + Quoted(args[0]) + "; the commands are trace and check");
    return std::nullopt;
  }
  // Options may stand anywhere after the command; everything else is the
  // operation and its arguments, in order. Negative numbers start with a
  // single '-', options with "--".
  std::vector<std::string> words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.command = Command::kHelp;
      return options;
    }
    if (arg.rfind("--", 0) != 0) {
      words.push_back(arg);
      continue;
    }
    const KnownOption* known = nullptr;
    for (const KnownOption& s : kOptions) {
      if (s.name == arg) known = &s;
    }
    if (known == nullptr) {
      parser.Fail("unknown option " + Quoted(arg));
      return std::nullopt;
    }
    const auto values = static_cast<std::size_t>(known->values);
    if (args.size() - i - 1 < values) {
      parser.Fail(std::string(known->name) + " needs " + std::to_string(values) +
                  (values == 1 ? " value" : " values"));
      return std::nullopt;
    }
    if (!parser.Option(options, known->name, args.subspan(i + 1, values))) return std::nullopt;
    i += values;
  }
  if (!parser.Operation(options, words)) return std::nullopt;
  const auto refuse = [&](const std::string& what) {
    parser.Fail(what);
    return std::nullopt;
  };
  if (options.size && options.field) return refuse("--size and --field both give the size");
  if (options.scale && !options.png) return refuse("--scale needs --png");
  if (options.command == Command::kTrace && options.cells)
    return refuse("--cells belongs to check");
  if (options.command == Command::kCheck && options.csv) return refuse("--csv belongs to trace");
  return options;
}

std::string Usage() {
  std::string usage =
      "usage: velnor-cli trace [FIELD] [--csv FILE] [--png FILE [--scale K]] OPERATION ARG...\n"
      "       velnor-cli check [FIELD] [--cells FILE] [--png FILE [--scale K]] OPERATION ARG...\n"
      "FIELD: [--size N] [--colour '#RRGGBB'] [--clip X0 Y0 X1 Y1] [--field PICTURE.png]\n"
      "operations:\n";
  for (const AlgorithmTeaching* traced : TracedAlgorithms()) {
    usage += "  " + std::string(traced->commandName) + " " +
             std::string(NumberNames(traced->algorithm)) + "\n";
  }
  usage +=
      "The size is 61 unless given; --field starts from a saved field and takes its size from it.\n"
      "The colour is black unless given. The polygons are entered as their tools enter them:\n"
      "outline edges first, the last vertex closing; the flood fill takes the seed's colour.\n"
      "trace writes one CSV line per write, outside the grid too (the filter: per computed cell).\n"
      "check compares, in order, the cells of --cells FILE (or standard input, also for -),\n"
      "lines \"x y\" or a CSV with x and y columns, with the writes that land in the grid;\n"
      "--png draws the field after the operation (check: with the comparison marks), K pixels\n"
      "a cell (12 unless given).\n"
      "exit status: 0 done (check: identical), 1 a file could not be read or written, or the\n"
      "memory ran out (an existing output file is then left as it was),\n"
      "2 bad arguments or input, 3 check found a difference.\n";
  return usage;
}

PictureSize PictureSizeFor(int fieldSize, int scale) {
  // The height rule of the view: cs = (H - 20) / (N + 2), taken while the
  // client is more than 100 pixels wider than high. A remainder below N + 2
  // leaves cs at the scale and gives the last grid line's overhang room.
  const std::int64_t extent = std::int64_t{scale} * (std::int64_t{fieldSize} + 2);
  const std::int64_t spare = std::min<std::int64_t>(fieldSize + 1, 20);
  const std::int64_t height = extent + 20 + spare;
  const std::int64_t width = extent + 20 + 130;  // "Field size:" stands at W - 110
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::min<std::int64_t>(v, 1 << 30));
  };
  return {clamp(width), clamp(height)};
}

namespace {

int RunChecked(std::span<const std::string> args, Host& host, std::istream& in, std::ostream& out,
               std::ostream& err) {
  std::string error;
  const auto options = ParseCommandLine(args, &error);
  if (!options) {
    err << "velnor-cli: " << error << "\n" << Usage();
    return kBadInput;
  }
  if (options->command == Command::kHelp) {
    out << Usage();
    return kDone;
  }
  Runner runner(*options, host, in, out, err);
  return runner.Run();
}

}  // namespace

int Run(std::span<const std::string> args, Host& host, std::istream& in, std::ostream& out,
        std::ostream& err) {
  // The field, the trace's lists and the picture all come from the heap, and
  // an allocation that fails anywhere ends the run here, with the output
  // files that were there left as they were.
  try {
    return RunChecked(args, host, in, out, err);
  } catch (const std::bad_alloc&) {
    err << "velnor-cli: not enough memory\n";
    return kNoMemory;
  }
}

}  // namespace velnor::cli
