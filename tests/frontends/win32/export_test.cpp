// The export's own pieces under the real system: PNG bytes and text entries
// through WIC and back, and the save that replaces a file only once it is
// fully written, and only a regular file.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "edit/field_file.h"
#include "frontends/win32/atomic_save.h"
#include "frontends/win32/check.h"
#include "frontends/win32/edit_popup.h"
#include "frontends/win32/png_codec.h"
#include "frontends/win32/win32_api.h"

namespace {

// A fresh, empty folder for one case.
std::wstring NewFolder() {
  wchar_t base[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, base);
  static int serial = 0;
  const std::wstring folder = std::wstring(base) + L"velnor-export-" +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

std::string ReadFile(const std::wstring& path) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string text(1 << 16, '\0');
  DWORD read = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  ::CloseHandle(file);
  text.resize(read);
  return text;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

CHECK_CASE(PngRoundTripKeepsEveryPixel) {
  // Odd sizes, so that a row's padding in the 24-bit file would show, and
  // colours that differ in every channel, so that a swapped channel would.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{101, 45}}) {
    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = 0xFF000000u | static_cast<Pixel>((i * 2654435761u) & 0xFFFFFF);
    }
    // The unused top byte of a GDI pixel must not become transparency.
    pixels[0] &= 0x00FFFFFFu;
    const auto png = EncodePng(pixels.data(), width, height);
    if (!CHECK(png.has_value())) continue;
    CHECK(png->size() > 8 && (*png)[0] == 0x89 && (*png)[1] == 'P' && (*png)[2] == 'N' &&
          (*png)[3] == 'G');
    const auto decoded = DecodePng(*png);
    if (!CHECK(decoded.has_value())) continue;
    CHECK_EQ(decoded->width, width);
    CHECK_EQ(decoded->height, height);
    pixels[0] |= 0xFF000000u;
    CHECK(decoded->pixels == pixels);
  }
}

CHECK_CASE(PngCodecRefusesWhatItCannotDo) {
  CHECK(!EncodePng(nullptr, 4, 4).has_value());
  const Pixel one = 0xFF123456u;
  CHECK(!EncodePng(&one, 0, 1).has_value());
  CHECK(!DecodePng({}).has_value());
  const auto text = Bytes("number,x,y,colour,inside\n");
  CHECK(!DecodePng(text).has_value());
}

CHECK_CASE(PngTextEntriesReadBackAndKeywordsAPngCannotHoldAreRefused) {
  const Pixel pixels[4] = {0xFF102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFFABCDEFu};
  const std::string longest(79, 'k');
  const PngTexts kept{
      {"velnor-grid-color", "#808080"}, {longest, ""}, {"Caf\xE9 note", "two words, \xE9 and all"}};
  const auto png = EncodePng(pixels, 2, 2, kept);
  if (CHECK(png.has_value())) {
    const auto decoded = DecodePng(*png);
    CHECK(decoded.has_value() && decoded->texts == kept);
    CHECK(decoded.has_value() && decoded->pixels == std::vector<Pixel>(pixels, pixels + 4));
  }
  for (const auto& [keyword, text] : std::initializer_list<std::pair<std::string, std::string>>{
           {"", "empty keyword"},
           {std::string(80, 'k'), "too long"},
           {" lead", "a space first"},
           {"trail ", "a space last"},
           {"two  spaces", "in a row"},
           {"tab\there", "not printable"},
           {"fine", std::string("a NUL\0inside", 13)}}) {
    if (!CHECK(!EncodePng(pixels, 2, 2, {{keyword, text}}).has_value())) {
      std::printf("    keyword \"%s\" was taken\n", keyword.c_str());
    }
  }
}

CHECK_CASE(SaveWritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
  const std::wstring folder = NewFolder();
  const std::wstring path = folder + L"\\writes.csv";
  CHECK_EQ(Narrow(SaveFileAtomically(path, Bytes("first\n"))), std::string());
  CHECK_EQ(ReadFile(path), std::string("first\n"));
  CHECK_EQ(Narrow(SaveFileAtomically(path, Bytes("second, longer\n"))), std::string());
  CHECK_EQ(ReadFile(path), std::string("second, longer\n"));
  CHECK_EQ(Narrow(SaveFileAtomically(path, {})), std::string());  // an empty file is a file
  CHECK_EQ(ReadFile(path), std::string());
  const auto files = FilesIn(folder);
  CHECK(files.size() == 1 && files[0] == L"writes.csv");
}

