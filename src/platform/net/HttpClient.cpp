/*
 * Runs HTTP requests on worker threads through libcurl and hands the results back on the main
 * thread. Send checks a request and puts it in m_running and, unless it is refused, in m_queue.
 * WorkerLoop takes it from the queue, Perform fills its result, and `finished` marks it ready for
 * Deliver, which calls onDone. Both lists change under m_mutex, while the cancel flag and byte
 * counts pass through atomics in the shared state. Stop cancels what is left and joins the
 * workers; a later Send yields a failed call.
 */
#include "platform/net/HttpClient.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/HttpCallState.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool IsLoopbackHost(std::string host) {
  host = Lower(host);
  if (host == "localhost") return true;
  // The URL parser leaves an IPv6 host in its brackets, which inet_pton rejects: "[::1]" becomes
  // "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

struct Transfer {
  HttpCall::State* state;
  bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string& body = t->state->result.body;
  // Checked before the append, so the body stays within maxBytes even when the server announces no
  // length. Curl reports the abort as a plain write error; tooLarge tells Perform the real reason.
  if (body.size() + n > t->state->request.maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  body.append(data, n);
  t->state->received = body.size();
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t /*now*/, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (total > 0) t->state->expected = size_t(total);
  // Nonzero makes curl give up with CURLE_ABORTED_BY_CALLBACK, which is how a cancel reaches a
  // transfer already under way.
  return t->state->cancelled.load() ? 1 : 0;
}

// Worker thread: runs one request to its end and fills state.result.
void Perform(HttpCall::State& state) {
  const HttpRequest& rq = state.request;
  HttpResponse& out = state.result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "the HTTP library cannot start a request";
    return;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  Transfer transfer{&state};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : rq.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, rq.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");  // the URL's own rule was checked before
  // RefuseUrl has judged only this address; a followed redirect could lead to one it would refuse.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Curl must not use signals for its timeouts here, since several workers run transfers at once.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, rq.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, rq.lowSpeedBytes);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, rq.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(rq.maxBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "DigDash");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Progress reports are off by default; without this OnProgress would not run, and neither
  // cancelling nor expectedBytes would work.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (rq.method == "POST" || rq.method == "PUT") {
    // Curl keeps the pointer and does not copy, so the request must stay unchanged until the
    // transfer ends. The explicit size lets a body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, rq.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(rq.body.size()));
    // POSTFIELDS has made this a POST; only the method word is replaced, and the body is sent the
    // same way.
    if (rq.method == "PUT") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  if (code == CURLE_ABORTED_BY_CALLBACK && state.cancelled.load()) {
    out.error = "cancelled";
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    out.error = "the response is larger than " + std::to_string(rq.maxBytes) + " bytes";
    // A cut-off body is dropped here, whereas an HTTP error status keeps the body the server sent
    // with it.
    out.body.clear();
  } else if (code != CURLE_OK) {
    out.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (out.status < 200 || out.status >= 300) {
    out.error = "HTTP " + std::to_string(out.status);
    if (out.status >= 300 && out.status < 400) out.error += " (redirects are not followed)";
  }
  out.expectedBytes = state.expected.load();
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
}

int s_curlUsers = 0;  // main thread

}  // namespace

HttpClient::HttpClient(int workers) {
  // Curl's global state is shared by all clients: the first one sets it up and the last one tears
  // it down.
  if (s_curlUsers++ == 0) curl_global_init(CURL_GLOBAL_DEFAULT);
  if (!s_instance) s_instance = this;
  m_wakeEvent = SDL_RegisterEvents(1);
  m_workerCount = std::max(1, workers);
}

HttpClient::~HttpClient() {
  // The workers must be joined before curl's global cleanup, as they may still be inside a
  // transfer.
  Stop();
  if (s_instance == this) s_instance = nullptr;
  if (--s_curlUsers == 0) curl_global_cleanup();
}

void HttpClient::Install(Engine& engine) {
  if (!engine.GetSystem<HttpClient>()) engine.AddSystem(std::make_unique<HttpClient>());
}

std::optional<std::string> HttpClient::RefuseUrl(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return "the HTTP library cannot read addresses";
  std::optional<std::string> why;
  char* scheme = nullptr;
  char* host = nullptr;
  // The order matters: `host` is read only once its getter has succeeded. Whichever strings were
  // not filled stay null, which curl_free accepts.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host[0]) {
    why = "not an address";
  } else if (Lower(scheme) == "http") {
    if (!IsLoopbackHost(host)) why = "plain http goes only to this machine (127.0.0.1, ::1, localhost); use https";
  } else if (Lower(scheme) != "https") {
    why = std::string("only https is requested, not ") + scheme;
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return why;
}

HttpCall HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
  auto state = std::make_shared<HttpCall::State>();
  state->onDone = std::move(onDone);
  std::optional<std::string> refused = RefuseUrl(request.url);
  if (!refused && request.method != "GET" && request.method != "POST" && request.method != "PUT")
    refused = "the method " + request.method + " is not sent";
  // Perform joins name and value into one "name: value" line, so a line break would start another
  // header and a colon would shift where the name ends. The first reason found is kept.
  for (const auto& [name, value] : request.headers)
    if (!refused && (HasLineBreak(name) || HasLineBreak(value) || name.empty() || name.find(':') != std::string::npos))
      refused = "a header with a line break, a colon in its name or no name";
  state->request = std::move(request);
  // Workers start with the first request: most processes never send one.
  if (m_workers.empty() && !m_stopping)
    for (int i = 0; i < m_workerCount; ++i) m_workers.emplace_back([this] { WorkerLoop(); });
  std::lock_guard lock(m_mutex);
  if (refused || m_stopping) {
    state->result.error = refused ? "refused: " + *refused : "the HTTP client has stopped";
    // A refused request counts as finished at once but still goes through m_running, so onDone is
    // called from Deliver and not from inside Send.
    state->finished = true;
  } else {
    m_queue.push_back(state);
    m_wake.notify_one();
  }
  m_running.push_back(state);
  return HttpCall(state);
}

