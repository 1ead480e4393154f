// Opening problem files: damaged or foreign files are moved aside intact; unusable places fall
// back to memory; nothing is deleted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <random>

#include "engine/store/saved_store.h"
#include "tests/store/store_test_support.h"

namespace wg {
namespace {

namespace fs = std::filesystem;
using test::ErrorLines;
using test::ScratchDir;

// The standard fixes mt19937's output, so the same count and seed give the same bytes on every
// machine. A test can call this again for the expected bytes instead of keeping a copy.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Returns void because ASSERT_EQ leaves the function with a plain return. A failed check here
// therefore ends this helper but not the test that called it.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough keys to fill several pages, closed cleanly.
std::string goodStoreBytes(const ScratchDir& dir) {
    const std::string path = dir.file("source.db");
    {
        // The inner block ends the store's life before the file is read, so the bytes come from a
        // file that nobody has open.
        auto opened = SavedStore::open(
            path, [](const std::string&) {}, SavedStore::Sync::Normal);
        // Each key is 30 to 32 characters long: 9 for the prefix, 1 to 3 digits and 20 of padding.
        // The keys alone come to more than 12000 bytes, which the cases that halve the file or
        // overwrite it from byte 4096 on rely on.
        for (int i = 0; i < 400; ++i)
            opened.store.setInt("levels_0_" + std::to_string(i) + std::string(20, 'p'), 1);
    }
    std::string bytes = test::readBytes(path);
    // Only the bytes are wanted; the case then starts from a scratch directory without this helper
    // file in it.
    fs::remove(path);
    return bytes;
}

std::string foreignDatabaseBytes(const ScratchDir& dir, const char* sql) {
    const std::string path = dir.file("foreign.db");
    runSql(path, sql);
    std::string bytes = test::readBytes(path);
    fs::remove(path);
    return bytes;
}

// ".damaged-YYYYMMDD-HHMMSS", then "-wal" when only the log was there to move.
bool isDamagedSuffix(std::string suffix) {
    // The lead is 9 characters and the stamp 15 (8 digits, a dash, 6 digits), so a full suffix has
    // 24 characters, or 28 with "-wal". The "-wal" is cut first so that one length check serves
    // both forms.
    const std::string lead = ".damaged-";
    if (suffix.size() > 4 && suffix.ends_with("-wal")) suffix.resize(suffix.size() - 4);
    if (suffix.size() != lead.size() + 15 || !suffix.starts_with(lead)) return false;
    for (std::size_t i = lead.size(); i < suffix.size(); ++i) {
        // Index 9 + 8 = 17 is the dash between date and time. The other positions need a digit,
        // but whether they form a real date is not checked.
        bool dash = i == lead.size() + 8;
        if (dash ? suffix[i] != '-' : !std::isdigit(static_cast<unsigned char>(suffix[i]))) return false;
    }
    return true;
}

// One way a save file can be bad. The main file is a function rather than ready bytes because some
// cases first have to build a database inside the running test's scratch directory.
struct DamageCase {
    const char* name;
    std::function<std::optional<std::string>(const ScratchDir&)> mainFile;  // nothing: no main file
    // Written next to the save file under the "-wal" name that SQLite gives its write-ahead log;
    // without a value no log is written.
    std::optional<std::string> walFile;
    const char* fault;  // part of the error line
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of a dump of the struct's bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFile : public testing::TestWithParam<DamageCase> {};

// Plants the bad files, opens the store on them, and then checks three things in turn: the single
// error line, the moved files byte for byte, and that a value written to the replacement store
// survives a close and reopen.
TEST_P(DamagedFile, IsMovedAsideIntactAndAFreshStoreWorks) {
    const DamageCase& damage = GetParam();
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    // The builders work in source.db or foreign.db and remove them again, so they do not collide
    // with save.db, which is written only afterwards.
    std::optional<std::string> mainBytes = damage.mainFile(dir);
    if (mainBytes) test::writeBytes(path, *mainBytes);
    if (damage.walFile) test::writeBytes(path + "-wal", *damage.walFile);

    ErrorLines errors;
    auto opened = SavedStore::open(path, errors.sink());
    ASSERT_EQ(opened.outcome, SavedStore::OpenOutcome::Replaced) << opened.problem;
    // An ASSERT, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(errors.lines.size(), 1u);
    const std::string& line = errors.lines.front();
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find(damage.fault), std::string::npos) << line;
    EXPECT_NE(line.find(opened.movedAside), std::string::npos) << line;

