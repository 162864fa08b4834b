#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpRequest.h"

// HTTP on libcurl. Requests run on worker threads; their results are handed
// over on the main thread at the start of a frame (OnInput, or Deliver() where
// there is no engine loop), so a frame task waits across frames:
//
//   HttpCall call = HttpClient::Instance()->Send(request);
//   co_await WaitUntil{[&] { return call.isDone(); }};
//
// TLS peers are verified. Plain HTTP goes only to loopback addresses (tests,
// a local server); redirects are not followed.
class HttpClient : public EngineSystem {
 public:
  static constexpr int DefaultWorkers = 4;
  static void Install(class Engine& engine);

  explicit HttpClient(int workers = DefaultWorkers);
  ~HttpClient() override;

  // The one client of the process; null before it is made or after it is gone.
  static HttpClient* Instance() { return s_instance; }

  // Starts `request`; `onDone`, when given, runs on the main thread with the
  // result. A request the rules refuse fails at the next hand-over.
  HttpCall Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone = {});
  // Hands over finished requests; the engine calls it each frame.
  void Deliver();

  // Why `url` may not be requested, or nothing when it may.
  static std::optional<std::string> RefuseUrl(const std::string& url);

  void OnInput() override { Deliver(); }
  void OnShutdown() override { Stop(); }

 private:
  void WorkerLoop();
  void Stop();

  static inline HttpClient* s_instance = nullptr;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::shared_ptr<HttpCall::State>> m_queue;     // waiting for a worker
  std::vector<std::shared_ptr<HttpCall::State>> m_running;  // sent and not yet handed over
  std::vector<std::thread> m_workers;  // main thread: started by the first Send
  int m_workerCount = DefaultWorkers;
  bool m_stopping = false;
  uint32_t m_wakeEvent = 0;  // an SDL event that wakes a loop waiting for input
};
