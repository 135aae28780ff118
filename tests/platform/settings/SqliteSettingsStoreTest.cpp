/*
 * Checks that settings survive what can happen to their SQLite file: normal runs, damage, foreign
 * values, locks, missing rights, a full disk, failing reads and links. Most tests open a store in
 * a temporary folder, write, commit or close it, and then look at the file through a second
 * connection or its raw bytes, since the store itself would also show values it has not saved yet.
 * Faults come from outside the store: edited bytes, a second connection holding a lock, or a
 * replaced SQLite file layer. Captured log lines show what the player's log would say, and the
 * last part covers runs that start while the file cannot be opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "SettingsTestSupport.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"

namespace sluice {
namespace {
namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempFolder;

// A file that cannot be opened reads as an empty string, not as an error, so a comparison with ""
// or with other bytes also covers a missing file.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// caller opens it again.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What another connection (or the next run) would read from the file right now.
std::optional<int> CommittedInt(const fs::path& file, const char* key) {
    // Stays null if no handle is made; closing a null handle does nothing.
    sqlite3* db = nullptr;
    std::optional<int> result;
    // Read-only, so looking never creates the file. A missing file, a missing table and a missing
    // key all end as nullopt.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes SQLite use the caller's text without a copy, which holds because
            // key outlives the statement.
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int(stmt, 0);
        }
        // A connection with an unfinished statement refuses to close, so this comes first. After a
        // failed prepare stmt is null, which finalizing accepts.
        sqlite3_finalize(stmt);
    }
    // Outside the if, because a failed open can still hand back a handle that has to be closed.
    sqlite3_close(db);
    return result;
}

// Runs SQL on the file through a connection of its own, as another program would.
void Execute(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql;
    // SQLite allocated the message, so SQLite frees it; after a success it is null and this does
    // nothing.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Collects the databases that were moved aside, in no particular order, because a directory
// listing promises none.
std::vector<fs::path> BrokenCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 tests for the prefix alone. The -wal and -shm files moved along
        // with a database are skipped, so one failure counts as one copy.
        if (name.rfind("settings.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// Behaviour every store shares, run against both implementations.
using StoreFactory = std::function<std::unique_ptr<SettingsStore>(const fs::path& folder)>;

// Each parameter is a name and a factory. folder_ is declared before store_, so the store is
// destroyed first and can still write to its folder while closing.
class SettingsStoreContract
    : public ::testing::TestWithParam<std::pair<const char*, StoreFactory>> {
  protected:
    void SetUp() override { store_ = GetParam().second(folder_.Path()); }
    TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreContract, MissingKeysGiveDefaults) {
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("a", -7), -7);
    EXPECT_EQ(store_->GetString("a", "dflt"), "dflt");
    // Asked a second time to show that reading with a default does not store that default.
    EXPECT_FALSE(store_->HasKey("a"));
}

TEST_P(SettingsStoreContract, WritesAreVisibleBeforeCommit) {
    store_->SetInt("level", 4);
    store_->SetString("name", "pike");
    EXPECT_TRUE(store_->HasKey("level"));
    EXPECT_EQ(store_->GetInt("level", 0), 4);
    EXPECT_EQ(store_->GetString("name", ""), "pike");
    store_->SetInt("level", 5);
    EXPECT_EQ(store_->GetInt("level", 0), 5);
}

TEST_P(SettingsStoreContract, AKeyHoldsOneValueOfOneType) {
    store_->SetString("k", "text");
    store_->SetInt("k", 12);
    EXPECT_EQ(store_->GetInt("k", 0), 12);
    // A number does not read as text: the result is the default, not "12". The other way round,
    // text reads as a number only if it spells one, so "again" gives -1 below.
    EXPECT_EQ(store_->GetString("k", "dflt"), "dflt");
    store_->SetString("k", "again");
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    EXPECT_EQ(store_->GetString("k", ""), "again");
}

// The name in the pair becomes the end of the test's name, as in
// Stores/SettingsStoreContract.MissingKeysGiveDefaults/Sqlite. A further store joins the contract
// by adding a pair here.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract,
                         ::testing::Values(
                             std::pair<const char*, StoreFactory>{
                                 "Memory",
                                 [](const fs::path&) -> std::unique_ptr<SettingsStore> {
                                     return std::make_unique<MemorySettingsStore>();
                                 }},
                             std::pair<const char*, StoreFactory>{
                                 "Sqlite",
                                 [](const fs::path& folder) -> std::unique_ptr<SettingsStore> {
                                     return SqliteSettingsStore::Open(folder / "settings.db");
                                 }}),
                         [](const auto& p) { return std::string(p.param.first); });

class SqliteSettingsStoreTest : public ::testing::Test {
  protected:
    // Only names the path; the file does not exist until a test opens a store or writes bytes
    // there.
    fs::path File() const { return folder_.Path() / "settings.db"; }
    TempFolder folder_;
};

TEST_F(SqliteSettingsStoreTest, ReopenKeepsValuesAndTheirTypes) {
    // Used both as a key and as a value. The quotes and the SQL inside must come back as plain
    // text and leave the table in place.
    const std::string odd = "it's \"quoted\"; DROP TABLE settings; --";
    {
        // The inner scope closes this store, so the values below can come only from the file.
        auto store = SqliteSettingsStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("empty", "");
        store->SetString(odd, odd);
        store->SetString("utf8", "Fisch \xC3\xBC");
        store->SetString("digits", "42");
        store->Commit();
    }
    auto store = SqliteSettingsStore::Open(File());
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    // An empty string is a stored value: the key exists and the default "dflt" must not take its
    // place.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "dflt"), "");
    EXPECT_EQ(store->GetString(odd, ""), odd);
    EXPECT_EQ(store->GetString("utf8", ""), "Fisch \xC3\xBC");
    // Text that spells a number stays text, and reads as the number too.
    EXPECT_EQ(store->GetInt("digits", -1), 42);
    EXPECT_EQ(store->GetString("digits", ""), "42");
}

TEST_F(SqliteSettingsStoreTest, WritesReachTheFileOnlyAtCommit) {
    auto store = SqliteSettingsStore::Open(File());
    store->SetInt("coins", 10);
    store->Commit();
    store->SetInt("coins", 20);
    store->SetInt("other", 1);
    // Read through another connection, since the store itself would already answer 20.
    EXPECT_EQ(CommittedInt(File(), "coins"), 10);
    EXPECT_EQ(CommittedInt(File(), "other"), std::nullopt);
    store->Commit();
    EXPECT_EQ(CommittedInt(File(), "coins"), 20);
    EXPECT_EQ(CommittedInt(File(), "other"), 1);
}

TEST_F(SqliteSettingsStoreTest, CleanShutdownCommitsTheLastFrame) {
    // The store is a temporary destroyed at the end of this statement, without any call to Commit,
    // so closing has to write the value.
    SqliteSettingsStore::Open(File())->SetInt("coins", 33);
    EXPECT_EQ(SqliteSettingsStore::Open(File())->GetInt("coins", 0), 33);
}

TEST_F(SqliteSettingsStoreTest, FreshFileIsCreatedWithItsFolderAndNoErrors) {
    LogCapture log;
    // Neither "a" nor "b" exists yet; Open has to create both.
    const fs::path nested = folder_.Path() / "a" / "b" / "settings.db";
    auto store = SqliteSettingsStore::Open(nested);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_TRUE(log.Errors().empty());
}

// One way to spoil a database. apply runs on a closed file, after the store that filled it is
// gone.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
};

// Leaves a valid database with enough rows to span many pages.
void MakeDatabase(const fs::path& file) {
    // 400 values of 100 bytes make 40,000 bytes before keys and overhead, close to ten pages of
    // 4096, so cutting the file in half or overwriting its second page hits real rows.
    auto store = SqliteSettingsStore::Open(file);
    for (int i = 0; i < 400; ++i)
        store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    store->Commit();
}

class SqliteDamagedFile : public SqliteSettingsStoreTest,
                          public ::testing::WithParamInterface<Damage> {};

TEST_P(SqliteDamagedFile, IsMovedAsideAndAFreshStoreWorks) {
    MakeDatabase(File());
    GetParam().apply(File());
    // Taken after the damage and before Open, so the copy can be compared byte for byte with what
    // the store found.
    const std::string damaged = ReadAll(File());

    LogCapture log;
    auto store = SqliteSettingsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent());
    // MakeDatabase wrote key0, so its absence shows that this is a new database and not a partly
    // rescued one.
    EXPECT_FALSE(store->HasKey("key0"));

    const auto copies = BrokenCopies(folder_.Path());
    ASSERT_EQ(copies.size(), 1u);
    // The damaged file must be moved as it is, with no attempt at repair changing it.
    EXPECT_EQ(ReadAll(copies[0]), damaged);
    const std::string name = copies[0].filename().string();
    // The whole name has to match: eight digits, a dash and six digits, with nothing after them
    // for a first copy.
    EXPECT_THAT(name, ::testing::MatchesRegex("settings\\.db\\.broken-[0-9]{8}-[0-9]{6}"));
    ASSERT_EQ(log.Errors().size(), 1u);
    // The one error has to name the copy, so that whoever reads the log can find the old data.
    EXPECT_NE(log.Errors()[0].find(copies[0].string()), std::string::npos) << log.Errors()[0];

    store->SetInt("coins", 5);
    // Closing commits the value, and the next line proves with a new store that the replacement
    // file lasts.
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::Open(File())->GetInt("coins", 0), 5);
}

// The cases go from bytes that are no database to sound databases that lack the settings table;
// both count as broken. The cut to 60 bytes ends inside SQLite's 100-byte file header.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteDamagedFile,
    ::testing::Values(
        Damage{"GarbageBytes", [](const fs::path& f) { WriteAll(f, std::string(5000, '\x5A')); }},
        Damage{"TruncatedToHalf",
               [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        Damage{"TruncatedInsideHeader", [](const fs::path& f) { fs::resize_file(f, 60); }},
        Damage{"SettingsTableRenamed",
               [](const fs::path& f) { Execute(f, "ALTER TABLE settings RENAME TO kept"); }},
        Damage{"OnlyAnotherTable",
               [](const fs::path& f) {
                   Execute(f, "DROP TABLE settings; CREATE TABLE scores(n INTEGER)");
               }},
        Damage{"OverwrittenPage",
               [](const fs::path& f) {
                   std::string bytes = ReadAll(f);
                   // With pages of 4096 bytes this spoils offsets 4104 to 4295, in the second
                   // page. The header and the table list in the first page stay intact, so the
                   // damage shows only when later pages are looked at. The size check keeps a
                   // short file from being indexed past its end.
                   for (size_t i = 4096 + 8; i < 4096 + 200 && i < bytes.size(); ++i)
                       bytes[i] = '\x7F';
                   WriteAll(f, bytes);
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqliteSettingsStoreTest, EachFailureKeepsItsOwnCopy) {
    LogCapture log;
    WriteAll(File(), "not a database at all, not even close.........");
    // The returned store is dropped at once, so the fresh database is closed before the next line
    // overwrites it.
    SqliteSettingsStore::Open(File());
    WriteAll(File(), "broken again..........................................");
    SqliteSettingsStore::Open(File());

    const auto copies = BrokenCopies(folder_.Path());
    // Both failures can fall within the same second, so a name made from the time alone would not
    // keep them apart.
    ASSERT_EQ(copies.size(), 2u);
    // Compared with each other and not with the texts, because the order of the copies is not
    // fixed.
    EXPECT_NE(ReadAll(copies[0]), ReadAll(copies[1]));
}

TEST_F(SqliteSettingsStoreTest, SideFilesOfAnUnopenableFileMoveWithIt) {
    // A folder where the file should be cannot be opened at all.
    fs::create_directory(File());
    // += lengthens the file name itself, giving settings.db-wal; the / operator would add a path
    // level instead.
    WriteAll(fs::path(File()) += "-wal", "stale wal");
    WriteAll(fs::path(File()) += "-shm", "stale shm");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());

    const auto copies = BrokenCopies(folder_.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(fs::is_directory(copies[0]));
    // The side files take the new name plus their own suffix, so they still belong to the copy
    // they lie beside.
    EXPECT_EQ(ReadAll(fs::path(copies[0]) += "-wal"), "stale wal");
    EXPECT_EQ(ReadAll(fs::path(copies[0]) += "-shm"), "stale shm");
    // A new side file of the fresh database may exist here, or none at all; what must not happen
    // is that the stale one stays, since it belongs to the old file.
    EXPECT_NE(ReadAll(fs::path(File()) += "-wal"), "stale wal");
}

TEST_F(SqliteSettingsStoreTest, UnwritableFolderFallsBackToMemory) {
    // A regular file where the folder should be: nothing can be created below it.
    WriteAll(folder_.Path() / "blocker", "x");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(folder_.Path() / "blocker" / "settings.db");
    EXPECT_FALSE(store->IsPersistent());
    // Open still returns a usable store, so this error is the sign in the log that nothing will be
    // saved.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("memory"), std::string::npos) << log.Errors()[0];
    store->SetInt("coins", 3);
    // There is no file to write to, yet Commit has to be harmless and keep the value readable.
    store->Commit();
    EXPECT_EQ(store->GetInt("coins", 0), 3);
    EXPECT_EQ(ReadAll(folder_.Path() / "blocker"), "x");
}

TEST(StoredSettings, UsesMemoryUntilAStoreIsInstalledAndEndFrameCommits) {
    TempFolder folder;
    // The installed store is shared by the whole program, so this clears away whatever was
    // installed before the test began.
    StoredSettings::Install(nullptr);
    StoredSettings::SetInt("k", 1);
    EXPECT_EQ(StoredSettings::GetInt("k", 0), 1);

    const fs::path file = folder.Path() / StoredSettings::kFileName;
    StoredSettings::Install(SqliteSettingsStore::Open(file));
    // Installing a store does not carry over what was set in memory before it.
    EXPECT_FALSE(StoredSettings::HasKey("k"));
    StoredSettings::SetString("s", "v");
    StoredSettings::SetInt("n", 9);
    // StoredSettings only passes the write on; it reaches the file at EndFrame, which commits.
    EXPECT_EQ(CommittedInt(file, "n"), std::nullopt);
    StoredSettings::EndFrame();
    EXPECT_EQ(CommittedInt(file, "n"), 9);
    // Lets go of the file before its folder is removed, and "s", which lived in that store, is
    // gone with it.
    StoredSettings::Install(nullptr);
    EXPECT_FALSE(StoredSettings::HasKey("s"));
}

// Saves the two variables that decide the data folder and restores them in TearDown, which runs
// even when an assertion ends the test early.
class DefaultDataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // The value is copied, because a later setenv may change the memory getenv points to.
            // nullopt stands for a variable that was not set, which differs from an empty one.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // A variable that was missing is removed again; setting it to an empty text would not
            // restore the old state.
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    TempFolder folder_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DefaultDataFolderTest, PrefersAnAbsoluteXdgDataHomeThenHome) {
    const fs::path xdg = folder_.Path() / "xdg";
    const fs::path home = folder_.Path() / "home";
    struct Case {
        // nullopt removes the variable, while "" sets it to an empty text; both must lead to the
        // folder under HOME.
        std::optional<std::string> xdgValue;
        fs::path expected;
    };
    // Only the absolute path is followed. The relative one is ignored and not resolved against the
    // working directory, so the saves do not move with the place the game is started from.
    for (const Case& c :
         {Case{xdg.string(), xdg / "sluice"}, Case{std::nullopt, home / ".local/share/sluice"},
          Case{"", home / ".local/share/sluice"},
          Case{"relative/dir", home / ".local/share/sluice"}}) {
        if (c.xdgValue)
            ::setenv("XDG_DATA_HOME", c.xdgValue->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", home.c_str(), 1);
        EXPECT_EQ(DefaultDataFolder(), c.expected) << c.xdgValue.value_or("<unset>");
        // The call also creates the folder, with every missing level above it.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(DefaultDataFolderTest, WithoutHomeTheWorkingDirectoryIsUsedAndSaid) {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // The working directory belongs to the whole process. It is put back before the checks, so a
    // failing one cannot leave later tests inside a folder that is about to be removed.
    const fs::path before = fs::current_path();
    fs::current_path(folder_.Path());
    LogCapture log;
    const fs::path folder = DefaultDataFolder();
    fs::current_path(before);
    EXPECT_EQ(folder, folder_.Path() / "sluice");
    // One line in all: a warning that names the place, since the player would otherwise not know
    // where the saves went.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find(folder_.Path().string()), std::string::npos)
        << log.lines[0].text;
}

// Where the desktop has XDG it keeps the folder today's saves are in.
TEST_F(DefaultDataFolderTest, TheDesktopKeepsItsXdgFolder) {
    ::setenv("XDG_DATA_HOME", (folder_.Path() / "xdg").c_str(), 1);
    // The first check ties the default to the Xdg form, the second ties it to the path itself, so
    // changing both together would still fail.
    EXPECT_EQ(DefaultDataFolder(), DataFolderIn(DataFolderForm::Xdg));
    EXPECT_EQ(DefaultDataFolder(), folder_.Path() / "xdg" / "sluice");
}

// The form of platforms without XDG: SDL's preferences folder for the game (on this machine
// SDL finds it from the same variables, under an organisation folder of its own).
TEST_F(DefaultDataFolderTest, ThePreferencesFormIsTheFolderSdlGives) {
    const fs::path xdg = folder_.Path() / "xdg";
    const fs::path home = folder_.Path() / "home";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // The first "sluice" is the organisation's folder and the second the game's, one level deeper
    // than the Xdg form.
    EXPECT_EQ(DataFolderIn(DataFolderForm::Preferences), xdg / "sluice" / "sluice");
    EXPECT_TRUE(fs::is_directory(xdg / "sluice" / "sluice"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolderIn(DataFolderForm::Preferences), home / ".local/share/sluice/sluice");

    ::unsetenv("HOME");
    const fs::path before = fs::current_path();
    fs::current_path(folder_.Path());
    // Starts only now, so the calls above cannot add to the one line expected below.
    LogCapture log;
    const fs::path folder = DataFolderIn(DataFolderForm::Preferences);
    fs::current_path(before);
    EXPECT_EQ(folder, folder_.Path() / "sluice") << "no preferences folder: the working directory";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
}

// Values another tool wrote with another type read as the numbers they are.
struct StoredValue {
    const char* name;
    const char* sqlValue;  // as written into the value column
    // -1 is also the default the test passes, so it means that the value was not taken as a
    // number.
    int expected;
};

class SqliteForeignValue : public SqliteSettingsStoreTest,
                           public ::testing::WithParamInterface<StoredValue> {};

TEST_P(SqliteForeignValue, ReadsAsItsNumber) {
    // Lets the store create the table and closes it in the same statement, so the insert below
    // finds a table and no lock.
    SqliteSettingsStore::Open(File())->SetInt("other", 1);
    // sqlValue is pasted in as an SQL literal. That is why the text cases bring their own quotes:
    // '288' is stored as text, 288.0 as a real number.
    Execute(File(), std::string("INSERT INTO settings(key, value) VALUES('totalCoins', ") +
                        GetParam().sqlValue + ")");
    auto store = SqliteSettingsStore::Open(File());
    EXPECT_EQ(store->GetInt("totalCoins", -1), GetParam().expected);
    // Reading it does not write the default back.
    store->Commit();
    store.reset();
    EXPECT_EQ(SqliteSettingsStore::Open(File())->GetInt("totalCoins", -1), GetParam().expected);
}

// 287.6 gives 288, where cutting off the fraction would give 287. 1e300 stops at INT_MAX. '12
// coins' gives the default and not 12, because the whole text has to be a number.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteForeignValue,
                         ::testing::Values(StoredValue{"Text", "'288'", 288},
                                           StoredValue{"Real", "288.0", 288},
                                           StoredValue{"RealText", "'288.0'", 288},
                                           StoredValue{"RealRoundsToNearest", "287.6", 288},
                                           StoredValue{"NegativeText", "'-5'", -5},
                                           StoredValue{"HugeReal", "1e300", INT_MAX},
                                           StoredValue{"WordsAreNoNumber", "'many'", -1},
                                           StoredValue{"NumberWithTrailingWords", "'12 coins'", -1},
                                           StoredValue{"EmptyText", "''", -1}),
                         [](const auto& p) { return std::string(p.param.name); });

// A second connection holding the write lock, as another program would.
class WriteLock {
  public:
    // In WAL mode this keeps out writers but not readers, which is why CommittedInt can still read
    // the file during the lock.
    explicit WriteLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // False when the lock was not gained; tests assert held() first, as they would otherwise
        // prove nothing.
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        Release();
        sqlite3_close(db_);
    }
    bool held() const { return held_; }
    // Ends the empty transaction and with it the lock. Clearing held_ makes a second call
    // harmless, which the destructor relies on after an explicit Release.
    void Release() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

TEST_F(SqliteSettingsStoreTest, ALockedFileNeverStallsAFrameAndLosesNothing) {
    auto store = SqliteSettingsStore::Open(File());
    store->SetInt("coins", 288);
    store->Commit();

    // Taken after the first commit, so the file holds 288 while the frames below try to write
    // more.
    WriteLock lock(File());
    ASSERT_TRUE(lock.held());
    LogCapture log;
    using Clock = std::chrono::steady_clock;
    Clock::duration slowest{};
    for (int frame = 1; frame <= 30; ++frame) {
        store->SetInt("coins", 288 + frame * 10);
        store->SetInt("progress", frame);
        const auto start = Clock::now();
        store->Commit();
        // The slowest frame counts and not the average, since one long wait is already a visible
        // stall.
        slowest = std::max(slowest, Clock::now() - start);
    }
    // A commit that waited for the lock would take the whole lock wait (2 s), every frame.
    EXPECT_LT(slowest, std::chrono::milliseconds(SqliteSettingsStore::kOpenWaitMs / 2));
    // The last frame wrote 288 + 30 * 10 = 588, and the store answers with it although the file
    // still says 288.
    EXPECT_EQ(store->GetInt("coins", 0), 588);
    // Pending writes are counted by key: 60 calls to SetInt leave two entries, coins and progress,
    // each with its last value.
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(CommittedInt(File(), "coins"), 288);
    ASSERT_EQ(log.lines.size(), 1u) << "one line for the whole stretch";
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("locked"), std::string::npos) << log.lines[0].text;

    lock.Release();
    // A single commit after the release has to write the new key together with the two held back.
    store->SetInt("level", 6);
    store->Commit();
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(CommittedInt(File(), "coins"), 588);
    EXPECT_EQ(CommittedInt(File(), "progress"), 30);
    EXPECT_EQ(CommittedInt(File(), "level"), 6);
}

TEST_F(SqliteSettingsStoreTest, ClosingWaitsForALockReleasedSoonAfter) {
    auto store = SqliteSettingsStore::Open(File());
    auto lock = std::make_unique<WriteLock>(File());
    ASSERT_TRUE(lock->held());
    store->SetInt("coins", 628);
    store->Commit();
    // Shows that Commit gave up at the lock instead of waiting for it; only closing may wait.
    ASSERT_EQ(store->PendingCount(), 1u);
    // The other program lets go a little later, well within the wait at closing.
    std::thread other([&lock] {
        // A tenth of the wait at closing, which leaves ample room on a slow machine while the lock
        // is still held when closing begins.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(SqliteSettingsStore::kExitWaitMs / 10));
        lock.reset();
    });
    // Blocks here until the other thread drops the lock, then writes coins. lock belongs to that
    // thread until the join.
    store.reset();
    other.join();
    EXPECT_EQ(CommittedInt(File(), "coins"), 628);
}

// A file this process may read but not write: the player's progress is read and played on
// in memory; the file is left exactly as it was. Run in a child process that, when the
// tests run as root (who may write any file), gives up root first.
struct ReadOnlyCase {
    const char* name;
    // Decides whether new files may be made beside the database, which SQLite may want for its
    // -wal and -shm files even when it only reads.
    mode_t folderMode;
};

class SqliteReadOnlyFile : public SqliteSettingsStoreTest,
                           public ::testing::WithParamInterface<ReadOnlyCase> {};

// Runs in the child, where the exit code is all that the parent sees. Each step therefore has a
// code of its own, 10 to 14, and 0 means that all of them held.
int PlayOnReadOnly(const fs::path& file) {
    // The group goes first: once the user id is given up, the process no longer has the right to
    // change its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
    LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    if (!store->IsReadOnly()) return 11;
    if (store->GetInt("coins", 0) != 288 || store->GetInt("progress", 0) != 5) return 12;
    store->SetInt("coins", 300);
    store->Commit();
    if (store->GetInt("coins", 0) != 300) return 13;
    // Closed before the log is counted, so a second message written while closing would also fail
    // the check.
    store.reset();
    if (log.lines.size() != 1 || log.lines[0].level != LogLevel::Warning ||
        log.lines[0].text.find("read-only") == std::string::npos)
        return 14;
    return 0;
}

TEST_P(SqliteReadOnlyFile, IsReadAndKept) {
    {
        auto store = SqliteSettingsStore::Open(File());
        store->SetInt("coins", 288);
        store->SetInt("progress", 5);
    }
    // Read once the store is closed and its last commit is in the file.
    const std::string before = ReadAll(File());
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ::chmod(folder_.Path().c_str(), GetParam().folderMode);
    // The child ends through _Exit, which skips destructors and exit handlers, so it cannot remove
    // the temporary folder that the parent still uses.
    EXPECT_EXIT(std::_Exit(PlayOnReadOnly(File())), ::testing::ExitedWithCode(0), "");
    ::chmod(folder_.Path().c_str(), 0755);
    // The rights come back so that the temporary folder can be cleaned up, whatever the child
    // reported.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_TRUE(BrokenCopies(folder_.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteReadOnlyFile,
                         ::testing::Values(ReadOnlyCase{"InAWritableFolder", 0777},
                                           ReadOnlyCase{"InAReadOnlyFolder", 0555}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sluice

namespace sluice {
namespace {

// The system's file layer with faults put in while a FailingDisk is alive: reads fail as
// on a dying card, or writes and growing the shared memory file fail as on a full disk.
// Installed as the default layer, so the store under test meets it unknowingly.
class FailingDisk {
  public:
    // ReadError fails reads alone. Full fails writes and the mapping of shared memory, while reads
    // go on working.
    enum class Fault { None, ReadError, Full };

    // Starts as a copy of the default layer, so everything except opening files stays the system's
    // own. It has to exist before the store opens its file, because a connection picks its layer
    // when it is opened.
    explicit FailingDisk(Fault fault) {
        fault_ = fault;
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "sluice-failing-disk";
        // SQLite allocates this many bytes for each file, enough for the wrapper and, right behind
        // it, the real layer's own handle.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &Open;
        // The 1 makes it the default, so an open that names no layer ends up here.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Puts the system's layer back as the default. Connections opened meanwhile still point to
    // vfs_, so they must be closed first; the tests declare the disk before the store, which
    // destroys them in the right order.
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    // Works on files that are already open too, since the methods look at fault_ on every call.
    static void Set(Fault fault) { fault_ = fault; }

  private:
    // SQLite sees only a sqlite3_file pointer, so that member has to come first for the cast in Of
    // to hold.
    struct File {
        sqlite3_file file;  // methods_ below
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        File* file = Of(f);
        // SQLite closes a file after a failed open if its methods are set. Null tells it that
        // there is nothing to close when the real open below fails.
        file->file.pMethods = nullptr;
        const int rc = base_->xOpen(base_, name, file->real(), flags, out);
        if (rc != SQLITE_OK) return rc;
        // The table is filled at the first open and then shared. Each wrapper finds the real
        // function through its own file, so files with different real methods would still be
        // served correctly.
        if (!methodsReady_) {
            // The copy brings the table's version number along. Each function is then replaced,
            // because one left as it was would receive the wrapper where the real layer expects
            // its own handle.
            methods_ = *file->real()->pMethods;
            methods_.xClose = [](sqlite3_file* g) {
                return Of(g)->real()->pMethods->xClose(Of(g)->real());
            };
            methods_.xRead = [](sqlite3_file* g, void* b, int n, sqlite3_int64 at) {
                // A lambda without captures can serve as a plain C function pointer; it reaches
                // the fault because fault_ is static.
                if (fault_ == Fault::ReadError) return SQLITE_IOERR_READ;
                return Of(g)->real()->pMethods->xRead(Of(g)->real(), b, n, at);
            };
            methods_.xWrite = [](sqlite3_file* g, const void* b, int n, sqlite3_int64 at) {
                if (fault_ == Fault::Full) return SQLITE_FULL;
                return Of(g)->real()->pMethods->xWrite(Of(g)->real(), b, n, at);
            };
            methods_.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) {
                return Of(g)->real()->pMethods->xTruncate(Of(g)->real(), n);
            };
            methods_.xSync = [](sqlite3_file* g, int how) {
                return Of(g)->real()->pMethods->xSync(Of(g)->real(), how);
            };
            methods_.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) {
                return Of(g)->real()->pMethods->xFileSize(Of(g)->real(), n);
            };
            methods_.xLock = [](sqlite3_file* g, int l) {
                return Of(g)->real()->pMethods->xLock(Of(g)->real(), l);
            };
            methods_.xUnlock = [](sqlite3_file* g, int l) {
                return Of(g)->real()->pMethods->xUnlock(Of(g)->real(), l);
            };
            methods_.xCheckReservedLock = [](sqlite3_file* g, int* r) {
                return Of(g)->real()->pMethods->xCheckReservedLock(Of(g)->real(), r);
            };
            methods_.xFileControl = [](sqlite3_file* g, int op, void* arg) {
                return Of(g)->real()->pMethods->xFileControl(Of(g)->real(), op, arg);
            };
            methods_.xSectorSize = [](sqlite3_file* g) {
                return Of(g)->real()->pMethods->xSectorSize(Of(g)->real());
            };
            methods_.xDeviceCharacteristics = [](sqlite3_file* g) {
                return Of(g)->real()->pMethods->xDeviceCharacteristics(Of(g)->real());
            };
            methods_.xShmMap = [](sqlite3_file* g, int i, int size, int extend, void volatile** p) {
                // The code SQLite's own file layer gives when the shared memory file cannot grow.
                if (fault_ == Fault::Full) return SQLITE_IOERR_SHMSIZE;
                return Of(g)->real()->pMethods->xShmMap(Of(g)->real(), i, size, extend, p);
            };
            methods_.xShmLock = [](sqlite3_file* g, int at, int n, int how) {
                return Of(g)->real()->pMethods->xShmLock(Of(g)->real(), at, n, how);
            };
            methods_.xShmBarrier = [](sqlite3_file* g) {
                Of(g)->real()->pMethods->xShmBarrier(Of(g)->real());
            };
            methods_.xShmUnmap = [](sqlite3_file* g, int del) {
                return Of(g)->real()->pMethods->xShmUnmap(Of(g)->real(), del);
            };
            methods_.xFetch = [](sqlite3_file* g, sqlite3_int64 at, int n, void** p) {
                return Of(g)->real()->pMethods->xFetch(Of(g)->real(), at, n, p);
            };
            methods_.xUnfetch = [](sqlite3_file* g, sqlite3_int64 at, void* p) {
                return Of(g)->real()->pMethods->xUnfetch(Of(g)->real(), at, p);
            };
            methodsReady_ = true;
        }
        // Set last, when the real file is open and the table complete; from here on SQLite calls
        // the wrappers.
        file->file.pMethods = &methods_;
        return SQLITE_OK;
    }

    // Static because the callbacks get no FailingDisk to work with. The fault and the base layer
    // are thus shared, so only one disk may be alive at a time.
    static inline Fault fault_ = Fault::None;
    static inline sqlite3_vfs* base_ = nullptr;
    static inline sqlite3_io_methods methods_{};
    static inline bool methodsReady_ = false;
    sqlite3_vfs vfs_{};
};

// Another program holding the whole file, readers too (exclusive locking mode).
class ExclusiveHold {
  public:
    explicit ExclusiveHold(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // In this mode the connection keeps its lock after COMMIT, until it is closed. The update
        // makes it really take the write lock, and sets the value to itself so that no setting
        // changes.
        held_ = sqlite3_exec(db_,
                             "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "UPDATE settings SET value = value WHERE key = 'level'; COMMIT",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveHold() { sqlite3_close(db_); }
    bool held() const { return held_; }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// A late-opening file meets this run's coins by adding them; other keys take the run's value.
SqliteSettingsStore::Value AddPlayedCoins(std::string_view key,
                                          const SqliteSettingsStore::Value* stored,
                                          const SqliteSettingsStore::Value& played) {
    // stored is null when the file has no such key, and then the played value stands. With 10694
    // in the file and 150 played the sum is 10844.
    if (key == "coins" && stored && std::holds_alternative<int>(*stored) &&
        std::holds_alternative<int>(played))
        return std::get<int>(*stored) + std::get<int>(played);
    return played;
}

// One Commit stands for one frame, the pace at which the store counts its tries to open the file.
void CommitFrames(SettingsStore& store, int frames) {
    for (int i = 0; i < frames; ++i) store.Commit();
}

// A full disk, a failing read or another program's lock at start is no damage: the file is
// left exactly as it was, the run plays in memory and never says this is a first start by
// mistake, and once the file opens what was played is merged into it.
struct PassingFault {
    const char* name;
    FailingDisk::Fault fault;
    // Adds an ExclusiveHold on the file; the disk then works without a fault.
    bool lock;
};

class SqliteFileUnavailableAtStart : public SqliteSettingsStoreTest,
                                     public ::testing::WithParamInterface<PassingFault> {};

TEST_P(SqliteFileUnavailableAtStart, IsLeftAloneTriedAgainAndMergedOnceItOpens) {
    {
        auto store = SqliteSettingsStore::Open(File());
        store->SetInt("coins", 10694);
        store->SetInt("level", 4);
    }
    // Read after closing, and compared twice below: right after the failed open and after many
    // frames of play.
    const std::string saved = ReadAll(File());

    LogCapture log;
    // Comes before the lock and the store, so both open through it and both are closed before it
    // goes.
    FailingDisk disk(GetParam().fault);
    auto lock = GetParam().lock ? std::make_unique<ExclusiveHold>(File()) : nullptr;
    if (lock) {
        ASSERT_TRUE(lock->held());
    }
    // AddPlayedCoins is handed over now but is needed only when the file opens later and its
    // values meet those of the run.
    auto store = SqliteSettingsStore::Open(File(), AddPlayedCoins);
    EXPECT_TRUE(store->IsWaitingToOpen());
    EXPECT_TRUE(BrokenCopies(folder_.Path()).empty());
    EXPECT_EQ(ReadAll(File()), saved);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].text.find("cannot be saved right now"), std::string::npos)
        << log.lines[0].text;

    // This run plays on in memory; no try in the frames stalls one.
    using Clock = std::chrono::steady_clock;
    Clock::duration slowest{};
    store->SetInt("coins", 150);
    store->SetString("flag", "true");
    // Three times the retry interval, so several attempts fall into the measured frames and each
    // has to fail quickly.
    for (int frame = 0; frame < 3 * SqliteSettingsStore::kRetryFrames; ++frame) {
        const auto start = Clock::now();
        store->Commit();
        slowest = std::max(slowest, Clock::now() - start);
    }
    EXPECT_LT(slowest, std::chrono::milliseconds(SqliteSettingsStore::kOpenWaitMs / 2));
    EXPECT_TRUE(store->IsWaitingToOpen());
    // The run's own value, not a sum: nothing of the file has been read into it yet.
    EXPECT_EQ(store->GetInt("coins", 0), 150);
    EXPECT_EQ(ReadAll(File()), saved);

    // The lock goes, or space is freed: within a few frames the file opens and merges.
    lock.reset();
    // In the locked case the fault was None all along, and in the other two there was no lock to
    // drop, so the same two steps end all three cases.
    FailingDisk::Set(FailingDisk::Fault::None);
    // One full interval of frames, enough to contain a try whatever frame the count had reached.
    CommitFrames(*store, SqliteSettingsStore::kRetryFrames);
    EXPECT_FALSE(store->IsWaitingToOpen());
    // The three values show the three ways to merge: coins are added to 10844, level comes from
    // the file alone, and flag from the run alone.
    EXPECT_EQ(store->GetInt("coins", 0), 10694 + 150);
    EXPECT_EQ(store->GetInt("level", 0), 4);
    EXPECT_EQ(store->GetString("flag", ""), "true");
    // The merged values must be in the file already, without waiting for a further commit.
    EXPECT_EQ(CommittedInt(File(), "coins"), 10694 + 150);
    EXPECT_EQ(CommittedInt(File(), "level"), 4);
    EXPECT_TRUE(BrokenCopies(folder_.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteFileUnavailableAtStart,
    ::testing::Values(PassingFault{"FullDisk", FailingDisk::Fault::Full, false},
                      PassingFault{"ReadError", FailingDisk::Fault::ReadError, false},
                      PassingFault{"Locked", FailingDisk::Fault::None, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqliteSettingsStoreTest, StillUnopenedAtCloseTheRunIsMergedThen) {
    {
        auto store = SqliteSettingsStore::Open(File());
        store->SetInt("coins", 500);
    }
    FailingDisk disk(FailingDisk::Fault::ReadError);
    auto store = SqliteSettingsStore::Open(File(), AddPlayedCoins);
    ASSERT_TRUE(store->IsWaitingToOpen());
    store->SetInt("coins", 40);
    // The fault ends without a Commit after it, so the attempt made while closing is the one that
    // can merge: 500 + 40 = 540.
    FailingDisk::Set(FailingDisk::Fault::None);
    store.reset();
    EXPECT_EQ(CommittedInt(File(), "coins"), 540);
}

// A link where the file should be is refused: the link and what it points at stay as they
// were, and nothing (no -wal, no -shm) is written beside the link's target.
TEST_F(SqliteSettingsStoreTest, ASymbolicLinkIsRefused) {
    TempFolder outside;
    const fs::path target = outside.Path() / "elsewhere.db";
    {
        // Closing this store leaves a complete database at the target, so an opened link would
        // read 77.
        auto store = SqliteSettingsStore::Open(target);
        store->SetInt("coins", 77);
    }
    const std::string before = ReadAll(target);
    fs::create_symlink(target, File());

    LogCapture log;
    auto store = SqliteSettingsStore::Open(File());
    EXPECT_FALSE(store->IsPersistent());
    // A link is refused for good, unlike a lock or a full disk: the store does not wait to try
    // again.
    EXPECT_FALSE(store->IsWaitingToOpen());
    // The default and not 77, so the target was not even read.
    EXPECT_EQ(store->GetInt("coins", 0), 0);
    store->SetInt("coins", 5);
    store->Commit();
    // Closed before the checks, so that a write made while closing would show as well.
    store.reset();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("symbolic link"), std::string::npos) << log.Errors()[0];
    // is_symlink looks at the link itself and does not follow it, so a link replaced by a real
    // file would fail here.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_FALSE(fs::exists(fs::path(target) += "-wal"));
    EXPECT_FALSE(fs::exists(fs::path(target) += "-shm"));
    EXPECT_TRUE(BrokenCopies(folder_.Path()).empty());
}

}  // namespace
}  // namespace sluice
