#pragma once
// Every store test runs against the real SQLite file in a fresh temporary
// XDG_CONFIG_HOME, and can look into that file directly (its layout is an
// interface for other programs too).

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Opens the store file as another program would, without the registry classes.
class TRawStore {
 public:
  explicit TRawStore(const std::filesystem::path& file);
  ~TRawStore();
  TRawStore(const TRawStore&) = delete;
  TRawStore& operator=(const TRawStore&) = delete;

  void Exec(const std::string& sql);
  // Every row of the query, each column as its bytes ("" for NULL).
  std::vector<std::vector<std::string>> Rows(const std::string& sql);
  // The first column of every row.
  std::vector<std::string> Column(const std::string& sql);
  // Stores a value of any type and data, as another program might.
  void PutValue(const std::string& keyPath, const std::string& name, int type, const std::string& data);

 private:
  sqlite3* db_ = nullptr;
};

class TStoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path StoreFile() const { return folder_ / "registry" / "HKEY_CURRENT_USER.sqlite"; }

 private:
  std::filesystem::path folder_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// Starts the program with the arguments, without waiting; returns its process id.
int StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
// Waits for the process and returns its exit code, -1 when it did not exit normally.
int WaitForProgram(int processId);
