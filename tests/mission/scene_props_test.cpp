// The scene props: the sliding door, the hurting volume, the two player placements and the
// anchored object's turns.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/easing.h"
#include "mission/assign_player_pos.h"
#include "mission/auto_assign_player_position.h"
#include "mission/new_behaviour_script.h"
#include "mission/sliding_door.h"
#include "mission/update_position.h"
#include "platform/character/health.h"
#include "tests/mission/props_fixture.h"

namespace wg::testing {
namespace {

// A door set with two leaves that differ in direction and time: leaf 0 slides to x = -2 in 1 s,
// leaf 1 to x = 2 in 2 s. Tests use the gap between 1 s and 2 s to tell the leaves apart.
struct Door : PropsScene {
    SlidingDoor* door = nullptr;
    SceneObject* leaf[2] = {};

    void SetUp() override {
        PropsScene::SetUp();
        auto* frame = child(level(0), "DoorFrame");
        door = frame->add<SlidingDoor>();
        for (int i = 0; i < 2; ++i) {
            leaf[i] = child(frame, "Leaf" + std::to_string(i));
            door->MoveAbleDoors.push_back(
                {{i == 0 ? -2.0f : 2.0f, 0, 0}, leaf[i], false, i == 0 ? 1.0f : 2.0f});
        }
    }
};

// The first check falls halfway through leaf 0's single second, hence 0.5 on the curve. The 32
// frames after it bring the time to about 1.03 s, when leaf 0 has finished and leaf 1 still has
// almost a second to go.
TEST_F(Door, SlidesAlongTheOutBackCurveAndSettlesOnItsPoint) {
    door->OpenTheDoor();
    run(0.5);
    EXPECT_NEAR(leaf[0]->localPosition().x, -2 * ease(Ease::OutBack, 0.5f), 0.05);
    float furthest = 0;
    for (int i = 0; i < 32; ++i) {
        world.frame(kFrame);
        // Leaf 0 moves towards negative x, so its furthest point is the minimum. It has to be
        // tracked frame by frame, because the leaf comes back to -2 at the end.
        furthest = std::min(furthest, leaf[0]->localPosition().x);
    }
    EXPECT_LT(furthest, -2.05f);  // overshoots
    EXPECT_FLOAT_EQ(leaf[0]->localPosition().x, -2);
    EXPECT_FALSE(door->MoveAbleDoors[0].IsTweeining);
    EXPECT_TRUE(door->MoveAbleDoors[1].IsTweeining);
}

// The last checks come 2.05 s after the first open. Leaf 1's 2 s motion is over by then, while one
// restarted at 0.5 s would have gone on until 2.5 s.
TEST_F(Door, SecondOpenLeavesMovingDoorsAlone) {
    door->OpenTheDoor();
    run(0.5);
    const float halfway = leaf[1]->localPosition().x;
    door->OpenTheDoor();
    run(1.55);
    EXPECT_FLOAT_EQ(leaf[1]->localPosition().x, 2);  // the first motion ran on, not restarted at 0.5 s
    EXPECT_GT(halfway, 0);
    EXPECT_FALSE(door->MoveAbleDoors[1].IsTweeining);
}

// The sound belongs to the set and not to a leaf: two leaves start, but the play count rises by
// one.
TEST_F(Door, ItsSoundPlaysOnceAsTheDoorsStartAndNotForDoorsAlreadyMoving) {
    auto* sound = door->object().add<AudioSource>();
    sound->clip = "door";
    door->OpenTheDoor();
    EXPECT_EQ(sound->playCount(), 1);
    run(0.5);
    door->OpenTheDoor();  // both still sliding: nothing starts, nothing sounds
    EXPECT_EQ(sound->playCount(), 1);
    // Brings the time to 2.6 s after the first open, past the 2 s of the slower leaf, so both are
    // free to start again.
    run(2.1);
    door->OpenTheDoor();  // open doors slide again to where they stand, and sound again
    EXPECT_EQ(sound->playCount(), 2);
}

// The completion doesn't wait for the whole set: it has come by 1.05 s, when leaf 1 is barely
// halfway through its 2 s.
TEST_F(Door, LevelCompleteDoorCompletesWhenTheFirstDoorFinishes) {
    door->IsLevelCompleteDoor = true;
    door->OpenTheDoor();
    run(0.95);
    EXPECT_FALSE(manager->completed());
    run(0.1);
    EXPECT_TRUE(manager->completed());
}

TEST_F(Door, PlainDoorDoesNotCompleteAndAnOpenDoorReplaysItsCallback) {
    door->OpenTheDoor();
    run(2.1);
    EXPECT_FALSE(manager->completed());
    // Set after the first opening has ended, so the completion below has to come from the second
    // one. That one goes from -2 to -2: nothing is seen to move, yet it takes its full second
    // before it reports.
    door->IsLevelCompleteDoor = true;
    door->OpenTheDoor();
    run(0.5);
    EXPECT_FLOAT_EQ(leaf[0]->localPosition().x, -2);
    run(0.55);
    EXPECT_TRUE(manager->completed());
}

// Even with no time to wait, OpenTheDoor doesn't finish the motion itself. The door still counts
// as moving when the call returns, and the next frame puts it on its point, clears the flag and
// completes the level.
TEST_F(Door, ZeroTimeJumpsAndCompletesAtTheNextUpdate) {
    door->MoveAbleDoors[0].TimeToOpen = 0;
    // Drops leaf 1's entry, so that the completion can come from the zero-time door alone.
    door->MoveAbleDoors.pop_back();
    door->IsLevelCompleteDoor = true;
    door->OpenTheDoor();
    EXPECT_TRUE(door->MoveAbleDoors[0].IsTweeining);
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(leaf[0]->localPosition().x, -2);
    EXPECT_FALSE(door->MoveAbleDoors[0].IsTweeining);
    EXPECT_TRUE(manager->completed());
}

// A set flag looks the same as a door in motion, so leaf 0 is passed over and stays at 0. The
// entry without an object is passed over too, and neither keeps leaf 1 from opening.
TEST_F(Door, LockedAndEmptyEntriesAreSkippedAndSpaceOpens) {
    door->MoveAbleDoors[0].IsTweeining = true;  // a designer's lock
    door->MoveAbleDoors.push_back({{9, 9, 9}, nullptr, false, 1});
    input->press(Key::Space);
    // The key has to be down during a frame for the door to notice it, so the release waits until
    // after this one.
    world.frame(kFrame);
    input->release(Key::Space);
    world.frame(kFrame);
    run(2.1);
    EXPECT_FLOAT_EQ(leaf[0]->localPosition().x, 0);
    EXPECT_FLOAT_EQ(leaf[1]->localPosition().x, 2);
}

// The task that shows the door set is hidden while its doors are moving, then shown again: the
// motion is held where it was, neither the hidden door nor the Space key finishes it, and it goes
// on from there once the task is back, ends on its point and completes the level once.
TEST_F(Door, DoorHiddenMidMotionFinishesWhenItsTaskIsShownAgain) {
    // Puts the door set under task 1, so that hiding the task hides the doors with it.
    door->object().setParent(task[0], false);
    door->IsLevelCompleteDoor = true;
    door->OpenTheDoor();
    run(0.5);
    const float held = leaf[0]->localPosition().x;
    task[0]->setActive(false);
    // Longer than either leaf's motion, so a slide that ignored the hiding would have ended by
    // now.
    run(3);
    input->press(Key::Space);
    world.frame(kFrame);
    input->release(Key::Space);
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(leaf[0]->localPosition().x, held);
    EXPECT_TRUE(door->MoveAbleDoors[0].IsTweeining);
    EXPECT_FALSE(manager->completed());

    task[0]->setActive(true);
    run(0.45);
    EXPECT_FALSE(manager->completed());  // half a second of the motion was still to run
    run(0.1);
    EXPECT_FLOAT_EQ(leaf[0]->localPosition().x, -2);
    EXPECT_FALSE(door->MoveAbleDoors[0].IsTweeining);
    EXPECT_TRUE(manager->completed());
    // Leaf 1 has now had 0.5 s before the hiding and 2.05 s since, more than its 2 s; the 3 s
    // spent hidden don't count.
    run(1.5);
    EXPECT_FLOAT_EQ(leaf[1]->localPosition().x, 2);
    EXPECT_FALSE(door->MoveAbleDoors[1].IsTweeining);
}

// One entry costs ten points however long the player stays: a full second inside takes 5 to -5,
// and coming back takes it to -15. Health below zero doesn't count as dead here, since the volume
// changes the number without starting a death.
TEST_F(PropsScene, HurtingVolumeSubtractsTenPerEntryAndStartsNoDeath) {
    auto* hurt = volume("Spikes", "Untagged", {0, 1, 0})->object().add<NewBehaviourScript>();
    auto* player = mover("Player", "Player", {20, 1, 0});
    auto* health = player->add<Health>();
    health->currentHealth = 5;
    player->setPosition({0, 1, 0});
    run(1);
    EXPECT_FLOAT_EQ(health->currentHealth, -5);
    EXPECT_FALSE(health->isDead());
    player->setPosition({20, 1, 0});
    // The player needs a few frames outside so that the exit is registered; otherwise the move
    // back wouldn't be a new entry.
    run(0.1);
    player->setPosition({0, 1, 0});
    run(0.1);
    EXPECT_FLOAT_EQ(health->currentHealth, -15);
    // Set up like the player apart from its name and tag, so its untouched 100 shows that the
    // volume picks whom it hurts.
    auto* animal = mover("Animal", "Animal", {20, 1, 0});
    auto* animalHealth = animal->add<Health>();
    animal->setPosition({0, 1, 0});
    run(0.1);
    EXPECT_FLOAT_EQ(animalHealth->currentHealth, 100);
    (void)hurt;
}

// The start point is at (1, 2, 3) inside a holder at (10, 0, 0), which is (11, 2, 3) in the world.
// The player hangs under another parent, so copying local values would leave it at (1, 2, 3) and
// fail the check.
TEST_F(PropsScene, AssignPlayerPosPlacesThePlayerOnceInWorldSpace) {
    auto* player = child(root, "Player");
    auto* holder = child(level(0), "Holder");
    holder->setPosition({10, 0, 0});
    auto* start = child(holder, "Start");
    start->setLocalPosition({1, 2, 3});
    start->setLocalEulerAngles({0, 45, 0});
    auto* script = child(level(0), "Placer")->add<AssignPlayerPos>();
    script->Player = player;
    script->Position = start;
    world.frame(kFrame);
    EXPECT_NEAR(glm::distance(player->position(), glm::vec3(11, 2, 3)), 0, 1e-4);
    EXPECT_NEAR(player->eulerAngles().y, 45, 1e-3);
    // Moved away on purpose: if hiding and showing the script placed the player again, it would be
    // back at (11, 2, 3) instead of the origin.
    player->setPosition({0, 0, 0});
    script->object().setActive(false);
    script->object().setActive(true);
    world.frame(kFrame);
    EXPECT_NEAR(glm::length(player->position()), 0, 1e-4);
}

// No frame runs between showing the stage and the checks, so the placement has to happen during
// the activation itself. Moving the player away and showing the stage again proves that it
// repeats, unlike AssignPlayerPos.
TEST_F(PropsScene, AutoAssignPlayerPositionPlacesOnEveryShowing) {
    auto* player = child(level(0), "Player");
    auto* start = child(level(0), "Start");
    start->setLocalPosition({4, 0, -2});
    start->setLocalEulerAngles({0, 180, 0});
    auto* holder = child(level(0), "Stage");
    holder->setActive(false);
    auto* script = holder->add<AutoAssignPlayerPosition>();
    script->Player = player;
    script->PlayerPosition = start;
    holder->setActive(true);
    EXPECT_NEAR(glm::distance(player->localPosition(), glm::vec3(4, 0, -2)), 0, 1e-4);
    player->setLocalPosition({0, 0, 0});
    holder->setActive(false);
    holder->setActive(true);
    EXPECT_NEAR(glm::distance(player->localPosition(), glm::vec3(4, 0, -2)), 0, 1e-4);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(glm::abs(glm::dot(player->localRotation(), start->localRotation())), 1, 1e-4);
}

// A rider that follows an anchor and takes its turns from a heading with a yaw of 90 degrees. Both
// boxes are solid and not triggers, so they would collide once the rider sits on the anchor unless
// the script prevents it.
struct Anchored : PropsScene {
    SceneObject* rider = nullptr;
    SceneObject* anchor = nullptr;
    SceneObject* heading = nullptr;
    MeshRenderer* model = nullptr;
    UpdatePosition* script = nullptr;

