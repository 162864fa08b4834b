// Load on the save server from a second process on loopback: clients on
// keep-alive connections, 90 % downloads and 10 % uploads, each client over
// accounts of its own (so uploads never race one another into a refusal).
// Prints requests a second, p50 and p99 latency and errors; never fails on time.
//
//   bench_save_server [--seconds 30] [--clients 32] [--store sqlite|postgres] [--threads 16]
//
// It starts the server itself (and, for postgres, a PostgreSQL server in a
// temporary folder, as the postgres user when run as root).
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Account {
  // The stamp from the account's latest accepted upload; the next upload must send it back, or the
  // server refuses it as stale.
  std::string id, token, updateAt;
};

// The empty id is accepted because the server takes the account from the token, and an empty
// updateAt stands for a device that has seen no record yet. The stamp is pasted in unescaped, so
// it must hold no quotes or backslashes.
std::string Record(int coin, const std::string& updateAt) {
  return R"({"id":"","user_data":{"user":{"user_key":"","coin":)" + std::to_string(coin) +
         R"(,"score":0},"house":{"part_lv_1":0},"items":[],"missions":[],"stages":[]},"update_at":")" + updateAt +
         R"(","create_at":""})";
}

int Run(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30;
  int clients = 32, threads = 16;
  std::string store = "sqlite";
  // Flags are read in pairs, so a last flag without a value is ignored and an unknown flag is
  // skipped together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (flag == "--clients") clients = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--threads") threads = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--store") store = argv[i + 1];
  }
  // The process id in the name keeps two runs at the same time out of each other's files.
  const std::filesystem::path tmp = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(tmp);

  std::string storeArg = "sqlite:" + (tmp / "save.db").string();
  std::string stopPostgres;
  if (store == "postgres") {
    std::string bindir;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql"))
      bindir = std::max(bindir, (e.path() / "bin").string());
    // PostgreSQL refuses to run as root, so its commands switch to the postgres user, who must
    // then own the folder to create the cluster in it.
    const std::string as = geteuid() == 0 ? "runuser -u postgres -- " : "";
    if (geteuid() == 0) Run("chown postgres " + tmp.string());
    const std::string data = (tmp / "pg").string();
    // The port lies in 20000 to 39999: process 45123 gets 20000 + 5123 = 25123. With
    // listen_addresses empty there is no TCP listener, and the number only names the Unix socket
    // inside the temporary folder.
    const int port = 20000 + getpid() % 20000;
    // The -w makes pg_ctl wait until the database accepts connections, so the save server can
    // connect at once; fsync=on keeps the disk cost of each commit in the measured times.
    if (Run(as + bindir + "/initdb -D " + data + " -U postgres --auth=trust >/dev/null") != 0 ||
        Run(as + bindir + "/pg_ctl -D " + data + " -l " + (tmp / "pg.log").string() + " -w -o '-p " +
            std::to_string(port) + " -k " + tmp.string() + " -c listen_addresses=\"\" -c fsync=on' start >/dev/null") != 0) {
      std::fprintf(stderr, "bench_save_server: PostgreSQL did not start\n");
      return 1;
    }
    // A host that is a folder path makes libpq connect through the Unix socket in it.
    storeArg = "postgres:host=" + tmp.string() + " port=" + std::to_string(port) + " user=postgres dbname=postgres";
    stopPostgres = as + bindir + "/pg_ctl -D " + data + " -m fast stop >/dev/null";
  }

  // The server, its address read from its first line.
  int out[2];
  if (pipe(out) != 0) return 1;
  const pid_t server = fork();
  if (server == 0) {
    // The child's standard output becomes the pipe, which is how its first line reaches this
    // process.
    dup2(out[1], 1);
    close(out[0]);
    const std::string threadText = std::to_string(threads);
    execl(SAVE_SERVER_PATH, SAVE_SERVER_PATH, "--port", "0", "--store", storeArg.c_str(), "--quiet", "--rate", "0",
          "--registrations", "1000000", "--threads", threadText.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit leaves without flushing stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // The parent must drop its own write end, or the read below would never see the end of the pipe
  // if the child died before printing a line.
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  const size_t colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
    std::fprintf(stderr, "bench_save_server: the server did not start (%s)\n", line.c_str());
    return 1;
  }
  const int port = std::atoi(line.c_str() + colon + 1);

  // Accounts with a first record each.
  const int perClient = 20;
  // Indexed by client: worker t touches accounts[t] and latencies[t] alone, so neither needs a
  // lock.
  std::vector<std::vector<Account>> accounts(static_cast<size_t>(clients));
  {
    httplib::Client http("127.0.0.1", port);
    for (auto& mine : accounts)
      for (int i = 0; i < perClient; ++i) {
        auto reg = http.Post("/v1/save/register", "", "application/x-www-form-urlencoded");
        if (!reg || reg->status != 200) return 1;
        const auto j = nlohmann::json::parse(reg->body);
        Account a{j["id"], j["token"], ""};
        // Without a first record, a download would be answered with 404 and counted as an error.
        auto put = http.Put("/v1/save/saveData/put", {{"authorizationToken", "Bearer guest " + a.token}},
                            Record(0, ""), "application/json");
        if (!put || put->status != 200) return 1;
        a.updateAt = nlohmann::json::parse(put->body)["update_at"];
        mine.push_back(a);
      }
  }

  std::atomic<bool> stop{false};
  std::atomic<long> errors{0};
  std::vector<std::vector<float>> latencies(static_cast<size_t>(clients));
  std::vector<std::thread> workers;
  const auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < clients; ++t)
    workers.emplace_back([&, t] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      // Seeding with the client's number gives each client the same sequence of random draws in
      // every run.
      std::mt19937 rng(static_cast<unsigned>(t));
      auto& mine = accounts[size_t(t)];
      auto& lat = latencies[size_t(t)];
      // Room for about a million samples up front, so that growing the vector does not disturb the
      // timing.
      lat.reserve(1 << 20);
      int coin = 0;
      while (!stop.load(std::memory_order_relaxed)) {
        Account& a = mine[rng() % mine.size()];
        const httplib::Headers auth{{"authorizationToken", "Bearer guest " + a.token}};
        const auto t0 = std::chrono::steady_clock::now();
        httplib::Result r = (rng() % 10 == 0)
                                ? http.Put("/v1/save/saveData/put", auth, Record(++coin, a.updateAt), "application/json")
                                : http.Post("/v1/save/saveData/get", auth, "id=" + a.id, "application/x-www-form-urlencoded");
        // Failed requests are timed as well, so they count in the percentiles and in the request
        // total.
        lat.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!r || r->status != 200) {
          ++errors;
          continue;
        }
        // An upload's answer has just three short fields and brings the new stamp. Full records
        // are left unparsed by their size, since they could only repeat the stamp this client
        // already holds.
        if (r->body.size() < 200 && r->body.find("update_at") != std::string::npos)
          a.updateAt = nlohmann::json::parse(r->body)["update_at"];
      }
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& w : workers) w.join();
  // Taken after the joins, so requests still in flight at the stop count in both the total and the
  // time.
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<float> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  // The index is rounded down: with 200 samples, p99 reads 0.99 * 199 = 197.01, so all[197]. With
  // no samples it yields 0.
  auto at = [&](double q) { return all.empty() ? 0.0 : double(all[size_t(q * double(all.size() - 1))]); };
  std::printf("save server, %s store, %d clients, %d server threads, %.0f s: %.0f requests/s, p50 %.2f ms, "
              "p99 %.2f ms, %ld errors of %zu requests\n",
              store.c_str(), clients, threads, elapsed, double(all.size()) / elapsed, at(0.5), at(0.99), errors.load(),
              all.size());

  // The order matters: the save server ends first and is reaped, then its database stops, and only
  // then is the folder holding their files removed.
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  if (!stopPostgres.empty()) Run(stopPostgres);
  std::filesystem::remove_all(tmp);
  return 0;
}
