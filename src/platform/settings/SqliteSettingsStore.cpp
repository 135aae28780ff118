/*
 * Serves settings from a memory cache and carries changes to an SQLite file in batches. Open calls
 * Attach, which checks the file, prepares the statements and loads the rows into cache_; its
 * result decides between normal use, memory only, a later retry, or a fresh file through Replace.
 * The setters write cache_ at once and queue the value in pending_ while a connection is open or
 * still awaited. Commit drives either the retry countdown or Flush, which empties pending_ only
 * after a successful COMMIT.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/Log.h"

namespace sluice {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so integers stay integers and text stays text.
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Runs a statement and returns the text of its first row (empty when it has none).
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    // An SQL NULL and a result without rows both leave result empty and still return true; why is
    // written on failure alone.
    int rc = sqlite3_step(stmt);
    result.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text) result = reinterpret_cast<const char*>(text);
    } else if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    return true;
}

// Reads the connection's last error, so it must run before another SQLite call on db replaces it.
bool IsBusy(sqlite3* db) {
    int rc = sqlite3_errcode(db);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool IsReadOnlyError(sqlite3* db) {
    return sqlite3_errcode(db) == SQLITE_READONLY;
}

// The reset makes the prepared statement ready for its next use. The step's own code is returned,
// so callers compare it with SQLITE_DONE.
int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

// Stored reals (written by other tools) are read as the nearest integer.
int IntFromReal(double v) {
    // NaN and the infinities have no nearest integer and become 0. Otherwise 2.5 gives 3, -2.5
    // gives -3 and 1e12 gives INT_MAX.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(
        std::clamp(std::round(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::string DateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// += extends the file name itself, where / would add a path component: "a.db" with "-wal" gives
// "a.db-wal".
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Moves a damaged database (and its WAL and shared-memory files, named so that SQLite
// would pick them up again with it) to "<name>.broken-<date>-<time>".
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string stamp = ".broken-" + DateStamp();
    fs::path target = WithSuffix(file, stamp);
    // A second file moved within the same second gets "-2", the next one "-3". The "-wal" name is
    // tested too, so the moved database is not paired with a WAL left from an earlier one.
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    // The database goes first: if this rename fails, nothing has moved and the side files still
    // lie beside it.
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    // The side files take the new database name plus their suffix, which keeps the moved set
    // together. They use their own error code, so trouble with them does not turn a finished move
    // into a failure.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code sideEc;
        fs::path from = WithSuffix(file, side);
        if (fs::exists(from, sideEc)) fs::rename(from, WithSuffix(target, side), sideEc);
        // A side file left behind would be replayed into the fresh database.
        if (sideEc) fs::remove(from, sideEc);
    }
    return target;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file,
                                                               MergeRule merge) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    store->file_ = file;
    store->merge_ = std::move(merge);

    std::string why;
    OpenResult result = store->Attach(file, kOpenWaitMs, why);
    switch (result) {
        case OpenResult::Ok:
            return store;
        case OpenResult::ReadOnly:
            Log::Warning("Settings file ", file.string(), " is read-only (", why,
                         "); playing on with its values, but changes will not be saved");
            return store;
        case OpenResult::Refused:
            Log::Error("Settings file ", file.string(), " is refused (", why,
                       "); settings are kept in memory and will be lost when the game closes");
            return store;
        case OpenResult::Unavailable:
            // Retrying is for a file that is there. When none exists, for instance because its
            // folder could not be created, control falls to the error below and the run stays in
            // memory.
            if (std::error_code ec; fs::exists(file, ec)) {
                Log::Warning("Settings file ", file.string(), " cannot be opened now (", why,
                             "); progress cannot be saved right now, playing on in memory and "
                             "trying again");
                // This flag lets the setters queue changes although db_ is null.
                store->retrying_ = true;
                store->framesToRetry_ = kRetryFrames;
                return store;
            }
            break;
        case OpenResult::Broken:
            if (store->Replace(why)) return store;
            break;
    }
    Log::Error("Cannot open settings file ", file.string(), " (", why,
               "); settings are kept in memory and will be lost when the game closes");
    return store;
}

bool SqliteSettingsStore::Replace(std::string& why) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return false;
    std::optional<fs::path> moved = MoveAside(file_, ec);
    if (!moved) {
        Log::Error("Settings file ", file_.string(), " is unusable (", why,
                   ") and could not be moved aside (", ec.message(), ")");
        return false;
    }
    Log::Error("Settings file ", file_.string(), " is unusable (", why, "); moved it to ",
               moved->string(), " and started with fresh settings");
    // What the cache held came from no file; a fresh file starts from it.
    MemorySettingsStore kept = std::move(cache_);
    // Attach loads the fresh file's empty table over cache_, so the old values wait in kept and
    // are put back whatever the result.
    const bool attached = Attach(file_, kOpenWaitMs, why) == OpenResult::Ok;
    cache_ = std::move(kept);
    return attached;
}

// Only what says the bytes are not a sound database is damage; a lock, a full disk, an
// I/O error or a file that cannot be opened now leave the file as it is.
SqliteSettingsStore::OpenResult SqliteSettingsStore::FailedWith(bool foreign) {
    // The code must be read before Close drops the connection. The mask reduces an extended code
    // to its primary one: 267 (SQLITE_CORRUPT_VTAB) & 0xFF is 11, SQLITE_CORRUPT. Callers pass
    // foreign as true when the content was found wrong although SQLite reported no error, as with
    // a failed integrity check.
    const int rc = db_ ? (sqlite3_errcode(db_) & 0xFF) : SQLITE_CANTOPEN;
    Close();
    if (foreign || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return OpenResult::Broken;
    return OpenResult::Unavailable;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Attach(const fs::path& file, int waitMs,
                                                            std::string& why) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // symlink_status describes the link itself, where status would follow it. It is taken before
    // the open, which may create the file.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::is_symlink(status)) {
        why = "it is a symbolic link";
        return OpenResult::Refused;
    }
    const bool existed = fs::exists(status);

    // SQLITE_OPEN_NOFOLLOW makes the open itself refuse a link, should one appear after the check
    // above.
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed. It is null when SQLite could not allocate one, hence sqlite3_errstr.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        // Something that is no file (a folder) where the file should be cannot be a save.
        if (existed && !fs::is_regular_file(status)) return OpenResult::Broken;
        const int primary = rc & 0xFF;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Broken
                                                                     : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, waitMs);
    // SQLite may open a write-protected file read-only although READWRITE was asked for, so a
    // successful open does not prove that writing works. Close comes first because AttachReadOnly
    // stores a new handle in db_.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        return AttachReadOnly(file, why);
    }

    std::string text;
    // Damage is looked for before the WAL switch and the table creation, which can write to the
    // file. A sound database answers "ok"; otherwise the first row, the one QueryText keeps, tells
    // of a problem.
    if (!QueryText(db_, "PRAGMA integrity_check", text, why)) return FailedWith(false);
    if (text != "ok") {
        why = "integrity check: " + text;
        return FailedWith(true);
    }
    if (!QueryText(db_, "PRAGMA journal_mode=WAL", text, why) || text != "wal") {
        if (why.empty()) why = "cannot switch to WAL journal (got \"" + text + "\")";
        if (IsReadOnlyError(db_)) {
            Close();
            return AttachReadOnly(file, why);
        }
        return FailedWith(false);
    }
    bool foreign = false;
    if (!PrepareAndLoad(why, foreign)) {
        if (IsReadOnlyError(db_)) {
            Close();
            return AttachReadOnly(file, why);
        }
        return FailedWith(foreign);
    }
    // From here on a frame never waits for another program's lock.
    sqlite3_busy_timeout(db_, 0);
    file_ = file;
    return OpenResult::Ok;
}

// Reads a file this process may not write, then lets it go: changes stay in memory.
SqliteSettingsStore::OpenResult SqliteSettingsStore::AttachReadOnly(const fs::path& file,
                                                                    std::string& why) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string text;
    std::string ignored;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kOpenWaitMs);
        // A WAL file in a folder we cannot write has no shared-memory file to attach to.
        if (!QueryText(db_, "PRAGMA schema_version", text, ignored)) Close();
    } else {
        Close();
    }
    if (!db_) {
        // Nobody can be writing a file that no one may write: read it as it lies.
        const std::string uri = "file:" + file.string() + "?immutable=1";
        // The immutable parameter is understood only with SQLITE_OPEN_URI; it makes SQLite read
        // without locks or change detection.
        rc =
            sqlite3_open_v2(uri.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return FailedWith(false);
        }
    }
    if (!QueryText(db_, "PRAGMA integrity_check", text, why)) return FailedWith(false);
    if (text != "ok") {
        why = "integrity check: " + text;
        return FailedWith(true);
    }
    std::string count;
    if (!QueryText(db_, "SELECT count(*) FROM sqlite_master", count, why)) return FailedWith(false);
    // An empty database has no schema entries, and Load would fail on the absent table, so it
    // counts as a file without settings.
    if (count != "0" && !Load(why)) return FailedWith(false);
    // With db_ null and no retry running, the setters stop queueing changes and Flush returns at
    // once.
    Close();
    readOnly_ = true;
    file_ = file;
    if (why.empty()) why = "it cannot be written";
    return OpenResult::ReadOnly;
}

bool SqliteSettingsStore::PrepareAndLoad(std::string& why, bool& foreign) {
    char* err = nullptr;
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return false;
    }
    // A file with other tables but none of ours is not a fresh start: it is someone else's
    // file, or ours with its table renamed or dropped.
    std::string tables;
    std::string ours;
    if (!QueryText(db_, "SELECT count(*) FROM sqlite_master", tables, why) ||
        !QueryText(db_,
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                   ours, why))
        return false;
    // A new file counts "0" for both and goes on to get its table. "0" beside "3" other entries is
    // turned down. The test must precede kCreateTable, which would add the table to such a file
    // and hide the difference.
    if (ours == "0" && tables != "0") {
        why = "it has no settings table";
        foreign = true;
        return false;
    }
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return false;
    }
    // Prepared once the table exists, since SQLite resolves table names while preparing. BEGIN
    // IMMEDIATE takes the write lock at once, so a competing writer shows at the start of Flush
    // and not midway through the rows. If one of these fails, the caller's Close finalizes those
    // already made.
    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &rollback_, nullptr) !=
            SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    return Load(why);
}

bool SqliteSettingsStore::Load(std::string& why) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &all, nullptr) !=
        SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // Rows gather in a local store and reach cache_ only after SQLITE_DONE, so a read that breaks
    // off leaves cache_ as it was.
    MemorySettingsStore loaded;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(all, 0);
        if (!key) continue;
        // The byte count keeps text with an embedded zero byte whole. It is asked for after
        // sqlite3_column_text, which may convert the value and so change its length.
        std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(all, 0));
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                // SQLite integers have 64 bits: 5000000000 becomes INT_MAX, 2147483647.
                sqlite3_int64 v = sqlite3_column_int64(all, 1);
                loaded.Put(std::move(name),
                           static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX)));
                break;
            }
            case SQLITE_FLOAT:
                loaded.Put(std::move(name), IntFromReal(sqlite3_column_double(all, 1)));
                break;
            case SQLITE_TEXT: {
                const unsigned char* v = sqlite3_column_text(all, 1);
                loaded.Put(std::move(name), std::string(reinterpret_cast<const char*>(v),
                                                        sqlite3_column_bytes(all, 1)));
                break;
            }
            // NULL and blob values are skipped, so their keys read as missing.
            default:
                break;  // never written by this store
        }
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        sqlite3_finalize(all);
        return false;
    }
    sqlite3_finalize(all);
    cache_ = std::move(loaded);
    return true;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    // The last try to open comes before the flush, because Flush writes nothing without a
    // connection.
    if (retrying_) RetryOpen(kExitWaitMs);
    if (!Flush(kExitWaitMs))
        Log::Error("Settings file ", file_.string(), ": ", pending_.size(),
                   " changes could not be saved before closing");
    Close();
}

void SqliteSettingsStore::Close() {
    // The statements are finalized before their connection closes. Pointers are nulled because
    // Close can run repeatedly: failure paths call it and the destructor calls it again.
    // sqlite3_finalize accepts null.
    for (sqlite3_stmt** s : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    // Closing with a transaction still open rolls it back.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteSettingsStore::GetInt(std::string_view key, int def) {
    return cache_.GetInt(key, def);
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view def) {
    return cache_.GetString(key, def);
}

bool SqliteSettingsStore::HasKey(std::string_view key) {
    return cache_.HasKey(key);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    // With neither a connection nor a retry, a queued change would have nowhere to go. The map
    // keeps the last value per key, so writing 1, 2 and 3 in one frame stores one row with 3.
    if (db_ || retrying_) pending_.insert_or_assign(std::string(key), value);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    if (db_ || retrying_) pending_.insert_or_assign(std::string(key), std::string(value));
}

void SqliteSettingsStore::Commit() {
    if (retrying_) {
        // The counter starts at kRetryFrames, 30, so the 30th commit brings it to 0 and tries the
        // file without waiting for a lock.
        if (--framesToRetry_ <= 0) RetryOpen(0);
        return;
    }
    Flush(0);
}

void SqliteSettingsStore::RetryOpen(int waitMs) {
    framesToRetry_ = kRetryFrames;
    // What this run played, kept apart from what the file brings.
    MemorySettingsStore played = std::move(cache_);
    // A moved-from store has no promised content, so it is emptied explicitly before Attach.
    cache_ = MemorySettingsStore();
    std::string why;
    const OpenResult result = Attach(file_, waitMs, why);
    if (result == OpenResult::Unavailable) {
        // retrying_ and pending_ stay as they are, so the run goes on in memory until the next
        // countdown ends.
        cache_ = std::move(played);
        return;
    }
    retrying_ = false;
    if (result != OpenResult::Ok) {
        // Became damaged, read-only or a link meanwhile: treated as at start, without a merge.
        cache_ = std::move(played);
        // cache_ had to be restored first, because Replace carries it over to the fresh file.
        // pending_ holds the writes made while waiting, and Flush stores them there.
        if (result == OpenResult::Broken && Replace(why)) {
            Flush(0);
            return;
        }
        if (!db_) pending_.clear();
        Log::Error("Settings file ", file_.string(), " cannot be used (", why,
                   "); settings are kept in memory and will be lost when the game closes");
        return;
    }
    // Attach has put the file's values into cache_. Each merged result goes into both cache_ and
    // pending_, so that reads and the coming Flush agree. With 9 stored and 7 played, no rule
    // gives 7, while a rule taking the larger gives 9 in both places.
    for (auto& [key, value] : pending_) {
        Value merged = merge_ ? merge_(key, cache_.Find(key), value) : value;
        cache_.Put(key, merged);
        value = std::move(merged);
    }
    Log::Info("Settings file ", file_.string(), " opened; ", pending_.size(),
              " changes played meanwhile are merged into it");
    Flush(0);
}

bool SqliteSettingsStore::Flush(int waitMs) {
    if (!db_ || pending_.empty()) return true;
    // Set on each call, as frames pass 0 and the destructor passes kExitWaitMs.
    sqlite3_busy_timeout(db_, waitMs);
    int rc = StepOnce(begin_);
    if (rc != SQLITE_DONE) {
        ReportWriteError("cannot start a transaction", IsBusy(db_));
        return false;
    }
    for (const auto& [key, value] : pending_) {
        // SQLITE_STATIC lets SQLite read the strings in place. That holds because pending_ does
        // not change before the step, and the bindings are cleared right after it.
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text64(upsert_, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        rc = StepOnce(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) {
            // Reported before the rollback, whose own result would replace the error that IsBusy
            // and sqlite3_errmsg read. pending_ stays whole, so rows already stored in this
            // transaction are written again next time.
            ReportWriteError("cannot store \"" + key + "\"", IsBusy(db_));
            StepOnce(rollback_);
            return false;
        }
    }
    rc = StepOnce(commit_);
    if (rc != SQLITE_DONE) {
        ReportWriteError("cannot commit", IsBusy(db_));
        // A failed COMMIT may have rolled the transaction back already.
        if (sqlite3_get_autocommit(db_) == 0) StepOnce(rollback_);
        return false;
    }
    pending_.clear();
    // Ends the failing stretch, so that the next error is logged again.
    if (errorReported_) {
        errorReported_ = false;
        Log::Info("Settings file ", file_.string(), ": the waiting changes are saved");
    }
    return true;
}

// Reported once per failing stretch, so a full disk or a long lock does not flood the log.
void SqliteSettingsStore::ReportWriteError(std::string_view what, bool busy) {
    if (errorReported_) return;
    errorReported_ = true;
    if (busy) {
        Log::Warning("Settings file ", file_.string(), " is locked by another program (", what,
                     "); ", pending_.size(), " changes are kept and retried every frame");
    } else {
        Log::Error("Settings file ", file_.string(), ": ", what, " (", sqlite3_errmsg(db_),
                   "); the changes are kept and retried every frame");
    }
}

}  // namespace sluice
