// A writer killed in the middle of its writes loses none that it had finished.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "engine/store/saved_store.h"
#include "tests/store/store_test_support.h"

namespace wg {
namespace {

using test::ErrorLines;
using test::ScratchDir;

// Both values follow from the index alone, so the parent can work out what to expect without being
// told: write 4 stores 29, write 3 stores 1.5. Halves are exact in a float, which allows comparing
// for equality.
int intValueOf(int i) {
    return i * 7 + 1;
}
float floatValueOf(int i) {
    return static_cast<float>(i) * 0.5f;
}

// The child's whole life: write a key, report its index, go on. It never returns, so the child
// cannot fall through into the parent's checks.
[[noreturn]] void writeUntilKilled(const std::string& path, SavedStore::Sync sync, int reportPipe) {
    auto opened = SavedStore::open(
        path, [](const std::string&) {}, sync);
    for (int i = 0;; ++i) {
        if (i % 2 == 0) {
            opened.store.setInt("k" + std::to_string(i), intValueOf(i));
        } else {
            opened.store.setFloat("k" + std::to_string(i), floatValueOf(i));
        }
        // The report goes out only after the store's call has returned, so a reported index stands
        // for a finished write. Leaving through _exit skips the cleanup that belongs to the
        // parent, such as its scratch directory.
        if (write(reportPipe, &i, sizeof i) != sizeof i) _exit(1);
    }
}

}  // namespace

// This has to stand outside the unnamed namespace: googletest finds it by the namespace of its
// argument, which is wg.
void PrintTo(SavedStore::Sync sync, std::ostream* out) {
    *out << (sync == SavedStore::Sync::Full ? "Full" : "Normal");
}

namespace {

class StoreKill : public testing::TestWithParam<SavedStore::Sync> {};

TEST_P(StoreKill, EveryReportedWriteSurvivesSigkill) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    int fds[2];
    // The pipe must exist before the fork so that both processes hold its ends.
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeUntilKilled(path, GetParam(), fds[1]);
    }
    // While the parent held a writing end too, the pipe would never report its end, and the
    // draining loop below would wait for ever once the child is dead.
    close(fds[1]);

    // Let it write for a while, then kill it wherever it is.
    int reported = 0;
    // Under load the writer may start slowly: wait for a dozen writes, however long that takes (within
    // reason), then at most until the soft deadline.
    auto start = std::chrono::steady_clock::now();
    // Three things end the loop: 300 writes, 150 milliseconds once more than 12 writes are in, or
    // ten seconds in any case.
    auto deadline = start + std::chrono::milliseconds(150);
    auto hardDeadline = start + std::chrono::seconds(10);
    while (reported < 300 && std::chrono::steady_clock::now() < hardDeadline &&
           (reported <= 12 || std::chrono::steady_clock::now() < deadline)) {
        pollfd ready{fds[0], POLLIN, 0};
        // The short timeout lets the deadlines be looked at again even when the writer is silent.
        if (poll(&ready, 1, 10) <= 0) continue;
        int index = 0;
        if (read(fds[0], &index, sizeof index) != sizeof index) break;
        // Indices start at 0, so index 11 means twelve finished writes.
        reported = index + 1;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the writer is gone before its file is opened again, and tells how it
    // ended.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports sent before the kill may still lie in the pipe. They count too, so it is read until
    // its end.
    int index = 0;
    while (read(fds[0], &index, sizeof index) == sizeof index) reported = index + 1;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
    ASSERT_GT(reported, 10) << "the writer hardly started";

    ErrorLines errors;
    auto after = SavedStore::open(path, errors.sink());
    EXPECT_EQ(after.outcome, SavedStore::OpenOutcome::Opened);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    // Only reported writes are demanded. The writer may have finished one more and died before
    // reporting it, and that one is left unchecked.
    for (int i = 0; i < reported; ++i) {
        const std::string key = "k" + std::to_string(i);
        ASSERT_TRUE(after.store.hasKey(key)) << key << " of " << reported << " reported writes";
        // Even indices were written as ints and odd ones as floats, so each must be read back as
        // its own type.
        if (i % 2 == 0) {
            ASSERT_EQ(after.store.getInt(key), intValueOf(i)) << key;
        } else {
            ASSERT_EQ(after.store.getFloat(key), floatValueOf(i)) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SyncModes, StoreKill,
                         testing::Values(SavedStore::Sync::Full, SavedStore::Sync::Normal),
                         [](const auto& info) {
                             // These names become part of the test names, so a failure tells which
                             // sync mode it belongs to.
                             return info.param == SavedStore::Sync::Full ? "Full" : "Normal";
                         });

}  // namespace
}  // namespace wg
