/*
 * Runs coroutines as frame tasks kept in a table of reusable slots. Start takes over the coroutine
 * and resumes it; when it awaits something, the awaitable calls Suspend, which records the handle
 * to resume and what it waits for. After BeginFrame sets the clocks, each phase collects the ready
 * slots and resumes them. Finish frees the slot, destroys the coroutine and then resumes the tasks
 * that awaited it. Handles pair a slot with a generation, so they go stale once the slot is freed.
 */
#include "platform/TaskScheduler.h"

#include <cassert>

#include "platform/Log.h"
#include "platform/Object.h"

namespace {
// Scaled time is a sum of frame steps; allow for its rounding so that
// 60 steps of 1/60 s satisfy a one-second wait.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(o.m_handle, {});
  }
  return *this;
}

Task::~Task() {
  if (m_handle) m_handle.destroy();
}

// The child takes over the parent's scheduler and slot, so its waits are recorded on the outer
// task's record. Returning its handle enters it directly, and its final awaiter later continues
// the parent through `continuation`.
std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<TaskPromise> parent) noexcept {
  TaskPromise& child = m_handle.promise();
  child.scheduler = parent.promise().scheduler;
  child.slot = parent.promise().slot;
  child.continuation = parent;
  return m_handle;
}

void TaskPromise::unhandled_exception() {
  Log::Error("frame task ended by an exception; the task is stopped");
  // The exception does not reach an awaiting task. A nested failure lets the parent go on to its
  // next wait, where Resume sees the request and finishes the whole task.
  if (scheduler) scheduler->RequestStop(slot);
}

bool TaskHandle::IsRunning() const { return m_scheduler && m_scheduler->IsRunning(m_slot, m_generation); }

void TaskHandle::Stop() {
  if (m_scheduler) m_scheduler->Stop(m_slot, m_generation);
}

void TaskHandle::await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept {
  auto& p = h.promise();
  p.scheduler->SuspendOnTask(p.slot, h, *this);
}

void NextFrame::await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept {
  auto& p = h.promise();
  p.scheduler->Suspend(p.slot, h, TaskScheduler::Wait::NextFrame);
}

