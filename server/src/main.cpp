// The save server: keeps each player's save record under an account of its
// own. Run with --help for its settings; server/README.md says more.
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "PostgresStore.h"
#include "SaveService.h"
#include "SqliteStore.h"
#include "Tokens.h"

namespace {

const char* Usage =
    "usage: save_server [options]\n"
    "  --bind ADDRESS        listen address (default 127.0.0.1)\n"
    "  --port N              port (default 8081; 0 picks a free one)\n"
    "  --data DIR            folder of the SQLite store (default .), file save.db\n"
    "  --store KIND          sqlite (default), sqlite:FILE, or postgres:CONNINFO\n"
    "                        (libpq's connection string; the password belongs in\n"
    "                        PGPASSWORD or ~/.pgpass, not on the command line)\n"
    "  --threads N           request threads (default 8; PostgreSQL connections too)\n"
    "  --max-body BYTES      largest request body (default 262144)\n"
    "  --rate N              requests a second per client address (default 20; 0: no limit)\n"
    "  --burst N             requests a client may send at once (default 40)\n"
    "  --registrations N     new accounts a minute per client address (default 6)\n"
    "  --demo-account ID:TOKEN  also accept this one shared account (a demo; off by default)\n"
    "  --quiet               no request log\n";

// Accepts only text that is a number from start to end and not negative: "20" passes, "20s", "-1"
// and an empty text do not.
bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string bind = "127.0.0.1", data = ".", storeKind = "sqlite", demo;
  int port = 8081, threads = 8;
  SaveServiceSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Moves i on to the value, so the loop's own step then passes over it; call it once per flag.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "save_server: %s needs a value\n", flag.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    double number = 0;
    auto numeric = [&](double& out) {
      const char* v = value();
      if (!ParseNumber(v, out)) {
        std::fprintf(stderr, "save_server: %s wants a number, not '%s'\n", flag.c_str(), v);
        std::exit(2);
      }
    };
    if (flag == "--help") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (flag == "--bind") {
      bind = value();
    } else if (flag == "--port") {
      numeric(number);
      port = int(number);
    } else if (flag == "--data") {
      data = value();
    } else if (flag == "--store") {
      storeKind = value();
    } else if (flag == "--threads") {
      numeric(number);
      // 0 is raised to 1, as a pool without threads would answer nobody.
      threads = std::max(1, int(number));
    } else if (flag == "--max-body") {
      numeric(number);
      settings.maxBodyBytes = size_t(number);
    } else if (flag == "--rate") {
      numeric(settings.requestsPerSecond);
    } else if (flag == "--burst") {
      numeric(settings.requestBurst);
    } else if (flag == "--registrations") {
      numeric(settings.registrationsPerMinute);
    } else if (flag == "--demo-account") {
      demo = value();
    } else if (flag == "--quiet") {
      settings.logRequests = false;
    } else {
      std::fprintf(stderr, "save_server: unknown option %s (see --help)\n", flag.c_str());
      return 2;
    }
  }

  std::string error;
  std::unique_ptr<SaveStore> store;
  // rfind with position 0 is a starts-with test; substr(9) and substr(7) then cut off "postgres:"
  // and "sqlite:".
  if (storeKind.rfind("postgres:", 0) == 0) {
    store = PostgresStore::Open(storeKind.substr(9), threads, error);
  } else if (storeKind == "sqlite" || storeKind.rfind("sqlite:", 0) == 0) {
    const std::string file = storeKind == "sqlite" ? (std::filesystem::path(data) / "save.db").string()
                                                    : storeKind.substr(7);
    store = SqliteStore::Open(file, error);
  } else {
    std::fprintf(stderr, "save_server: --store is sqlite, sqlite:FILE or postgres:CONNINFO, not '%s'\n",
                 storeKind.c_str());
    return 2;
  }
  // Exit status 2 marks a bad command line, 1 a failure to start.
  if (!store) {
    std::fprintf(stderr, "save_server: %s\n", error.c_str());
    return 1;
  }
  if (!demo.empty()) {
    const size_t colon = demo.find(':');
    // The first colon splits, so a token may contain colons but an id may not: "demo:a:b" is the
    // id demo with the token a:b. Either half being empty is refused.
    if (colon == std::string::npos || colon == 0 || colon + 1 == demo.size()) {
      std::fprintf(stderr, "save_server: --demo-account wants ID:TOKEN\n");
      return 2;
    }
    if (!store->EnsureAccount(demo.substr(0, colon), Tokens::Hash(demo.substr(colon + 1)))) {
      std::fprintf(stderr, "save_server: cannot create the demo account: %s\n", store->lastError().c_str());
      return 1;
    }
  }

  // Ctrl-C and SIGTERM end the server on a thread of their own.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Has to come before the server's threads start, since threads inherit the mask. A thread with
  // these signals unblocked could take one and end the process by the default action, and sigwait
  // needs them blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  // httplib calls this when it starts listening and owns the pool it returns.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  // A client that stalls while sending gives its request thread back after ten seconds.
  server.set_read_timeout(10, 0);
  // Small answers: no waiting for more bytes to fill a packet.
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(1000);
  server.set_write_timeout(10, 0);
  // The service keeps a reference to the store, which is declared earlier and so outlives both it
  // and the server.
  SaveService service(*store, settings);
  service.Mount(server);
  // Binding apart from listening lets a failure be reported and the port chosen for 0 be printed
  // before requests are served.
  const int bound = port == 0 ? server.bind_to_any_port(bind) : (server.bind_to_port(bind, port) ? port : -1);
  if (bound < 0) {
    std::fprintf(stderr, "save_server: cannot listen on %s:%d\n", bind.c_str(), port);
    return 1;
  }
  // Once this thread runs, main must not return before the join below: destroying a joinable
  // std::thread ends the process.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  std::printf("save server listening on http://%s:%d\n", bind.c_str(), bound);
  // The listen call below blocks, and a piped stdout would hold the line back until exit.
  std::fflush(stdout);
  // Returns after stop() was called or listening failed.
  server.listen_after_bind();
  // Wake the signal thread if the server stopped by itself.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}
