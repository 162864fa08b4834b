#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

// Starts a bound test server listening on a thread of its own and returns
// once it listens (or has already given up). httplib's stop() before the
// listening loop has begun does nothing, and that loop would then never end:
// a test that finishes quickly would hang in join().
inline std::thread ListenInBackground(httplib::Server& server) {
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread t([&server, ended] {
    server.listen_after_bind();
    *ended = true;
  });
  while (!server.is_running() && !*ended) std::this_thread::yield();
  return t;
}
