/*
 * Drives HttpClient against real servers on loopback ports and checks what each HttpCall holds at
 * the end: status and body on success, a piece of the error text on failure. LocalServer gives the
 * plain HTTP answers, and the certificate test starts a TLS server of its own. A test sends a
 * request, lets DeliverUntilDone pump Deliver() on the test's own thread, and reads response()
 * only once the call is done. A server is bound before its thread starts, and stopped before that
 * thread is joined.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "LoopbackListen.h"
#include "platform/net/HttpClient.h"

namespace {

// A real HTTP server on a free loopback port, run on its own thread.
class LocalServer {
 public:
  LocalServer() {
    server.Get("/hello", [](const httplib::Request& rq, httplib::Response& res) {
      res.set_content("hello " + rq.get_header_value("X-Probe"), "text/plain");
    });
    // httplib splits and decodes the form body before get_param_value sees it, so the echo matches
    // only if the client escaped the separators inside the values.
    server.Post("/form", [](const httplib::Request& rq, httplib::Response& res) {
      res.set_content(rq.get_param_value("id") + "|" + rq.get_param_value("note"), "text/plain");
    });
    server.Put("/put", [](const httplib::Request& rq, httplib::Response& res) {
      res.set_content(rq.get_header_value("Content-Type") + "|" + rq.body, "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such record", "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("http://example.com/"); });
    // set_content knows the whole size, so this answer announces its length. The chunked twin
    // below announces none, and there a size limit can only work by counting the bytes as they
    // arrive.
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300000, 'x'), "application/octet-stream");
    });
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        // offset is what has been sent so far: thirty writes of 10000 bytes, then the call at
        // 300000 ends the body.
        if (offset >= 300000) {
          sink.done();
          return true;
        }
        return sink.write(std::string(10000, 'y').data(), 10000);
      });
    });
    // Sends a little, then holds the connection until released.
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The first call sends one byte, so the next call comes with offset 1 and goes on to the
        // wait.
        if (offset == 0) return sink.write("a", 1);
        std::unique_lock lock(m_mutex);
        // The predicate covers a release that came before the wait began. The 30 seconds keep a
        // handler from hanging for good if nobody releases it.
        m_stalled.wait_for(lock, std::chrono::seconds(30), [this] { return m_release; });
        sink.done();
        return true;
      });
    });
    // Binding here makes the port known before the thread starts, so Url() is right as soon as the
    // constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    m_thread = ListenInBackground(server);
  }
  // The order matters: a held /stall handler is woken first, or the join could wait for it until
  // its 30 seconds are over. The join must come before m_thread is destroyed, because destroying a
  // joinable std::thread ends the process.
  ~LocalServer() {
    Release();
    server.stop();
    m_thread.join();
  }
  void Release() {
    std::lock_guard lock(m_mutex);
    m_release = true;
    m_stalled.notify_all();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;

 private:
  std::mutex m_mutex;
  std::condition_variable m_stalled;
  // Guarded by m_mutex and never set back to false, so after one Release() later /stall requests
  // no longer wait.
  bool m_release = false;
  std::thread m_thread;
};

// Hands results over as the engine loop would, until `call` is done: the
// bound is only for a request that never ends.
bool DeliverUntilDone(HttpClient& client, const HttpCall& call) {
  // Longer than the 30 seconds /stall can hold a connection, and on the steady clock, so setting
  // the system time does not move it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!call.isDone()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    client.Deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Sets only the address. Method, headers and limits keep the defaults of HttpRequest until the
// caller changes them.
HttpRequest Get(std::string url) {
  HttpRequest rq;
  rq.url = std::move(url);
  return rq;
}

TEST(HttpClientTest, RequestsReachTheServerAndAnswersComeBack) {
  LocalServer server;
  HttpClient client;

  HttpRequest get = Get(server.Url("/hello"));
  get.headers = {{"X-Probe", "probe-7"}};
  HttpRequest post = Get(server.Url("/form"));
  post.method = "POST";
  post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  // The first value holds a space, & and =. Unescaped, the & would end the id field early and
  // "c=d" would arrive as a field of its own.
  post.body = HttpRequest::FormBody({{"id", "a b&c=d"}, {"note", "ü/%"}});
  HttpRequest put = Get(server.Url("/put"));
  put.method = "PUT";
  put.headers = {{"Content-Type", "application/json"}};
  put.body = R"({"coin":10})";

  struct Case {
    HttpRequest request;
    std::string body;
  } cases[] = {
      {get, "hello probe-7"},
      {post, "a b&c=d|ü/%"},
      {put, R"(application/json|{"coin":10})"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.request.method + " " + c.request.url);
    // The call stays in scope until its response has been read, since dropping it would stop the
    // transfer.
    HttpCall call = client.Send(c.request);
    ASSERT_TRUE(DeliverUntilDone(client, call));
    EXPECT_TRUE(call.response().ok()) << call.response().error;
    EXPECT_EQ(call.response().status, 200);
    EXPECT_EQ(call.response().body, c.body);
  }
}

TEST(HttpClientTest, TheResultIsHandedOverOnTheDeliveringThread) {
  LocalServer server;
  HttpClient client;
  std::thread::id calledOn;
  std::string body;
  // The callback writes to locals by reference, which works because it runs inside
  // DeliverUntilDone while they are still alive.
  HttpCall call = client.Send(Get(server.Url("/hello")), [&](const HttpResponse& r) {
    calledOn = std::this_thread::get_id();
    body = r.body;
  });
  // Finished on a worker, the call stays not done until a hand-over.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // This loop leaves out Deliver() on purpose: bytes arrive through the worker alone, and the call
  // must still not be done.
  while (call.receivedBytes() == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(call.isDone());
  EXPECT_TRUE(body.empty());
  ASSERT_TRUE(DeliverUntilDone(client, call));
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  // No X-Probe header was sent, so the server's greeting ends after the space.
  EXPECT_EQ(body, "hello ");
}

TEST(HttpClientTest, ErrorsAreReportedWithWhatTheServerSaid) {
  LocalServer server;
  HttpClient client;

  HttpRequest small = Get(server.Url("/big"));
  // The body has 300000 bytes, three times this limit.
  small.maxBytes = 100000;
  HttpRequest smallChunked = Get(server.Url("/big-chunked"));
  smallChunked.maxBytes = 100000;
  HttpRequest closedPort = Get("http://127.0.0.1:1/nothing");

  struct Case {
    HttpRequest request;
    std::string error;  // a part of the error text
    std::string body;
  } cases[] = {
      {Get(server.Url("/missing")), "HTTP 404", "no such record"},
      {Get(server.Url("/moved")), "redirects are not followed", ""},
      {small, "larger than 100000 bytes", ""},
      {smallChunked, "larger than 100000 bytes", ""},
      {closedPort, "", ""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.request.url);
    HttpCall call = client.Send(c.request);
    ASSERT_TRUE(DeliverUntilDone(client, call));
    EXPECT_FALSE(call.response().ok());
    EXPECT_NE(call.response().error.find(c.error), std::string::npos) << call.response().error;
    // A 404 keeps the server's text for the caller, while a redirect or an answer past the limit
    // leaves no partial body.
    EXPECT_EQ(call.response().body, c.body);
  }
}

TEST(HttpClientTest, OnlyHttpsOrLoopbackHttpIsSent) {
  struct Case {
    const char* url;
    bool refused;
  } cases[] = {
      {"https://cdn.example.com/android/1/android.hash", false},
      {"http://127.0.0.1:8080/x", false},
      {"http://127.4.5.6/x", false},
      {"http://[::1]:9000/x", false},
      {"http://LOCALHOST/x", false},
      {"http://example.com/x", true},
      {"http://127.0.0.1.example.com/x", true},
      {"http://10.0.0.1/x", true},
      {"ftp://127.0.0.1/x", true},
      {"file:///etc/passwd", true},
      {"no address at all", true},
      {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::RefuseUrl(c.url).has_value(), c.refused) << c.url;

  // A refused request fails at the next hand-over, without a connection.
  HttpClient client;
  HttpCall call = client.Send(Get("http://example.com/"));
  // One hand-over without any waiting must be enough here.
  client.Deliver();
  ASSERT_TRUE(call.isDone());
  EXPECT_NE(call.response().error.find("plain http"), std::string::npos) << call.response().error;

  HttpRequest injected = Get("http://127.0.0.1:1/");
  // The line break inside the value would end this header and begin a second one, so the request
  // must fail instead of being sent.
  injected.headers = {{"X-A", "1\r\nX-Injected: 2"}};
  HttpCall bad = client.Send(injected);
  client.Deliver();
  ASSERT_TRUE(bad.isDone());
  EXPECT_NE(bad.response().error.find("refused"), std::string::npos);
}

TEST(HttpClientTest, ADroppedCallStopsItsTransferAndIsNotReported) {
  LocalServer server;
  HttpClient client(1);  // one worker: the next request runs only once the dropped one has stopped
  bool told = false;
  {
    HttpCall stalled = client.Send(Get(server.Url("/stall")), [&](const HttpResponse&) { told = true; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (stalled.receivedBytes() == 0 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Exactly one byte shows that the transfer is under way and held by the server when the call
    // is dropped.
    ASSERT_EQ(stalled.receivedBytes(), 1u);
  }  // the task holding it ended
  HttpCall next = client.Send(Get(server.Url("/hello")));
  ASSERT_TRUE(DeliverUntilDone(client, next));
  EXPECT_EQ(next.response().body, "hello ");
  // Checked after the hand-overs for the second request, so a late report of the dropped call
  // would have had its chance to run.
  EXPECT_FALSE(told);
}

TEST(HttpClientTest, AStalledServerTimesOut) {
  LocalServer server;
  HttpClient client;
  HttpRequest rq = Get(server.Url("/stall"));
  // The server sends one byte and then nothing, so one second without progress must end the call
  // long before the server's own 30 seconds.
  rq.lowSpeedSeconds = 1;
  HttpCall call = client.Send(rq);
  ASSERT_TRUE(DeliverUntilDone(client, call));
  EXPECT_FALSE(call.response().ok());
  EXPECT_NE(call.response().error.find("too slow"), std::string::npos) << call.response().error;
}

}  // namespace

namespace {

// A TLS server whose certificate nobody vouches for: its answer never reaches the game.
TEST(HttpClientTest, AnHttpsPeerIsVerified) {
  const std::string dir = GAME_SOURCE_DIR "/tests/platform/data/";
  httplib::SSLServer server((dir + "loopback-test.crt").c_str(), (dir + "loopback-test.key").c_str());
  // Checked before the thread starts: returning from here later would destroy a joinable thread.
  ASSERT_TRUE(server.is_valid());
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving = ListenInBackground(server);

  HttpClient client;
  HttpCall call = client.Send(Get("https://127.0.0.1:" + std::to_string(port) + "/hello"));
  // Kept in a variable and asserted only after the join, because a failing ASSERT returns at once
  // and would leave the server thread running.
  const bool done = DeliverUntilDone(client, call);
  server.stop();
  serving.join();
  ASSERT_TRUE(done);
  EXPECT_FALSE(call.response().ok());
  EXPECT_NE(call.response().error.find("certificate"), std::string::npos) << call.response().error;
  EXPECT_EQ(call.response().body, "");
}

}  // namespace