    // What precedes the last ".damaged-" must be the original path, so the file keeps its name and
    // stays in its directory.
    const std::string base = opened.movedAside.substr(0, opened.movedAside.rfind(".damaged-"));
    EXPECT_EQ(base, path);
    const std::string stamp = opened.movedAside.substr(path.size());
    EXPECT_TRUE(isDamagedSuffix(stamp)) << stamp;
    // With a main file, movedAside is that file's new name and the log lies at the same name plus
    // "-wal". With only a log, movedAside already ends in "-wal", so those 4 characters come off
    // to give the same base for the log check below.
    const std::string movedBase =
        mainBytes ? opened.movedAside : opened.movedAside.substr(0, opened.movedAside.size() - 4);
    if (mainBytes) {
        EXPECT_EQ(test::readBytes(movedBase), *mainBytes) << "the damaged file changed";
    }
    if (damage.walFile) {
        EXPECT_EQ(test::readBytes(movedBase + "-wal"), *damage.walFile);
    }

    // An absent key reads as 0. The write that follows gives the reopened store something to find.
    EXPECT_EQ(opened.store.getInt("Cash"), 0);
    opened.store.setInt("Cash", 5);
    // A store that is still open makes a second open fall back to memory, as
    // StoreInUseElsewhereIsLeftAlone shows, so this one has to be let go before the reopen.
    opened = {SavedStore::inMemory(), SavedStore::OpenOutcome::InMemory, {}, {}};  // closes the file
    auto reopened = SavedStore::open(path, errors.sink());
    EXPECT_EQ(reopened.outcome, SavedStore::OpenOutcome::Opened);
    EXPECT_EQ(reopened.store.getInt("Cash"), 5);
    // Still the one line from the first open: neither the write nor the reopen reported anything.
    EXPECT_EQ(errors.lines.size(), 1u);
}

// The last field of each row is text that its error line must contain, so a case fails if the file
// is refused for a different reason than the one it was built for.
const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const ScratchDir&) { return randomBytes(8192, 1); }, std::nullopt,
     "not a SQLite database"},
    {"TooShort", [](const ScratchDir&) { return std::string("progress"); }, std::nullopt, "too short"},
    {"Truncated",
     [](const ScratchDir& dir) {
         std::string bytes = goodStoreBytes(dir);
         // The first half still begins with SQLite's file header, so the file passes as a database
         // and only its missing pages give it away.
         return bytes.substr(0, bytes.size() / 2);
     },
     std::nullopt, "truncated"},
    {"PagesOverwritten",
     [](const ScratchDir& dir) {
         std::string bytes = goodStoreBytes(dir);
         // The first 4096 bytes stay, header included, and the noise is exactly as long as what it
         // replaces, so the file is damaged without being shortened. The subtraction is unsigned
         // and needs a file longer than 4096 bytes.
         std::string noise = randomBytes(bytes.size() - 4096, 2);
         return bytes.replace(4096, noise.size(), noise);
     },
     std::nullopt, "damaged"},
    {"OtherProgramsDatabase",
     [](const ScratchDir& dir) {
         // Two tables, so that the error line has to list both names.
         return foreignDatabaseBytes(
             dir,
             "CREATE TABLE accounts (id INTEGER, name TEXT);"
             "CREATE TABLE orders (id INTEGER); INSERT INTO accounts VALUES (1, 'x');");
     },
     std::nullopt, "another program's tables: accounts, orders"},
    {"OurTableNameOtherColumns",
     [](const ScratchDir& dir) {
         // The table has the store's own name but not its key, type and value columns, so a check
         // of the name alone would accept it.
         return foreignDatabaseBytes(dir, "CREATE TABLE saved_values (id INTEGER);");
     },
     std::nullopt, "not a save store"},
    {"GarbageWithLog", [](const ScratchDir&) { return randomBytes(4096, 3); }, randomBytes(3000, 4),
     "not a SQLite database"},
    {"OnlyALeftoverLog", [](const ScratchDir&) { return std::optional<std::string>(); }, randomBytes(3000, 5),
     "left over"},
};

