// Opening addresses: the allow-list, headless logging, and the argument vector handed to the system.
#include "engine/app/app_services.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace wg {
namespace {

// Runs openUrl over a table of addresses with a launcher that records its argument vector and
// starts no program, so both the return value and what would have been run can be checked. Further
// tests build AppServices without a launcher, where opening is just logged and remembered, and
// check the reachability and quit flags.
struct UrlCase {
    const char* address;
    bool allowed;
};

class OpenUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, OnlyPlainWebAndStoreAddresses) {
    Log log;
    // Declared before app because the launcher holds a reference to it.
    std::vector<std::vector<std::string>> launched;
    AppServices app(log, [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    const UrlCase& c = GetParam();
    EXPECT_EQ(app.openUrl(c.address), c.allowed);
    if (c.allowed) {
        ASSERT_EQ(launched.size(), 1u);
        // The address is one whole element of the vector, next to the opener's name, and is not
        // joined into a command line.
        EXPECT_EQ(launched[0], (std::vector<std::string>{kSystemOpener, c.address}));
        EXPECT_TRUE(log.contains(std::string("Open address ") + c.address));
    } else {
        // A refused address must not reach the launcher, and the refusal has to be the last line
        // in the log, at error level.
        EXPECT_TRUE(launched.empty());
        EXPECT_TRUE(log.contains("Refused to open address"));
        EXPECT_EQ(log.lines().back().level, LogLine::Level::Error);
    }
}

// The scheme is matched without regard to case, and a query and fragment are accepted. Refused are
// other schemes, spaces, quotes, line breaks and shell characters, a leading dash that a program
// could take for an option, and a web scheme without its slashes or without anything after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUrl,
    ::testing::Values(
        UrlCase{"https://example.org/privacy", true}, UrlCase{"http://example.org", true},
        UrlCase{"HTTPS://example.org/a?b=1&c=2#top", true},
        UrlCase{"market://details?id=com.example.game", true}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"https://example.org/a b", false},
        UrlCase{"https://example.org/;rm -rf ~", false}, UrlCase{"https://example.org/$(reboot)", false},
        UrlCase{"https://example.org/`id`", false}, UrlCase{"https://example.org/\"x", false},
        UrlCase{"https://example.org/\nfake line", false}, UrlCase{"-https://example.org", false},
        UrlCase{"https:example.org", false}, UrlCase{"https://", false}, UrlCase{"", false}));

TEST(AppServices, HeadlessLogsWithoutLaunching) {
    Log log;
    AppServices app(log);
    // Without a launcher the call still reports success, so callers behave as they would with a
    // system opener.
    EXPECT_TRUE(app.openUrl("https://example.org"));
    EXPECT_TRUE(log.contains("Open address https://example.org"));
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.org"});
}

TEST(AppServices, ReachabilityQuitAndPlatform) {
    Log log;
    AppServices app(log);
    EXPECT_TRUE(app.internetReachable());
    app.setInternetReachable(false);
    EXPECT_FALSE(app.internetReachable());
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    // The two quit calls leave one line between them, and changing reachability logs nothing.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(app.platform().find("Editor"), std::string::npos);
}

}  // namespace
}  // namespace wg
