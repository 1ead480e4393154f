// The log stays bounded however long the game runs, and counts a line written again and again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace wg {
namespace {

TEST(BoundedLog, RepeatsAreCountedInOneEntryWithTheirLastTime) {
    Log log;
    double now = 1.0;
    log.setClock(&now);
    log.info("Caught");
    for (int tick = 0; tick < 500; ++tick, now += 0.02) log.info("UnderAttack");
    log.error("UnderAttack");  // an error is not a repeat of an info line
    log.info("Caught");
    ASSERT_EQ(log.lines().size(), 4u);
    const LogLine& attack = log.lines()[1];
    EXPECT_EQ(attack.repeats, 500);
    EXPECT_DOUBLE_EQ(attack.time, 1.0);
    EXPECT_NEAR(attack.lastTime, 1.0 + 499 * 0.02, 1e-9);
    EXPECT_EQ(log.count("UnderAttack"), 501) << "of either level";
    EXPECT_EQ(log.count("Caught"), 2);
    EXPECT_EQ(formatLogLine(attack), "[   1.000] UnderAttack (repeated 500 times until 10.980)");
    EXPECT_EQ(formatLogLine(log.lines()[0]), "[   1.000] Caught");
}

TEST(BoundedLog, OldestEntriesGoFirstWhileCountsAndTheFirstErrorStay) {
    Log log;
    log.setCapacity(3);
    log.error("scene name refused: \"1x\"");
    for (int i = 0; i < 10'000; ++i) log.info("line " + std::to_string(i));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines().front().text, "line 9997");
    EXPECT_EQ(log.lines().back().text, "line 9999");
    EXPECT_EQ(log.dropped(), 9'998u);
    EXPECT_FALSE(log.contains("refused"));
    EXPECT_EQ(log.errorCount(), 1);
    ASSERT_TRUE(log.firstError());
    EXPECT_EQ(log.firstError()->text, "scene name refused: \"1x\"");
    log.clear();
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_FALSE(log.firstError());
}

TEST(BoundedLog, DefaultCapacityHoldsAnHourOfPerTickLinesInFewEntries) {
    Log log;
    // An hour at 50 physics ticks a second of one repeated line, broken by another now and then.
    for (int second = 0; second < 3600; ++second) {
        for (int tick = 0; tick < 50; ++tick) log.info("UnderAttack");
        if (second % 60 == 0) log.info("minute " + std::to_string(second / 60));
    }
    EXPECT_EQ(log.lines().size(), 60u + 61u) << "the minute lines and the runs between them";
    EXPECT_EQ(log.count("UnderAttack"), 3600 * 50);
    for (int i = 0; i < 100'000; ++i) log.info("distinct " + std::to_string(i));
    EXPECT_EQ(log.lines().size(), Log::kDefaultCapacity);
}

TEST(BoundedLog, EchoSeesTheFirstOfARunThenItsCountWhenItEnds) {
    Log log;
    std::vector<std::string> echoed;
    log.setEcho([&](const LogLine& l) { echoed.push_back(formatLogLine(l)); });
    log.info("foot");
    log.info("foot");
    log.info("foot");
    log.info("yes");
    log.info("yes");
    EXPECT_EQ(echoed,
              (std::vector<std::string>{"[   0.000] foot", "[   0.000] foot (repeated 3 times until 0.000)",
                                        "[   0.000] yes"}));
    log.setEcho({});  // replacing the echo hands on the run in progress
    EXPECT_EQ(echoed.back(), "[   0.000] yes (repeated 2 times until 0.000)");
    log.info("once");
    EXPECT_EQ(echoed.size(), 4u) << "no echo set";
}

}  // namespace
}  // namespace wg
