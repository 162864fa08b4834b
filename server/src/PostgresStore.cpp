/*
 * Keeps accounts and their save records in PostgreSQL, over a fixed pool of connections opened at
 * the start. Each operation borrows a connection through a Lease, which waits while none is idle
 * and hands it back on leaving the scope. Lookups report a database error through `failed`, so an
 * empty result without it means that no row matched. Uploads run in a transaction that locks the
 * account's row, which keeps the stale check and the write together. The text of the latest
 * failure is kept under a mutex of its own.
 */
#include "PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <string>

namespace {

// IF NOT EXISTS lets every start run this again. The UNIQUE on token_hash makes a token lead to
// one account at most, which AccountOfToken relies on.
const char* Schema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS records (
  account_id TEXT PRIMARY KEY REFERENCES accounts(id),
  body TEXT NOT NULL,
  create_at BIGINT NOT NULL,
  update_at BIGINT NOT NULL
);
)";

// A result that clears itself.
struct Result {
  // Owned, so a Result must not be copied: both copies would clear it. Query hands its Result out
  // without a copy.
  PGresult* r;
  explicit Result(PGresult* result) : r(result) {}
  ~Result() { PQclear(r); }
  bool Ok() const { return PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK; }
  int Rows() const { return PQntuples(r); }
  std::string Text(int row, int col) const { return std::string(PQgetvalue(r, row, col), size_t(PQgetlength(r, row, col))); }
  // Values arrive as text; stoll throws on anything that is not a number.
  int64_t Int(int row, int col) const { return std::stoll(PQgetvalue(r, row, col)); }
};

// Every value goes as a parameter, never into the SQL text.
Result Query(PGconn* c, const char* sql, std::initializer_list<std::string> params) {
  // These pointers borrow from the caller's strings, which live until the call returns.
  std::vector<const char*> values;
  for (const std::string& p : params) values.push_back(p.c_str());
  return Result(PQexecParams(c, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
}

}  // namespace

// Declared before any Result in a method, so it is destroyed last and the connection goes back
// after the results are cleared.
class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& s) : m_store(s), m_conn(s.Take()) {}
  ~Lease() { m_store.Give(m_conn); }
  PGconn* get() const { return m_conn; }

 private:
  PostgresStore& m_store;
  PGconn* m_conn;
};

std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& conninfo, int connections, std::string& error) {
  std::unique_ptr<PostgresStore> store(new PostgresStore());
  store->m_conninfo = conninfo;
  for (int i = 0; i < std::max(1, connections); ++i) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    // Recorded before the status check: libpq returns an object for a failed attempt too, and the
    // destructor must finish it.
    store->m_all.push_back(c);
    if (PQstatus(c) != CONNECTION_OK) {
      error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(c);
      return nullptr;
    }
    store->m_idle.push_back(c);
  }
  Result schema(PQexec(store->m_idle.front(), Schema));
  if (!schema.Ok()) {
    error = std::string("cannot prepare the schema: ") + PQerrorMessage(store->m_idle.front());
    return nullptr;
  }
  return store;
}

PostgresStore::~PostgresStore() {
  for (PGconn* c : m_all) PQfinish(c);
}

PGconn* PostgresStore::Take() {
  std::unique_lock lock(m_mutex);
  // Blocks without a time limit until another request gives its connection back.
  m_freed.wait(lock, [this] { return !m_idle.empty(); });
  PGconn* c = m_idle.back();
  m_idle.pop_back();
  return c;
}

void PostgresStore::Give(PGconn* c) {
  // A connection the server dropped is opened again before anyone else gets it.
  if (PQstatus(c) != CONNECTION_OK) PQreset(c);
  // Locked only after the reset, which may wait on the network and would otherwise hold up the
  // whole pool.
  std::lock_guard lock(m_mutex);
  m_idle.push_back(c);
  m_freed.notify_one();
}

void PostgresStore::NoteError(PGconn* c) {
  std::lock_guard lock(m_errorMutex);
  m_error = PQerrorMessage(c);
}

std::string PostgresStore::lastError() const {
  std::lock_guard lock(m_errorMutex);
  return m_error;
}

// False means either a taken id or token hash or a database error; the caller tells them apart
// with TokenHash.
bool PostgresStore::CreateAccount(const std::string& id, const std::string& tokenHash) {
  Lease c(*this);
  Result r = Query(c.get(), "INSERT INTO accounts(id, token_hash) VALUES($1, $2)", {id, tokenHash});
  if (!r.Ok()) NoteError(c.get());
  return r.Ok();
}

