#include "SqliteRegistry.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "StoreBudget.h"

namespace fs = std::filesystem;

namespace {

// Long enough for the other writers of a busy moment, short enough that a
// program holding the file locked cannot stall a start-up for long.
constexpr std::chrono::milliseconds kBusyTimeout{2000};
constexpr int kLayoutVersion = 1;
constexpr int kRegSz = 1;
constexpr int kRegExpandSz = 2;

// Any SQLite error inside one operation; the operation answers with "" or false.
struct TStoreFailure {};

struct TCloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TDb = std::unique_ptr<sqlite3, TCloseDb>;

struct TFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

int SqlLength(const std::string& text) {
  if (text.size() > INT_MAX) throw TStoreFailure{};
  return static_cast<int>(text.size());
}

class TStatement {
 public:
  TStatement(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(db, sql.c_str(), SqlLength(sql), &raw, nullptr);
    statement_.reset(raw);
    if (result != SQLITE_OK) throw TStoreFailure{};
  }

  TStatement& BindText(int index, const std::string& text) {
    Check(sqlite3_bind_text(statement_.get(), index, text.data(), SqlLength(text), SQLITE_TRANSIENT));
    return *this;
  }
  TStatement& BindInt(int index, int number) {
    Check(sqlite3_bind_int(statement_.get(), index, number));
    return *this;
  }
  TStatement& BindBlob(int index, const std::string& bytes) {
    // data() is never null, so even "" is stored as a blob of no bytes, not as NULL.
    Check(sqlite3_bind_blob(statement_.get(), index, bytes.data(), SqlLength(bytes), SQLITE_TRANSIENT));
    return *this;
  }

  // True while there is a row to read; throws on any error.
  bool Step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw TStoreFailure{};
  }
  void Reset() { sqlite3_reset(statement_.get()); }

  int Int(int column) const { return sqlite3_column_int(statement_.get(), column); }
  std::string Bytes(int column) const {
    const void* bytes = sqlite3_column_blob(statement_.get(), column);
    const int count = sqlite3_column_bytes(statement_.get(), column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(count)) : std::string();
  }

 private:
  static void Check(int result) {
    if (result != SQLITE_OK) throw TStoreFailure{};
  }
  std::unique_ptr<sqlite3_stmt, TFinalize> statement_;
};

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw TStoreFailure{};
}

