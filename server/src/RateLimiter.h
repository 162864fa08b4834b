#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A token bucket per client address: `perSecond` requests a second with
// bursts of `burst`. Idle clients are forgotten, so the table stays small.
class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : m_perSecond(perSecond), m_burst(burst) {}
  bool Allow(const std::string& client);
  bool Allow(const std::string& client, std::chrono::steady_clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  void Forget(std::chrono::steady_clock::time_point now);

  double m_perSecond;
  double m_burst;
  std::mutex m_mutex;
  std::unordered_map<std::string, Bucket> m_buckets;
  std::chrono::steady_clock::time_point m_lastSweep{};
};
