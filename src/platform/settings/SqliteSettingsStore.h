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
//
// A file that cannot be opened at start for a passing reason (another program's lock, a
// full disk, an I/O error) is left alone and tried again every kRetryFrames commits without
// waiting; meanwhile the run plays in memory, and once the file opens what was played is
// merged into it by the merge rule.
#include <filesystem>
#include <functional>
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
    // Commits (frames) between two tries to open a file that could not be opened yet.
    static constexpr int kRetryFrames = 30;

    // Decides the value a key gets when a file that opened late meets what this run played:
    // stored is the file's value (null when it has none), played the run's last write.
    using Value = MemorySettingsStore::Value;
    using MergeRule =
        std::function<Value(std::string_view key, const Value* stored, const Value& played)>;

    // Never fails. Only a damaged file ("not a database", "corrupt", or not a settings
    // file) is moved aside under a dated name and replaced by a fresh one. A file that can be
    // read but not written is read, and changes are kept in memory for this run. A file that
    // cannot be opened now (lock, full disk, I/O error) is left alone and tried again in
    // later commits. A symbolic link is refused: writes would land outside the data folder.
    // Each case is logged once.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file,
                                                     MergeRule merge = {});

    // A clean shutdown commits what is pending (opening a file still waited for first),
    // waiting at most kExitWaitMs for a lock.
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
    bool IsWaitingToOpen() const override { return retrying_; }
    // The file was read but cannot be written.
    bool IsReadOnly() const { return readOnly_; }
    // Changes not yet in the file.
    std::size_t PendingCount() const { return pending_.size(); }
    const std::filesystem::path& File() const { return file_; }

  private:
    enum class OpenResult { Ok, ReadOnly, Broken, Unavailable, Refused };

    SqliteSettingsStore() = default;
    OpenResult Attach(const std::filesystem::path& file, int waitMs, std::string& why);
    OpenResult AttachReadOnly(const std::filesystem::path& file, std::string& why);
    // Closes the connection and tells damage from a passing failure by the last error.
    OpenResult FailedWith(bool foreign);
    // Moves a damaged file aside and attaches a fresh one.
    bool Replace(std::string& why);
    // A later try to open the file, waiting at most waitMs for a lock; merges what was
    // played when it opens.
    void RetryOpen(int waitMs);
    bool PrepareAndLoad(std::string& why, bool& foreign);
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
    MergeRule merge_;
    bool readOnly_ = false;
    bool errorReported_ = false;
    bool retrying_ = false;
    int framesToRetry_ = 0;
};

}  // namespace sluice
