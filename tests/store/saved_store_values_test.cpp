// Reading and writing values: persistence, absence, one type per key, odd keys, failing writes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>

#include "engine/store/saved_store.h"
#include "tests/store/store_test_support.h"

namespace wg {
namespace {

using test::ErrorLines;
using test::ScratchDir;

// The value rules hold for a file store and for the in-memory fallback alike.
enum class Backing { File, Memory };
void PrintTo(Backing backing, std::ostream* out) {
    *out << (backing == Backing::File ? "File" : "Memory");
}

// GoogleTest builds a new fixture for each test and backing, so no run sees another's directory or
// error lines.
class StoreValues : public testing::TestWithParam<Backing> {
  protected:
    // Both backings report to the same sink, so the tests can end by checking that nothing was
    // reported. How the file was opened is dropped here.
    SavedStore makeStore() {
        if (GetParam() == Backing::Memory) return SavedStore::inMemory(errors.sink());
        return SavedStore::open(dir.file("save.db"), errors.sink()).store;
    }
    // The store is a local of the test body and so is destroyed before these members: the file is
    // closed before its directory is deleted.
    ScratchDir dir;
    ErrorLines errors;
};

TEST_P(StoreValues, KeyHoldsOneValueOfOneType) {
    SavedStore store = makeStore();
    // An absent key reads as 0, so only hasKey can tell it from a stored zero.
    EXPECT_FALSE(store.hasKey("Cash"));
    EXPECT_EQ(store.getInt("Cash"), 0);
    EXPECT_EQ(store.getFloat("Cash"), 0.0f);

    store.setInt("Cash", 250);
    EXPECT_TRUE(store.hasKey("Cash"));
    EXPECT_EQ(store.getInt("Cash"), 250);
    EXPECT_EQ(store.getFloat("Cash"), 0.0f) << "an int key read as a float reads as absent";

    store.setFloat("Cash", 2.5f);
    EXPECT_TRUE(store.hasKey("Cash"));
    EXPECT_EQ(store.getFloat("Cash"), 2.5f);
    EXPECT_EQ(store.getInt("Cash"), 0) << "writing a float replaced the int";

    store.setInt("Cash", -7);
    EXPECT_EQ(store.getInt("Cash"), -7);
    EXPECT_EQ(store.getFloat("Cash"), 0.0f);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_P(StoreValues, EntriesListEveryValueInKeyOrderWithItsType) {
    SavedStore store = makeStore();
    EXPECT_TRUE(store.entries().empty());
    // Written in the reverse of the expected order, so a listing in order of writing would fail.
    store.setInt("levels_0_1", 1);
    store.setFloat("G_Sound", 0.25f);
    store.setInt("Cash", 150);
    store.setInt("Cash", 175);  // a rewrite stays one entry

    const std::vector<SavedStore::Entry> all = store.entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Cash");
    EXPECT_FALSE(all[0].isFloat);
    EXPECT_EQ(all[0].intValue, 175);
    EXPECT_EQ(all[1].key, "G_Sound");
    EXPECT_TRUE(all[1].isFloat);
    EXPECT_EQ(all[1].floatValue, 0.25f);
    EXPECT_EQ(all[2].key, "levels_0_1");
    EXPECT_EQ(all[2].intValue, 1);
    EXPECT_EQ(store.entries().size(), 3u) << "listing twice reads the same rows";
    EXPECT_TRUE(errors.lines.empty());
}

TEST_P(StoreValues, OddKeysAreKeptApart) {
    // The key with the NUL needs its explicit length of 10; built from the literal alone it would
    // stop at the NUL and equal the "nul" entry after it.
    const std::string keys[] = {
        "plain",
        "",
        "with \"double\" quotes",
        "it's",
        "'); DROP TABLE saved_values; --",
        "100%_like",
        "line\nbreak",
        std::string("nul\0inside", 10),
        "nul",
        "ünïcødé ключ",
        std::string(5000, 'k'),
    };
    SavedStore store = makeStore();
    // All keys are written before any is read, so two keys that were confused show up as a wrong
    // number. If the key at index 7 were cut at its NUL, "nul" would overwrite it and it would
    // read 108 instead of 107.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) store.setInt(keys[i], 100 + i);
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_TRUE(store.hasKey(keys[i])) << i;
        EXPECT_EQ(store.getInt(keys[i]), 100 + i) << "key " << i;
    }
    // Keys are case-sensitive.
    EXPECT_FALSE(store.hasKey("PLAIN"));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_P(StoreValues, FloatsComeBackExactly) {
    // Values that a detour through text or a range check could spoil: 0.1f has no exact binary
    // form, and 1e-40f is subnormal, below the smallest normal float of about 1.18e-38.
    const float values[] = {0.1f,
                            -0.0f,
                            1e-40f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    SavedStore store = makeStore();
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        store.setFloat("f" + std::to_string(i), values[i]);
    // SQLite turns a NaN bound as a double into NULL, so NaN needs its own check that the key
    // still counts as present.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        float back = store.getFloat("f" + std::to_string(i));
        EXPECT_EQ(back, values[i]) << i;
        // -0.0f == 0.0f is true, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(values[i])) << i;
    }
    // NaN is unequal even to itself, so it cannot go through the loop's EXPECT_EQ.
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_TRUE(store.hasKey("nan"));
}

INSTANTIATE_TEST_SUITE_P(Backings, StoreValues, testing::Values(Backing::File, Backing::Memory),
                         [](const auto& info) { return info.param == Backing::File ? "File" : "Memory"; });

TEST(SavedStoreFile, ValuesSurviveReopening) {
    ScratchDir dir;
    ErrorLines errors;
    const std::string path = dir.file("save.db");
    {
        // The block closes the first store, so the second open has to read the values from disk.
        auto first = SavedStore::open(path, errors.sink());
        EXPECT_EQ(first.outcome, SavedStore::OpenOutcome::Created);
        EXPECT_TRUE(first.store.isPersistent());
        first.store.setInt("Level_Number", 4);
        first.store.setInt("levels_0_3", 1);
        first.store.setFloat("G_Music", 0.75f);
        first.store.setInt("Cash", 10);
        first.store.setInt("Cash", 1010);  // the last write wins
    }
    auto again = SavedStore::open(path, errors.sink());
    EXPECT_EQ(again.outcome, SavedStore::OpenOutcome::Opened);
    EXPECT_EQ(again.store.path(), path);
    EXPECT_EQ(again.store.getInt("Level_Number"), 4);
    EXPECT_EQ(again.store.getInt("levels_0_3"), 1);
    EXPECT_EQ(again.store.getFloat("G_Music"), 0.75f);
    EXPECT_EQ(again.store.getInt("Cash"), 1010);
    EXPECT_FALSE(again.store.hasKey("Rated"));
    EXPECT_TRUE(errors.lines.empty());
}

// A full disk is simulated with a file-size limit in a child process, so that a failing write
// cannot disturb the test process. Exit codes: 0 as expected, 2 no error line, 3 old value lost.
TEST(SavedStoreFile, FailingWriteReportsAndKeepsTheOldValue) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ErrorLines errors;
        auto opened = SavedStore::open(path, errors.sink());
        // Stored before the limit is set, so this is the old value that the failing writes must
        // not harm.
        opened.store.setInt("Cash", 77);
        // Going over the file-size limit raises SIGXFSZ, which kills the process by default. With
        // the signal ignored, the write fails with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string filler(8000, 'x');
        // The long text is in the key. Forty keys of just over 8000 bytes make some 320000 bytes,
        // nearly five times the 65536 allowed, so an error must come up before the loop runs out.
        for (int i = 0; i < 40 && errors.lines.empty(); ++i)
            opened.store.setInt(filler + std::to_string(i), i);
        // _exit runs no destructors, so the child does not delete the scratch directory that the
        // parent still owns.
        if (errors.lines.empty()) _exit(2);
        if (errors.lines.front().find(path) == std::string::npos) _exit(2);
        opened.store.setInt("Cash", 78);  // may fail as well; the old value must stay readable
        int cash = opened.store.getInt("Cash");
        _exit(cash == 77 || cash == 78 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child; only after a normal exit does the exit code mean
    // anything.
    ASSERT_TRUE(WIFEXITED(status)) << "the writer crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace wg