// The case name becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stamp counts whole seconds, so two files damaged within one second would otherwise compete
// for the same name.
TEST(DamagedFileNames, ASecondDamageInTheSameSecondGetsItsOwnName) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    std::vector<std::string> moved;
    for (unsigned seed : {10u, 11u}) {
        test::writeBytes(path, randomBytes(500, seed));
        ErrorLines errors;
        // The open result is a temporary, so its store is gone by the end of this statement and
        // the next round can overwrite the file.
        moved.push_back(SavedStore::open(path, errors.sink()).movedAside);
    }
    // Both survive with their own bytes, whether or not the clock ticked in between.
    ASSERT_NE(moved[0], moved[1]);
    EXPECT_EQ(test::readBytes(moved[0]), randomBytes(500, 10));
    EXPECT_EQ(test::readBytes(moved[1]), randomBytes(500, 11));
}

TEST(StoreLocation, MissingDirectoriesAreCreated) {
    ScratchDir dir;
    // Three levels are missing here: a, a/b and a/b/wildguard. Creating them counts as a normal
    // first run and is not reported.
    const std::string path = dir.file("a/b/wildguard/save.db");
    ErrorLines errors;
    auto opened = SavedStore::open(path, errors.sink());
    EXPECT_EQ(opened.outcome, SavedStore::OpenOutcome::Created);
    opened.store.setInt("Privacy", 1);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(errors.lines.empty());
}

// The shared checks for a path that cannot be used; `named` is text the error line must contain.
// The store is gone when this returns, so callers can then check that the disk was left as it was.
void expectInMemoryWithError(const std::string& path, const std::string& named) {
    ErrorLines errors;
    auto opened = SavedStore::open(path, errors.sink());
    EXPECT_EQ(opened.outcome, SavedStore::OpenOutcome::InMemory);
    EXPECT_FALSE(opened.store.isPersistent());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines.front().find(named), std::string::npos) << errors.lines.front();
    EXPECT_NE(opened.store.notice().text.find("cannot be saved"), std::string::npos)
        << "the player is told as well: " << opened.store.notice().text;
    opened.store.setInt("Cash", 3);
    EXPECT_EQ(opened.store.getInt("Cash"), 3) << "the in-memory store works";
    // Writing to the fallback adds no further error; the failed open is reported once.
    EXPECT_EQ(errors.lines.size(), 1u);
}

// Permissions do not bind the superuser; tests/store/run_unprivileged.sh runs these as an ordinary
// user where the tests run as root.
constexpr const char* kRootSkip =
    "permissions do not bind the superuser (tests/store/run_unprivileged.sh runs this as an ordinary user)";

TEST(StoreLocation, DirectoryThatCannotBeCreatedFallsBackToMemory) {
    ScratchDir dir;
    test::writeBytes(dir.file("blocker"), "a file where a directory should be");
    expectInMemoryWithError(dir.file("blocker/wildguard/save.db"), dir.file("blocker"));
    EXPECT_EQ(test::readBytes(dir.file("blocker")), "a file where a directory should be");
}

TEST(StoreLocation, DirectoryAtTheSavePathIsLeftAlone) {
    ScratchDir dir;
    fs::create_directory(dir.file("save.db"));
    // The file inside would show it if the directory were emptied or replaced.
    test::writeBytes(dir.file("save.db/notes.txt"), "mine");
    expectInMemoryWithError(dir.file("save.db"), dir.file("save.db") + " is not a regular file");
    EXPECT_EQ(test::readBytes(dir.file("save.db/notes.txt")), "mine");
    EXPECT_TRUE(dir.entriesStartingWith("save.db.damaged").empty());
}

