#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/net/HttpRequest.h"

class HttpClient;

// The game's side of one request in flight. Move-only; dropping it (also
// when the task holding it is stopped) cancels a request that is still
// running. isDone() and response() change only between frames, on the main
// thread, when the client hands the result over.
class HttpCall {
 public:
  struct State;

  HttpCall() = default;
  explicit HttpCall(std::shared_ptr<State> state) : m_state(std::move(state)) {}
  HttpCall(HttpCall&&) noexcept = default;
  HttpCall& operator=(HttpCall&& other) noexcept;
  HttpCall(const HttpCall&) = delete;
  HttpCall& operator=(const HttpCall&) = delete;
  ~HttpCall();

  bool valid() const { return bool(m_state); }
  bool isDone() const;
  // Valid once isDone(); an empty response before.
  const HttpResponse& response() const;
  // Bytes received so far and the announced total (0 when unknown); any thread's view, for progress bars.
  size_t receivedBytes() const;
  size_t expectedBytes() const;
  void Cancel();

 private:
  std::shared_ptr<State> m_state;
};
