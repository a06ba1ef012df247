#include "frontends/cli/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "field/clamp_to_int.h"
#include "field/field_geometry.h"
#include "shell/file_kind.h"
#include "shell/quoted_text.h"
#include "shell/save_error.h"
#include "shell/save_target.h"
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

// from_chars takes no leading '+', so one is dropped first: "+7" gives 7. The whole text must be
// used up, so "12x", " 5" and an empty text give none, as does a number that overflows int.
std::optional<int> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

struct KnownOption {
  std::string_view name;
  int values;
};
constexpr KnownOption kOptions[] = {
    {"--size", 1}, {"--colour", 1}, {"--color", 1}, {"--clip", 4},  {"--field", 1},
    {"--csv", 1},  {"--png", 1},    {"--scale", 1}, {"--cells", 1}, {"--max-writes", 1}};

// The shared quoting of the user's text in messages.
std::string Quoted(std::string_view text) { return QuotedText(text); }

bool TakesRadius(Algorithm algorithm) { return InfoOf(algorithm).entry == Entry::kCircle; }

class Parser {
 public:
  explicit Parser(std::string* error) : error_(error) {}

  // Keeps the first message and answers false, so that a caller can return Fail(...) directly. The
  // text must start empty, which ParseCommandLine sees to.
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
    } else if (name == "--max-writes") {
      if (!once(options.maxWrites.has_value())) return false;
      std::int64_t most = 0;
      const auto [end, error] =
          std::from_chars(values[0].data(), values[0].data() + values[0].size(), most);
      if (values[0].empty() || error != std::errc() || end != values[0].data() + values[0].size() ||
          most < 1) {
        return Fail("--max-writes: " + Quoted(values[0]) + " is not a whole number of 1 or more");
      }
      options.maxWrites = most;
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
    // The dialogs read a negative radius as they always have; here it is
    // a mistake to tell, not a circle to draw as nothing.
    if (TakesRadius(operation) && request.numbers[2] < 0) {
      return Fail(name + " R: " + std::to_string(request.numbers[2]) +
                  " is negative; a radius is 0 or more");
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
  // A cell outside the grid has no storage index and is dropped. Adding a cell twice changes
  // nothing, so the set keeps neither order nor repeats.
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
  // At --scale 1 a cell is one pixel, so no box comes back and the picture carries no marks.
  if (cellSize < 2 || !StorageIndexOf(size, cell.x, cell.y)) return std::nullopt;
  const field_geometry::PixelRect r =
      field_geometry::CellInterior(cellSize, field_geometry::StorageColumnOf(size, cell.x),
                                   field_geometry::StorageRowOf(size, cell.y));
  return PixelBox{ClampToInt(r.left), ClampToInt(r.top), ClampToInt(r.right), ClampToInt(r.bottom)};
}

// An output stream's buffer that keeps the errno-style cause of the first
// write that failed: a std::ostream keeps only that it failed, and errno
// may change with every call after that, so that at the end it often says
// nothing, or "Input/output error", for a full disk.
class CauseKeepingBuffer : public std::streambuf {
 public:
  CauseKeepingBuffer() : buffer_(1 << 16) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  // 0, or the cause of the first failed write.
  int error() const { return error_; }

 protected:
  // Takes up to size bytes; answers how many, or -1 with errno set.
  virtual std::ptrdiff_t WriteSome(const char* data, std::size_t size) = 0;
  // Passes the bytes on past any buffer of the sink's own; false with errno set.
  virtual bool Push() { return true; }

  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override {
    if (!Drain()) return -1;
    errno = 0;
    if (!Push()) Keep();
    return error_ == 0 ? 0 : -1;
  }

 private:
  bool Drain() {
    const char* next = pbase();
    while (error_ == 0 && next < pptr()) {
      errno = 0;
      const std::ptrdiff_t written = WriteSome(next, static_cast<std::size_t>(pptr() - next));
      if (written > 0) {
        next += written;
      } else if (written < 0 && errno == EINTR) {
        continue;
      } else {
        Keep();
      }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
  }
  void Keep() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  }

  std::vector<char> buffer_;
  int error_ = 0;
};

// Into an open file.
class DescriptorBuffer final : public CauseKeepingBuffer {
 public:
  void Attach(int descriptor) { descriptor_ = descriptor; }

 private:
  std::ptrdiff_t WriteSome(const char* data, std::size_t size) override {
    return ::write(descriptor_, data, size);
  }
  int descriptor_ = -1;
};

// Into another stream, standard output in the program: its own buffer
// reports a failure with errno set, the C library's way.
class ForwardingBuffer final : public CauseKeepingBuffer {
 public:
  explicit ForwardingBuffer(std::ostream& sink) : sink_(sink) {}

 private:
  std::ptrdiff_t WriteSome(const char* data, std::size_t size) override {
    const std::streamsize written = sink_.rdbuf()->sputn(data, static_cast<std::streamsize>(size));
    return written > 0 ? written : -1;
  }
  bool Push() override { return sink_.rdbuf()->pubsync() == 0; }
  std::ostream& sink_;
};

// An output file written beside its place and renamed over it once it is
// complete and on the disk, so that a failure (no memory, a full disk)
// leaves a file that was there as it was. An unfinished one is removed,
// also when an exception ends the run. What may be replaced is the shell's
// rule (shell/save_target.h): a regular file, or nothing yet; behind
// symbolic links, the regular file they lead to.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path) : path_(std::move(path)) {}
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!temporary_.empty() && !committed_) {
      std::error_code ignored;
      std::filesystem::remove(temporary_, ignored);
    }
  }

  // Empty, or why the file cannot be written, in the user's words.
  std::string Open() {
    const SaveTarget target = FindSaveTarget(path_);
    if (!target.refusal.empty()) return target.refusal;
    target_ = target.file;
    std::random_device random;
    std::filesystem::path temporary =
        target_.parent_path() /
        ("." + target_.filename().string() + ".velnor-" + std::to_string(random()));
    descriptor_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0) return SaveErrorCause(errno);
    // Nothing between the open and here allocates, so nothing can throw and
    // leave the file behind.
    temporary_ = std::move(temporary);
    buffer_.Attach(descriptor_);
    return {};
  }
  std::ostream& stream() { return stream_; }
  // Empty, or the cause in words. The bytes reach the disk before the
  // rename: a rename of a file still in the cache can leave an empty file
  // after a crash.
  std::string Commit() {
    if (buffer_.pubsync() != 0) return SaveErrorCause(buffer_.error());
    if (::fsync(descriptor_) != 0) return SaveErrorCause(errno);
    const int descriptor = std::exchange(descriptor_, -1);
    if (::close(descriptor) != 0) return SaveErrorCause(errno);
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) return SaveErrorCause(error.value());
    committed_ = true;
    return {};
  }

 private:
  std::string path_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  DescriptorBuffer buffer_;
  std::ostream stream_{&buffer_};
  bool committed_ = false;
};

