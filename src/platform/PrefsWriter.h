#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The disk side of the stored preferences: one worker thread that writes
// each handed-off text atomically to a file and then to its copy, so a save
// costs the frame only its serialising. Saves land in the order they were
// handed off, and a text handed off while another is being written replaces
// any text still waiting (the last save wins; an older one never lands
// after a newer). Submit, Wait and TakeResult are called from the main
// thread; the thread starts with the first Submit and is joined, after the
// queue is written, when the writer is destroyed.
class PrefsWriter {
 public:
  struct Result {
    uint64_t generation = 0;  // the last finished write's Submit number; 0 for none
    bool ok = true;
    std::string error;  // what failed and why, for the caller's one log line
  };

  ~PrefsWriter();
  // Queues `text` for `path` and then `copyPath`; returns its generation.
  uint64_t Submit(std::string path, std::string copyPath, std::string text);
  // Blocks until nothing is queued or being written.
  void Wait();
  // True while a handed-off text is queued or being written.
  bool Busy();
  // The result of the newest write finished since the last call, if any.
  std::optional<Result> TakeResult();

 private:
  struct Job {
    std::string path, copyPath, text;
    uint64_t generation = 0;
  };
  void Run();

  std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  std::optional<Job> m_queued;
  bool m_busy = false;
  bool m_stop = false;
  uint64_t m_next = 0;
  std::optional<Result> m_result;
  std::thread m_thread;
};
