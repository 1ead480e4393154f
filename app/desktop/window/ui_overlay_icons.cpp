/*
 * Builds each icon from a few filled shapes and stroked paths added to an ImGui draw list.
 * Positions and sizes are fractions of the square's side s measured from its centre c, so an icon
 * scales as a whole. Later shapes cover earlier ones, so the order of the calls is part of the
 * picture. Nothing is kept between calls.
 */
#include "app/desktop/window/ui_overlay_icons.h"

#include <algorithm>
#include <cmath>

namespace wg {

namespace {

ImU32 rgba(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, std::clamp(a, 0.0f, 1.0f)));
}
// Multiplies the colour's own opacity by the fade: 0.5 at a fade of 0.5 gives 0.25.
ImU32 rgba(const glm::vec4& c, float alpha) { return rgba(c.r, c.g, c.b, c.a * alpha); }

// Paints back to front: the dark disc sits 0.12 r lower, so only a crescent of it shows below the
// face, and the coin reaches 1.12 r below c.
void coin(ImDrawList* dl, ImVec2 c, float r, float alpha) {
    dl->AddCircleFilled(ImVec2(c.x, c.y + r * 0.12f), r, rgba(0.55f, 0.38f, 0.08f, alpha), 24);  // its edge
    dl->AddCircleFilled(c, r, rgba(theme::kCoins, alpha), 24);
    dl->AddCircle(c, r * 0.7f, rgba(0.78f, 0.55f, 0.12f, alpha), 24, std::max(1.0f, r * 0.12f));
    dl->AddCircleFilled(ImVec2(c.x - r * 0.3f, c.y - r * 0.35f), r * 0.18f, rgba(1, 0.97f, 0.8f, 0.8f * alpha), 12);
}

void star(ImDrawList* dl, ImVec2 c, float r, ImU32 col) {
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at minus 90 degrees, which points up because y grows downwards, and steps by 36
        // degrees. Even points are the tips at r, odd ones the notches at 0.45 r.
        float a = -3.14159265f / 2 + i * 3.14159265f / 5;
        float rr = (i % 2 == 0) ? r : r * 0.45f;
        points[i] = ImVec2(c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
    }
    // A star is not convex: a fan of triangles from its middle.
    for (int i = 0; i < 10; ++i) dl->AddTriangleFilled(c, points[i], points[(i + 1) % 10], col);
}

}  // namespace

