#pragma once
// Settings kept in one SQLite database file. Every value is also held in memory, so reads
// never touch the database; writes of a frame are batched into one transaction that
// Commit() closes.
//
// Durability: WAL journal with synchronous=NORMAL. A commit appends the frame's pages to the
// WAL with write() before it returns, so once Commit() is back the data sits in the kernel's
// page cache and survives the process being killed at any moment. Only a power cut or
// kernel crash can drop the last few commits (never corrupting the file); FULL would close
// that gap with an fsync on every frame, which costs milliseconds on phone flash.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sluice {

class SqliteSettingsStore : public SettingsStore {
  public:
    // Never fails: a file that cannot be opened or is damaged is moved aside under a dated
    // name and replaced by a fresh one; if not even that can be created the store keeps its
    // values in memory for this run. Both cases are logged as errors.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);

    // A clean shutdown commits what the last frame wrote.
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int def) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view def) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void Commit() override;

    // False when the values live in memory only (no file could be created).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

  private:
    enum class OpenResult { Ok, Broken, Unavailable };

    SqliteSettingsStore() = default;
    OpenResult Attach(const std::filesystem::path& file, std::string& why);
    bool PrepareAndLoad(std::string& why);
    void BeginIfNeeded();
    void StepWrite(std::string_view key);
    void ReportWriteError(std::string_view what);
    void Close();

    MemorySettingsStore cache_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool inTransaction_ = false;
    bool errorReported_ = false;
};

}  // namespace sluice
