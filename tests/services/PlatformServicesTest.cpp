// Analytics lines, push-message logging and the local games sign-in.
#include "EngineFixture.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "services/AnalyticsManager.h"
#include "services/DesktopAnalyticsService.h"
#include "services/FirebaseMessage.h"
#include "services/IGamesSignIn.h"
#include "services/LocalGamesSignIn.h"
#include "services/LocalMessagingService.h"
#include "services/PlatformServices.h"

namespace {

// Fixture that puts the desktop services in place afresh for each test and keeps every line logged
// during it in `logged`, for WasLogged to search.
class PlatformServicesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PlatformServices::ResetToDesktop();
    Log::SetSink([this](Log::Level, const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    // The sink writes to `logged` through `this`, so it is taken away before the fixture goes; a
    // later log line would otherwise reach a destroyed object.
    Log::SetSink(nullptr);
    PlatformServices::ResetToDesktop();
    EngineFixture::TearDown();
  }
  // Parses the analytics file line by line. A file that cannot be read gives an empty vector,
  // while a line that is not valid JSON makes parse throw, so a test with a broken line has to
  // read the raw text instead.
  std::vector<nlohmann::json> AnalyticsLines() {
    std::string text;
    std::vector<nlohmann::json> out;
    if (!Files::ReadFile(DesktopAnalyticsService::FilePath(), text, Files::MaxContentBytes)) return out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  bool WasLogged(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> logged;
};

TEST_F(PlatformServicesTest, EachEventIsOneJsonLineInTheDataFolder) {
  Step(3);
  AnalyticsManager::Instance()->Log("intro_start");
  Step();
  AnalyticsManager::Instance()->Log("stage_clear", "id", 3);
  AnalyticsManager::Instance()->Log("mission_clear", "type", 0);

  EXPECT_EQ(DesktopAnalyticsService::FilePath(), dataDir + "/analytics.jsonl");
  auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 3u);
  // The nullptr entries become JSON null: an event logged without a parameter must still carry
  // "param" and "value".
  struct Expected {
    const char* event;
    nlohmann::json param, value;
  } expected[] = {{"intro_start", nullptr, nullptr}, {"stage_clear", "id", 3}, {"mission_clear", "type", 0}};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].event);
    // The keys are collected before any lookup by name, because operator[] on a non-const json
    // object inserts a null for a missing key. A line without "param" would then pass the
    // comparison with null below.
    std::vector<std::string> keys;
    for (auto it = lines[i].begin(); it != lines[i].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_TRUE(lines[i]["t"].is_number());
    EXPECT_EQ(lines[i]["event"], expected[i].event);
    EXPECT_EQ(lines[i]["param"], expected[i].param);
    EXPECT_EQ(lines[i]["value"], expected[i].value);
  }
  EXPECT_LE(lines[0]["t"].get<double>(), lines[1]["t"].get<double>());
  EXPECT_GT(lines[1]["t"].get<double>(), 0.0);
}

// The limit is twice MaxFileBytes so that a log filled up to its size is read whole. The result of
// the read is not checked; callers compare the text.
std::string ReadText(const std::string& path) {
  std::string text;
  Files::ReadFile(path, text, 2 * DesktopAnalyticsService::MaxFileBytes);
  return text;
}

TEST_F(PlatformServicesTest, TheLogMovesToItsOlderGenerationAtItsSize) {
  const std::string path = DesktopAnalyticsService::FilePath();
  const std::string older = std::string(R"({"t":0,"event":"old","param":null,"value":null})") + "\n";
  // Filled with whole lines until one more of the same length would pass MaxFileBytes, so the next
  // event finds no room.
  std::string full;
  while (full.size() + older.size() <= DesktopAnalyticsService::MaxFileBytes) full += older;
  ASSERT_TRUE(Files::WriteFileAtomic(path, full));
  // An older generation already exists, so the comparison with `full` below shows that the move
  // replaces it rather than appending to it.
  ASSERT_TRUE(Files::WriteFileAtomic(path + ".1", "the generation before\n"));

  AnalyticsManager::Instance()->Log("intro_start");
  AnalyticsManager::Instance()->Log("stage_clear", "id", 3);
  EXPECT_EQ(ReadText(path + ".1"), full);
  // Both events are in the new file, so the move came before the first write and did not happen
  // again for the second.
  auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "intro_start");
  EXPECT_EQ(lines[1]["event"], "stage_clear");
}

