#pragma once
// The interface's one look, apart from drawing: its colours, its type scale, the states a button is
// drawn in, the icon an object's name asks for, how a panel comes in and how a coin counter counts
// up. docs/ui.md shows the theme; app/desktop/window/ui_overlay.cpp draws it.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wg::theme {

// Colours (linear 0..1 of the sRGB values).
inline constexpr glm::vec4 kPanel{0.118f, 0.165f, 0.141f, 0.85f};  // #1E2A24 at 85 %
inline constexpr glm::vec4 kPanelEdge{0.42f, 0.52f, 0.44f, 0.9f};
inline constexpr glm::vec4 kText{0.957f, 0.945f, 0.910f, 1.0f};    // #F4F1E8
inline constexpr glm::vec4 kAction{0.949f, 0.549f, 0.157f, 1.0f};  // #F28C28
inline constexpr glm::vec4 kSecondary{0.227f, 0.322f, 0.271f, 1.0f};
inline constexpr glm::vec4 kDanger{0.851f, 0.263f, 0.184f, 1.0f};  // #D9432F
inline constexpr glm::vec4 kCoins{0.957f, 0.773f, 0.259f, 1.0f};   // #F4C542
inline constexpr glm::vec4 kTrack{0.08f, 0.11f, 0.09f, 0.9f};
inline constexpr glm::vec4 kScrim{0.0f, 0.0f, 0.0f, 0.45f};  // what a dialog lays over the screen

// Corner radii in canvas pixels.
inline constexpr float kPanelRadius = 16.0f;
inline constexpr float kButtonRadius = 10.0f;

// The type scale, in canvas pixels: every label is drawn at one of these sizes.
enum class TextRole { Caption, Label, Number, Heading, Title };
float typeSize(TextRole role);
// The step of the scale a designer's font size stands for (the nearest one), made no taller than
// the label's rect leaves room for.
float scaledFontSize(float designerSize, float rectHeight);
// Whether a label shows a number (a count, a price, a time): numbers are drawn a step larger.
bool isNumeric(std::string_view text);

// A button's state, as it is drawn.
enum class ButtonState { Normal, Hover, Pressed, Disabled };
// The fill for a button in a state: the theme's action or secondary colour for a button the scene
// left white (the engine's default), else the scene's own colour; hover is lighter, pressed darker,
// disabled greyed and faded.
glm::vec4 buttonFill(const glm::vec4& sceneColour, bool primary, ButtonState state);
// Buttons that move the player on (play, buy, next, yes) carry the action colour.
bool isPrimaryAction(std::string_view objectName);

// Icons the project draws itself.
enum class Icon { None, Coins, Lock, Star, Sound, Pause, Back, Forward };
// The icon an object's name asks for: "Back" a back arrow, "Next" and "Forward" one ahead, "PauseButton" the pause bars, the sound
// settings' button the speaker, coin counters and prices the coin.
Icon iconFor(std::string_view objectName);
// A caption for a HUD gauge or a slider that shows a number without saying what it is; empty when
// the object needs none.
std::string captionFor(std::string_view objectName);

// How a panel comes in, t seconds after it was first shown: it fades in and slides up.
struct Entrance {
    float alpha = 1.0f;
    float rise = 0.0f;  // canvas pixels it still lies below its place
};
inline constexpr float kEntranceSeconds = 0.22f;
Entrance entrance(float secondsShown);

// A counter that counts up (or down) to the number it is given, over a short time.
class CountUp {
  public:
    static constexpr double kSeconds = 0.9;
    // The number to show at time now for a counter whose value is target.
    long long shown(long long target, double now);
    // Starts the next count from zero (a result panel that has just opened).
    void restartFromZero() { started_ = false, fromZero_ = true; }

  private:
    bool started_ = false;
    bool fromZero_ = false;
    long long from_ = 0, to_ = 0;
    double startedAt_ = 0;
    long long last_ = 0;
};
// The text with its first run of digits replaced by value ("Coins: 120" -> "Coins: 45"); the text
// unchanged when it holds none. *number receives the digits' value when there are some.
bool firstNumber(std::string_view text, long long* number);
std::string withNumber(std::string_view text, long long value);

// How the level selection marks a level: locked ones with a lock, the one to play next as the
// current one, those before it as played.
enum class LevelMark { Locked, Played, Current };
std::vector<LevelMark> levelMarks(const std::vector<bool>& unlocked);

}  // namespace wg::theme
