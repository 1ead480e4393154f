// The interface's sounds as a player hears them: a soft tick when the pointer comes onto a button,
// a click when it is pressed, through the run's button sound; none twice for one button, and no
// second click for a button whose own events already sound. Drawn headless with Dear ImGui.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include <algorithm>
#include <imgui/imgui.h>

#include "app/desktop/window/ui_overlay.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

namespace wg {
namespace {

class OverlaySounds : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        SceneObject* tracks = world.createObject("Tracks", world.createObject("SoundsManager"));
        sound = world.createObject("ButtonSound", tracks)->add<AudioSource>();
        quiet = world.createObject("Quiet")->add<Button>();
        quiet->rect = {100, 100, 200, 60};
        sounding = world.createObject("Sounding")->add<Button>();
        sounding->rect = {100, 300, 200, 60};
        AudioSource* own = world.createObject("OwnSound")->add<AudioSource>();
        sounding->onClick.addListener([own](const Json&) { own->playOneShot("menu_click"); });
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame with the pointer at (x, y), the button held or not.
    void frame(float x, float y, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        overlay.draw(world, {1280, 720});
        ImGui::Render();
    }
    std::vector<std::string> played() const {
        std::vector<std::string> clips;
        for (const AudioSource::OneShot& s : sound->oneShots()) clips.push_back(s.clip);
        return clips;
    }

    World world;
    UiOverlay overlay;
    AudioSource* sound = nullptr;
    Button* quiet = nullptr;
    Button* sounding = nullptr;
};

using Clips = std::vector<std::string>;

TEST_F(OverlaySounds, HoverTicksOnceAndAPressClicks) {
    frame(10, 10, false);
    EXPECT_EQ(played(), Clips{});
    frame(200, 130, false);  // onto the button
    frame(210, 130, false);  // still on it: no second tick
    EXPECT_EQ(played(), Clips{"ui_hover"});
    frame(210, 130, true);
    frame(210, 130, false);
    EXPECT_EQ(played(), (Clips{"ui_hover", "ui_click"}));
}

TEST_F(OverlaySounds, AButtonThatCannotBePressedIsSilent) {
    quiet->interactable = false;
    frame(200, 130, false);
    frame(200, 130, true);
    frame(200, 130, false);
    EXPECT_EQ(played(), Clips{});
}

TEST_F(OverlaySounds, AButtonWhoseOwnEventSoundsGetsNoSecondClick) {
    frame(200, 330, false);
    frame(200, 330, true);
    frame(200, 330, false);
    EXPECT_EQ(played(), Clips{"ui_hover"});
}

TEST_F(OverlaySounds, ACoinCounterTicksWhileItCountsUpAndIsQuietOnceItStands) {
    TextLabel* cash = world.createObject("Cash")->add<TextLabel>();
    cash->rect = {900, 40, 200, 40};
    cash->text = "100";
    auto ticks = [&] {
        const Clips clips = played();
        return std::count(clips.begin(), clips.end(), std::string("coin_count"));
    };
    frame(10, 10, false);  // the first sight of a counter shows its value as it stands
    EXPECT_EQ(ticks(), 0);
    cash->text = "600";
    for (int i = 0; i < 30; ++i) {  // half a second of counting, at sixty frames a second
        world.frame(1.0 / 60);
        frame(10, 10, false);
    }
    long long counting = ticks();
    EXPECT_GE(counting, 4);   // a few a second,
    EXPECT_LE(counting, 10);  // not one a frame
    for (int i = 0; i < 90; ++i) {  // the count has long settled on 600
        world.frame(1.0 / 60);
        frame(10, 10, false);
    }
    long long settled = ticks();
    for (int i = 0; i < 30; ++i) {
        world.frame(1.0 / 60);
        frame(10, 10, false);
    }
    EXPECT_EQ(ticks(), settled);
}

}  // namespace
}  // namespace wg
#endif
