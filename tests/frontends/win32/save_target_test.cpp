// Where the Win32 program's saves write, under Wine onto targets made on the
// Linux side (save_targets.sh): a full disk keeps the old file and names the
// cause; a device, a named pipe, a folder or a link to nothing is refused
// and left as it was; a link to a regular file writes through to that file.
// Export image and Export writes save through SaveFileAtomically, Save
// field through WriteSavedFieldFile.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frontends/win32/atomic_save.h"
#include "frontends/win32/check.h"
#include "frontends/win32/edit_popup.h"
#include "frontends/win32/win32_api.h"
#include "teaching/field_file.h"

namespace {

std::string Narrow(const std::wstring& text) { return {text.begin(), text.end()}; }

// The Linux folder of the targets as Wine shows it, on the drive that holds
// the Linux root; empty outside such a run.
std::wstring TargetsFolder() {
  wchar_t unix[MAX_PATH] = {};
  if (::GetEnvironmentVariableW(L"VELNOR_SAVE_TARGETS", unix, MAX_PATH) == 0) return {};
  std::wstring folder = L"Z:";
  for (const wchar_t* c = unix; *c != L'\0'; ++c) folder += *c == L'/' ? L'\\' : *c;
  return folder;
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
