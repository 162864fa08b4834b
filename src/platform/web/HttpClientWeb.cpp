// HTTP in a browser page: not there yet (the browser's fetch would be the
// transport). No client is installed, so the content server and the save
// server are off, as when none is set: the game plays from the page's own
// content and keeps its save in the browser. A request that still comes
// fails at once with that reason.
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/HttpCallState.h"
#include "platform/net/HttpClient.h"

namespace {
constexpr const char* NoHttp = "the browser build sends no HTTP requests";
}

HttpClient::HttpClient(int workers) : m_workerCount(workers) {
  if (!s_instance) s_instance = this;
}

HttpClient::~HttpClient() {
  if (s_instance == this) s_instance = nullptr;
}

void HttpClient::Install(Engine&) { Log::Info("HttpClient: ", NoHttp, "; the content and save servers are off"); }

std::optional<std::string> HttpClient::RefuseUrl(const std::string&) { return std::string(NoHttp); }

HttpCall HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
  auto state = std::make_shared<HttpCall::State>();
  state->request = std::move(request);
  state->onDone = std::move(onDone);
  state->result.error = std::string("refused: ") + NoHttp;
  state->finished = true;
  m_running.push_back(state);
  return HttpCall(state);
}

void HttpClient::Deliver() {
  std::vector<std::shared_ptr<HttpCall::State>> done;
  done.swap(m_running);
  for (auto& s : done) {
    s->delivered = true;
    if (!s->cancelled.load() && s->onDone) s->onDone(s->result);
    s->onDone = nullptr;
  }
}

void HttpClient::WorkerLoop() {}

void HttpClient::Stop() { m_running.clear(); }
