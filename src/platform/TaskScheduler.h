#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Task.h"

class Object;

// Runs the frame tasks of one scene. Main thread only. Tasks are resumed by
// the engine in two phases of each frame: RunTaskPhase (after Update: next
// frame, seconds, predicates) and RunEndOfFrame (after rendering).
//
// Each task records its owner (a scene object or component). The owner stops
// its tasks when it is deactivated or destroyed; a task whose owner no longer
// exists is stopped before it would resume.
class TaskScheduler {
 public:
  enum class Wait : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Task };

  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs `task` at once up to its first wait. An empty task gives a stale
  // handle. `ownerList`, when given, receives the handle before the task
  // first runs, so a task that stops its own owner is found there.
  TaskHandle Start(Task task, Object* owner, std::vector<TaskHandle>* ownerList = nullptr);
  bool IsRunning(uint32_t slot, uint32_t generation) const;
  // A task stopped from inside itself stops at its next wait.
  void Stop(uint32_t slot, uint32_t generation);
  void StopAll();

  // `frame` counts from 1 (0 is "before the first frame"); times in seconds since start.
  void BeginFrame(uint64_t frame, double scaledTime, double realTime);
  void RunTaskPhase();
  void RunEndOfFrame();

  size_t runningCount() const { return m_liveCount; }

  // Used by the awaitables of Task.h.
  void Suspend(uint32_t slot, std::coroutine_handle<> at, Wait wait, double deadline = 0,
               std::function<bool()> predicate = {});
  void SuspendOnTask(uint32_t slot, std::coroutine_handle<> at, TaskHandle awaited);
  void RequestStop(uint32_t slot) { m_records[slot].stopRequested = true; }
  double scaledTime() const { return m_scaledTime; }
  double realTime() const { return m_realTime; }

 private:
  struct Record {
    uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    Wait wait = Wait::None;
    uint64_t frame = 0;  // frame in which the current wait began
    double deadline = 0;
    Task::Handle root;
    std::coroutine_handle<> resumePoint;
    std::function<bool()> predicate;
    uint32_t ownerIndex = 0, ownerGeneration = 0;
    std::vector<TaskHandle> waiters;
  };

  bool IsReady(const Record& r, bool endOfFrame) const;
  void Resume(uint32_t slot);
  void Finish(uint32_t slot);
  void RunReady(bool endOfFrame);

  std::vector<Record> m_records = std::vector<Record>(1);  // slot 0 unused
  std::vector<uint32_t> m_free;
  std::vector<uint32_t> m_ready;
  size_t m_liveCount = 0;
  uint64_t m_frame = 0;
  double m_scaledTime = 0, m_realTime = 0;
};
