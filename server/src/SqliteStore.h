#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "SaveStore.h"

struct sqlite3;

// The embedded store: one SQLite file in WAL mode. One connection, one
// request at a time (SQLite writes one at a time anyway; reads of one small
// row take microseconds).
class SqliteStore : public SaveStore {
 public:
  // Nothing when the file cannot be opened or its schema made; `error` says why.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
  ~SqliteStore() override;

  bool CreateAccount(const std::string& id, const std::string& tokenHash) override;
  bool EnsureAccount(const std::string& id, const std::string& tokenHash) override;
  std::optional<std::string> TokenHash(const std::string& id, bool& failed) override;
  std::optional<std::string> AccountOfToken(const std::string& tokenHash, bool& failed) override;
  std::optional<StoredRecord> Get(const std::string& id, bool& failed) override;
  PutResult Put(const std::string& id, int64_t seenUpdateAt, int64_t now,
                const std::function<std::string(int64_t, int64_t)>& makeBody, StoredRecord& out) override;
  std::string lastError() const override;

 private:
  explicit SqliteStore(sqlite3* db) : m_db(db) {}
  bool Exec(const char* sql);
  std::optional<std::string> OneText(const char* sql, const std::string& key, bool& failed);

  sqlite3* m_db;
  mutable std::mutex m_mutex;
  std::string m_error;
};
