/*
 * Gives store tests a private configuration folder, direct SQLite access to a database file, and
 * helpers that run other programs. The fixture's setup creates the folder and exports it as
 * XDG_CONFIG_HOME, so it has to come before a store path is worked out from that variable or a
 * child process is started. Failed opens and statements are recorded as test failures rather than
 * thrown.
 */
#include "StoreFixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;
namespace fs = std::filesystem;

TRawStore::TRawStore(const fs::path& file) {
  // Without SQLITE_OPEN_CREATE, a missing file is reported as a failure instead of becoming a new
  // empty database.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
  }
}

TRawStore::~TRawStore() { sqlite3_close_v2(db_); }

void TRawStore::Exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << (message ? message : "?");
  }
  sqlite3_free(message);
}

std::vector<std::vector<std::string>> TRawStore::Rows(const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      // Asking for the blob before its length gives the count that matches these bytes, and the
      // explicit length keeps embedded zero bytes. SQLite also returns null for a zero-length
      // blob, so that reads as an empty string just like NULL.
      row.emplace_back(bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                             : std::string());
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

std::vector<std::string> TRawStore::Column(const std::string& sql) {
  std::vector<std::string> column;
  for (const auto& row : Rows(sql)) column.push_back(row.at(0));
  return column;
}

void TRawStore::PutValue(const std::string& keyPath, const std::string& name, int type, const std::string& data) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO vals(path, name, type, data) VALUES(?1, ?2, ?3, ?4)", -1,
                     &statement, nullptr);
  sqlite3_bind_text(statement, 1, keyPath.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(statement, 3, type);
  // The blob is bound with its own length, so data may contain zero bytes; the two text columns
  // end at their first one.
  sqlite3_bind_blob(statement, 4, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
}

void TStoreTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "quillmask-store-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  // mkdtemp has replaced the X's in place, so pattern now holds the real folder name.
  folder_ = pattern;
  setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
}

void TStoreTest::TearDown() {
  unsetenv("XDG_CONFIG_HOME");
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int StartProgram(const fs::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer into words, which therefore must not change from here until the spawn
  // call returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t processId = 0;
  // Passing environ hands the child the XDG_CONFIG_HOME set by SetUp, so it sees the same folder.
  EXPECT_EQ(posix_spawn(&processId, program.c_str(), nullptr, nullptr, argv.data(), environ), 0) << program;
  return processId;
}

int WaitForProgram(int processId) {
  int status = 0;
  if (waitpid(processId, &status, 0) != processId) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
