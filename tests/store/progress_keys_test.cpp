// The composed keys of the saved progress and the register of fixed keys.
#include <gtest/gtest.h>

#include <set>

#include "progress/keys.h"

namespace wg {
namespace {

TEST(ProgressKeys, ComposedKeysUsePlainDecimals) {
    struct Case {
        std::string key;
        const char* expected;
    };
    // The numbers are joined as they are, without padding: 12 and 105 give "levels_12_105". Saved
    // progress is found again by this exact text, so a change of form would hide it.
    const Case cases[] = {
        {keys::levels(0, 3), "levels_0_3"},   {keys::levels(0, 0), "levels_0_0"},
        {keys::levels(0, 15), "levels_0_15"}, {keys::levels(12, 105), "levels_12_105"},
        {keys::buyItem(2), "BuyItem_2"},      {keys::buyItem(0), "BuyItem_0"},
        {keys::buyItem(10), "BuyItem_10"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(ProgressKeys, FixedKeysAreDistinct) {
    const std::string_view all[] = {
        keys::Level_Number, keys::SceneNumber, keys::Cash,   keys::EquipedItem, keys::EquipeItem,
        keys::CurrentItem,  keys::Sound,       keys::Rate,   keys::Rated,       keys::Privacy,
        keys::ConsentSet,   keys::G_Sound,     keys::G_Music};
    // The set drops equal texts, so its size falls short if two names share one key, and two
    // values would then overwrite each other. Names as close as Rate and Rated make such a slip
    // easy.
    std::set<std::string_view> unique(std::begin(all), std::end(all));
    EXPECT_EQ(unique.size(), std::size(all));
}

}  // namespace
}  // namespace wg
