// The saved store's hot paths: a committed write and a read, on a file in the working directory
// (run it from a directory on the disk being measured).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/saved_store.h"

namespace {

using wg::SavedStore;

// A store in a fresh directory below the working directory, removed afterwards.
class BenchStore {
  public:
    explicit BenchStore(SavedStore::Sync sync)
        : dir_(makeDir()), opened_(SavedStore::open(dir_ + "/save.db", {}, sync)) {
        // Fills the store with levels_0_0 to levels_0_499, so that reads and writes work on a
        // table with content. The read benchmarks rely on these keys being there.
        for (int i = 0; i < 500; ++i) opened_.store.setInt(key(i), i);
    }
    ~BenchStore() { std::filesystem::remove_all(dir_); }
    SavedStore& store() { return opened_.store; }
    static std::string key(int i) { return "levels_0_" + std::to_string(i); }

  private:
    static std::string makeDir() {
        std::string pattern = "wg_store_bench_XXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    // Must stay declared before opened_: members are initialised in declaration order, and the
    // store's path is built from this one.
    std::string dir_;
    SavedStore::OpenResult opened_;
};

// Argument 0 selects Full and anything else Normal, which fits the argument name "normal" in the
// registrations.
SavedStore::Sync syncOf(const benchmark::State& state) {
    return state.range(0) == 0 ? SavedStore::Sync::Full : SavedStore::Sync::Normal;
}

void BM_WriteInt(benchmark::State& state) {
    BenchStore bench(syncOf(state));
    std::vector<std::string> keys;
    // The keys are built ahead so that string formatting is not timed. All 64 exist already, so
    // the loop overwrites entries and the table does not grow.
    for (int i = 0; i < 64; ++i) keys.push_back(BenchStore::key(i));
    int n = 0;
    for (auto _ : state) {
        bench.store().setInt(keys[n % 64], n);
        ++n;
    }
}
// Measured by wall clock, because time spent waiting for the disk hardly shows up as CPU time.
BENCHMARK(BM_WriteInt)->ArgName("normal")->Arg(0)->Arg(1)->UseRealTime();

void BM_WriteFloat(benchmark::State& state) {
    BenchStore bench(syncOf(state));
    float value = 0.0f;
    for (auto _ : state) {
        bench.store().setFloat("G_Music", value);
        value += 0.25f;
    }
}
BENCHMARK(BM_WriteFloat)->ArgName("normal")->Arg(0)->Arg(1)->UseRealTime();

// The floor under a Full write: one small append and one flush of the device.
void BM_DeviceFlush(benchmark::State& state) {
    const char* name = "wg_store_bench_flush.tmp";
    int fd = ::open(name, O_CREAT | O_WRONLY | O_TRUNC, 0644);
    for (auto _ : state) {
        // Every write extends the file, so the flush has to store the new length along with the
        // data.
        benchmark::DoNotOptimize(::write(fd, "12345678", 8));
        fdatasync(fd);
    }
    ::close(fd);
    ::unlink(name);
}
BENCHMARK(BM_DeviceFlush)->UseRealTime();

// The same kind of call with no file behind it, which shows how much of BM_WriteInt is due to the
// disk.
void BM_WriteIntInMemory(benchmark::State& state) {
    SavedStore store = SavedStore::inMemory();
    int n = 0;
    for (auto _ : state) store.setInt("Cash", n++);
}
BENCHMARK(BM_WriteIntInMemory);

void BM_ReadInt(benchmark::State& state) {
    BenchStore bench(SavedStore::Sync::Full);
    std::vector<std::string> keys;
    // Every seventh key from 0 to 497, 72 in all and all present, so each read finds a value.
    for (int i = 0; i < 500; i += 7) keys.push_back(BenchStore::key(i));
    std::size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt(keys[n++ % keys.size()]));
}
BENCHMARK(BM_ReadInt);

void BM_ReadMissing(benchmark::State& state) {
    BenchStore bench(SavedStore::Sync::Full);
    // The constructor writes no such key, so this measures a lookup that finds nothing.
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt("BuyItem_9"));
}
BENCHMARK(BM_ReadMissing);

void BM_ReadFloat(benchmark::State& state) {
    BenchStore bench(SavedStore::Sync::Full);
    bench.store().setFloat("G_Sound", 0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().getFloat("G_Sound"));
}
BENCHMARK(BM_ReadFloat);

void BM_HasKey(benchmark::State& state) {
    BenchStore bench(SavedStore::Sync::Full);
    // One of the 500 keys written at the start, so this is the case where the key exists.
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().hasKey("levels_0_42"));
}
BENCHMARK(BM_HasKey);

}  // namespace
