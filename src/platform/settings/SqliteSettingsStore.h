#pragma once
// Settings kept in one SQLite database file. Every value is also held in memory, so reads
// never touch the database; the changes of a frame are written in one transaction when
// Commit() is called at the frame's end.
//
// Durability: WAL journal with synchronous=NORMAL. A commit appends the frame's pages to the
// WAL with write() before it returns, so once Commit() is back the data sits in the kernel's
// page cache and survives the process being killed at any moment. Only a power cut or
// kernel crash can drop the last few commits (never corrupting the file); FULL would close
// that gap with an fsync on every frame, which costs milliseconds on phone flash.
//
// Another program holding the file: a frame's commit never waits for its lock. Changes that
// could not be written stay pending and go with the next commit that gets the lock; the
// destructor waits at most kExitWaitMs for it.
#include <filesystem>
#include <map>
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
    // How long opening the file, and the last commit at shutdown, wait for another program's
    // lock (milliseconds of real time).
    static constexpr int kOpenWaitMs = 2000;
    static constexpr int kExitWaitMs = 2000;

    // Never fails. A file that cannot be read (damaged, or not a settings file) is moved aside
    // under a dated name and replaced by a fresh one; a file that can be read but not written
    // is read, and changes are kept in memory for this run; if no file can be had at all the
    // store starts empty in memory. Each case is logged once.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);

    // A clean shutdown commits what is pending, waiting at most kExitWaitMs for a lock.
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int def) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view def) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    // Writes the pending changes in one transaction without waiting for a lock; what cannot
    // be written now stays pending for the next call.
    void Commit() override;

    // False when changes live in memory only (read-only file, or no file could be had).
    bool IsPersistent() const { return db_ != nullptr; }
    // The file was read but cannot be written.
    bool IsReadOnly() const { return readOnly_; }
    // Changes not yet in the file.
    std::size_t PendingCount() const { return pending_.size(); }
    const std::filesystem::path& File() const { return file_; }

  private:
    enum class OpenResult { Ok, ReadOnly, Broken, Unavailable };

    SqliteSettingsStore() = default;
    OpenResult Attach(const std::filesystem::path& file, std::string& why);
    OpenResult AttachReadOnly(const std::filesystem::path& file, std::string& why);
    bool PrepareAndLoad(std::string& why);
    bool Load(std::string& why);
    // One transaction with every pending change; false when it could not be written.
    bool Flush(int waitMs);
    void ReportWriteError(std::string_view what, bool busy);
    void Close();

    MemorySettingsStore cache_;
    std::map<std::string, MemorySettingsStore::Value, std::less<>> pending_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    bool readOnly_ = false;
    bool errorReported_ = false;
};

}  // namespace sluice
