// The IK goals: weights and targets per pass, the inactive case and a disabled controller.
#include "player/ik_control.h"

#include <gtest/gtest.h>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"

namespace wg {
namespace {

// Runs the IK pass of a character and reads back the goals written to its animator. The character
// is put together before it enters the world, so the controller knows its player from the first
// frame. Tests set the active flag and the points, run a frame, and compare weights and targets
// for the four goals. Weights stay as last written, and several checks depend on that.
struct Ik : ::testing::Test {
    World world;
    SceneObject* character = nullptr;
    AnimParams* animator = nullptr;
    IKControl* ik = nullptr;
    SceneObject* leftHandPoint = nullptr;

    void SetUp() override {
        installEngineServices(world);
        auto root = std::make_unique<SceneObject>("Character");
        // Plain pointers are kept before ownership moves on. They stay valid because moving a
        // unique_ptr does not move the object.
        character = root.get();
        animator = static_cast<AnimParams*>(character->addComponentDetached(std::make_unique<AnimParams>()));
        // Turns on the pass in which the frame calls the controller.
        animator->ikPass = true;
        auto controller = std::make_unique<IKControl>();
        ik = controller.get();
        ik->player = character;
        character->addComponentDetached(std::move(controller));
        world.addRoot(std::move(root));
        leftHandPoint = world.createObject("LeftHandPoint");
        leftHandPoint->setPosition({1, 2, 3});
        leftHandPoint->setEulerAngles({0, 30, 0});
    }
    const IkGoalState& goal(IkGoal g) const { return animator->ikGoal(g); }
};

TEST_F(Ik, ActiveSetsEveryWeightAndPinsOnlyTheSetPoints) {
    ik->ikActive = true;
    ik->IKPoints.leftHand = leftHandPoint;
    world.frame(1.0 / 60);
    // All four weights become 1 even though just the left hand has a point; the others get no
    // target.
    for (IkGoal g : {IkGoal::RightHand, IkGoal::LeftHand, IkGoal::RightFoot, IkGoal::LeftFoot}) {
        EXPECT_EQ(goal(g).positionWeight, 1);
        EXPECT_EQ(goal(g).rotationWeight, 1);
    }
    EXPECT_TRUE(goal(IkGoal::LeftHand).positionSet);
    EXPECT_NEAR(glm::distance(goal(IkGoal::LeftHand).position, glm::vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(std::abs(glm::dot(goal(IkGoal::LeftHand).rotation, leftHandPoint->rotation())), 1, 1e-5);
    EXPECT_FALSE(goal(IkGoal::RightHand).positionSet);
    EXPECT_FALSE(goal(IkGoal::LeftFoot).rotationSet);
    // The point is read again in each pass, so the goal follows it without being assigned anew.
    leftHandPoint->setPosition({-1, 0, 0});
    world.frame(1.0 / 60);
    EXPECT_NEAR(glm::distance(goal(IkGoal::LeftHand).position, glm::vec3(-1, 0, 0)), 0, 1e-5);
}

TEST_F(Ik, InactiveDropsOnlyTheRightHand) {
    ik->ikActive = true;
    // An active frame first, or the zero weights below would prove nothing. The other three goals
    // keep the 1 written here.
    world.frame(1.0 / 60);
    ik->ikActive = false;
    world.frame(1.0 / 60);
    EXPECT_EQ(goal(IkGoal::RightHand).positionWeight, 0);
    EXPECT_EQ(goal(IkGoal::RightHand).rotationWeight, 0);
    EXPECT_EQ(goal(IkGoal::LeftHand).positionWeight, 1);
    EXPECT_EQ(goal(IkGoal::LeftFoot).rotationWeight, 1);
}

TEST_F(Ik, DisabledControllerOrNoPlayerTouchesNoGoal) {
    ik->ikActive = true;
    ik->IKPoints.leftHand = leftHandPoint;
    animator->setEnabled(false);
    ik->onIKPass();  // asked directly: a disabled controller runs no pass of its own
    // No pass has written to the goals yet, so 0 is their untouched starting value.
    EXPECT_EQ(goal(IkGoal::LeftHand).positionWeight, 0);
    animator->setEnabled(true);
    // The second case: the animator works again, and only the missing player stops the pass.
    ik->player = nullptr;
    world.frame(1.0 / 60);
    EXPECT_EQ(goal(IkGoal::LeftHand).positionWeight, 0);
    EXPECT_FALSE(goal(IkGoal::LeftHand).positionSet);
}

}  // namespace
}  // namespace wg