void WaitSeconds::await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept {
  auto& p = h.promise();
  // The deadline is absolute and counts from the frame's time, not the moment of the call:
  // WaitSeconds{0.5f} in a frame at 2.0 gives 2.5.
  p.scheduler->Suspend(p.slot, h, TaskScheduler::Wait::Seconds, p.scheduler->scaledTime() + seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept {
  auto& p = h.promise();
  p.scheduler->Suspend(p.slot, h, TaskScheduler::Wait::RealSeconds, p.scheduler->realTime() + seconds);
}

void EndOfFrame::await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept {
  auto& p = h.promise();
  p.scheduler->Suspend(p.slot, h, TaskScheduler::Wait::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
  auto& p = h.promise();
  // await_ready has already tried the predicate once, so a true one never gets here. An empty one
  // does, and IsReady lets it through in the next frame.
  p.scheduler->Suspend(p.slot, h, TaskScheduler::Wait::Until, 0, std::move(predicate));
}

TaskScheduler::~TaskScheduler() { StopAll(); }

TaskHandle TaskScheduler::Start(Task task, Object* owner, std::vector<TaskHandle>* ownerList) {
  if (!task.valid()) return {};
  uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = uint32_t(m_records.size());
    m_records.emplace_back();
  }
  Record& r = m_records[slot];
  // The generation is not reset: Finish has already raised it, which is what separates this task
  // from the slot's earlier ones.
  r.live = true;
  r.running = false;
  r.stopRequested = false;
  r.wait = Wait::None;
  r.root = task.Release();
  r.root.promise().scheduler = this;
  r.root.promise().slot = slot;
  r.resumePoint = r.root;
  r.ownerIndex = owner ? owner->handleIndex() : 0;
  r.ownerGeneration = owner ? owner->handleGeneration() : 0;
  ++m_liveCount;
  TaskHandle handle(this, slot, r.generation);
  if (ownerList) {
    // Dropping finished handles here keeps an owner's list from growing with each task it starts.
    std::erase_if(*ownerList, [](const TaskHandle& t) { return !t.IsRunning(); });
    ownerList->push_back(handle);
  }
  Resume(slot);
  // Already stale if the task ended before reaching a wait.
  return handle;
}

bool TaskScheduler::IsRunning(uint32_t slot, uint32_t generation) const {
  return slot > 0 && slot < m_records.size() && m_records[slot].live && m_records[slot].generation == generation;
}

void TaskScheduler::Stop(uint32_t slot, uint32_t generation) {
  if (!IsRunning(slot, generation)) return;
  Record& r = m_records[slot];
  if (r.running) {
    // A coroutine must not be destroyed while it executes, so the request is only noted; Resume
    // acts on it when control returns.
    r.stopRequested = true;
    return;
  }
  Finish(slot);
}

void TaskScheduler::StopAll() {
  // The size is read on each turn, since finishing a task can run code that starts others and
  // grows the table.
  for (uint32_t slot = 1; slot < m_records.size(); ++slot) {
    if (!m_records[slot].live) continue;
    if (m_records[slot].running)
      m_records[slot].stopRequested = true;
    else
      Finish(slot);
  }
}

void TaskScheduler::BeginFrame(uint64_t frame, double scaledTime, double realTime) {
  m_frame = frame;
  m_scaledTime = scaledTime;
  m_realTime = realTime;
}

void TaskScheduler::Suspend(uint32_t slot, std::coroutine_handle<> at, Wait wait, double deadline,
                            std::function<bool()> predicate) {
  Record& r = m_records[slot];
  // For a nested wait this is the inner coroutine, while the record's root remains the outermost
  // one.
  r.resumePoint = at;
  r.wait = wait;
  r.frame = m_frame;
  r.deadline = deadline;
  r.predicate = std::move(predicate);
}

void TaskScheduler::SuspendOnTask(uint32_t slot, std::coroutine_handle<> at, TaskHandle awaited) {
  Suspend(slot, at, Wait::Task);
  // The waiter is stored with its generation, so if it is stopped in the meantime Finish skips it.
  // The awaited slot is live here because await_ready found it running.
  m_records[awaited.m_slot].waiters.push_back(TaskHandle(this, slot, m_records[slot].generation));
}

bool TaskScheduler::IsReady(const Record& r, bool endOfFrame) const {
  if (!r.live || r.running) return false;
  if (endOfFrame) return r.wait == Wait::EndOfFrame;
  switch (r.wait) {
    case Wait::NextFrame:
      // A wait begun in frame 7 passes from frame 8 on. The timed waits have no such test:
      // WaitSeconds{0} begun during Update can resume in the same frame's task phase.
      return m_frame > r.frame;
    case Wait::Seconds:
      return m_scaledTime + TimeEpsilon >= r.deadline;
    case Wait::RealSeconds:
      return m_realTime + TimeEpsilon >= r.deadline;
    case Wait::Until:
      return m_frame > r.frame && (!r.predicate || r.predicate());
    // Tasks that await another task are resumed by Finish, not by a phase.
    default:
      return false;
  }
}

void TaskScheduler::RunReady(bool endOfFrame) {
  // Collect first: tasks started or re-suspended while this phase runs wait
  // for the next pass.
  m_ready.clear();
  for (uint32_t slot = 1; slot < m_records.size(); ++slot)
    if (IsReady(m_records[slot], endOfFrame)) m_ready.push_back(slot);
  for (size_t i = 0; i < m_ready.size(); ++i) {
    uint32_t slot = m_ready[i];
    Record& r = m_records[slot];
    // An earlier task of this pass may have stopped or replaced this one.
    if (!r.live || r.running || r.wait == Wait::None) continue;
    // A slot that now waits for the other phase is left for that phase.
    if (endOfFrame != (r.wait == Wait::EndOfFrame)) continue;
    Resume(slot);
  }
}

void TaskScheduler::RunTaskPhase() { RunReady(false); }
void TaskScheduler::RunEndOfFrame() { RunReady(true); }

void TaskScheduler::Resume(uint32_t slot) {
  {
    Record& r = m_records[slot];
    if (r.ownerIndex != 0 && !Object::Resolve(r.ownerIndex, r.ownerGeneration)) {
      Finish(slot);
      return;
    }
    r.running = true;
    r.wait = Wait::None;
    r.predicate = nullptr;
    // Copied out, because the task's next wait overwrites the record while resume() is still
    // running.
    auto at = r.resumePoint;
    at.resume();
  }
  // The vector may have grown while the task ran: look the record up again.
  Record& r = m_records[slot];
  r.running = false;
  // Only the outermost coroutine counts: when a nested one ends, control passes to its parent and
  // the task continues.
  if (r.root.done() || r.stopRequested) Finish(slot);
}

// The record is emptied and its generation raised before any outside code runs. A task in slot 3
// with generation 1 leaves generation 2 behind, so the old handle no longer matches even if a
// destructor reuses the slot at once.
void TaskScheduler::Finish(uint32_t slot) {
  Record& r = m_records[slot];
  assert(r.live && !r.running);
  auto root = std::exchange(r.root, {});
  auto waiters = std::move(r.waiters);
  r.waiters.clear();
  r.live = false;
  r.wait = Wait::None;
  r.predicate = nullptr;
  r.resumePoint = {};
  ++r.generation;
  m_free.push_back(slot);
  --m_liveCount;
  // Destroying the frame runs the task's destructors, which may start or stop
  // other tasks; the slot is already free by then.
  if (root) root.destroy();
  for (const TaskHandle& w : waiters) {
    if (!IsRunning(w.m_slot, w.m_generation)) continue;
    // Looked up for each waiter, since the destructors or an earlier waiter may have grown the
    // table. Waiters resume immediately, in the order they began to wait.
    Record& wr = m_records[w.m_slot];
    if (wr.wait == Wait::Task && !wr.running) Resume(w.m_slot);
  }
}
