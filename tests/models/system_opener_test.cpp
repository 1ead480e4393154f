// The desktop's opener: an allowed address reaches the program found on PATH as one argument,
// with no shell in between. A stand-in "xdg-open" records what it was given, so no browser opens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/app_services.h"
#include "engine/core/log.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// A folder with a recording xdg-open put first on PATH for the test's lifetime.
struct StandInOpener : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("wg_opener_" + std::to_string(::getpid()));
    fs::path record = dir / "opened.txt";
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        fs::create_directories(dir);
        const fs::path program = dir / kSystemOpener;
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" +
                                      record.string() + ".part\"\nmv \"" + record.string() + ".part\" \"" +
                                      record.string() + "\"\n";
        ::chmod(program.c_str(), 0755);
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // What the stand-in was given, once it has run (empty if it never did).
    std::string opened() {
        for (int i = 0; i < 200 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(StandInOpener, AnAllowedAddressIsOneArgumentOfTheOpener) {
    Log log;
    AppServices app(log);  // the engine's services start headless
    app.setLauncher(systemLauncher());
    ASSERT_TRUE(app.openUrl("https://example.org/a?b=1&c=2#top"));
    // A shell would have cut the address at "&" and run the rest as a command.
    EXPECT_EQ(opened(), "[https://example.org/a?b=1&c=2#top]\n");
    EXPECT_FALSE(log.contains("Could not hand address"));
}

TEST_F(StandInOpener, WithoutTheLauncherTheAddressIsOnlyLogged) {
    Log log;
    AppServices app(log);
    app.setLauncher(systemLauncher());
    app.setLauncher({});
    ASSERT_TRUE(app.openUrl("https://example.org"));
    EXPECT_TRUE(log.contains("Open address https://example.org"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record));
}

TEST(SystemLauncher, AProgramMissingFromThePathIsReported) {
    EXPECT_FALSE(systemLauncher()({"wg-no-such-opener-program"}));
    EXPECT_FALSE(systemLauncher()({}));
}

}  // namespace
}  // namespace wg
