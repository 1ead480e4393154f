// CameraIndexChange: one camera active at a time, stepping on C or the button, with its log lines.
#include "player/camera_index_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/player/camera_test_support.h"

namespace wg {
namespace {

const std::string kPressed = "C button has been pressed. Switching to the next camera";
std::string enabledLine(const std::string& name) {
    return "Camera with name: " + name + ", is now enabled";
}

// Builds a row of cameras with one switcher over them and drives it by key presses and frames. The
// tests compare each object's own active flag, the switcher's index and the number of log lines.
// cams holds the objects in the order of the switcher's list, so both share indices until a test
// removes an entry.
struct CameraSwitchFixture : ::testing::Test, test::CameraWorld {
    std::vector<SceneObject*> cams;
    CameraIndexChange* switcher = nullptr;

    void build(int count) {
        SceneObject* holder = world.createObject("Cameras");
        switcher = holder->add<CameraIndexChange>();
        for (int i = 0; i < count; ++i) {
            SceneObject* cam = world.createObject("Cam" + std::to_string(i));
            switcher->cameras.push_back(cam->add<Camera>());
            cams.push_back(cam);
        }
        // The list is filled after the switcher is added, so it is this first frame that turns on
        // camera 0 and logs it.
        frames(1);
    }
    void pressC() {
        world.service<Input>()->press(Key::C);
        // One frame sees the key down and the next sees it up, so each call counts as a single new
        // press.
        frames(1);
        world.service<Input>()->release(Key::C);
        frames(1);
    }
    std::vector<bool> activeFlags() const {
        std::vector<bool> out;
        for (auto* c : cams) out.push_back(c->activeSelf());
        return out;
    }
};

TEST_F(CameraSwitchFixture, ThreeCamerasFourPressesCycle) {
    build(3);
    EXPECT_EQ(activeFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(logCount(enabledLine("Cam0")), 1);
    // The index after each press, starting from 0: the third press wraps from 2 back to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int press = 0; press < 4; ++press) {
        pressC();
        std::vector<bool> want(3, false);
        want[expected[press]] = true;
        EXPECT_EQ(activeFlags(), want) << "press " << press;
        EXPECT_EQ(switcher->cameraIndex(), expected[press]);
        EXPECT_EQ(logCount(kPressed), press + 1);
    }
    // Cam1 comes on at presses one and four, Cam2 at press two, and Cam0 once in build and once at
    // press three.
    EXPECT_EQ(logCount(enabledLine("Cam1")), 2);
    EXPECT_EQ(logCount(enabledLine("Cam2")), 1);
    EXPECT_EQ(logCount(enabledLine("Cam0")), 2);
}

TEST_F(CameraSwitchFixture, TheButtonSwitchesAsTheKeyDoes) {
    build(2);
    switcher->changeCamera();
    // No frame runs after the call, so the switch must be complete when changeCamera returns.
    EXPECT_EQ(activeFlags(), (std::vector<bool>{false, true}));
    EXPECT_EQ(logCount(kPressed), 1);
}

TEST_F(CameraSwitchFixture, OneCameraGoesOffAndStraightBackOn) {
    build(1);
    struct Counter : ScriptComponent {
        int activations = 0;
        void onActivate() override { ++activations; }
    };
    auto* counter = cams[0]->add<Counter>();
    pressC();
    EXPECT_TRUE(cams[0]->activeSelf());
    EXPECT_EQ(counter->activations, 2);  // it was deactivated and activated again
    EXPECT_EQ(logCount(enabledLine("Cam0")), 2);
}

TEST_F(CameraSwitchFixture, AnEmptyListDoesNothing) {
    build(0);
    pressC();
    switcher->changeCamera();
    // Not even the line about the press may be logged when there is no camera to switch to.
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(CameraSwitchFixture, AnEmptyEntryIsPassedOver) {
    build(3);
    world.destroy(cams[1]);
    frames(1);
    // Drops the pointer to the destroyed object so that activeFlags does not read it. The
    // switcher's own list keeps its three slots, so Cam2 is still index 2 there but second in the
    // flags.
    cams.erase(cams.begin() + 1);
    pressC();
    EXPECT_EQ(activeFlags(), (std::vector<bool>{false, true}));
    EXPECT_EQ(switcher->cameraIndex(), 2);
    pressC();
    EXPECT_EQ(activeFlags(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace wg
