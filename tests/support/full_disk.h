// A full disk for a test: a small tmpfs mounted on a new folder, with the
// test's files put there first and then filled to the last byte, so that
// any new byte, even a small file's first, fails with ENOSPC. Mounting
// needs root; where it cannot be had, unavailable() says why, for the
// test's skip message. The tmpfs is unmounted and its folder removed at
// the end.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class FullDisk {
 public:
  // files: names and contents, written before the disk fills up.
  explicit FullDisk(const std::vector<std::pair<std::string, std::string>>& files) {
    static int serial = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("velnor_full_disk_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    if (::geteuid() != 0) {
      unavailable_ = "mounting a small tmpfs needs root";
      return;
    }
    std::error_code ignored;
    std::filesystem::create_directory(folder_, ignored);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      unavailable_ = std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
      std::filesystem::remove(folder_, ignored);
      return;
    }
    mounted_ = true;
    for (const auto& [name, contents] : files) {
      std::ofstream(folder_ / name, std::ios::binary) << contents;
    }
    if (!Fill()) unavailable_ = "the tmpfs would not fill up";
  }
  ~FullDisk() {
    if (!mounted_) return;
    ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove(folder_, ignored);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Empty when the disk is mounted and full.
  const std::string& unavailable() const { return unavailable_; }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // The names in the folder but the filler's: a save that failed leaves
  // only the files that were there.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name != kFiller) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static constexpr const char* kFiller = "filler";

  // Writes the filler until the disk refuses a single byte more.
  bool Fill() const {
    const int descriptor =
        ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    static const std::vector<char> block(4096, 'f');
    std::size_t size = block.size();
    while (size > 0) {
      if (::write(descriptor, block.data(), size) < 0) {
        if (errno != ENOSPC) break;
        size /= 2;
      }
    }
    ::close(descriptor);
    return size == 0;
  }

  std::filesystem::path folder_;
  std::string unavailable_;
  bool mounted_ = false;
};
