/*
 * Keeps accounts and save records in two SQLite tables over a single connection. Open makes the
 * schema and hands out a ready store; each later query takes m_mutex, runs a short-lived Statement
 * and, on failure, leaves SQLite's message in m_error for lastError. Put is the one call that
 * spans several statements, so it wraps them in a transaction. Exec takes no lock itself: the
 * mutex is not recursive, and Put already holds it.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

const char* Schema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS records (
  account_id TEXT PRIMARY KEY REFERENCES accounts(id),
  body TEXT NOT NULL,
  create_at INTEGER NOT NULL,
  update_at INTEGER NOT NULL
);
)";

// A prepared statement that finalises itself.
class Statement {
 public:
  // A failed prepare or bind clears m_ok, which turns the remaining binds into no-ops and makes
  // Step return SQLITE_ERROR, so callers can chain calls and test one result.
  Statement(sqlite3* db, const char* sql) { m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(m_stmt); }
  bool ok() const { return m_ok; }
  Statement& Text(int i, const std::string& s) {
    // SQLITE_TRANSIENT has SQLite copy the bytes, so the string need not outlive the call.
    m_ok = m_ok && sqlite3_bind_text(m_stmt, i, s.data(), int(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  Statement& Int(int i, int64_t v) {
    m_ok = m_ok && sqlite3_bind_int64(m_stmt, i, v) == SQLITE_OK;
    return *this;
  }
  int Step() { return m_ok ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
  std::string ColumnText(int i) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    // The length is asked for after the text call, as the byte count refers to that text; a NULL
    // column reads as an empty string.
    return text ? std::string(text, size_t(sqlite3_column_bytes(m_stmt, i))) : std::string();
  }
  int64_t ColumnInt(int i) const { return sqlite3_column_int64(m_stmt, i); }

 private:
  sqlite3_stmt* m_stmt = nullptr;
  bool m_ok = false;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually gives a handle even when opening fails; it must still be closed, and only
    // after its message was copied.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the handle, so the early return below closes it too.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  // WAL: an acknowledged write is in the log file before the answer goes out,
  // so a killed server loses nothing it said it stored.
  if (!store->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;") ||
      !store->Exec(Schema)) {
    error = "cannot prepare " + path + ": " + store->m_error;
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  return store;
}

SqliteStore::~SqliteStore() { sqlite3_close(m_db); }

bool SqliteStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  m_error = message ? message : sqlite3_errmsg(m_db);
  sqlite3_free(message);
  return false;
}

std::string SqliteStore::lastError() const {
  std::lock_guard lock(m_mutex);
  return m_error;
}

bool SqliteStore::CreateAccount(const std::string& id, const std::string& tokenHash) {
  std::lock_guard lock(m_mutex);
  Statement s(m_db, "INSERT INTO accounts(id, token_hash) VALUES(?1, ?2)");
  if (s.Text(1, id).Text(2, tokenHash).Step() == SQLITE_DONE) return true;
  m_error = sqlite3_errmsg(m_db);
  return false;
}

// A known id gets the new token hash and keeps its record; a hash already held by another id still
// breaks the UNIQUE rule and returns false.
bool SqliteStore::EnsureAccount(const std::string& id, const std::string& tokenHash) {
  std::lock_guard lock(m_mutex);
  Statement s(m_db,
              "INSERT INTO accounts(id, token_hash) VALUES(?1, ?2) "
              "ON CONFLICT(id) DO UPDATE SET token_hash = excluded.token_hash");
  if (s.Text(1, id).Text(2, tokenHash).Step() == SQLITE_DONE) return true;
  m_error = sqlite3_errmsg(m_db);
  return false;
}

std::optional<std::string> SqliteStore::OneText(const char* sql, const std::string& key, bool& failed) {
  std::lock_guard lock(m_mutex);
  Statement s(m_db, sql);
  const int rc = s.Text(1, key).Step();
  // SQLITE_DONE means no such row, which is an answer and not a failure; both return nothing, and
  // only failed tells them apart.
  failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
  if (failed) m_error = sqlite3_errmsg(m_db);
  if (rc != SQLITE_ROW) return std::nullopt;
  return s.ColumnText(0);
}

std::optional<std::string> SqliteStore::TokenHash(const std::string& id, bool& failed) {
  return OneText("SELECT token_hash FROM accounts WHERE id = ?1", id, failed);
}

std::optional<std::string> SqliteStore::AccountOfToken(const std::string& tokenHash, bool& failed) {
  return OneText("SELECT id FROM accounts WHERE token_hash = ?1", tokenHash, failed);
}

std::optional<StoredRecord> SqliteStore::Get(const std::string& id, bool& failed) {
  std::lock_guard lock(m_mutex);
  Statement s(m_db, "SELECT body, create_at, update_at FROM records WHERE account_id = ?1");
  const int rc = s.Text(1, id).Step();
  failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
  if (failed) m_error = sqlite3_errmsg(m_db);
  if (rc != SQLITE_ROW) return std::nullopt;
  return StoredRecord{s.ColumnText(0), s.ColumnInt(1), s.ColumnInt(2)};
}

PutResult SqliteStore::Put(const std::string& id, int64_t seenUpdateAt, int64_t now,
                           const std::function<std::string(int64_t, int64_t)>& makeBody, StoredRecord& out) {
  std::lock_guard lock(m_mutex);
  // IMMEDIATE takes the write lock before the first read, so no other connection can change the
  // record between the check and the write.
  if (!Exec("BEGIN IMMEDIATE")) return PutResult::Failed;
  auto fail = [&](PutResult r) {
    // The message is read before ROLLBACK, whose own success would replace it.
    if (r == PutResult::Failed) m_error = sqlite3_errmsg(m_db);
    Exec("ROLLBACK");
    return r;
  };
  {
    Statement account(m_db, "SELECT 1 FROM accounts WHERE id = ?1");
    const int rc = account.Text(1, id).Step();
    if (rc == SQLITE_DONE) return fail(PutResult::NoAccount);
    if (rc != SQLITE_ROW) return fail(PutResult::Failed);
  }
  int64_t createAt = now, updateAt = now;
  {
    Statement stored(m_db, "SELECT create_at, update_at FROM records WHERE account_id = ?1");
    const int rc = stored.Text(1, id).Step();
    if (rc == SQLITE_ROW) {
      if (stored.ColumnInt(1) > seenUpdateAt) return fail(PutResult::Stale);
      createAt = stored.ColumnInt(0);
      // Keeps update times strictly rising: with 500 stored and a clock at 400, the new stamp is
      // max(400, 501) = 501.
      updateAt = std::max(now, stored.ColumnInt(1) + 1);
    } else if (rc != SQLITE_DONE) {
      return fail(PutResult::Failed);
    }
  }
  out = {makeBody(createAt, updateAt), createAt, updateAt};
  // On conflict create_at is left out, so the first upload's time stays.
  Statement write(m_db,
                  "INSERT INTO records(account_id, body, create_at, update_at) VALUES(?1, ?2, ?3, ?4) "
                  "ON CONFLICT(account_id) DO UPDATE SET body = excluded.body, update_at = excluded.update_at");
  if (write.Text(1, id).Text(2, out.body).Int(3, createAt).Int(4, updateAt).Step() != SQLITE_DONE)
    return fail(PutResult::Failed);
  if (!Exec("COMMIT")) return fail(PutResult::Failed);
  return PutResult::Stored;
}
