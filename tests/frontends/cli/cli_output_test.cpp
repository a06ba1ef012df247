// Where velnor-cli writes its outputs, the real program on real targets: a
// full disk keeps the old file and says so; a device, a named pipe or a
// link to nothing is refused and left as it was; a link to a regular file
// writes through to that file; standard output on a full disk is named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "full_disk.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The beginning of what each output writes.
std::string ExpectedStart(const std::string& option) {
  return option == "--csv" ? "number,x,y," : "\x89PNG";
}

class CliOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velnor_cli_output_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Every name in the folder, links as links, with what they are.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const fs::file_status status = fs::symlink_status(entry.path());
      std::string name = entry.path().filename().string();
      if (status.type() == fs::file_type::symlink) {
        name += " -> " + fs::read_symlink(entry.path()).string();
      } else if (status.type() == fs::file_type::regular) {
        name += " (" + Read(entry.path()) + ")";
      } else {
        name += " [" + std::to_string(static_cast<int>(status.type())) + "]";
      }
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(CliOutputTest, OnlyARegularFileIsReplacedAndALinkToOneWritesThrough) {
  struct Case {
    const char* name;
    // Makes the target in the folder and answers its path; empty to skip.
    std::function<fs::path(const fs::path&)> make;
    const char* refusal;  // nullptr: the output is written
  };
  const Case cases[] = {
      {"a device node (a copy of /dev/full)",
       [](const fs::path& folder) {
         const fs::path node = folder / "full";
         return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 ? node : fs::path();
       },
       "it is a device, not a file"},
      {"a named pipe",
       [](const fs::path& folder) {
         const fs::path pipe = folder / "pipe";
         return ::mkfifo(pipe.c_str(), 0666) == 0 ? pipe : fs::path();
       },
       "it is a named pipe, not a file"},
      // Not to /dev/full itself: a save that went wrong would replace it.
      {"a link to a device node",
       [](const fs::path& folder) {
         const fs::path node = folder / "full";
         if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return fs::path();
         fs::create_symlink("full", folder / "device-link");
         return folder / "device-link";
       },
       "it is a device, not a file"},
      {"a link to nothing",
       [](const fs::path& folder) {
         fs::create_symlink("nothing-here", folder / "dangling");
         return folder / "dangling";
       },
       "it is a link to a file that does not exist"},
      {"a link in a circle",
       [](const fs::path& folder) {
         fs::create_symlink("circle-b", folder / "circle-a");
         fs::create_symlink("circle-a", folder / "circle-b");
         return folder / "circle-a";
       },
       "it is a link that leads round in a circle"},
      {"a folder",
       [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         return folder / "sub";
       },
       "it is a folder"},
      {"a link to a regular file",
       [](const fs::path& folder) {
         fs::create_directory(folder / "real");
         std::ofstream(folder / "real" / "old") << "old";
         fs::create_symlink("real/old", folder / "link");
         return folder / "link";
       },
       nullptr},
  };
  for (const std::string option : {"--csv", "--png"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(option + " onto " + c.name);
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      const fs::path target = c.make(folder_);
      if (target.empty()) {
        std::printf("  (%s: cannot be made here, left out)\n", c.name);
        continue;
      }
      const std::vector<std::string> before = Listing();
      const Outcome o =
          RunProgram("trace " + option + " '" + target.string() + "' bresenham-line 0 0 6 3",
                     "/dev/null", "/dev/null");
      if (c.refusal != nullptr) {
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_NE(o.out.find(target.string() + ": " + c.refusal), std::string::npos) << o.out;
        EXPECT_EQ(Listing(), before);
        continue;
      }
      EXPECT_EQ(o.status, 0) << o.out;
      EXPECT_TRUE(fs::is_symlink(target));
      EXPECT_TRUE(Read(folder_ / "real" / "old").starts_with(ExpectedStart(option)));
      EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), fs::directory_iterator()),
                1);
    }
  }
}

TEST_F(CliOutputTest, AFullDiskKeepsTheOldFileAndSaysSo) {
  FullDisk disk({{"old.csv", "the old list\n"}, {"old.png", "the old picture\n"}});
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  const struct {
    const char* arguments;
    const char* file;
  } cases[] = {
      {"--csv '%s' bresenham-line 0 0 6 3", "old.csv"},
      // More than the stream's buffer: the disk fills in the middle.
      {"--csv '%s' filter 0", "old.csv"},
      {"--png '%s' --scale 1 bresenham-line 0 0 6 3", "old.png"},
      // More than the file's buffer, so that the encoder's own write fails.
      {"--png '%s' --scale 60 bresenham-line 0 0 6 3", "old.png"},
  };
  for (const auto& c : cases) {
    const std::string path = disk.Path(c.file);
    char arguments[512];
    std::snprintf(arguments, sizeof arguments, c.arguments, path.c_str());
    SCOPED_TRACE(arguments);
    const Outcome o = RunProgram("trace " + std::string(arguments), "/dev/null", "/dev/null");
    EXPECT_EQ(o.status, 1) << o.out;
    // One line, the cause: nothing of the encoder's own.
    EXPECT_TRUE(o.out.starts_with("velnor-cli: ") &&
                o.out.ends_with(path + ": the disk is full\n") &&
                std::count(o.out.begin(), o.out.end(), '\n') == 1)
        << o.out;
    EXPECT_EQ(disk.Read("old.csv"), "the old list\n");
    EXPECT_EQ(disk.Read("old.png"), "the old picture\n");
    EXPECT_EQ(disk.Names(), (std::vector<std::string>{"old.csv", "old.png"}));
  }
}

TEST_F(CliOutputTest, AFullStandardOutputIsNamed) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (const char* arguments : {"trace bresenham-line 0 0 6 3", "trace filter 0",
                                "check bresenham-line 0 0 6 3"}) {  // its cells from standard input
    SCOPED_TRACE(arguments);
    // The shell opens /dev/full for writing; the program replaces nothing.
    const Outcome o = RunProgram(arguments, "/dev/null", "/dev/full");
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_EQ(o.out, "velnor-cli: cannot write to standard output: the disk is full\n");
  }
}

}  // namespace
