// The interface's whole CPU cost per frame at 1280 x 720: laying out the game's own screens, the
// hit test, building Dear ImGui's draw lists (panels, buttons, icons, text) and ImGui's render
// pass, without the GPU. Needs the window's libraries (a build with the desktop).
#include <benchmark/benchmark.h>

#ifdef WG_HAVE_DESKTOP
#include <imgui/imgui.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/desktop/window/ui_overlay.h"
#include "app/game.h"
#include "engine/core/world.h"

namespace {

struct Screen {
    const char* name;
    std::function<void(wg::Game&)> open;
};

void show(wg::Game& game, const char* path) {
    if (wg::SceneObject* o = game.world().findPath(path)) o->setActive(true);
    game.runFrames(1);
}

const Screen kScreens[] = {
    {"main menu with the sound settings",
     [](wg::Game& g) {
         g.world().loadSceneNow("Splash"), g.runFrames(2), g.world().loadSceneNow("MainMenu"), g.runFrames(2);
         show(g, "/SoundsManager/Settings");
     }},
    {"level selection",
     [](wg::Game& g) {
         g.world().loadSceneNow("Splash"), g.runFrames(2), g.world().loadSceneNow("MainMenu"), g.runFrames(2);
         if (wg::SceneObject* hud = g.world().findPath("/Menu/MainMenuHud")) hud->setActive(false);
         show(g, "/Menu/LevelSelection");
     }},
    {"level 1 HUD with the pause panel",
     [](wg::Game& g) {
         g.store().setInt("Level_Number", 1);
         g.world().loadSceneNow("GamePlay"), g.runFrames(2);
         show(g, "/Canvas/Dialogs/PausePanel");
     }},
};

void BM_DrawInterface(benchmark::State& state) {
    const Screen& screen = kScreens[state.range(0)];
    std::filesystem::path save = std::filesystem::temp_directory_path() / "wg_ui_draw_bench.db";
    std::filesystem::remove(save);
    auto game = std::make_unique<wg::Game>(wg::GameConfig{WG_ASSETS_DIR, save.string()});
    screen.open(*game);
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    if (!io.Fonts->AddFontFromFileTTF(WG_DESKTOP_FONT, 48.0f)) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.MousePos = ImVec2(640, 300);  // over the middle of the screen, as a player's pointer
    wg::UiOverlay overlay;
    size_t vertices = 0;
    for (auto _ : state) {
        ImGui::NewFrame();
        overlay.draw(game->world(), {1280, 720});
        ImGui::Render();
        vertices = static_cast<size_t>(ImGui::GetDrawData()->TotalVtxCount);
    }
    state.SetLabel(std::string(screen.name) + ", " + std::to_string(vertices) + " vertices");
    ImGui::DestroyContext();
    game.reset();
    std::filesystem::remove(save);
}
BENCHMARK(BM_DrawInterface)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