CHECK_CASE(FailedSaveNamesTheReasonAndDamagesNothing) {
  const std::wstring folder = NewFolder();
  // A folder that does not exist: nothing is made, not even the folder.
  const std::wstring missing = folder + L"\\missing\\field.png";
  CHECK_EQ(Narrow(SaveFileAtomically(missing, Bytes("x"))),
           std::string("the folder does not exist"));
  CHECK(!Exists(folder + L"\\missing"));

  // A folder where the file should be: it is not replaced, and the
  // temporary file is gone again.
  const std::wstring taken = folder + L"\\field.png";
  ::CreateDirectoryW(taken.c_str(), nullptr);
  const std::wstring reason = SaveFileAtomically(taken, Bytes("x"));
  CHECK(!reason.empty());
  CHECK(reason[0] >= L'a' && reason[0] <= L'z' && reason.back() != L'.');
  CHECK(::GetFileAttributesW(taken.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  const auto files = FilesIn(folder);
  CHECK(files.size() == 1 && files[0] == L"field.png");
}

CHECK_CASE(ErrorReasonsReadAsTheEndOfASentence) {
  // The causes named as in the other front-ends.
  CHECK_EQ(Narrow(ErrorReason(ERROR_DISK_FULL)), std::string("the disk is full"));
  CHECK_EQ(Narrow(ErrorReason(ERROR_HANDLE_DISK_FULL)), std::string("the disk is full"));
  CHECK_EQ(Narrow(ErrorReason(ERROR_PATH_NOT_FOUND)), std::string("the folder does not exist"));
  CHECK_EQ(Narrow(ErrorReason(ERROR_ACCESS_DENIED)), std::string("permission denied"));
  // Anything else in the system's own words, made to follow "Could not
  // save <path>: ".
  const std::string other = Narrow(ErrorReason(ERROR_FILE_EXISTS));
  CHECK(!other.empty() && other[0] >= 'a' && other[0] <= 'z' && other.back() != '.' &&
        other.back() != '\n');
}

// Where the saves write, under Wine onto targets made on the Linux side
// (save_targets.sh): a full disk keeps the old file and names the cause; a
// device, a named pipe, a folder or a link to nothing is refused and left
// as it was; a link to a regular file writes through to that file. Export
// image and Export writes save through SaveFileAtomically, Save field
// through WriteSavedFieldFile.

// The Linux folder of the targets as Wine shows it, on the drive that holds
// the Linux root; empty outside such a run.
std::wstring TargetsFolder() {
  wchar_t unix[MAX_PATH] = {};
  if (::GetEnvironmentVariableW(L"VELNOR_SAVE_TARGETS", unix, MAX_PATH) == 0) return {};
  std::wstring folder = L"Z:";
  for (const wchar_t* c = unix; *c != L'\0'; ++c) folder += *c == L'/' ? L'\\' : *c;
  return folder;
}

// The saves as the menu items call them, each with what its file starts with.
struct Save {
  const char* name;
  std::function<std::wstring(const std::wstring& path)> save;
  std::string start;
};

std::vector<Save> Saves() {
  const std::string list = "number,x,y\n1,0,0\n";
  const velnor::SavedPicture field{2, 2, std::vector<Pixel>(4, 0xFFFFFFFFu), {}};
  return {
      {"Export writes",
       [list](const std::wstring& path) {
         return SaveFileAtomically(
             path, {reinterpret_cast<const std::uint8_t*>(list.data()), list.size()});
       },
       "number,"},
      {"Save field", [field](const std::wstring& path) { return WriteSavedFieldFile(field, path); },
       "\x89PNG"},
  };
}

CHECK_CASE(OnlyARegularFileIsReplacedAndALinkToOneWritesThrough) {
  const std::wstring folder = TargetsFolder();
  if (folder.empty()) {
    std::printf("    skipped: VELNOR_SAVE_TARGETS is not set (not a run under Wine)\n");
    return;
  }
  const std::wstring kinds = folder + L"\\kinds";
  const struct {
    const wchar_t* name;
    const char* refusal;  // nullptr: the save writes through
  } targets[] = {
      {L"full", "it is a device, not a file"},
      {L"device-link", "it is a device, not a file"},
      {L"pipe", "it is a named pipe, not a file"},
      {L"dangling", "it is a link to a file that does not exist"},
      {L"circle-a", "it is a link that leads round in a circle"},
      {L"sub", "it is a folder"},
      {L"link", nullptr},
  };
  const std::vector<std::wstring> before = FilesIn(kinds);
  for (const Save& save : Saves()) {
    for (const auto& target : targets) {
      const std::wstring path = kinds + L"\\" + target.name;
      if (target.refusal == nullptr) {
        CHECK_EQ(Narrow(save.save(path)), std::string());
        CHECK_EQ(ReadFile(kinds + L"\\real\\old").substr(0, save.start.size()), save.start);
        CHECK(FilesIn(kinds + L"\\real") == std::vector<std::wstring>{L"old"});
      } else if (!CHECK_EQ(Narrow(save.save(path)), std::string(target.refusal))) {
        std::printf("    %s onto %ls\n", save.name, target.name);
      }
    }
  }
  // Nothing was added. That nothing was replaced, which Wine cannot tell
  // of a link, save_targets.sh checks on the Linux side afterwards.
  CHECK(FilesIn(kinds) == before);
}

CHECK_CASE(AFullDiskKeepsTheOldFileAndSaysSo) {
  const std::wstring folder = TargetsFolder();
  if (folder.empty()) {
    std::printf("    skipped: VELNOR_SAVE_TARGETS is not set (not a run under Wine)\n");
    return;
  }
  const std::string unavailable = ReadFile(folder + L"\\full-unavailable");
  if (unavailable != "<missing>") {
    std::printf("    skipped: %s", unavailable.c_str());
    return;
  }
  const std::wstring full = folder + L"\\full";
  for (const Save& save : Saves()) {
    const std::wstring path = full + (save.start == "number," ? L"\\old.csv" : L"\\old.png");
    if (!CHECK_EQ(Narrow(save.save(path)), std::string("the disk is full"))) {
      std::printf("    %s\n", save.name);
    }
    CHECK_EQ(ReadFile(full + L"\\old.png"), std::string("the old picture\n"));
    CHECK_EQ(ReadFile(full + L"\\old.csv"), std::string("the old list\n"));
    CHECK(FilesIn(full) == (std::vector<std::wstring>{L"filler", L"old.csv", L"old.png"}) ||
          FilesIn(full) == (std::vector<std::wstring>{L"filler", L"old.png", L"old.csv"}));
  }
}

}  // namespace

int main(int argc, char** argv) { return check::RunChecks(argc, argv); }
