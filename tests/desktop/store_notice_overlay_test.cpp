// The window draws the saved store's notice over the game: a framed box at the top while the
// notice shows, nothing before or after. Dear ImGui runs here without a window or a renderer;
// the test reads what it would draw.
#ifdef WG_HAVE_DESKTOP
#include "app/desktop/window/store_notice_overlay.h"

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "tests/store/store_test_support.h"

namespace wg {
namespace {

constexpr ImU32 kFrame = IM_COL32(240, 176, 56, 255);

struct Drawn {
    bool frame = false;  // the notice's frame colour at the top of the window
    float top = 1e9f, left = 1e9f, right = -1e9f;
};

class HeadlessImGui {
  public:
    HeadlessImGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->AddFontDefault();
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~HeadlessImGui() { ImGui::DestroyContext(); }

    Drawn frame(StoreNoticeOverlay& overlay, World& world, double now) {
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        overlay.draw(world, now, glm::vec2(1280, 720));
        ImGui::Render();
        Drawn drawn;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int l = 0; l < data->CmdListsCount; ++l)
            for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
                if (v.col == kFrame) {
                    drawn.frame = true;
                    drawn.top = std::min(drawn.top, v.pos.y);
                    drawn.left = std::min(drawn.left, v.pos.x);
                    drawn.right = std::max(drawn.right, v.pos.x);
                }
        return drawn;
    }
};

TEST(StoreNoticeOverlay, DrawsTheNoticeAtTheTopWhileItShows) {
    test::ScratchDir dir;
    test::writeBytes(dir.file("save.db"), std::string(4096, 'w'));  // damaged: moved aside at open
    HeadlessImGui imgui;
    World world;
    StoreNoticeOverlay overlay;
    EXPECT_FALSE(imgui.frame(overlay, world, 0.0).frame) << "no store, no notice";

    world.provide<SavedStore>(
        std::make_shared<SavedStore>(SavedStore::open(dir.file("save.db"), [](auto&) {}).store));
    ASSERT_FALSE(world.service<SavedStore>()->notice().text.empty());
    imgui.frame(overlay, world, 1.0);
    Drawn shown = imgui.frame(overlay, world, 2.0);
    ASSERT_TRUE(shown.frame);
    EXPECT_LT(shown.top, 40.0f) << "at the top";
    EXPECT_NEAR((shown.left + shown.right) / 2, 640.0f, 2.0f) << "centred";
    EXPECT_GT(shown.right - shown.left, 200.0f) << "wide enough for its text";
    EXPECT_FALSE(imgui.frame(overlay, world, 1.0 + StoreNoticeTimer::kShownSeconds + 1).frame)
        << "gone again";

    auto fresh = std::make_shared<SavedStore>(SavedStore::inMemory());
    world.provide<SavedStore>(fresh);
    StoreNoticeOverlay another;
    EXPECT_FALSE(imgui.frame(another, world, 30.0).frame) << "a store with nothing to tell";
}

}  // namespace
}  // namespace wg
#endif