TEST_F(PlatformServicesTest, APartialLastLineIsEndedBeforeTheNextEvent) {
  // What a crash in the middle of an append leaves.
  const std::string partial = R"({"t":1.5,"event":"intro_st)";
  ASSERT_TRUE(Files::WriteFileAtomic(DesktopAnalyticsService::FilePath(), partial));
  AnalyticsManager::Instance()->Log("stage_clear", "id", 3);
  // Read as raw text, since AnalyticsLines would throw on the unfinished first line.
  std::istringstream in(ReadText(DesktopAnalyticsService::FilePath()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], partial);
  // With exceptions turned off, a bad line parses to a discarded value, which is not an object, so
  // the assertion fails and prints the line.
  auto event = nlohmann::json::parse(lines[1], nullptr, false);
  ASSERT_TRUE(event.is_object()) << lines[1];
  EXPECT_EQ(event["event"], "stage_clear");
}

TEST_F(PlatformServicesTest, DependencyCheckAnswersAvailableInTheNextFrame) {
  // -1 stands for "no answer yet": it must survive the call itself, which shows that the callback
  // does not run inside it.
  int status = -1;
  PlatformServices::CheckAndFixDependenciesAsync([&status](int s) { status = s; });
  EXPECT_EQ(status, -1);
  Step(2);
  EXPECT_EQ(status, 0);
}

TEST_F(PlatformServicesTest, PushMessagesAreOnlyLoggedAndTheTokenNeverIs) {
  GameObject::Create("start")->AddComponent<FirebaseMessage>();
  Step();
  // The cast is unchecked and relies on ResetToDesktop in SetUp having installed the local
  // messaging service.
  auto& messaging = static_cast<LocalMessagingService&>(PlatformServices::Messaging());
  messaging.InjectToken("secret-token-123");
  messaging.InjectMessage({"sender@example", "hello"});
  EXPECT_TRUE(WasLogged("Received Registration Token: "));
  EXPECT_TRUE(WasLogged("Received a new message from: sender@example"));
  EXPECT_FALSE(WasLogged("secret-token-123"));
}

TEST_F(PlatformServicesTest, LocalSignInNeedsActivationAndKeepsItsIdInThePreferences) {
  IGamesSignIn& signIn = PlatformServices::GamesSignIn();
  std::vector<std::pair<bool, std::string>> answers;
  // Adds one entry per callback, so the size of `answers` also shows that each request is answered
  // exactly once.
  auto record = [&answers](bool ok, const std::string& error) { answers.push_back({ok, error}); };

  signIn.AuthenticateLocalUser(record);
  Step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].first);
  EXPECT_FALSE(answers[0].second.empty());
  EXPECT_FALSE(PlatformServices::IsGamesServiceAuthenticated());

  PlatformServices::InitializeGamesService(true, false);
  PlatformServices::ActivateGamesService();
  signIn.AuthenticateLocalUser(record);
  EXPECT_FALSE(signIn.IsLocalUserAuthenticated());  // answers a frame later
  Step(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].first);
  EXPECT_TRUE(signIn.IsLocalUserAuthenticated());
  const std::string id = signIn.LocalUserId();
  // rfind with position 0 can match only at the start, so a result of 0 means the id begins with
  // "local_".
  EXPECT_EQ(id.rfind("local_", 0), 0u);
  EXPECT_EQ(Prefs::GetString(LocalGamesSignIn::PrefPlayerId), id);

  // A new launch on the same preferences is the same player...
  PlatformServices::ResetToDesktop();
  EXPECT_EQ(LocalGamesSignIn::PlayerId(), id);
  // ...and deleting the preferences makes a new one.
  Prefs::DeleteAll();
  EXPECT_NE(LocalGamesSignIn::PlayerId(), id);
}

}  // namespace
