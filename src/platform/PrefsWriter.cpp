#include "platform/PrefsWriter.h"

#include <utility>

#include "platform/Files.h"

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

uint64_t PrefsWriter::Submit(std::string path, std::string copyPath, std::string text) {
  uint64_t generation;
  {
    std::lock_guard lock(m_mutex);
    generation = ++m_next;
    m_queued = Job{std::move(path), std::move(copyPath), std::move(text), generation};
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
  }
  m_wake.notify_one();
  return generation;
}

void PrefsWriter::Wait() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_queued && !m_busy; });
}

bool PrefsWriter::Busy() {
  std::lock_guard lock(m_mutex);
  return m_queued || m_busy;
}

std::optional<PrefsWriter::Result> PrefsWriter::TakeResult() {
  std::lock_guard lock(m_mutex);
  return std::exchange(m_result, std::nullopt);
}

void PrefsWriter::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_queued || m_stop; });
    // Stopping still writes what is queued: the last save of a quitting game.
    if (!m_queued) return;
    Job job = std::move(*m_queued);
    m_queued.reset();
    m_busy = true;
    lock.unlock();
    std::string why;
    Result result{job.generation, Files::WriteFileAtomic(job.path, job.text, &why), {}};
    if (!result.ok) result.error = why;
    // The copy comes second, so at any moment one of the two holds a whole
    // save; failing, it only leaves the copy a generation behind.
    if (result.ok) Files::WriteFileAtomic(job.copyPath, job.text, &why);
    lock.lock();
    m_busy = false;
    m_result = std::move(result);
    if (!m_queued) m_idle.notify_all();
  }
}
