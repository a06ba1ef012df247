// The export's own pieces under the real system: PNG bytes and text entries
// through WIC and back, and the save that replaces a file only once it is
// fully written.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frontends/win32/atomic_save.h"
#include "frontends/win32/check.h"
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

}  // namespace

int main(int argc, char** argv) { return check::RunChecks(argc, argv); }
