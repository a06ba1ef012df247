// Reading the user's files: what a path names before it is opened, and how
// a message quotes what a file held.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/file_kind.h"
#include "shell/quoted_text.h"

namespace velnor {
namespace {

// Each kind of entry is really made on disk, in a folder whose name carries the process id so that
// runs at the same time don't share it.
TEST(FileKindTest, OnlyAFileIsRead) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velnor_file_kind_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "field.png") << "x";
  std::filesystem::create_symlink(folder / "field.png", folder / "link.png");
  // Nothing writes to this pipe, so a plain open for reading would block: its kind has to come
  // from the path alone.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder / "socket").string();
  // The zeroed address and the byte held back keep the name terminated. The path must fit whole,
  // as the socket's row looks it up by its full name.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  // Binding is what creates the socket's entry in the folder; socket() alone leaves none.
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const struct {
    std::filesystem::path path;
    FileKind kind;
    const char* reason;
  } cases[] = {
      {folder / "field.png", FileKind::kFile, ""},
      {folder / "link.png", FileKind::kFile, ""},  // what the link leads to
      {folder / "missing.png", FileKind::kMissing, ""},
      {folder, FileKind::kFolder, "it is a folder, not a file"},
      {folder / "pipe", FileKind::kNamedPipe, "it is a named pipe, not a file"},
      {"/dev/zero", FileKind::kDevice, "it is a device, not a file"},
      {socketPath, FileKind::kSocket, "it is a socket, not a file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileKindOf(c.path), c.kind) << c.path;
    EXPECT_EQ(NotAFileReason(FileKindOf(c.path)), c.reason) << c.path;
  }
  ::close(sock);
  // Closing the socket leaves its entry behind, so it goes here with the rest.
  std::filesystem::remove_all(folder);
}

TEST(QuotedTextTest, QuotesAFewDozenCharactersOnOneLine) {
  EXPECT_EQ(QuotedText("1 2 3"), "\"1 2 3\"");
  EXPECT_EQ(QuotedText(""), "\"\"");
  // Text of exactly the limit is quoted whole; the dots appear only beyond it.
  EXPECT_EQ(QuotedText(std::string(kMostQuotedCharacters, 'a')),
            "\"" + std::string(kMostQuotedCharacters, 'a') + "\"");
  EXPECT_EQ(QuotedText(std::string(10'000'000, 'a')),
            "\"" + std::string(kMostQuotedCharacters, 'a') + "...\"");
  // Each control character becomes one question mark, so of the escape sequence only the harmless
  // "[2J" is left.
  EXPECT_EQ(QuotedText("a\nb\tc\x1b[2J\x7F"), "\"a?b?c?[2J?\"");
  // Characters, not bytes, and never half of one: "ё" is two bytes.
  std::string cyrillic;
  for (std::size_t i = 0; i < kMostQuotedCharacters + 1; ++i) cyrillic += "ё";
  const std::string quoted = QuotedText(cyrillic);
  // Two bytes for each kept character, plus two quotes and three dots.
  EXPECT_EQ(quoted.size(), 2 * kMostQuotedCharacters + 5);
  EXPECT_EQ(quoted.substr(quoted.size() - 6), "ё...\"");
}

}  // namespace
}  // namespace velnor
