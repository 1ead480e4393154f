#pragma once
// The interface's icons, drawn with ImGui's draw lists from a few shapes each, so that they stay
// sharp at every window size: coins, a lock, a star, a speaker, pause bars and a back arrow.
#include <imgui/imgui.h>

#include "app/desktop/view/ui_theme.h"

namespace wg {

// Draws icon in the square of side `size` whose top-left corner is at; alpha scales its colours.
void drawIcon(ImDrawList* dl, theme::Icon icon, ImVec2 at, float size, float alpha);

}  // namespace wg
