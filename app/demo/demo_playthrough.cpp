#include "app/demo/demo_playthrough.h"

namespace wg {

std::string_view demoPlaythrough() {
    return R"(# A first start: splash, privacy and consent, the level selection, then the first levels.
scene Splash
wait 3.2
expect scene MainMenu
click /Menu/PrivacyPanel/Accept
click /Menu/ConsentPanel/Accept
click /Menu/MainMenuHud/Play
wait 1.2
click /Menu/LevelSelection/Strip/Level1
click /Menu/LevelSelection/Play
wait 1
expect scene GamePlay
expect active /LevelParent/Level1
# Level 1: walk to the marked place.
hold Vertical 1 for 3
wait 8
expect active /Canvas/Dialogs/LevelCompletePanel
expect store Level_Number == 2
click /Canvas/Dialogs/LevelCompletePanel/Next
wait 1
expect active /LevelParent/Level2
# Level 2: the same walk, against the clock.
hold Vertical 1 for 3
wait 8
expect active /Canvas/Dialogs/LevelCompletePanel
expect store levels_0_2 == 1
)";
}

}  // namespace wg
