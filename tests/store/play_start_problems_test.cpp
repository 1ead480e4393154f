// What goes wrong with the saved store while the game starts reaches the player's console.
#include <gtest/gtest.h>

#include <sstream>

#include "app/commands/commands.h"
#include "tests/store/store_test_support.h"

namespace wg {
namespace {

using test::ScratchDir;

TEST(PlayStartProblems, ShownOnTheConsoleBeforeTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* saveFile;  // in the scratch directory
        const char* shown;
    };
    // In the first case the save path is the damaged file itself. In the second it lies below a
    // plain file, where no directory can be made, so no store can be opened there.
    const Case cases[] = {
        {"damaged save", "save.db", "it was moved aside to"},
        {"no save file to be had", "blocker/save.db", "progress is kept for this run only"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // Both files are written for both cases; which trouble the game meets depends only on the
        // save path.
        test::writeBytes(dir.file("save.db"), std::string(4096, 'w'));  // not a database
        test::writeBytes(dir.file("blocker"), "a file where a directory should be");
        CommonOptions options;
        options.assetsDir = WG_ASSETS_DIR;
        options.savePath = dir.file(c.saveFile);
        options.headless = true;
        std::ostringstream out;
        // A store that cannot be used is no reason to stop: the short headless run must still end
        // with 0.
        EXPECT_EQ(runPlay(options, 0.05, out), 0) << c.name;
        const std::string console = out.str();
        EXPECT_NE(console.find("error: saved store: "), std::string::npos) << c.name << ":\n" << console;
        EXPECT_NE(console.find(c.shown), std::string::npos) << c.name << ":\n" << console;
        // The output is one text, so the smaller position is the line that was shown first.
        EXPECT_LT(console.find(c.shown), console.find("play: scene")) << c.name << ": shown first";
    }
}

}  // namespace
}  // namespace wg