void HttpClient::Deliver() {
  std::vector<std::shared_ptr<HttpCall::State>> done;
  {
    std::lock_guard lock(m_mutex);
    auto finished = [](const std::shared_ptr<HttpCall::State>& s) { return s->finished.load(); };
    // Unfinished requests move to the front and finished ones to the back, both in the order sent:
    // with A and C done, A B C D becomes B D A C, and A and C are delivered.
    auto split = std::stable_partition(m_running.begin(), m_running.end(), [&](const auto& s) { return !finished(s); });
    done.assign(std::make_move_iterator(split), std::make_move_iterator(m_running.end()));
    m_running.erase(split, m_running.end());
  }
  // The lock is released by now, so onDone may call Send, which takes m_mutex itself.
  for (auto& s : done) {
    // Set before the callback, so that isDone() is already true inside it.
    s->delivered = true;
    // A dropped or cancelled call's owner may be gone: nobody is told.
    if (!s->cancelled.load() && s->onDone) s->onDone(s->result);
    // Frees what the callback captured, even if an HttpCall keeps the state alive for longer.
    s->onDone = nullptr;
  }
}

void HttpClient::WorkerLoop() {
  for (;;) {
    std::shared_ptr<HttpCall::State> state;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      if (m_stopping) return;
      state = std::move(m_queue.front());
      m_queue.pop_front();
    }
    // Cancelled while still waiting in the queue: no connection is opened.
    if (state->cancelled.load())
      state->result.error = "cancelled";
    else
      Perform(*state);
    // Must come after the last write to `result`, because Deliver reads it without further locking
    // once this is true.
    state->finished = true;
    // A loop that sleeps until input comes wakes for the result.
    if (m_wakeEvent != uint32_t(-1) && SDL_WasInit(SDL_INIT_EVENTS)) {
      SDL_Event e{};
      e.type = m_wakeEvent;
      SDL_PushEvent(&e);
    }
  }
}

void HttpClient::Stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    for (auto& s : m_running) s->cancelled = true;
    // No worker will take these any more, so they are completed here; the running ones end through
    // their cancel flag.
    for (auto& s : m_queue) {
      s->result.error = "cancelled";
      s->finished = true;
    }
    m_queue.clear();
    m_wake.notify_all();
  }
  // Joined without the lock, since a worker waking from its wait needs m_mutex to see m_stopping.
  for (std::thread& t : m_workers) t.join();
  m_workers.clear();
  std::lock_guard lock(m_mutex);
  // What was not delivered is let go without calling onDone. A second Stop, as from the
  // destructor, finds nothing left to join.
  m_running.clear();
}