    void SetUp() override {
        PropsScene::SetUp();
        anchor = &volume("Anchor", "Untagged", {3, 1, 0}, glm::vec3(1), false)->object();
        rider = &volume("Rider", "Untagged", {0, 5, 0}, glm::vec3(1), false)->object();
        model = child(rider, "Model")->add<MeshRenderer>();
        heading = child(level(0), "Heading");
        heading->setEulerAngles({0, 90, 0});
        script = rider->add<UpdatePosition>();
        script->Anchor = anchor;
        script->AnchorRotation = heading;
    }
    // Taken from the forward vector and not from Euler angles, which can describe one direction in
    // several ways. Looking along +z gives 0, along +x gives 90, and the result stays between -180
    // and 180.
    float yaw() const {
        const glm::vec3 f = rider->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(Anchored, FollowsTheAnchorWithoutCollidingWithIt) {
    world.frame(kFrame);
    EXPECT_TRUE(physics->isCollisionIgnored(*rider->get<Collider>(), *anchor->get<Collider>()));
    anchor->setPosition({-4, 2, 7});
    world.frame(kFrame);
    EXPECT_NEAR(glm::distance(rider->position(), glm::vec3(-4, 2, 7)), 0, 1e-5);
    EXPECT_NEAR(yaw(), 0, 1e-3);  // no turns without IsYRotate
}

// Each change in the model's visibility adds the heading's 90 degrees once: 0 to 90 when first
// seen, 180 when hidden, 270 (read as -90) when shown, and 360 (read as 0) when hidden again.
// IsOnce remembers the last state, so the half second without a change adds no turn.
TEST_F(Anchored, TurnsByTheHeadingWhenTheModelIsShownAndAgainWhenHidden) {
    script->IsYRotate = true;
    world.frame(kFrame);
    EXPECT_NEAR(yaw(), 90, 1e-3);
    EXPECT_TRUE(script->IsOnce);
    run(0.5);
    EXPECT_NEAR(yaw(), 90, 1e-3);
    model->setEnabled(false);
    world.frame(kFrame);
    // Half a turn may read as 180 or -180, depending on rounding.
    EXPECT_NEAR(std::abs(yaw()), 180, 1e-3);
    EXPECT_FALSE(script->IsOnce);
    model->object().setActive(true);
    model->setEnabled(true);
    world.frame(kFrame);
    EXPECT_NEAR(yaw(), -90, 1e-3);
    model->object().setActive(false);  // hiding the model's object hides the model too
    world.frame(kFrame);
    EXPECT_NEAR(yaw(), 0, 1e-3);
}

TEST_F(Anchored, MissingModelOrAnchorSkipsTheSteps) {
    script->IsYRotate = true;
    // The model's object is gone from here on, so `model` must not be used again in this test.
    world.destroyImmediate(&model->object());
    script->Anchor = nullptr;
    run(0.2);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    // Without an anchor the rider stays where SetUp put it.
    EXPECT_NEAR(glm::distance(rider->position(), glm::vec3(0, 5, 0)), 0, 1e-5);
}

}  // namespace
}  // namespace wg::testing