bool PostgresStore::EnsureAccount(const std::string& id, const std::string& tokenHash) {
  Lease c(*this);
  Result r = Query(c.get(),
                   "INSERT INTO accounts(id, token_hash) VALUES($1, $2) "
                   "ON CONFLICT(id) DO UPDATE SET token_hash = excluded.token_hash",
                   {id, tokenHash});
  if (!r.Ok()) NoteError(c.get());
  return r.Ok();
}

std::optional<std::string> PostgresStore::TokenHash(const std::string& id, bool& failed) {
  Lease c(*this);
  Result r = Query(c.get(), "SELECT token_hash FROM accounts WHERE id = $1", {id});
  failed = !r.Ok();
  if (failed) NoteError(c.get());
  if (failed || r.Rows() == 0) return std::nullopt;
  return r.Text(0, 0);
}

std::optional<std::string> PostgresStore::AccountOfToken(const std::string& tokenHash, bool& failed) {
  Lease c(*this);
  Result r = Query(c.get(), "SELECT id FROM accounts WHERE token_hash = $1", {tokenHash});
  failed = !r.Ok();
  if (failed) NoteError(c.get());
  if (failed || r.Rows() == 0) return std::nullopt;
  return r.Text(0, 0);
}

std::optional<StoredRecord> PostgresStore::Get(const std::string& id, bool& failed) {
  Lease c(*this);
  Result r = Query(c.get(), "SELECT body, create_at, update_at FROM records WHERE account_id = $1", {id});
  failed = !r.Ok();
  if (failed) NoteError(c.get());
  if (failed || r.Rows() == 0) return std::nullopt;
  return StoredRecord{r.Text(0, 0), r.Int(0, 1), r.Int(0, 2)};
}

// Locks the account, compares stamps, then lets makeBody write the final stamps into the body
// before storing it. `out` is meaningful only when the result is Stored.
PutResult PostgresStore::Put(const std::string& id, int64_t seenUpdateAt, int64_t now,
                             const std::function<std::string(int64_t, int64_t)>& makeBody, StoredRecord& out) {
  Lease lease(*this);
  PGconn* c = lease.get();
  auto fail = [&](PutResult r) {
    // Noted before the rollback, because the next command on the connection replaces its error
    // message.
    if (r == PutResult::Failed) NoteError(c);
    Result rollback(PQexec(c, "ROLLBACK"));
    return r;
  };
  if (!Result(PQexec(c, "BEGIN")).Ok()) return fail(PutResult::Failed);
  // The account's row is the lock: two uploads for one account take turns,
  // whichever server process they reach.
  Result account = Query(c, "SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", {id});
  if (!account.Ok()) return fail(PutResult::Failed);
  if (account.Rows() == 0) return fail(PutResult::NoAccount);
  Result stored = Query(c, "SELECT create_at, update_at FROM records WHERE account_id = $1", {id});
  if (!stored.Ok()) return fail(PutResult::Failed);
  int64_t createAt = now, updateAt = now;
  if (stored.Rows() > 0) {
    // A device that has seen nothing sends -1, so any stored record with a stamp from 0 up refuses
    // it instead of being overwritten.
    if (stored.Int(0, 1) > seenUpdateAt) return fail(PutResult::Stale);
    createAt = stored.Int(0, 0);
    // Stamps rise strictly even when the clock stands still or steps back: with 500 stored and now
    // at 480, the new stamp is 501.
    updateAt = std::max(now, stored.Int(0, 1) + 1);
  }
  out = {makeBody(createAt, updateAt), createAt, updateAt};
  // On a conflict create_at is left out of the update, so the first upload's time stays.
  Result write = Query(c,
                       "INSERT INTO records(account_id, body, create_at, update_at) VALUES($1, $2, $3, $4) "
                       "ON CONFLICT(account_id) DO UPDATE SET body = excluded.body, update_at = excluded.update_at",
                       {id, out.body, std::to_string(createAt), std::to_string(updateAt)});
  if (!write.Ok()) return fail(PutResult::Failed);
  if (!Result(PQexec(c, "COMMIT")).Ok()) return fail(PutResult::Failed);
  return PutResult::Stored;
}
