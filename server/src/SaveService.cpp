/*
 * Serves the save routes over HTTP: registering an account, downloading its record and uploading a
 * new one. Each request first passes a rate limiter, then its token is checked by hash against the
 * store, and only then is a record read or written. Registration has a limiter apart from the one
 * that downloads and uploads share. Errors go out as JSON with one "error" field, and store
 * failures become 503 so that clients can tell them from refusals.
 */
#include "SaveService.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "SaveRequest.h"
#include "ServerTime.h"
#include "Tokens.h"

namespace {

using ordered_json = nlohmann::ordered_json;

void Answer(httplib::Response& res, int status, const std::string& error) {
  res.status = status;
  res.set_content(ordered_json{{"error", error}}.dump(), "application/json");
}

// One answer for an unknown account, a wrong token and a record of another
// account: nothing tells which of them it was.
void Unauthorized(httplib::Response& res) { Answer(res, 401, "unauthorized"); }

std::string BearerToken(const httplib::Request& rq) {
  return SaveRequest::BearerToken(rq.get_header_value("authorizationToken"));
}

}  // namespace

// Registrations are set per minute but limited per second: 30 a minute refills 0.5 tokens a second
// with a burst of 30. The burst is at least 1, because a request needs a whole token and a smaller
// bucket would never hold one.
SaveService::SaveService(SaveStore& store, SaveServiceSettings settings)
    : m_store(store),
      m_settings(settings),
      m_requests(settings.requestsPerSecond, settings.requestBurst),
      m_registrations(settings.registrationsPerMinute / 60.0, std::max(1.0, settings.registrationsPerMinute)) {}

// The handlers capture `this`, so the service must outlive the server's use of them.
void SaveService::Mount(httplib::Server& server) {
  server.set_payload_max_length(m_settings.maxBodyBytes);
  server.Post("/v1/save/register", [this](const auto& rq, auto& res) {
    if (Admit(rq, res, m_registrations)) Register(rq, res);
  });
  server.Post("/v1/save/saveData/get", [this](const auto& rq, auto& res) {
    if (Admit(rq, res, m_requests)) Download(rq, res);
  });
  server.Put("/v1/save/saveData/put", [this](const auto& rq, auto& res) {
    if (Admit(rq, res, m_requests)) Upload(rq, res);
  });
  // Fills in only answers without a body, so the messages set by the routes are kept.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty())
      Answer(res, res.status, res.status == 413 ? "the body is too large" : "HTTP " + std::to_string(res.status));
  });
  // The exception's text stays out of the answer.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Answer(res, 500, "internal error");
  });
  if (m_settings.logRequests)
    // Method, path, status and client only: never a header (the token) or a body (the record).
    server.set_logger([](const httplib::Request& rq, const httplib::Response& res) {
      std::fprintf(stderr, "%s %s %d %s\n", rq.method.c_str(), rq.path.c_str(), res.status, rq.remote_addr.c_str());
    });
}

bool SaveService::Admit(const httplib::Request& rq, httplib::Response& res, RateLimiter& limiter) {
  if (limiter.Allow(rq.remote_addr)) return true;
  res.set_header("Retry-After", "1");
  Answer(res, 429, "too many requests");
  return false;
}

// Tries up to five fresh ids, since CreateAccount also fails when an id is taken. The token itself
// goes out only in this answer; the store gets its hash, so it cannot be read back later.
void SaveService::Register(const httplib::Request&, httplib::Response& res) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::string id = Tokens::NewAccountId();
    const std::string token = Tokens::NewToken();
    if (m_store.CreateAccount(id, Tokens::Hash(token))) {
      res.set_content(ordered_json{{"id", id}, {"token", token}}.dump(), "application/json");
      return;
    }
    bool failed = false;
    // If the lookup fails too, the store is down and further ids would not help.
    if (!m_store.TokenHash(id, failed) && failed) break;  // the store, not a taken id
  }
  Answer(res, 503, "the store is not available");
}

void SaveService::Download(const httplib::Request& rq, httplib::Response& res) {
  const std::string id = SaveRequest::DownloadId(rq);
  if (id.empty())
    return Answer(res, 400, "expected a form with the field id");
  const std::string token = BearerToken(rq);
  bool failed = false;
  const std::optional<std::string> stored = m_store.TokenHash(id, failed);
  if (failed) return Answer(res, 503, "the store is not available");
  // The hash is computed for an unknown account too, so both take as long.
  const std::string presented = Tokens::Hash(token);
  // The empty token is refused explicitly, and the stored hash is read only once it is known to
  // exist.
  if (!stored || token.empty() || !Tokens::SameHash(*stored, presented)) return Unauthorized(res);
  const std::optional<StoredRecord> record = m_store.Get(id, failed);
  if (failed) return Answer(res, 503, "the store is not available");
  // Answered only after the token has matched, so just the account's owner learns that no record
  // exists.
  if (!record) return Answer(res, 404, "no record is stored for this account yet");
  res.set_content(record->body, "application/json");
}

// The account comes from the token, not from the body, so an upload can reach only the account its
// token belongs to.
void SaveService::Upload(const httplib::Request& rq, httplib::Response& res) {
  const std::string token = BearerToken(rq);
  if (token.empty()) return Unauthorized(res);
  bool failed = false;
  const std::optional<std::string> id = m_store.AccountOfToken(Tokens::Hash(token), failed);
  if (failed) return Answer(res, 503, "the store is not available");
  if (!id) return Unauthorized(res);

  std::optional<SaveRequest::Upload> upload = SaveRequest::ReadUpload(rq.body);
  if (!upload) return Answer(res, 400, "expected a save record (a JSON object with user_data)");
  // A record may leave its id out, but one that names another account is refused before anything
  // is written.
  if (!upload->id.empty() && upload->id != *id) return Unauthorized(res);
  ordered_json& record = upload->record;
  const int64_t seen = upload->seenUpdateAt;

  StoredRecord stored;
  // The store calls this back once it has settled the stamps, so the stored body carries the same
  // times as its columns. Whatever id and times the device sent are overwritten.
  const PutResult result = m_store.Put(*id, seen, ServerTime::NowMicros(), [&](int64_t createAt, int64_t updateAt) {
    record["id"] = *id;
    record["update_at"] = ServerTime::Format(updateAt);
    record["create_at"] = ServerTime::Format(createAt);
    return record.dump();
  }, stored);
  switch (result) {
    case PutResult::Stored:
      // The device needs this update_at for its next upload, which is compared with the stored
      // stamp.
      res.set_content(ordered_json{{"id", *id},
                                   {"update_at", ServerTime::Format(stored.updateAt)},
                                   {"create_at", ServerTime::Format(stored.createAt)}}
                          .dump(),
                      "application/json");
      return;
    case PutResult::Stale:
      return Answer(res, 409, "stale: the server holds a newer save of this account; download it first");
    case PutResult::NoAccount:
      // The account can be gone between the token lookup and the locked write.
      return Unauthorized(res);
    case PutResult::Failed:
      return Answer(res, 503, "the store is not available");
  }
}
