#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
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

bool IsBusy(sqlite3* db) {
    int rc = sqlite3_errcode(db);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

std::string DateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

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
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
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

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    store->file_ = file;

    std::string why;
    OpenResult result = store->Attach(file, why);
    if (result == OpenResult::Ok) return store;

    std::error_code ec;
    if (result == OpenResult::Broken && fs::exists(file, ec)) {
        std::optional<fs::path> moved = MoveAside(file, ec);
        if (moved) {
            Log::Error("Settings file ", file.string(), " is unusable (", why, "); moved it to ",
                       moved->string(), " and started with fresh settings");
            result = store->Attach(file, why);
            if (result == OpenResult::Ok) return store;
        } else {
            Log::Error("Settings file ", file.string(), " is unusable (", why,
                       ") and could not be moved aside (", ec.message(), ")");
        }
    }
    Log::Error("Cannot open settings file ", file.string(), " (", why,
               "); settings are kept in memory and will be lost when the game closes");
    return store;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Attach(const fs::path& file,
                                                            std::string& why) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const bool existed = fs::exists(file, ec);

    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return existed ? OpenResult::Broken : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        Close();
        return existed ? OpenResult::Broken : OpenResult::Unavailable;
    }

    std::string text;
    if (!QueryText(db_, "PRAGMA integrity_check", text, why) || text != "ok") {
        if (why.empty()) why = "integrity check: " + text;
        // Another process holding the file is not damage; leave the file alone.
        const bool busy = IsBusy(db_);
        Close();
        return busy ? OpenResult::Unavailable : OpenResult::Broken;
    }
    if (!QueryText(db_, "PRAGMA journal_mode=WAL", text, why) || text != "wal") {
        if (why.empty()) why = "cannot switch to WAL journal (got \"" + text + "\")";
        const bool busy = IsBusy(db_);
        Close();
        return busy ? OpenResult::Unavailable : OpenResult::Broken;
    }
    if (!PrepareAndLoad(why)) {
        const bool busy = IsBusy(db_);
        Close();
        return busy ? OpenResult::Unavailable : OpenResult::Broken;
    }
    file_ = file;
    return OpenResult::Ok;
}

bool SqliteSettingsStore::PrepareAndLoad(std::string& why) {
    char* err = nullptr;
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &err) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return false;
    }
    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "BEGIN", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) !=
            SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &all, nullptr) !=
        SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    MemorySettingsStore loaded;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(all, 0);
        if (!key) continue;
        std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(all, 0));
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(all, 1);
                loaded.Put(std::move(name),
                           static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX)));
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* v = sqlite3_column_text(all, 1);
                loaded.Put(std::move(name), std::string(reinterpret_cast<const char*>(v),
                                                        sqlite3_column_bytes(all, 1)));
                break;
            }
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
    Commit();
    Close();
}

void SqliteSettingsStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
    upsert_ = begin_ = commit_ = nullptr;
    // Closing with a transaction still open rolls it back.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inTransaction_ = false;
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
    if (!db_) return;
    BeginIfNeeded();
    sqlite3_bind_int(upsert_, 2, value);
    StepWrite(key);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    if (!db_) return;
    BeginIfNeeded();
    sqlite3_bind_text64(upsert_, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    StepWrite(key);
}

void SqliteSettingsStore::BeginIfNeeded() {
    if (inTransaction_) return;
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc == SQLITE_DONE) {
        inTransaction_ = true;
    } else {
        ReportWriteError("cannot start a transaction");
    }
}

void SqliteSettingsStore::StepWrite(std::string_view key) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) ReportWriteError("cannot store \"" + std::string(key) + "\"");
}

void SqliteSettingsStore::Commit() {
    if (!db_ || !inTransaction_) return;
    int rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc == SQLITE_DONE) {
        inTransaction_ = false;
        errorReported_ = false;
        return;
    }
    ReportWriteError("cannot commit");
    // A failed COMMIT may have rolled the transaction back already.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
}

// Reported once per failing stretch, so a full disk does not flood the log every frame.
void SqliteSettingsStore::ReportWriteError(std::string_view what) {
    if (errorReported_) return;
    errorReported_ = true;
    Log::Error("Settings file ", file_.string(), ": ", what, " (", sqlite3_errmsg(db_),
               "); recent changes may be lost");
}

}  // namespace sluice