// Thrown once an operation passes --max-writes. The core cannot stop an
// operation half done any other way, and the field it ran on is thrown away
// with the run.
struct WriteCapPassed {};

constexpr const char* kLargerCap = "a larger --max-writes N lets it run";

class WriteCounter final : public CellWriteObserver {
 public:
  explicit WriteCounter(std::int64_t most) : most_(most) {}
  void OnCellWrite(int, int, ColorRef) override { Count(); }
  void Count() {
    if (++writes_ > most_) throw WriteCapPassed{};
  }

 private:
  std::int64_t most_;
  std::int64_t writes_ = 0;
};

class Runner {
 public:
  Runner(const Options& options, Host& host, std::istream& in, std::ostream& out, std::ostream& err)
      : options_(options), host_(host), in_(in), out_(out), err_(err) {}

  int Run() {
    if (const int status = SetUpField(); status != kDone) return status;
    if (const int status = CheckPictureSize(); status != kDone) return status;
    if (const int status = CheckWriteCount(); status != kDone) return status;
    try {
      return options_.command == Command::kTrace ? Trace() : Check();
    } catch (const WriteCapPassed&) {
      return Complain(kBadInput,
                      OperationName() + " made more than " + std::to_string(MostWrites()) +
                          " writes, the most --max-writes allows, and was stopped; " + kLargerCap);
    }
  }

 private:
  int Complain(int status, const std::string& what) {
    err_ << "velnor-cli: " << what << "\n";
    return status;
  }

  // Flushes what went to standard output; a failure ends the run, named.
  int Finish(ForwardingBuffer& standardOutput) {
    if (standardOutput.pubsync() == 0) return kDone;
    return Complain(kIoFailure,
                    "cannot write to standard output: " + SaveErrorCause(standardOutput.error()));
  }

  std::int64_t MostWrites() const { return options_.maxWrites.value_or(kDefaultMaxWrites); }
  std::string OperationName() const {
    return std::string(TeachingOf(options_.request.algorithm)->commandName);
  }

