/*
 * Judges whether text stands out from its backdrop and turns a named clip and a time into an
 * opacity. The functions keep no state, so the same arguments give the same answer on every frame.
 */
#include "app/desktop/view/ui_look.h"

#include <algorithm>
#include <cmath>

namespace wg {

namespace {

constexpr float kReadableContrast = 3.0f;  // large UI text stays readable from here on
const glm::vec3 kDarkText(0.08f, 0.08f, 0.1f);
const glm::vec3 kLightText(1.0f);

float linear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float relativeLuminance(glm::vec3 rgb) {
    return 0.2126f * linear(rgb.r) + 0.7152f * linear(rgb.g) + 0.0722f * linear(rgb.b);
}

float contrastRatio(glm::vec3 a, glm::vec3 b) {
    // The 0.05 terms keep the division finite against black: white on black gives 1.05 / 0.05 =
    // 21. Putting the brighter colour on top makes the argument order irrelevant.
    float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 legibleTextColour(const glm::vec4& text, glm::vec3 backdrop) {
    if (contrastRatio(glm::vec3(text), backdrop) >= kReadableContrast) return text;
    glm::vec3 pick =
        contrastRatio(kDarkText, backdrop) >= contrastRatio(kLightText, backdrop) ? kDarkText : kLightText;
    return glm::vec4(pick, text.a);
}

std::optional<float> uiClipAlpha(const std::string& clip, float stateSeconds) {
    float t = std::max(0.0f, stateSeconds);
    if (clip == "ScreenFade") {
        // Black by the middle, when the task behind it switches, and clear again after two seconds.
        float rise = std::clamp(t < 1.0f ? t : 2.0f - t, 0.0f, 1.0f);
        return rise * rise * (3.0f - 2.0f * rise);
    }
    // Swings between 0.4 and 1.0, about once every 1.6 seconds, starting at full strength.
    if (clip == "highlight") return 0.7f + 0.3f * std::cos(t * 4.0f);
    return std::nullopt;
}

}  // namespace wg
