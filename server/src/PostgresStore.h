#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SaveStore.h"

typedef struct pg_conn PGconn;

// PostgreSQL through libpq, for more than one server process: the server
// keeps nothing of its own, so any number of them can share one database.
// A small pool of connections, one per request in flight.
class PostgresStore : public SaveStore {
 public:
  // `conninfo` is libpq's connection string ("host=… dbname=…" or a postgresql:// URI).
  static std::unique_ptr<PostgresStore> Open(const std::string& conninfo, int connections, std::string& error);
  ~PostgresStore() override;

  bool CreateAccount(const std::string& id, const std::string& tokenHash) override;
  bool EnsureAccount(const std::string& id, const std::string& tokenHash) override;
  std::optional<std::string> TokenHash(const std::string& id, bool& failed) override;
  std::optional<std::string> AccountOfToken(const std::string& tokenHash, bool& failed) override;
  std::optional<StoredRecord> Get(const std::string& id, bool& failed) override;
  PutResult Put(const std::string& id, int64_t seenUpdateAt, int64_t now,
                const std::function<std::string(int64_t, int64_t)>& makeBody, StoredRecord& out) override;
  std::string lastError() const override;

 private:
  class Lease;
  PostgresStore() = default;
  PGconn* Take();
  void Give(PGconn* c);
  void NoteError(PGconn* c);

  std::string m_conninfo;
  std::vector<PGconn*> m_idle;
  std::vector<PGconn*> m_all;
  std::mutex m_mutex;
  std::condition_variable m_freed;
  mutable std::mutex m_errorMutex;
  std::string m_error;
};