  // Refuses, before it runs, an operation that would make more writes than
  // allowed. The filter's, one per inner cell, are known from the size; the
  // flood fill's depend on the cells, and it is stopped while it runs; every
  // other operation's follow from its input and the clip rectangle alone,
  // and are counted on a field of no cells, up to the cap.
  int CheckWriteCount() {
    const std::int64_t most = MostWrites();
    const OperationRequest& request = options_.request;
    const auto refuse = [&](const std::string& count) {
      return Complain(kBadInput, OperationName() + " would make " + count + "; " + kLargerCap);
    };
    if (InfoOf(request.algorithm).entry == Entry::kMask) {
      const std::int64_t inner = std::max(0, field_.size - 2);
      if (inner * inner <= most) return kDone;
      return refuse(std::to_string(inner * inner) + " writes, more than the " +
                    std::to_string(most) + " --max-writes allows");
    }
    // The flood fill's writes follow from the cells: it is stopped as it runs.
    if (InfoOf(request.algorithm).recording == Recording::kWrites &&
        InfoOf(request.algorithm).entry == Entry::kSeed) {
      return kDone;
    }
    WriteCounter counter(most);
    RasterField blank(0);
    blank.SetSpanPause(std::chrono::milliseconds(0));
    blank.SetClipRect(field_.clipLeft, field_.clipTop, field_.clipRight, field_.clipBottom);
    blank.SetWriteObserver(&counter);
    try {
      RunRequest(blank, request);
    } catch (const WriteCapPassed&) {
      return refuse("more than " + std::to_string(most) + " writes, the most --max-writes allows");
    }
    return kDone;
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
      if (status == ReadStatus::kNoMemory)
        return Complain(kNoMemory, *options_.field + ": " + error);
      // --size may say the size again, as a script that makes fields of one
      // size does; it may not say another.
      if (options_.size && picture.width == picture.height && picture.width != *options_.size) {
        return Complain(
            kBadInput, "--size " + std::to_string(*options_.size) + " and --field " +
                           *options_.field + ", a field of " + std::to_string(picture.width) +
                           " x " + std::to_string(picture.height) + " cells, give different sizes");
      }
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
    // The width is the larger side, scale * (N + 2) + 150, so it decides: 61 cells at scale 100
    // give 6450 x 6340 and pass.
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
    ForwardingBuffer standardOutput(out_);
    std::ostream toStandardOutput(&standardOutput);
    std::ostream* csv = &toStandardOutput;
    if (options_.csv) {
      file.emplace(*options_.csv);
      if (const std::string refusal = file->Open(); !refusal.empty()) {
        return Complain(kIoFailure, "cannot write " + *options_.csv + ": " + refusal);
      }
      csv = &file->stream();
    }
    const Algorithm operation = options_.request.algorithm;
    *csv << TraceCsvHeader(operation);
    {
      WriteCounter counter(MostWrites());
      StepTraceCollector collector(field_, [&](const TracedWrite& write) {
        counter.Count();
        *csv << TraceCsvLine(operation, write);
      });
      RunRequest(field_, options_.request);
    }
    if (!file) {
      if (const int status = Finish(standardOutput); status != kDone) return status;
      return WritePicture({}, {});
    }
    // The list replaces its file only once the picture is written too, so
    // that a run that fails changes no file.
    if (const int status = WritePicture({}, {}); status != kDone) return status;
    if (const std::string failure = file->Commit(); !failure.empty()) {
      return Complain(kIoFailure, "cannot write " + *options_.csv + ": " + failure);
    }
    return kDone;
  }

  // The list of --cells or standard input, read piece by piece, so that an
  // input that never ends is refused once it cannot be a list any more.
  int ReadCells(std::optional<std::vector<Cell>>& cells) {
    const bool fromInput = !options_.cells || *options_.cells == "-";
    const std::string source = fromInput ? "standard input" : *options_.cells;
    // errno's words, when the failed call left them.
    const auto cause = [](int error) {
      return error != 0 ? ": " + std::generic_category().message(error) : std::string();
    };
    std::ifstream file;
    std::istream* input = &in_;
    if (!fromInput) {
      const std::string_view notAFile = NotAFileReason(FileKindOf(source));
      if (!notAFile.empty())
        return Complain(kIoFailure, "cannot read " + source + ": " + std::string(notAFile));
      errno = 0;
      file.open(source, std::ios::binary);
      if (!file) return Complain(kIoFailure, "cannot read " + source + cause(errno));
      input = &file;
    }
    CellListReader reader(MostWrites());
    std::vector<char> buffer(std::size_t{1} << 16);
    for (bool more = true; more;) {
      errno = 0;
      input->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      if (input->bad()) return Complain(kIoFailure, "cannot read " + source + cause(errno));
      more = input->good();  // false at the end of the input
      const auto got = static_cast<std::size_t>(input->gcount());
      if (!reader.Feed(std::string_view(buffer.data(), got))) break;
    }
    cells = reader.Finish();
    if (!cells) {
      return Complain(kBadInput,
                      source + ": " + reader.error() +
                          (reader.tooManyCells() ? ", the most --max-writes allows" : ""));
    }
    return kDone;
  }

