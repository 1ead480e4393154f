// LegacyAnimation's started clip, MiniMapItem's followed target and what the minimap shows.
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "environment/legacy_animation.h"
#include "environment/mini_map_item.h"
#include "platform/minimap/minimap.h"
#include "platform/minimap/minimap_marker.h"
#include "tests/environment/environment_test_support.h"

namespace wg {
namespace {

TEST(LegacyAnimationStart, CrossFadesToItsClipOverASecond) {
    test::EnvWorld w;
    SceneObject* prop = w.world.createObject("Windmill");
    auto* player = prop->add<ClipPlayer>();
    player->clips = {"Idle", "Spin"};
    // Something has to be playing already, otherwise there would be no clip to fade from.
    player->play("Idle");
    prop->add<LegacyAnimation>()->animClip = "Spin";
    // The first frame starts the fade without advancing it. The five frames of 0.1 seconds that
    // follow therefore make 0.5 of a one-second fade, not 0.6.
    w.frames(1, 0.1);
    EXPECT_EQ(player->currentClip(), "Spin");
    EXPECT_EQ(player->fadingClip(), "Idle");
    w.frames(5, 0.1);
    EXPECT_NEAR(player->fadeProgress(), 0.5f, 0.01f);
}

TEST(LegacyAnimationStart, WithoutAClipPlayerDoesNothing) {
    test::EnvWorld w;
    w.world.createObject("Bare")->add<LegacyAnimation>()->animClip = "Spin";
    w.frames(2);
    // The missing player is not even worth a message: the log stays empty.
    EXPECT_TRUE(w.world.log().lines().empty());
}

// The members are initialised in the order they are declared, so the door must stay above the
// marker that is created as its child. The marker has no position of its own and moves with the
// door, 25 units ahead of the player on a map with a range of 50.
struct MapRig : test::EnvWorld {
    SceneObject* player = world.createObject("Player");
    Minimap* map = world.createObject("Map")->add<Minimap>();
    SceneObject* door = world.createObject("Door");
    SceneObject* doorMarker = world.createObject("Marker", door);
    MapRig() {
        map->range = 50;
        door->setPosition({0, 0, 25});
        doorMarker->add<MinimapMarker>();
    }
};

TEST(MiniMapItemTarget, SetsTheFollowedTargetAtTheFirstTick) {
    MapRig rig;
    auto* item = rig.world.createObject("Item")->add<MiniMapItem>();
    item->MiniMap = rig.map;
    item->MiniMapTarget = rig.player;
    // Assigning the fields does nothing by itself; the target reaches the map only when the item
    // ticks.
    EXPECT_EQ(rig.map->followedTarget(), nullptr);
    rig.frames(1);
    EXPECT_EQ(rig.map->followedTarget(), rig.player);
}

TEST(MiniMapItemTarget, WithoutAMinimapDoesNothing) {
    MapRig rig;
    rig.world.createObject("Item")->add<MiniMapItem>()->MiniMapTarget = rig.player;
    rig.frames(2);
    // The map exists in this world but was not given to the item, which must not go looking for
    // one.
    EXPECT_EQ(rig.map->followedTarget(), nullptr);
}

TEST(MinimapBlips, MarkersAroundTheTargetTurnWithItAndLeaveWhenDeactivated) {
    MapRig rig;
    EXPECT_TRUE(rig.map->blips().empty());  // nothing to show without a target
    rig.map->setFollowedTarget(rig.player);
    auto blips = rig.map->blips();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_NEAR(blips[0].position.x, 0.0f, 1e-5);
    // Positions are fractions of the range, 25 / 50 = 0.5, with y pointing up the map.
    EXPECT_NEAR(blips[0].position.y, 0.5f, 1e-5);  // ahead, half the range away
    // Turned to face +X, the door at +Z is on the player's left.
    rig.player->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    blips = rig.map->blips();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_NEAR(blips[0].position.x, -0.5f, 1e-5);
    EXPECT_NEAR(blips[0].position.y, 0.0f, 1e-5);
    // The player is still turned, but the map no longer turns along, so the door is back at the
    // top.
    rig.map->rotateWithTarget = false;
    EXPECT_NEAR(rig.map->blips()[0].position.y, 0.5f, 1e-5);
    // The door reaction finds the marker below the door and switches its object off.
    MinimapMarker* marker = rig.door->getInChildren<MinimapMarker>();
    ASSERT_NE(marker, nullptr);
    // Switches off the marker's own object, not the door above it: the blip goes while the door
    // stays active, as the last check confirms.
    marker->object().setActive(false);
    EXPECT_TRUE(rig.map->blips().empty());
    EXPECT_TRUE(rig.door->activeSelf());
}

TEST(MinimapBlips, OutOfRangeMarkersAreLeftOff) {
    MapRig rig;
    rig.map->setFollowedTarget(rig.player);
    // At 60 units the door lies beyond the range of 50. Its blip is dropped, not held at the rim
    // of the map.
    rig.door->setPosition({0, 0, 60});
    EXPECT_TRUE(rig.map->blips().empty());
}

}  // namespace
}  // namespace wg
