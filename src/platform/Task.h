#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class TaskScheduler;
struct TaskPromise;

// A frame task: a coroutine that suspends at a wait and is resumed later on
// the main thread by the scene's scheduler.
//
//   Task Blink() {
//     for (int i = 0; i < 3; ++i) { Show(false); co_await WaitSeconds{0.1f}; Show(true); co_await NextFrame{}; }
//   }
//   TaskHandle h = component->StartTask(Blink());
//
// A Task does nothing until it is started by Component::StartTask or
// GameObject::StartTask, which run it at once up to its first wait. Awaiting
// a Task inside another task (`co_await Blink();`) runs it nested, sharing the
// outer task's owner and handle. Destroying an unstarted Task frees it.
class [[nodiscard]] Task {
 public:
  using promise_type = TaskPromise;
  using Handle = std::coroutine_handle<TaskPromise>;

  Task() = default;
  explicit Task(Handle h) : m_handle(h) {}
  Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Task& operator=(Task&& o) noexcept;
  ~Task();

  bool valid() const { return bool(m_handle); }
  Handle Release() { return std::exchange(m_handle, {}); }

  // Nested await.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle m_handle;
};

struct TaskPromise {
  TaskScheduler* scheduler = nullptr;
  uint32_t slot = 0;
  std::coroutine_handle<> continuation;  // the task that awaits this one nested

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
      if (auto c = h.promise().continuation) return c;
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  Task get_return_object() { return Task(Task::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception();
};

// Identifies a started task. Stale handles (finished or stopped tasks) are
// harmless: IsRunning() is false and Stop() does nothing. Awaitable: resumes
// the awaiting task when this one finishes or is stopped.
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(TaskScheduler* s, uint32_t slot, uint32_t gen) : m_scheduler(s), m_slot(slot), m_generation(gen) {}
  bool IsRunning() const;
  void Stop();
  bool operator==(const TaskHandle&) const = default;

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept;
  void await_resume() const noexcept {}

 private:
  friend class TaskScheduler;
  TaskScheduler* m_scheduler = nullptr;
  uint32_t m_slot = 0;
  uint32_t m_generation = 0;
};

// Waits. Each resumes in the frame phase named in its comment.

// The next frame's task phase (after Update).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of scaled time: frozen while the time scale is 0. Resumes in the
// task phase of the first frame whose scaled time reaches the deadline.
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of unscaled (real) time; runs during a pause.
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// The end of the current frame, after rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Checked in every task phase from the next frame on; resumes once true.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(std::coroutine_handle<TaskPromise> h) noexcept;
  void await_resume() const noexcept {}
};