TEST(StoreLocation, UnwritableDirectoryFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << kRootSkip;
    ScratchDir dir;
    fs::create_directory(dir.file("locked"));
    // Read and execute let the directory be listed and entered, but no file can be created in it.
    fs::permissions(dir.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    expectInMemoryWithError(dir.file("locked/save.db"), dir.file("locked"));
    // ScratchDir's destructor restores permissions on its top directory only, so the test restores
    // this one itself.
    fs::permissions(dir.file("locked"), fs::perms::owner_all);
}

TEST(StoreLocation, ReadOnlyFileFallsBackToMemoryAndIsLeftAsItWas) {
    if (geteuid() == 0) GTEST_SKIP() << kRootSkip;
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    // A healthy store, so that its permissions are the only reason to refuse it.
    test::writeBytes(path, goodStoreBytes(dir));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const std::string before = test::readBytes(path);
    expectInMemoryWithError(path, path + " cannot be written");
    EXPECT_EQ(test::readBytes(path), before);
    EXPECT_TRUE(dir.entriesStartingWith("save.db.damaged").empty()) << "a read-only file is not damaged";
    // The prefix covers the names SQLite uses for its side files, such as save.db-wal, save.db-shm
    // and save.db-journal.
    EXPECT_TRUE(dir.entriesStartingWith("save.db-").empty()) << "no log files are left beside it";
}

TEST(StoreLocation, StoreInUseElsewhereIsLeftAlone) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    runSql(path,
           "CREATE TABLE saved_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
           "INSERT INTO saved_values VALUES ('Cash', 'int', 40);");
    {
        sqlite3* otherProgram = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &otherProgram), SQLITE_OK);
        // The lock is held until the COMMIT below; it has to be released before the next block,
        // which expects to open the same file.
        ASSERT_EQ(sqlite3_exec(otherProgram, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        expectInMemoryWithError(path, path + " is in use");
        sqlite3_exec(otherProgram, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(otherProgram);
    }
    {
        ErrorLines errors;
        // The same conflict again, now with another SavedStore as the holder instead of a bare
        // SQLite connection.
        auto firstGame = SavedStore::open(path, errors.sink());
        ASSERT_EQ(firstGame.outcome, SavedStore::OpenOutcome::Opened);
        EXPECT_EQ(firstGame.store.getInt("Cash"), 40);
        firstGame.store.setInt("Cash", 41);
        expectInMemoryWithError(path, path + " is in use");
        EXPECT_EQ(firstGame.store.getInt("Cash"), 41) << "the first game keeps its store";
    }
    EXPECT_TRUE(dir.entriesStartingWith("save.db.damaged").empty()) << "a store in use is not damaged";
    ErrorLines errors;
    auto later = SavedStore::open(path, errors.sink());
    EXPECT_EQ(later.outcome, SavedStore::OpenOutcome::Opened);
    // The value written by the first game is there, so the refused second open neither lost nor
    // replaced it.
    EXPECT_EQ(later.store.getInt("Cash"), 41);
}

TEST(StoreLocation, DefaultPathFollowsTheDataDirectory) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is followed; unset, empty and relative values all lead to the
    // directory under HOME.
    const Case cases[] = {
        {"/data/x", "/data/x/wildguard/save.db"},
        {nullptr, "/home/player/.local/share/wildguard/save.db"},
        {"", "/home/player/.local/share/wildguard/save.db"},
        {"relative/dir", "/home/player/.local/share/wildguard/save.db"},
    };
    // Copies the value, since a later setenv may invalidate the pointer from getenv. No value
    // means unset, which restore has to tell apart from set but empty.
    auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    auto oldData = saved("XDG_DATA_HOME");
    auto oldHome = saved("HOME");
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        // An EXPECT, because an ASSERT would return before the two restores and leave the changed
        // environment to later tests in this process.
        EXPECT_EQ(SavedStore::defaultPath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
    restore("XDG_DATA_HOME", oldData);
    restore("HOME", oldHome);
}

}  // namespace
}  // namespace wg
