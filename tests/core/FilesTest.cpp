#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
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

// What stands at the appended file's name that is not a file of its own
// is left alone, at once: a FIFO would otherwise wait for a reader forever
// or feed one, a link would write into whatever it points at.
TEST(Files, AppendWritesOnlyIntoARegularFile) {
  fs::path dir = fs::temp_directory_path() / ("game-test-files-append-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string outside = (dir / "outside.txt").string();
  { std::ofstream(outside) << "kept\n"; }
  struct Case {
    const char* name;
    void (*make)(const std::string& path, const std::string& outside);
  } cases[] = {
      {"FIFO with a reader", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"FIFO without a reader",
       [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link to another file", [](const std::string& p, const std::string& o) { fs::create_symlink(o, p); }},
      {"link to a device", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/null", p); }},
      {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / ("log-" + std::to_string(n++) + ".jsonl")).string();
    c.make(path, outside);
    int reader = std::string(c.name) == "FIFO with a reader" ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    // ASSERT: a FIFO left waiting would stop the whole test here.
    ASSERT_FALSE(Files::AppendFile(path, "{\"event\":\"x\"}\n"));
    ASSERT_FALSE(Files::AppendLine(path, "{\"event\":\"x\"}", 1024));
    if (reader >= 0) {
      char got[16];
      EXPECT_LE(::read(reader, got, sizeof got), 0) << "the line went into the FIFO";
      ::close(reader);
    }
  }
  std::string kept;
  ASSERT_TRUE(Files::ReadFile(outside, kept, 100));
  EXPECT_EQ(kept, "kept\n");
  fs::remove_all(dir);
}

}  // namespace
