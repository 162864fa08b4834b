/*
 * Stresses the atomic file write with two forked writers while the parent reads the file until
 * both have exited. The children report through their exit codes alone. The parent judges the
 * contents it read, those codes and what is left in the folder.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Two processes replace one file at once, many times, while a third reads
// it: every read sees one writer's whole content, every write succeeds, and
// no temporary file is left behind.
TEST(Files, TwoProcessesWritingOneFileNeverMix) {
  fs::path dir = fs::temp_directory_path() / ("game-test-files-two-writers-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "shared.json").string();
  constexpr size_t Size = 256 * 1024;
  constexpr int Writes = 60;
  ASSERT_TRUE(Files::WriteFileAtomic(path, std::string(Size, 'a')));

  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const std::string content(Size, w == 0 ? 'a' : 'b');
      bool ok = true;
      // The write stands before && so that a failure does not skip the remaining rounds.
      for (int i = 0; i < Writes; ++i) ok = Files::WriteFileAtomic(path, content) && ok;
      // _exit leaves out the exit handlers and test reporting that the child inherited from the
      // parent.
      _exit(ok ? 0 : 1);
    }
    writers[w] = pid;
  }
  int mixed = 0, reads = 0;
  int status[2] = {-1, -1};
  bool done[2] = {false, false};
  while (!done[0] || !done[1]) {
    std::string got;
    if (Files::ReadFile(path, got, 2 * Size)) {
      ++reads;
      // Each writer repeats a single letter, so a second letter means mixed content. The size is
      // compared first, so got[0] is not read from an empty text.
      bool whole = got.size() == Size && got.find_first_not_of(got[0]) == std::string::npos;
      if (!whole) ++mixed;
    }
    // WNOHANG returns at once while a writer is still running, which keeps the reads going.
    for (int w = 0; w < 2; ++w)
      if (!done[w]) done[w] = waitpid(writers[w], &status[w], WNOHANG) == writers[w];
  }
  for (int w = 0; w < 2; ++w) {
    ASSERT_TRUE(WIFEXITED(status[w]));
    EXPECT_EQ(WEXITSTATUS(status[w]), 0) << "writer " << w << " had a failed write";
  }
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "shared.json");
  }
  EXPECT_EQ(files, 1u);
  fs::remove_all(dir);
}

}  // namespace
