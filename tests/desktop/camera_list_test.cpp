// Which cameras the window draws, in which order and where: every live camera, not only the one
// tagged as the main camera (a showroom's camera carries no tag).
#include "app/desktop/view/camera_list.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace wg {
namespace {

TEST(CameraList, EveryLiveCameraDrawsInRisingDepthWithTiesInSceneOrder) {
    World world;
    auto camera = [&](const char* name, int depth) {
        Camera* c = world.createObject(name)->add<Camera>();
        c->depth = depth;
        return c;
    };
    Camera* overlay = camera("Overlay", 5);
    Camera* showroom = camera("Showroom", 0);  // no tag
    Camera* main = camera("Main", 0);
    main->object().setTag(Camera::kMainTag);
    Camera* back = camera("Back", -1);
    camera("Off", 0)->setEnabled(false);
    camera("Hidden", 0)->object().setActive(false);
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{back, showroom, main, overlay}));
}

TEST(CameraList, AViewportRectIsClippedToTheWindow) {
    struct Case {
        const char* what;
        glm::vec4 rect;
        glm::ivec4 expected;
    };
    const Case cases[] = {
        {"the whole window", {0, 0, 1, 1}, {0, 0, 1280, 720}},
        {"the right half", {0.5f, 0, 0.5f, 1}, {640, 0, 640, 720}},
        {"a corner inset", {0.75f, 0.75f, 0.25f, 0.25f}, {960, 540, 320, 180}},
        {"hanging over the edge", {0.5f, -0.5f, 1, 1}, {640, 0, 640, 360}},
        {"outside the window", {1.5f, 0, 1, 1}, {1280, 0, 0, 720}},
        {"a negative size", {0, 0, -1, 1}, {0, 0, 0, 720}},
        {"not a number: nothing drawn", {NAN, 0, 1, 1}, {0, 0, 0, 720}},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.viewportRect = c.rect;
        EXPECT_EQ(cameraViewport(camera, {1280, 720}), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace wg
