// The log's cost per line: a line repeated every tick (counted in place) and new lines once the
// log is full (the oldest entry goes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace wg {
namespace {

void BM_LogRepeatedLine(benchmark::State& state) {
    Log log;
    const std::string text = "UnderAttack";
    for (auto _ : state) log.info(text);
    benchmark::DoNotOptimize(log.lines().back().repeats);
}
BENCHMARK(BM_LogRepeatedLine);

void BM_LogNewLineWhenFull(benchmark::State& state) {
    Log log;
    std::vector<std::string> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back("Camera with name: Camera" + std::to_string(i) + ", is now enabled");
    for (std::size_t i = 0; i < Log::kDefaultCapacity; ++i) log.info(texts[i % texts.size()]);
    std::size_t next = 0;
    for (auto _ : state) log.info(texts[next++ % texts.size()]);
    benchmark::DoNotOptimize(log.lines().size());
}
BENCHMARK(BM_LogNewLineWhenFull);

}  // namespace
}  // namespace wg
