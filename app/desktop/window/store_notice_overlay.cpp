/*
 * Draws the store's current notice as a centred, fading box on ImGui's foreground list. The timer
 * gets the notice and the time and gives back an opacity; at zero nothing is drawn and no click is
 * looked at.
 */
#include "app/desktop/window/store_notice_overlay.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/world.h"
#include "engine/store/saved_store.h"

namespace wg {

void StoreNoticeOverlay::draw(World& world, double now, glm::vec2 windowSize) {
    const SavedStore* store = world.service<SavedStore>();
    if (!store) return;
    const float shown = timer_.visibility(store->notice(), now);
    if (shown <= 0.0f) return;

    constexpr float kTextSize = 18.0f, kPadding = 12.0f, kTop = 16.0f;
    ImFont* font = ImGui::GetFont();
    // Leaves room for padding and margins, within 120 to 560: a window 300 wide wraps at 252, one
    // 800 wide at 560.
    const float wrap = std::max(120.0f, std::min(560.0f, windowSize.x - 4 * kPadding));
    const std::string& text = timer_.text();
    ImVec2 textSize = font->CalcTextSizeA(kTextSize, FLT_MAX, wrap, text.c_str());
    // Centred with its padding: text 300 wide in a window of 800 gives a box from 238 to 562.
    ImVec2 min((windowSize.x - textSize.x) / 2 - kPadding, kTop);
    ImVec2 max(min.x + textSize.x + 2 * kPadding, min.y + textSize.y + 2 * kPadding);

    auto alpha = [shown](int a) { return static_cast<int>(static_cast<float>(a) * shown); };
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled(min, max, IM_COL32(24, 26, 32, alpha(235)), 6.0f);
    draw->AddRect(min, max, IM_COL32(240, 176, 56, alpha(255)), 6.0f, 0, 2.0f);
    draw->AddText(font, kTextSize, ImVec2(min.x + kPadding, min.y + kPadding),
                  IM_COL32(255, 255, 255, alpha(255)), text.c_str(), nullptr, wrap);

    const ImGuiIO& io = ImGui::GetIO();
    // Only a press inside the box dismisses the notice.
    if (io.MouseClicked[0] && io.MousePos.x >= min.x && io.MousePos.x < max.x && io.MousePos.y >= min.y &&
        io.MousePos.y < max.y)
        timer_.dismiss();
}

}  // namespace wg