  int Check() {
    std::optional<std::vector<Cell>> cells;
    if (const int status = ReadCells(cells); status != kDone) return status;

    CellSet given(field_.size);
    for (const Cell& cell : *cells) given.Add(cell);
    CellSet painted(field_.size);
    CellListCheck check(std::move(*cells));
    TraceContext context;
    {
      WriteCounter counter(MostWrites());
      StepTraceCollector collector(field_, [&](const TracedWrite& write) {
        counter.Count();
        check.OnWrite(write);
        if (write.write.inside) painted.Add({write.write.x, write.write.y});
      });
      RunRequest(field_, options_.request);
      context = collector.context();
    }
    const CheckResult result = check.Result();
    // A clipped line's passes tell where its piece came from.
    ForwardingBuffer standardOutput(out_);
    std::ostream(&standardOutput) << CheckReport(result, !result.identical ? &context : nullptr);
    if (const int status = Finish(standardOutput); status != kDone) return status;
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
      // Rounded up to whole MB: 906 x 796 pixels of 4 bytes are 2,884,704 bytes, shown as 3.
      const std::int64_t megabytes =
          (std::int64_t{size.width} * size.height * std::int64_t{sizeof(Pixel)} + (1 << 20) - 1) >>
          20;
      return Complain(kNoMemory, "--png: not enough memory for a picture of " +
                                     std::to_string(size.width) + " x " +
                                     std::to_string(size.height) + " pixels (" +
                                     std::to_string(megabytes) + " MB); choose a smaller --scale");
    }
    // Comes first, because the marks go on top and their boxes need field_.cellSize as this layout
    // leaves it.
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
  if (options.scale && !options.png) return refuse("--scale needs --png");
  if (options.command == Command::kTrace && options.cells)
    return refuse("--cells belongs to check");
  if (options.command == Command::kCheck && options.csv) return refuse("--csv belongs to trace");
  return options;
}

std::string Usage() {
  std::string usage =
      "usage: velnor-cli trace [FIELD] [--csv FILE] [--png FILE [--scale K]] [--max-writes N]\n"
      "                        OPERATION ARG...\n"
      "       velnor-cli check [FIELD] [--cells FILE] [--png FILE [--scale K]] [--max-writes N]\n"
      "                        OPERATION ARG...\n"
      "FIELD: [--size N] [--colour '#RRGGBB'] [--clip X0 Y0 X1 Y1] [--field PICTURE.png]\n"
      "operations:\n";
  for (const AlgorithmTeaching* traced : TracedAlgorithms()) {
    usage += "  " + std::string(traced->commandName) + " " +
             std::string(NumberNames(traced->algorithm)) + "\n";
  }
  usage +=
      "The size is 61 unless given; --field starts from a saved field, a square PNG of one pixel\n"
      "a cell, and takes its size from it (--size may say the same size).\n"
      "The colour is black unless given; a radius R is 0 or more. The polygons are entered as\n"
      "their tools enter them: outline edges first, the last vertex closing; the flood fill\n"
      "takes the seed's colour.\n"
      "trace writes one CSV line per write, outside the grid too (the filter: per computed cell).\n"
      "check compares, in order, the cells of --cells FILE (or standard input, also for -),\n"
      "lines \"x y\" or a CSV whose header names an x and a y column (its fields separated by\n"
      "',', ';' or a tab), with the writes that land in the grid;\n"
      "--png draws the field after the operation (check: with the comparison marks), K pixels\n"
      "a cell (12 unless given).\n"
      "--max-writes N refuses an operation that would make more than N writes (" +
      std::to_string(kDefaultMaxWrites) +
      "\n"
      "unless given; a flood fill, whose writes depend on the field, is stopped there), and a\n"
      "list of more cells.\n"
      "--field and --cells read files, not folders, pipes or devices: pipe a list in on\n"
      "standard input.\n"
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
  // spare stays below N + 2: N + 1 does by itself, and the cap of 20 applies only from N = 19 on.
  // For 61 cells at scale 12, extent is 756 and the height 796, so cs = 776 / 63 = 12.
  const std::int64_t spare = std::min<std::int64_t>(fieldSize + 1, 20);
  const std::int64_t height = extent + 20 + spare;
  // With spare at most 20, the width exceeds the height by at least 110, enough for the rule
  // above: 906 against 796 in the same example.
  const std::int64_t width = extent + 20 + 130;  // "Field size:" stands at W - 110
  // The cap keeps a side within int, and a capped one is still far above kMaxPictureSide, so
  // CheckPictureSize refuses it.
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::min<std::int64_t>(v, 1 << 30));
  };
  return {clamp(width), clamp(height)};
}

namespace {

// A mistake prints its message and the usage to err, while help that was asked for goes to out and
// counts as done. options must live as long as runner, which keeps a reference to it.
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
    // By now unwinding has destroyed the Runner and its locals, so ReplacingFile has tried to
    // remove an unfinished CSV. Other kinds of exception pass through to the caller.
    err << "velnor-cli: not enough memory\n";
    return kNoMemory;
  }
}

}  // namespace velnor::cli
