// The wildguard command line: unknown words and bad times are named, help lists every option, and
// play seeds from the clock unless told a seed.
#include "app/commands/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/commands/play_start.h"
#include "app/scenario/temp_dir.h"
#include "engine/store/saved_store.h"

namespace wg {
namespace {

// Runs the whole command line in the same process, with string streams in place of the console,
// and judges it by status and text. Bad input must fail with a message naming the word at fault,
// before a run starts. Good input is followed through short headless runs whose output tells scene
// and seed, and whose save file is opened afterwards. Save files lie in temporary directories, so
// runs do not see each other's values. Store pairs are also parsed directly, without a run.
struct Outcome {
    int status = 0;
    std::string out, err;
};

Outcome run(std::vector<std::string> words) {
    words.insert(words.begin(), "wildguard");
    // The pointers borrow from words, which therefore must not change after the program name has
    // been put in front.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::ostringstream out, err;
    Outcome r;
    r.status = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, NamesTheWordItDoesNotKnow) {
    const struct {
        std::vector<std::string> words;
        const char* said;
    } cases[] = {
        {{"bogus"}, "unknown command \"bogus\" (the commands are play, demo, scenario, check"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seed", "3", "bogus"}, "unknown command \"bogus\""},
        {{"play", "bogus"}, "bogus"},
        {{}, "A subcommand is required"},
    };
    // The general complaint about a missing subcommand may appear only when no word was given;
    // otherwise it would hide the specific message.
    for (const auto& c : cases) {
        Outcome r = run(c.words);
        EXPECT_NE(r.status, 0) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        if (!c.words.empty()) {
            EXPECT_EQ(r.err.find("A subcommand is required"), std::string::npos) << r.err;
        }
    }
}

TEST(CommandLine, RefusesTimesThatNeverEndOrRunNoFrame) {
    // The checks use words[1] as the option and words[2] as its value, so each row needs exactly
    // three words. 86401 is the first whole second beyond the limit.
    const std::vector<std::string> bad[] = {{"play", "--after", "-1"},      {"play", "--seconds", "1e300"},
                                            {"play", "--seconds", "nan"},   {"play", "--seconds", "inf"},
                                            {"play", "--seconds", "0"},     {"play", "--after", "nan"},
                                            {"play", "--seconds", "86401"}, {"play", "--seconds", "soon"}};
    for (const auto& words : bad) {
        Outcome r = run(words);
        EXPECT_NE(r.status, 0) << words[2];
        EXPECT_NE(r.err.find(words[1] + ": expected seconds"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("to 86400, found " + words[2]), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 200u) << "a short message, not a 300-digit bound: " << r.err;
    }
}

TEST(CommandLine, HelpOfACommandListsTheOptionsOfEveryCommand) {
    for (const char* command : {"play", "check", "scenario", "demo"}) {
        Outcome r = run({command, "--help"});
        EXPECT_EQ(r.status, 0);
        // These options stand before the command on the line, so a command's own help would easily
        // leave them out.
        for (const char* option : {"--save", "--seed", "--fps", "--headless", "--assets"})
            EXPECT_NE(r.out.find(option), std::string::npos) << command << " --help lacks " << option << ":\n"
                                                             << r.out;
    }
    EXPECT_NE(run({"play", "--help"}).out.find("docs/input-script.md"), std::string::npos);
}

// A short headless run from the splash; its first line tells the seed.
std::string playSeedLine(std::vector<std::string> extra) {
    // A new directory for each call, alive until the run is over, so no earlier save is found.
    TempDir dir;
    std::vector<std::string> words = {"--headless", "--assets", WG_ASSETS_DIR, "--save",
                                      dir.path() + "/s.db"};
    words.insert(words.end(), extra.begin(), extra.end());
    // Shared options come before the command and its own options after it, so extra has to go in
    // first.
    words.insert(words.end(), {"play", "--seconds", "0.05"});
    Outcome r = run(words);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    size_t at = r.out.find(", seed ");
    // The text ", seed " is 7 characters long, so the search for the closing space starts at the
    // number. The result is, for example, ", seed 7", or empty if no seed is told.
    return at == std::string::npos ? "" : r.out.substr(at, r.out.find(' ', at + 7) - at);
}

TEST(CommandLine, PlaySeedsFromTheClockUnlessASeedIsGiven) {
    EXPECT_EQ(playSeedLine({"--seed", "7"}), ", seed 7");
    std::string first = playSeedLine({}), second = playSeedLine({});
    EXPECT_FALSE(first.empty());
    // Rules out a fixed default of 1; the next check rules out any other fixed seed.
    EXPECT_NE(first, ", seed 1");
    EXPECT_NE(first, second);
}

TEST(CommandLine, PlayRefusesAnUnknownSceneAndABadStorePair) {
    const struct {
        std::vector<std::string> words;
        const char* said;
    } cases[] = {
        {{"play", "--scene", "NoSuchScene"}, "--scene NoSuchScene: no such scene"},
        {{"play", "--scene", "../Demo"}, "is not a scene name"},
        {{"play", "--store", "Level_Number"}, "\"Level_Number\" has no ="},
        {{"play", "--store", "=3"}, "the key is empty"},
        {{"play", "--store", "Level Number=3"}, "holds a space"},
        {{"play", "--store", "Coins=lots"}, "\"lots\" is not a number"},
        {{"play", "--store", "Coins="}, "\"\" is not a number"},
        {{"play", "--store", "Coins=nan"}, "is not a number"},
        {{"play", "--store", "Coins=3000000000"}, "out of range"},
        {{"play", "--store", "Volume=1e39"}, "beyond a float's range"},
    };
    // Besides scene names, the cases cover a pair's shape, its key and its number. 3000000000
    // exceeds a 32-bit int, whose largest value is 2147483647, and 1e39 exceeds the largest float,
    // about 3.4e38.
    for (const auto& c : cases) {
        std::vector<std::string> words = {"--headless", "--assets", WG_ASSETS_DIR};
        words.insert(words.end(), c.words.begin(), c.words.end());
        Outcome r = run(words);
        EXPECT_NE(r.status, 0) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // A run announces its scene when it starts, so this text must be absent.
        EXPECT_EQ(r.out.find("play: scene"), std::string::npos) << "no run starts: " << r.out;
    }
}

TEST(CommandLine, StoreSeedsAreWholeNumbersOrFloatsByTheirForm) {
    const struct {
        const char* pair;
        const char* key;
        bool isFloat;
        double value;
    } cases[] = {
        {"Level_Number=3", "Level_Number", false, 3}, {"Coins=-20", "Coins", false, -20},
        {"Coins=+7", "Coins", false, 7},              {"Volume=0.5", "Volume", true, 0.5},
        {"Volume=1.0", "Volume", true, 1},            {"Big=1e3", "Big", true, 1000},
        {"a=b=1", "a", false, 0},  // the key ends at the first =; "b=1" is no number
    };
    // The way the number is written decides its type, not its value: a point or an exponent makes
    // a float, so 1.0 is a float while +7 is a whole number.
    for (const auto& c : cases) {
        StoreSeed seed;
        std::string error = parseStoreSeed(c.pair, seed);
        // Turned into a string so that the text is compared and not the pointers.
        if (std::string(c.pair) == "a=b=1") {
            EXPECT_NE(error.find("is not a number"), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "") << c.pair;
        EXPECT_EQ(seed.key, c.key);
        EXPECT_EQ(seed.isFloat, c.isFloat) << c.pair;
        EXPECT_DOUBLE_EQ(c.isFloat ? seed.floatValue : seed.intValue, c.value) << c.pair;
    }
}

// A headless run at a named scene, with the store seeded before it loads: the scene the run tells,
// and the values it finds, are the ones asked for.
TEST(CommandLine, PlayStartsAtTheSceneAskedWithTheStoreSeeded) {
    // Declared before the store, so it is destroyed after it and the directory outlives the open
    // file.
    TempDir dir;
    const std::string save = dir.path() + "/s.db";
    Outcome r = run({"--headless", "--seed", "3", "--assets", WG_ASSETS_DIR, "--save", save, "play", "--scene",
                     "MainMenu", "--store", "Privacy=1", "--store", "MusicVolume=0.25", "--seconds", "0.1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("play: scene MainMenu,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("in scene MainMenu"), std::string::npos) << r.out;
    // Opened only after the run has returned. The values must have reached the file with their
    // types, 1 as an integer and 0.25 as a float.
    SavedStore store = SavedStore::open(save).store;
    EXPECT_EQ(store.getInt("Privacy"), 1);
    EXPECT_FLOAT_EQ(store.getFloat("MusicVolume"), 0.25f);
}

}  // namespace
}  // namespace wg
