/*
 * Checks the mapping from errno codes to user-readable causes, and the whole-file writer that
 * yields those codes. The mapping is tested alone from a table; the writer is then driven into
 * real failures in a scratch folder or on system paths, and its result is mostly fed back through
 * the mapping. Zero from the writer means success, anything else is an errno value.
 */
#include "shell/save_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(SaveErrorTest, NamesTheCauseOfEachErrorCode) {
  const struct {
    int code;
    const char* cause;
  } cases[] = {
      {ENOSPC, "the disk is full"},          {EDQUOT, "the disk is full"},
      {ENOENT, "the folder does not exist"}, {ENOTDIR, "the folder does not exist"},
      {EACCES, "permission denied"},         {EPERM, "permission denied"},
      {EROFS, "permission denied"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveErrorCause(c.code), c.cause) << c.code;
  // Anything else in the system's words, which are never "Unknown error".
  EXPECT_EQ(SaveErrorCause(EIO), std::generic_category().message(EIO));
  EXPECT_NE(SaveErrorCause(EIO), "the disk is full");
}

// Gives each test its own folder, named after the test, so files from one cannot affect another.
class WriteWholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("velnor_save_error_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left; a folder that does not exist is no error here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // A test may have taken write permission away, and without it the folder's entries could not
    // be deleted.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path folder;
};

TEST_F(WriteWholeFileTest, WritesTheBytesAndAnswersZero) {
  const auto path = folder / "field.csv";
  // The zero byte is added as a char, since building a string from a literal would stop at it.
  const std::string bytes = std::string("x,y\n") + '\0' + "1,2\n";
  EXPECT_EQ(WriteWholeFile(path.string(), bytes), 0);
  EXPECT_EQ(Read(path), bytes);
}

TEST_F(WriteWholeFileTest, AFullDiskIsReportedAsFull) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  // More than one buffer's worth, so that the write itself fails too.
  const int error = WriteWholeFile("/dev/full", std::string(1 << 16, 'x'));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(SaveErrorCause(error), "the disk is full");
  // A small file shows it only at the flush.
  EXPECT_EQ(WriteWholeFile("/dev/full", "1"), ENOSPC);
}

TEST_F(WriteWholeFileTest, AMissingFolderIsReportedAsMissing) {
  const int error = WriteWholeFile((folder / "no such folder" / "field.png").string(), "png");
  EXPECT_EQ(SaveErrorCause(error), "the folder does not exist");
  // A file where a folder should be reads the same to the user.
  ASSERT_EQ(WriteWholeFile((folder / "plain").string(), "file"), 0);
  // "plain" is a regular file, so this path exercises ENOTDIR where the first one met ENOENT.
  EXPECT_EQ(SaveErrorCause(WriteWholeFile((folder / "plain" / "field.png").string(), "png")),
            "the folder does not exist");
}

TEST_F(WriteWholeFileTest, AFolderWithoutWritePermissionIsReportedAsDenied) {
  // The execute bit stays so that the existence check below can still look names up inside the
  // folder.
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto path = folder / "field.png";
  int error = WriteWholeFile(path.string(), "png");
  if (error == 0) {
    // An administrator writes past folder permissions; Linux's /sys refuses
    // new files even to one.
    if (!std::filesystem::exists("/sys/kernel")) GTEST_SKIP() << "no folder refuses this user";
    error = WriteWholeFile("/sys/kernel/field.png", "png");
  } else {
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(SaveErrorCause(error), "permission denied");
}

}  // namespace
