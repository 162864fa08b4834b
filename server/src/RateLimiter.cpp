/*
 * Decides per client whether a request may pass, by refilling that client's bucket for the time
 * gone by and taking one token; a single mutex guards the table.
 */
#include "RateLimiter.h"

#include <algorithm>

bool RateLimiter::Allow(const std::string& client) { return Allow(client, std::chrono::steady_clock::now()); }

bool RateLimiter::Allow(const std::string& client, std::chrono::steady_clock::time_point now) {
  if (m_perSecond <= 0) return true;
  std::lock_guard lock(m_mutex);
  if (m_buckets.size() > 10000) Forget(now);
  auto [it, added] = m_buckets.try_emplace(client, Bucket{m_burst, now});
  Bucket& b = it->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - b.last).count();
    // At 2 a second and a burst of 5, a bucket at 0.5 holds 2.5 after one second, and never more
    // than 5.
    b.tokens = std::min(m_burst, b.tokens + seconds * m_perSecond);
    b.last = now;
  }
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

// A bucket that has refilled is the same as none.
void RateLimiter::Forget(std::chrono::steady_clock::time_point now) {
  // At most one full scan a second, however many requests arrive.
  if (now - m_lastSweep < std::chrono::seconds(1)) return;
  m_lastSweep = now;
  const auto full = std::chrono::duration<double>(m_burst / m_perSecond);
  std::erase_if(m_buckets, [&](const auto& entry) { return now - entry.second.last > full; });
}