// Rolls back unless committed, so that a failure part-way leaves the store as it was.
class TTransaction {
 public:
  TTransaction(sqlite3* db, const char* begin) : db_(db) { Exec(db_, begin); }
  ~TTransaction() {
    if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;

  void Commit() {
    Exec(db_, "COMMIT");
    committed_ = true;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

// Write permission is decided by the file's own mode bits, also for root, who
// could otherwise write a file that its owner has made read-only.
bool HasWriteBit(const fs::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && (status.st_mode & 0222) != 0;
}

// Waits for another connection's lock by trying again every millisecond.
// SQLite's own timeout tries ever more rarely, up to every 100 ms, so that
// among many writers a connection could find the lock taken at every try and
// give up while the others go on.
int WaitForLock(void* deadline, int /*attempts*/) {
  if (std::chrono::steady_clock::now() >= *static_cast<std::chrono::steady_clock::time_point*>(deadline)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// The moment an operation starting now must give up waiting: after its own
// busy timeout, or sooner when the action's budget ends first.
std::chrono::steady_clock::time_point Deadline(std::chrono::steady_clock::time_point now,
                                               const TStoreBudget* budget) {
  if (budget && budget->Left() <= std::chrono::steady_clock::duration::zero()) throw TStoreFailure{};
  return now + (budget ? std::min<std::chrono::steady_clock::duration>(kBusyTimeout, budget->Left()) : kBusyTimeout);
}

// One connection to the store, with full access: a file that SQLite could
// only open read-only (no permission for this user) counts as a failure.
// Waits for other connections' locks until its deadline, and charges the
// time it was open to the budget in force.
class TConnection {
 public:
  TConnection(const fs::path& file, int flags)
      : budget_(CurrentStoreBudget()),
        opened_(std::chrono::steady_clock::now()),
        deadline_(Deadline(opened_, budget_)) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (result != SQLITE_OK || sqlite3_db_readonly(raw, "main") != 0) throw TStoreFailure{};
    sqlite3_busy_handler(raw, WaitForLock, &deadline_);
  }
  // The busy handler holds the address of deadline_.
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  ~TConnection() {
    db_.reset();
    if (budget_) budget_->Spend(std::chrono::steady_clock::now() - opened_);
  }

  sqlite3* get() const { return db_.get(); }

 private:
  TStoreBudget* budget_;
  std::chrono::steady_clock::time_point opened_;
  std::chrono::steady_clock::time_point deadline_;
  TDb db_;
};

// Missing folders are made private to the user; existing ones keep their mode.
void CreateFolders(const fs::path& folder) {
  fs::path prefix;
  for (const fs::path& part : folder) {
    prefix /= part;
    ::mkdir(prefix.c_str(), 0700);  // a failure shows when the file is opened
  }
}

TConnection OpenForWriting(const fs::path& file) {
  if (file.empty()) throw TStoreFailure{};
  CreateFolders(file.parent_path());
  std::error_code ignored;
  if (fs::exists(file, ignored) && !HasWriteBit(file)) throw TStoreFailure{};
  return TConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

// Never creates the file (nor its folder).
TConnection OpenExisting(const fs::path& file) {
  if (file.empty() || !HasWriteBit(file)) throw TStoreFailure{};
  return TConnection(file, SQLITE_OPEN_READWRITE);
}

int LayoutVersion(sqlite3* db) {
  TStatement pragma(db, "PRAGMA user_version");
  if (!pragma.Step()) throw TStoreFailure{};
  return pragma.Int(0);
}

void RequireLayout(sqlite3* db) {
  if (LayoutVersion(db) != kLayoutVersion) throw TStoreFailure{};
}

bool HasNoTables(sqlite3* db) {
  TStatement count(db, "SELECT count(*) FROM sqlite_master");
  return count.Step() && count.Int(0) == 0;
}

// Lays out a new, empty file. Any other database without our layout belongs to
// someone else and is left exactly as it is.
void PrepareLayout(sqlite3* db) {
  const int version = LayoutVersion(db);
  if (version == kLayoutVersion) return;
  if (version != 0 || !HasNoTables(db)) throw TStoreFailure{};
  Exec(db,
       "CREATE TABLE keys(path TEXT PRIMARY KEY COLLATE NOCASE);"
       "CREATE TABLE vals(path TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,"
       " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(path, name));"
       "PRAGMA user_version = 1;");
}

// Creates every missing key down to keyPath and returns keyPath as stored: an
// existing key keeps its own spelling, so that "software\x" lands in an
// existing "Software".
std::string CreateKey(sqlite3* db, const std::string& keyPath) {
  TStatement insert(db, "INSERT OR IGNORE INTO keys(path) VALUES(?1)");
  TStatement stored(db, "SELECT path FROM keys WHERE path = ?1");
  std::string path;
  std::size_t partStart = 0;
  while (true) {
    const std::size_t partEnd = keyPath.find('\\', partStart);
    const std::string part = keyPath.substr(partStart, partEnd - partStart);
    path = path.empty() ? part : path + '\\' + part;
    insert.BindText(1, path).Step();
    insert.Reset();
    if (!stored.BindText(1, path).Step()) throw TStoreFailure{};
    path = stored.Bytes(0);
    stored.Reset();
    if (partEnd == std::string::npos) return path;
    partStart = partEnd + 1;
  }
}

bool KeyExists(sqlite3* db, const std::string& keyPath) {
  TStatement select(db, "SELECT 1 FROM keys WHERE path = ?1");
  return select.BindText(1, keyPath).Step();
}

std::string ReadText(sqlite3* db, const std::string& keyPath, const std::string& name) {
  TStatement select(db, "SELECT type, data FROM vals WHERE path = ?1 AND name = ?2");
  if (!select.BindText(1, keyPath).BindText(2, name).Step()) return {};
  const int type = select.Int(0);
  if (type != kRegSz && type != kRegExpandSz) return {};
  std::string text = select.Bytes(1);
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

// The key itself and every key whose path continues it after a backslash;
// "Programma" does not take "Programma2" with it.
constexpr const char* kKeyAndBelow =
    " WHERE path = ?1 OR substr(path, 1, length(?1) + 1) = (?1 || '\\') COLLATE NOCASE";

const char* RootFileName(TRegRoot root) {
  switch (root) {
    case TRegRoot::CurrentUser:
      return "HKEY_CURRENT_USER.sqlite";
  }
  return "";
}

}  // namespace

fs::path RegistryFile(TRegRoot root) {
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
    config = fs::path(home) / ".config";
  } else {
    return {};
  }
  return config / "registry" / RootFileName(root);
}

void TSqliteRegistry::WriteString(TRegRoot root, const std::string& keyPath, const std::string& name,
                                  const std::string& data) {
  try {
    const TConnection db = OpenForWriting(RegistryFile(root));
    TTransaction transaction(db.get(), "BEGIN IMMEDIATE");
    PrepareLayout(db.get());
    const std::string storedPath = CreateKey(db.get(), keyPath);
    TStatement(db.get(),
               "INSERT INTO vals(path, name, type, data) VALUES(?1, ?2, ?3, ?4)"
               " ON CONFLICT(path, name) DO UPDATE SET type = excluded.type, data = excluded.data")
        .BindText(1, storedPath)
        .BindText(2, name)
        .BindInt(3, kRegSz)
        .BindBlob(4, data)
        .Step();
    transaction.Commit();
  } catch (const TStoreFailure&) {
  }
}

std::string TSqliteRegistry::ReadString(TRegRoot root, const std::string& keyPath, const std::string& name) {
  try {
    const TConnection db = OpenExisting(RegistryFile(root));
    TTransaction transaction(db.get(), "BEGIN");
    RequireLayout(db.get());
    std::string text = ReadText(db.get(), keyPath, name);
    transaction.Commit();
    return text;
  } catch (const TStoreFailure&) {
    return {};
  }
}

bool TSqliteRegistry::DeleteKey(TRegRoot root, const std::string& keyPath) {
  try {
    const TConnection db = OpenExisting(RegistryFile(root));
    TTransaction transaction(db.get(), "BEGIN IMMEDIATE");
    RequireLayout(db.get());
    if (!KeyExists(db.get(), keyPath)) return false;
    TStatement(db.get(), std::string("DELETE FROM vals") + kKeyAndBelow).BindText(1, keyPath).Step();
    TStatement(db.get(), std::string("DELETE FROM keys") + kKeyAndBelow).BindText(1, keyPath).Step();
    transaction.Commit();
    return true;
  } catch (const TStoreFailure&) {
    return false;
  }
}

IRegistryBackend& PlatformRegistry() {
  static TSqliteRegistry registry;
  return registry;
}
