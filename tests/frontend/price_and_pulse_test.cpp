// Reading store prices from label text, and the flasher's triangle wave.
#include <gtest/gtest.h>

#include "environment/flasher.h"
#include "frontend/price_text.h"

namespace wg {
namespace {

// An empty price means the text is not a price, which differs from "0", a valid price of zero.
struct PriceCase {
    const char* text;
    std::optional<int> price;
};

TEST(PriceText, ReadsOnlyPlainWholeNumbers) {
    // Spaces around the number are accepted but not inside it. 2147483647 is the largest 32-bit
    // int; anything too big is refused, not clamped.
    const PriceCase cases[] = {
        {"1500", 1500},
        {" 250 ", 250},
        {"0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-5", std::nullopt},
        {"$ 100", std::nullopt},
        {"12.5", std::nullopt},
        {"1 000", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(front::parsePriceText(c.text), c.price) << '"' << c.text << '"';
}

TEST(FlasherWave, RisesAndFallsEveryTwoUnits) {
    // Past 1 the wave falls: 1.5 gives 2 - 1.5 = 0.5, and 3.25 is 1.25 into its second round,
    // giving 0.75.
    const std::pair<double, float> cases[] = {{0.0, 0.0f}, {0.25, 0.25f}, {1.0, 1.0f},
                                              {1.5, 0.5f}, {2.0, 0.0f},   {3.25, 0.75f}};
    for (auto [t, p] : cases) EXPECT_NEAR(flasher::pingPong(t), p, 1e-6) << t;
}

}  // namespace
}  // namespace wg
