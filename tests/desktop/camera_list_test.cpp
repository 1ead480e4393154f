// Which cameras the window draws, in which order and where: every live camera, not only the one
// tagged as the main camera (a showroom's camera carries no tag).
#include "app/desktop/view/camera_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/view/camera_math.h"
#include "app/game.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"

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

    // One that leaves keeps the others' order; one that comes back draws after its equals.
    Camera* second = camera("Second", 0);
    showroom->object().setActive(false);
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{back, main, second, overlay}));
    showroom->object().setActive(true);
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{back, main, second, showroom, overlay}));
    world.destroyImmediate(&main->object());
    EXPECT_EQ(camerasInDrawOrder(world), (std::vector<Camera*>{back, second, showroom, overlay}));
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

// The vehicle and jet showrooms of the menu: once a store is open its camera is drawn, and after
// its glide the item on show stands in the middle part of the picture, in front of the camera.
TEST(CameraList, AShowroomsCameraShowsTheItemOnShow) {
    struct Case {
        const char* button;  // the main menu's button that opens the store
        const char* camera;
        const char* item;  // the second item, after one press of next
        const char* next;
    };
    const Case cases[] = {
        {"/Menu/MainMenuHud/Vehicles", "/Menu/VehicleStore/Camera", "/Menu/VehicleStore/Vehicle1",
         "/Menu/VehicleStore/Next"},
        {"/Menu/MainMenuHud/Jets", "/Menu/JetSelection/Camera", "/Menu/JetSelection/Jet1",
         "/Menu/JetSelection/Next"},
    };
    for (const Case& c : cases) {
        std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "wg_showroom_test";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            Game game(GameConfig{WG_ASSETS_DIR, (dir / "save.db").string()});
            World& world = game.world();
            ASSERT_TRUE(world.loadSceneNow("MainMenu"));
            game.runFrames(2);
            std::vector<Camera*> backdrop{world.findPath("/Menu/MainMenuHud/MenuCamera/Lens")->get<Camera>()};
            EXPECT_EQ(camerasInDrawOrder(world), backdrop) << "the menu itself shows only its backdrop";
            ASSERT_TRUE(world.findPath(c.button)->get<Button>()->click()) << c.button;
            game.runFrames(2);
            ASSERT_TRUE(world.findPath(c.next)->get<Button>()->click()) << c.next;
            game.runFor(3.0);  // the camera's glide
            std::vector<Camera*> drawn = camerasInDrawOrder(world);
            Camera* camera = world.findPath(c.camera)->get<Camera>();
            ASSERT_EQ(drawn, std::vector<Camera*>{camera}) << c.camera;
            glm::mat4 viewProjection = projectionMatrix(*camera, 16.0f / 9.0f) * viewMatrix(camera->object());
            glm::vec4 clip = viewProjection * glm::vec4(world.findPath(c.item)->position(), 1.0f);
            ASSERT_GT(clip.w, 0) << c.item << " is behind the camera";
            glm::vec3 ndc = glm::vec3(clip) / clip.w;
            EXPECT_LT(std::abs(ndc.x), 0.5f) << c.item;
            EXPECT_LT(std::abs(ndc.y), 0.5f) << c.item;
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace wg