void drawIcon(ImDrawList* dl, theme::Icon icon, ImVec2 at, float s, float alpha) {
    ImVec2 c(at.x + s * 0.5f, at.y + s * 0.5f);
    ImU32 light = rgba(theme::kText, alpha);
    // Keeps strokes visible on small icons: a side of 10 would give 1.1 pixels and gets 1.5, while
    // a side of 20 gives 2.2.
    float line = std::max(1.5f, s * 0.11f);
    switch (icon) {
        case theme::Icon::None:
            return;
        case theme::Icon::Coins:
            // The lower coin's edge ends at 0.08 + 0.34 * 1.12, about 0.46 s below the centre, so
            // it stays inside the square's 0.5 s.
            coin(dl, ImVec2(c.x - s * 0.1f, c.y + s * 0.08f), s * 0.34f, alpha);
            coin(dl, ImVec2(c.x + s * 0.12f, c.y - s * 0.1f), s * 0.34f, alpha);
            return;
        case theme::Icon::Lock: {
            ImU32 body = rgba(0.86f, 0.84f, 0.78f, alpha);
            // With y downwards, the angles from pi to 2 pi trace the upper half circle. PathStroke
            // then draws the path and empties it for the next one.
            dl->PathArcTo(ImVec2(c.x, c.y - s * 0.05f), s * 0.22f, 3.14159265f, 2 * 3.14159265f, 12);
            dl->PathStroke(body, 0, line);
            // The legs run down to 0.05 s, past the body's top at 0.02 s, so no gap shows where
            // they meet.
            dl->AddLine(ImVec2(c.x - s * 0.22f, c.y - s * 0.05f), ImVec2(c.x - s * 0.22f, c.y + s * 0.05f), body, line);
            dl->AddLine(ImVec2(c.x + s * 0.22f, c.y - s * 0.05f), ImVec2(c.x + s * 0.22f, c.y + s * 0.05f), body, line);
            dl->AddRectFilled(ImVec2(c.x - s * 0.32f, c.y + s * 0.02f), ImVec2(c.x + s * 0.32f, c.y + s * 0.42f), body,
                              s * 0.06f);
            dl->AddCircleFilled(ImVec2(c.x, c.y + s * 0.18f), s * 0.06f, rgba(0.2f, 0.2f, 0.2f, alpha), 10);
            dl->AddRectFilled(ImVec2(c.x - s * 0.025f, c.y + s * 0.18f), ImVec2(c.x + s * 0.025f, c.y + s * 0.32f),
                              rgba(0.2f, 0.2f, 0.2f, alpha));
            return;
        }
        case theme::Icon::Star:
            // Both stars have their top tip at 0.44 s above the centre, so the larger dark one
            // shows at the sides and below.
            star(dl, ImVec2(c.x, c.y + s * 0.04f), s * 0.48f, rgba(0.45f, 0.3f, 0.05f, alpha));
            star(dl, c, s * 0.44f, rgba(theme::kCoins, alpha));
            return;
        case theme::Icon::Sound: {
            ImVec2 box[4] = {ImVec2(c.x - s * 0.38f, c.y - s * 0.12f), ImVec2(c.x - s * 0.2f, c.y - s * 0.12f),
                             ImVec2(c.x - s * 0.2f, c.y + s * 0.12f), ImVec2(c.x - s * 0.38f, c.y + s * 0.12f)};
            dl->AddConvexPolyFilled(box, 4, light);
            // The cone is a four-sided shape cut into two triangles along a shared diagonal; it
            // starts 0.02 s inside the box to hide the seam.
            dl->AddTriangleFilled(ImVec2(c.x - s * 0.22f, c.y - s * 0.12f), ImVec2(c.x + s * 0.02f, c.y - s * 0.34f),
                                  ImVec2(c.x + s * 0.02f, c.y + s * 0.34f), light);
            dl->AddTriangleFilled(ImVec2(c.x - s * 0.22f, c.y - s * 0.12f), ImVec2(c.x + s * 0.02f, c.y + s * 0.34f),
                                  ImVec2(c.x - s * 0.22f, c.y + s * 0.12f), light);
            for (float r : {0.18f, 0.32f}) {
                dl->PathArcTo(ImVec2(c.x + s * 0.04f, c.y), s * r, -0.8f, 0.8f, 10);
                dl->PathStroke(light, 0, line * 0.8f);
            }
            return;
        }
        case theme::Icon::Pause:
            dl->AddRectFilled(ImVec2(c.x - s * 0.26f, c.y - s * 0.32f), ImVec2(c.x - s * 0.08f, c.y + s * 0.32f), light,
                              s * 0.04f);
            dl->AddRectFilled(ImVec2(c.x + s * 0.08f, c.y - s * 0.32f), ImVec2(c.x + s * 0.26f, c.y + s * 0.32f), light,
                              s * 0.04f);
            return;
        case theme::Icon::Back:
        case theme::Icon::Forward: {
            float d = icon == theme::Icon::Back ? 1.0f : -1.0f;  // the forward arrow is the back one mirrored
            dl->AddLine(ImVec2(c.x + d * s * 0.05f, c.y - s * 0.3f), ImVec2(c.x - d * s * 0.25f, c.y), light, line * 1.3f);
            dl->AddLine(ImVec2(c.x - d * s * 0.25f, c.y), ImVec2(c.x + d * s * 0.05f, c.y + s * 0.3f), light, line * 1.3f);
            // The shaft begins 0.03 s behind the tip, so that its thick end does not blunt the
            // point.
            dl->AddLine(ImVec2(c.x - d * s * 0.22f, c.y), ImVec2(c.x + d * s * 0.34f, c.y), light, line * 1.3f);
            return;
        }
    }
}

}  // namespace wg
