#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A save record as the store keeps it: the JSON text served on download and
// the server's own time stamps (microseconds since 1970, UTC).
struct StoredRecord {
  std::string body;
  int64_t createAt = 0;
  int64_t updateAt = 0;
};

enum class PutResult { Stored, Stale, NoAccount, Failed };

// Where accounts and records live. Implementations are safe to call from
// the server's request threads at once. Every method reports a failure of
// the store itself (not a missing row) through `Failed` or an error.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // False when the id is taken or the store failed.
  virtual bool CreateAccount(const std::string& id, const std::string& tokenHash) = 0;
  // Demo accounts are created on start-up and survive restarts unchanged.
  virtual bool EnsureAccount(const std::string& id, const std::string& tokenHash) = 0;
  // The account's token hash; nothing for an unknown account. `failed` tells a store failure apart.
  virtual std::optional<std::string> TokenHash(const std::string& id, bool& failed) = 0;
  // The account whose token hashes to `tokenHash`.
  virtual std::optional<std::string> AccountOfToken(const std::string& tokenHash, bool& failed) = 0;
  virtual std::optional<StoredRecord> Get(const std::string& id, bool& failed) = 0;
  // One atomic step per account: refuses (Stale) when a record is stored and
  // its update time is later than `seenUpdateAt`; otherwise stores
  // makeBody(createAt, updateAt) with the new time stamps, which `out` receives.
  // The new update time is `now`, or one past the stored one when the clock is behind.
  virtual PutResult Put(const std::string& id, int64_t seenUpdateAt, int64_t now,
                        const std::function<std::string(int64_t createAt, int64_t updateAt)>& makeBody,
                        StoredRecord& out) = 0;

  virtual std::string lastError() const = 0;
};
