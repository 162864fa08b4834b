/*
 * Exchanges the save record with an HTTP server in coroutines that wait for each answer without
 * blocking. Download and Upload both first get an id and token from EnsureAccount, which reads the
 * preferences, falls back to the build setting or registers the device. Failures are logged and
 * end the task with the local record unchanged; only a fully read download replaces it, and a
 * successful upload just brings back the server's stamps.
 */
#include "account/SaveServerClient.h"

#include <initializer_list>
#include <utility>

#include "account/AccountManager.h"
#include "platform/JsonRead.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/net/HttpClient.h"
#include "resources/Setting.h"

namespace {

// A record is a few kilobytes; anything near this is not one.
constexpr size_t MaxRecordBytes = size_t(1) << 20;

std::string AuthorizationValue(const std::string& token) { return "Bearer guest " + token; }

// The named text members of a small JSON answer; false when it has not all of them.
bool ReadTexts(const std::string& body, std::initializer_list<std::pair<const char*, std::string*>> members) {
  JsonRead::json root;
  std::string error;
  if (!JsonRead::Parse(body, "save server answer", root, error) || !root.is_object()) return false;
  // Stops at the first member that is absent or not a text; those read before it are already
  // filled, so the outputs count only after true.
  for (auto [key, out] : members)
    if (!JsonRead::Member(root, key).is_string() || !JsonRead::Text(root, key, *out, "", error)) return false;
  return true;
}

HttpRequest Request(const std::string& method, const std::string& path) {
  HttpRequest rq;
  rq.method = method;
  rq.url = SaveServerClient::Endpoint() + path;
  rq.maxBytes = MaxRecordBytes;
  return rq;
}

}  // namespace

std::string SaveServerClient::Endpoint() {
  std::string url = Prefs::GetString(PrefUrl, Setting::instance().SaveServerUrl);
  // The request paths start with a slash of their own; one left here would double it.
  if (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

Task SaveServerClient::EnsureAccount(Credentials& out, bool& ok) {
  ok = false;
  out.id = Prefs::GetString(PrefAccountId, "");
  out.token = Prefs::GetString(PrefAccessToken, "");
  // Both halves are needed: with one of them empty the stored pair is ignored.
  if (!out.id.empty() && !out.token.empty()) {
    ok = true;
    co_return;
  }
  if (!Setting::instance().SaveServerRegisters) {
    // A demo build: the one shared account of a server that offers it.
    out = {Setting::instance().SaveAccountId, Setting::instance().SaveAccessToken};
    ok = true;
    co_return;
  }
  HttpClient* http = HttpClient::Instance();
  if (!http) co_return;
  HttpRequest rq = Request("POST", RegisterPath);
  rq.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  HttpCall call = http->Send(std::move(rq));
  // The call stays in the coroutine's frame while the task is suspended, so the lambda may hold it
  // by reference.
  co_await WaitUntil{[&] { return call.isDone(); }};
  const HttpResponse& res = call.response();
  if (!res.ok()) {
    Log::Error("SaveServer: no account of this device, and none could be made: ", res.error, " ", res.body);
    co_return;
  }
  std::string id, token;
  if (!ReadTexts(res.body, {{"id", &id}, {"token", &token}}) || id.empty() || token.empty()) {
    Log::Error("SaveServer: the registration answer is not an account");
    co_return;
  }
  // Written out at once, since a pair that is lost would make the next exchange register another
  // account.
  Prefs::SetString(PrefAccountId, id);
  Prefs::SetString(PrefAccessToken, token);
  Prefs::Save();
  Log::Info("SaveServer: this device has the account ", id);
  out = {id, token};
  ok = true;
}

Task SaveServerClient::Download(AccountManager& account) {
  HttpClient* http = HttpClient::Instance();
  if (Endpoint().empty() || !http) {
    Log::Warn("SaveServer: no save server is set (", PrefUrl, "); nothing downloaded");
    co_return;
  }
  Credentials me;
  bool ok = false;
  // me and ok are filled through references, so ok means something only after this await.
  co_await EnsureAccount(me, ok);
  if (!ok) co_return;
  HttpRequest rq = Request("POST", DownloadPath);
  rq.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                {"authorizationToken", AuthorizationValue(me.token)}};
  rq.body = HttpRequest::FormBody({{"id", me.id}});
  HttpCall call = http->Send(std::move(rq));
  co_await WaitUntil{[&] { return call.isDone(); }};
  const HttpResponse& res = call.response();
  if (!res.ok()) {
    Log::Info("    ", res.error, " ", res.body);
    co_return;
  }
  Log::Info(res.body);
  ServerUserData record;
  std::string error;
  if (!ServerUserData::FromJson(res.body, record, error)) {
    // The local record stays: a broken download must not cost progress.
    Log::Error("SaveServer: the downloaded text is not a save record (", error, "); the local record is kept");
    co_return;
  }
  account.ReplaceRecord(std::move(record));
}

Task SaveServerClient::Upload(AccountManager& account) {
  HttpClient* http = HttpClient::Instance();
  if (Endpoint().empty() || !http) {
    Log::Warn("SaveServer: no save server is set (", PrefUrl, "); nothing uploaded");
    co_return;
  }
  Credentials me;
  bool ok = false;
  co_await EnsureAccount(me, ok);
  if (!ok) co_return;
  HttpRequest rq = Request("PUT", UploadPath);
  rq.headers = {{"Content-Type", "application/json"}, {"authorizationToken", AuthorizationValue(me.token)}};
  // Built after the account step, which may take several frames, so the upload carries the record
  // as it is now and not as it was at the call.
  rq.body = account.UserData().ToJson();
  HttpCall call = http->Send(std::move(rq));
  co_await WaitUntil{[&] { return call.isDone(); }};
  const HttpResponse& res = call.response();
  if (!res.ok()) {
    // Adds the reason for a conflict; the common line below still follows.
    if (res.status == 409)
      Log::Warn("SaveServer: the server holds a newer save of this account; the local record is kept and not "
                "uploaded (download it first)");
    Log::Info("   ", res.error, " ", res.body);
    co_return;
  }
  Log::Info(res.body);
  // The server's stamps: the next upload says which save it follows.
  std::string id, updateAt, createAt;
  // The stamps are set only when all three came as texts; otherwise the record keeps those it had.
  if (ReadTexts(res.body, {{"id", &id}, {"update_at", &updateAt}, {"create_at", &createAt}}))
    account.SetServerStamps(id, updateAt, createAt);
}
