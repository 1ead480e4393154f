// The store on a real small disk: a full disk does not lose the run's progress, and a nearly full
// one takes every write that has room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/game.h"
#include "engine/store/saved_store.h"
#include "tests/store/small_disk.h"
#include "tests/store/store_test_support.h"

namespace wg {
namespace {

namespace fs = std::filesystem;
using test::ErrorLines;
using test::ScratchDir;

// One mebibyte, 1048576 bytes, is little enough to fill up within a test.
constexpr std::size_t kDiskBytes = 1 << 20;

long countContaining(const std::vector<std::string>& lines, const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The skip returns from this function only and not from the test that called it, so a test must
// have nothing left to do after this call.
void runOnSmallDisk(const ScratchDir& dir, const std::function<void()>& body) {
    test::SmallDiskRun run = test::onSmallDisk(dir.path(), kDiskBytes, body);
    if (!run.skipReason.empty()) GTEST_SKIP() << "no small disk on this machine: " << run.skipReason;
    EXPECT_TRUE(run.passed) << "checks failed on the small disk (their lines are above)";
}

// Goes through one save file's life on a disk that fills up, gets room again and fills up once
// more. Each block closes its store at the brace, so the next one reads what really reached the
// disk.
TEST(StoreFullDisk, RunKeepsItsProgressAndSavesItWhenRoomReturns) {
    ScratchDir dir;
    runOnSmallDisk(dir, [&] {
        const std::string path = dir.file("save.db"), filler = dir.file("filler");
        ErrorLines errors;
        {
            auto first = SavedStore::open(path, errors.sink());
            ASSERT_TRUE(first.store.isPersistent());
            first.store.setInt("levels_0_0", 1);
            first.store.setFloat("G_Music", 0.5f);
        }
        {
            // Opening empties the write-ahead log, so once other programs take the disk the store
            // has no room of its own left to give.
            auto opened = SavedStore::open(path, errors.sink());
            SavedStore& store = opened.store;
            test::fillUp(filler);
            // Each level completed now is unlocked all the same.
            for (int level = 1; level <= 40; ++level) {
                store.setInt("levels_0_" + std::to_string(level), 1);
                // The value must be readable at once, whether it went to the disk or is only kept
                // in memory.
                ASSERT_EQ(store.getInt("levels_0_" + std::to_string(level)), 1) << "level " << level;
            }
            // At least one write has to have failed by now, or the checks below would prove
            // nothing.
            ASSERT_TRUE(store.hasUnsavedValues()) << "the disk never filled up";
            EXPECT_TRUE(store.hasKey("levels_0_40"));
            // Many of the forty writes may fail, but the player hears of it a single time.
            EXPECT_EQ(countContaining(errors.lines, "progress is kept for this run"), 1) << "told once";
            EXPECT_NE(store.notice().text.find("cannot be saved"), std::string::npos) << store.notice().text;
            // The disk still holds 0.5 for this key, so reading 0.25 shows that the kept value
            // wins over the saved one.
            store.setFloat("G_Music", 0.25f);
            EXPECT_EQ(store.getFloat("G_Music"), 0.25f);
            EXPECT_EQ(store.getInt("G_Music"), 0) << "a kept float is no int";
            // Levels 0 to 40 make 41 entries, and G_Music is the 42nd. A key that is both saved
            // and kept counts once.
            EXPECT_EQ(store.entries().size(), 42u) << "the listing shows the kept values too";
            // The filler is still in place, so a retry must fail without dropping what is kept.
            store.retryUnsaved();
            EXPECT_TRUE(store.hasUnsavedValues()) << "still no room";

            fs::remove(filler);
            // Writing one unrelated key is enough: once it succeeds, the values kept so far are
            // saved with it.
            store.setInt("Level_Number", 2);
            EXPECT_FALSE(store.hasUnsavedValues());
            EXPECT_EQ(countContaining(errors.lines, "progress is saved again"), 1);
            EXPECT_EQ(store.notice().text, "Progress is saved again.");
        }
        {
            // Full again at the very end: closing the store is the last chance to save.
            auto opened = SavedStore::open(path, errors.sink());
            test::fillUp(filler);
            opened.store.setInt("Cash", 500);
            ASSERT_TRUE(opened.store.hasUnsavedValues());
            // The room must come back before the brace, because the store makes its last attempt
            // when it is destroyed there.
            fs::remove(filler);
        }
        auto later = SavedStore::open(path, errors.sink());
        // Opened is the ordinary outcome, so the full disk has not damaged the file.
        EXPECT_EQ(later.outcome, SavedStore::OpenOutcome::Opened);
        for (int level = 0; level <= 40; ++level)
            EXPECT_EQ(later.store.getInt("levels_0_" + std::to_string(level)), 1) << "level " << level;
        EXPECT_EQ(later.store.getFloat("G_Music"), 0.25f);
        EXPECT_EQ(later.store.getInt("Level_Number"), 2);
        EXPECT_EQ(later.store.getInt("Cash"), 500);
    });
}

// Writes the same two keys over and over with little room left. The data itself does not grow, so
// the store has to reuse its space instead of letting the log run into the end of the disk.
TEST(StoreFullDisk, NearlyFullDiskTakesEveryWriteThatHasRoom) {
    ScratchDir dir;
    runOnSmallDisk(dir, [&] {
        const std::string path = dir.file("save.db"), filler = dir.file("filler");
        ErrorLines errors;
        {
            auto opened = SavedStore::open(path, errors.sink());
            SavedStore& store = opened.store;
            store.setInt("Level_Number", 1);
            store.setInt("Cash", 0);
            // Room for a few pages: far less than the write-ahead log grows to.
            test::fillUp(filler);
            // Shrinking the filler gives back exactly 24576 bytes.
            fs::resize_file(filler, fs::file_size(filler) - 24 * 1024);
            for (int i = 1; i <= 400; ++i) {
                // Odd rounds write Level_Number and even ones Cash, so after 400 rounds they hold
                // 399 and 400.
                store.setInt(i % 2 ? "Level_Number" : "Cash", i);
                ASSERT_EQ(store.getInt(i % 2 ? "Level_Number" : "Cash"), i);
            }
            // Nothing kept, no message and no notice: each write found room, and none was merely
            // rescued later.
            EXPECT_FALSE(store.hasUnsavedValues());
            EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
            EXPECT_TRUE(store.notice().text.empty()) << store.notice().text;
        }
        auto later = SavedStore::open(path, errors.sink());
        EXPECT_EQ(later.store.getInt("Level_Number"), 399);
        EXPECT_EQ(later.store.getInt("Cash"), 400);
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    });
}

// The store is not touched again after the disk has room, so only the running game itself can have
// saved the value.
TEST(StoreFullDisk, RunningGameSavesKeptValuesOnceThereIsRoomWithoutAnotherWrite) {
    ScratchDir dir;
    runOnSmallDisk(dir, [&] {
        const std::string path = dir.file("save.db"), filler = dir.file("filler");
        {
            Game game(GameConfig{dir.file("no-assets"), path, 1, 60});  // no scene is needed
            test::fillUp(filler);
            game.store().setInt("levels_0_1", 1);
            ASSERT_TRUE(game.store().hasUnsavedValues());
            EXPECT_TRUE(game.world().log().contains("progress is kept for this run"));
            fs::remove(filler);
            // The game must run long enough for its own retry to come round; six seconds are
            // enough for that.
            game.runFor(6.0);
            // This is asked while the game is still alive, because closing the store would save
            // the value as well and hide a missing retry.
            EXPECT_FALSE(game.store().hasUnsavedValues()) << "saved while the game runs, not only at its end";
            EXPECT_TRUE(game.world().log().contains("progress is saved again"));
        }
        // A fresh store reads the file after the game has gone, so the value must have come from
        // the disk.
        auto later = SavedStore::open(path);
        EXPECT_EQ(later.store.getInt("levels_0_1"), 1);
    });
}

}  // namespace
}  // namespace wg
