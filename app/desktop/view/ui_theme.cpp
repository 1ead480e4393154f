/*
 * Holds the interface's styling decisions as plain functions: sizes, fills, icons and captions
 * looked up from a role, state or object name, and the curves for panels and counters. Name
 * lookups compare whole names with case, so a renamed object quietly falls back to no icon, no
 * caption or the secondary colour. Only CountUp carries state from one call to the next; a counter
 * pairs it with firstNumber, to read the target, and withNumber, to put the shown value back.
 */
#include "app/desktop/view/ui_theme.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace wg::theme {

namespace {

constexpr float kSizes[] = {18.0f, 24.0f, 30.0f, 40.0f, 56.0f};  // caption .. title

bool nameIs(std::string_view name, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (name == w) return true;
    return false;
}

glm::vec4 lighter(const glm::vec4& c, float by) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), by), c.a}; }
glm::vec4 darker(const glm::vec4& c, float by) { return {glm::vec3(c) * (1.0f - by), c.a}; }

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// The role's position is the index, so TextRole and kSizes must keep the same order and length.
float typeSize(TextRole role) { return kSizes[static_cast<int>(role)]; }

// A tie goes to the smaller step, since only a strictly nearer one replaces it: 27 gives 24. The
// second loop runs from the largest step down so that one pass can drop several: 56 in a rect 30
// high goes to 40, 30 and then 24, as 24 * 1.15 = 27.6 fits. The smallest step is returned even
// when it does not fit.
float scaledFontSize(float designerSize, float rectHeight) {
    float best = kSizes[0];
    for (float s : kSizes)
        if (std::abs(s - designerSize) < std::abs(best - designerSize)) best = s;
    // A line needs about 1.15 of its size; step down until it fits the rect.
    for (int i = static_cast<int>(std::size(kSizes)) - 1; i > 0; --i)
        if (best == kSizes[i] && best * 1.15f > rectHeight) best = kSizes[i - 1];
    return best;
}

// At least one digit is required, so "--" is not a number, while the letter s is let through for
// times such as "12s".
bool isNumeric(std::string_view text) {
    bool digit = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (!std::strchr(" $:.,/+-%s", c))
            return false;
    }
    return digit;
}

bool isPrimaryAction(std::string_view name) {
    return nameIs(name, {"Play", "PlayButton", "Buy", "Next", "Yes", "Ok", "Okay", "Accept", "Resume", "Watch",
                         "Proceed", "Select", "Equip", "Open"});
}

glm::vec4 buttonFill(const glm::vec4& sceneColour, bool primary, ButtonState state) {
    bool sceneDefault = glm::all(glm::greaterThan(glm::vec3(sceneColour), glm::vec3(0.97f)));
    glm::vec4 base = sceneDefault ? (primary ? kAction : kSecondary) : sceneColour;
    // The theme colour replaces only the hue; the scene's alpha is kept, so a button made
    // invisible stays invisible.
    base.a = sceneColour.a;
    switch (state) {
        case ButtonState::Normal:
            return base;
        case ButtonState::Hover:
            return lighter(base, 0.18f);
        case ButtonState::Pressed:
            return darker(base, 0.25f);
        case ButtonState::Disabled: {
            // Weighted brightness, so the greyed fill stays about as light as the colour was
            // before it is darkened to 60 %.
            float grey = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
            return {glm::mix(glm::vec3(base), glm::vec3(grey), 0.8f) * 0.6f, base.a * 0.7f};
        }
    }
    return base;
}

Icon iconFor(std::string_view name) {
    if (nameIs(name, {"Back", "Backward", "Previous"})) return Icon::Back;
    if (nameIs(name, {"Next", "Forward"})) return Icon::Forward;
    if (nameIs(name, {"PauseButton"})) return Icon::Pause;
    if (nameIs(name, {"SettingsButton"})) return Icon::Sound;
    if (nameIs(name, {"Cash", "Price", "GetCoins", "TotalCoins", "Coin", "Coins"})) return Icon::Coins;
    return Icon::None;
}

std::string captionFor(std::string_view name) {
    struct Pair {
        std::string_view object, caption;
    };
    static constexpr Pair kCaptions[] = {
        {"TimeUi", "TIME"},     {"CaughtPanel", "CAUGHT"}, {"HitIndicators", "HITS"},
        {"Sound", "SOUND"},     {"Music", "MUSIC"},        {"Power", "POWER"},
        {"Range", "RANGE"},     {"Armour", "ARMOUR"},      {"Engine", "ENGINE"},
        {"Speed", "SPEED"},     {"Stability", "STABILITY"}, {"HealthBar", "HEALTH"},
    };
    for (const Pair& p : kCaptions)
        if (p.object == name) return std::string(p.caption);
    return "";
}

Entrance entrance(float secondsShown) {
    // Halfway through the time e is 0.5, which gives half opacity and 14 pixels still to rise.
    float e = smooth(secondsShown / kEntranceSeconds);
    return {e, (1.0f - e) * 28.0f};
}

long long CountUp::shown(long long target, double now) {
    if (!started_ || target != to_) {
        // A changed target counts on from the number last shown, so the display never jumps back.
        // The first call shows the target at once unless restartFromZero came before it.
        from_ = !started_ ? (fromZero_ ? 0 : target) : last_;
        to_ = target;
        startedAt_ = now;
        started_ = true;
        fromZero_ = false;
    }
    double t = std::clamp((now - startedAt_) / kSeconds, 0.0, 1.0);
    // From 0 to 100, half the time gives 1 - 0.5 * 0.5 = 0.75, so 75 is shown.
    double eased = 1.0 - (1.0 - t) * (1.0 - t);  // fast at first, settling on the value
    last_ = from_ + static_cast<long long>(std::llround(static_cast<double>(to_ - from_) * eased));
    return last_;
}

bool firstNumber(std::string_view text, long long* number) {
    size_t at = 0;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size()) return false;
    long long v = 0;
    // Digits stop being added once v reaches 10^12, which keeps it below 10^13 and clear of
    // overflow.
    for (size_t i = at; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && v < 1'000'000'000'000LL;
         ++i)
        v = v * 10 + (text[i] - '0');
    if (number) *number = v;
    return true;
}

std::string withNumber(std::string_view text, long long value) {
    size_t at = 0;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size()) return std::string(text);
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return std::string(text.substr(0, at)) + std::to_string(value) + std::string(text.substr(end));
}

std::vector<LevelMark> levelMarks(const std::vector<bool>& unlocked) {
    std::vector<LevelMark> marks(unlocked.size(), LevelMark::Locked);
    auto last = std::find(unlocked.rbegin(), unlocked.rend(), true);
    if (last == unlocked.rend()) return marks;
    // Turns the reverse iterator into a forward index: for {true, true, false} the distance is 2,
    // so current is 1 and the marks are Played, Current, Locked.
    size_t current = static_cast<size_t>(unlocked.rend() - last) - 1;
    for (size_t i = 0; i < unlocked.size(); ++i)
        if (unlocked[i]) marks[i] = i == current ? LevelMark::Current : LevelMark::Played;
    return marks;
}

}  // namespace wg::theme
