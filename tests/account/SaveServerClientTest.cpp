/*
 * Exchanges the account record with a real save service on a loopback port of the same process, or
 * with a stub that answers broken JSON. The fixture adds an HTTP client to the engine and starts
 * the account. Each test then puts a server address into the preferences, starts SaveData or
 * LoadData and steps frames until the returned task ends. The account id and token are kept in the
 * preferences and the record in the account manager, while captured log lines show outcomes that
 * the record alone does not.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackListen.h"
#include "AccountFixture.h"
#include "SaveService.h"
#include "SqliteStore.h"
#include "account/SaveServerClient.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/net/HttpClient.h"

namespace {

// The real save server (its service on an SQLite file) on a loopback port of this process.
class LocalSaveServer {
 public:
  // The port is bound before the listening thread starts, so url() is valid as soon as the
  // constructor returns.
  explicit LocalSaveServer(const std::string& folder) {
    std::string error;
    store = SqliteStore::Open(folder + "/save.db", error);
    SaveServiceSettings settings;
    settings.logRequests = false;
    service = std::make_unique<SaveService>(*store, settings);
    service->Mount(http);
    port = http.bind_to_any_port("127.0.0.1");
    thread = ListenInBackground(http);
  }
  // stop() ends the listening loop, without which join() would wait forever. The thread must be
  // joined before http is destroyed, as it still uses it.
  ~LocalSaveServer() {
    http.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

  // Members are destroyed in reverse order: http goes before the service mounted on it, and the
  // service before the store it refers to.
  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<SaveService> service;
  httplib::Server http;
  int port = 0;
  std::thread thread;
};

class SaveServerClientTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function only, so it is checked
    // here before the engine is used.
    if (HasFatalFailure()) return;
    engine->AddSystem(std::make_unique<HttpClient>());
    account = AccountManager::Instance();
    account->Initialize();
    // Set after Initialize, so the lines of the launch itself are not collected.
    Log::SetSink([this](Log::Level, const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    AccountFixture::TearDown();
  }
  // Frames until the exchange has ended; the bound is only for one that never does.
  void StepUntilDone(TaskHandle exchange) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (exchange.IsRunning()) {
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the exchange did not end";
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool LoggedAny(const std::string& part) const {
    for (const std::string& line : logged)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  AccountManager* account = nullptr;
  std::vector<std::string> logged;
};

TEST_F(SaveServerClientTest, ADeviceRegistersUploadsAndDownloadsItsRecord) {
  LocalSaveServer server(dataDir);
  Prefs::SetString(SaveServerClient::PrefUrl, server.url());
  account->AddCoin(120);

  // No account is stored yet, so this first upload also registers one and leaves its id and token
  // in the preferences.
  StepUntilDone(account->SaveData());
  const std::string id = Prefs::GetString(SaveServerClient::PrefAccountId);
  const std::string token = Prefs::GetString(SaveServerClient::PrefAccessToken);
  ASSERT_EQ(id.size(), 21u);
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(account->UserData().id, id);
  EXPECT_FALSE(account->UserData().update_at.empty());
  const ServerUserData uploaded = account->UserData();

  // The next upload follows the one the server took.
  account->AddCoin(5);
  StepUntilDone(account->SaveData());
  EXPECT_FALSE(LoggedAny("newer save"));
  const ServerUserData second = account->UserData();
  // update_at is text, so this compares it character by character.
  EXPECT_GT(second.update_at, uploaded.update_at);

  // A download replaces the record with the server's, the same one.
  account->AddCoin(1000);
  StepUntilDone(account->LoadData());
  // The 1000 coins were never uploaded: the balance falls from 1125 back to 125.
  EXPECT_EQ(account->UserData().ToJson(), second.ToJson());

  // The token went into request headers only.
  for (const std::string& line : logged) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(SaveServerClientTest, AFreshDeviceCannotOverwriteNewerProgress) {
  LocalSaveServer server(dataDir);
  Prefs::SetString(SaveServerClient::PrefUrl, server.url());
  account->AddCoin(300);
  StepUntilDone(account->SaveData());
  const ServerUserData progress = account->UserData();

  // The same account on a new device: its record is new and knows no save.
  account->ReplaceRecord(ServerUserData{});
  // Taken after ReplaceRecord, so it shows the record as the account holds it; the refused upload
  // must not change it.
  const std::string fresh = account->UserData().ToJson();
  StepUntilDone(account->SaveData());
  EXPECT_TRUE(LoggedAny("newer save"));
  EXPECT_EQ(account->UserData().ToJson(), fresh);

  // The id and token in the preferences outlive the replaced record, so the download still finds
  // the account and its 300 coins.
  StepUntilDone(account->LoadData());
  EXPECT_EQ(account->UserData().ToJson(), progress.ToJson());
}

TEST_F(SaveServerClientTest, AFailedOrBrokenDownloadKeepsTheLocalRecord) {
  httplib::Server junk;
  junk.Post("/v1/save/register", [](const auto&, auto& res) {
    res.set_content(R"({"id":"123456789012345678901","token":"T"})", "application/json");
  });
  junk.Post("/v1/save/saveData/get", [](const auto&, auto& res) { res.set_content("{\"id\": [", "application/json"); });
  const int port = junk.bind_to_any_port("127.0.0.1");
  std::thread serving = ListenInBackground(junk);
  account->AddCoin(77);
  const ServerUserData local = account->UserData();

  struct Case {
    std::string url;
    std::string logged;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(port), "not a save record"},
      {"http://127.0.0.1:1", "    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Prefs::SetString(SaveServerClient::PrefUrl, c.url);
    Prefs::SetString(SaveServerClient::PrefAccountId, "123456789012345678901");
    Prefs::SetString(SaveServerClient::PrefAccessToken, "T");
    // Emptied for each case, so a line from the case before cannot satisfy this one.
    logged.clear();
    StepUntilDone(account->LoadData());
    EXPECT_TRUE(LoggedAny(c.logged));
    EXPECT_EQ(account->UserData().ToJson(), local.ToJson());
  }
  // Stopping comes first, or the join would never return.
  junk.stop();
  serving.join();
}

}  // namespace
