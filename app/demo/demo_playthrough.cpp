#include "app/demo/demo_playthrough.h"

namespace wg {

// The first levels as a new player meets them. Each level's moves are the ones its own scenario
// in tests/scenarios/levels plays; a level reached through "Next" starts half a second after the
// click, once the loading panel has had its time, and its clock starts once the full-screen ad of
// the loading screen or of the result (five seconds on the screen) has closed.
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
wait 0.55
expect scene GamePlay
expect active /LevelParent/Level1
wait 4.5

# Level 1: park by the station, then through its door.
wait 3
hold Vertical 1 for 2.2
expect active /Canvas/HUD/Parked
wait 4.6
hold Vertical 1 for 2.1
frames 2
wait 1.2
hold Vertical 1 for 1.5
wait 7.2
expect active /Canvas/Dialogs/LevelCompletePanel
expect store Level_Number == 2
click /Canvas/Dialogs/LevelCompletePanel/Next
wait 0.55
expect active /LevelParent/Level2
wait 2.8

# Level 2: across the thorns to the eagle's cage, against the clock.
wait 2.5
hold Vertical 1 for 4
wait 1
frames 2
wait 9.1
expect active /Canvas/Dialogs/LevelCompletePanel
expect store levels_0_2 == 1
click /Canvas/Dialogs/LevelCompletePanel/Next
wait 0.55
expect active /LevelParent/Level3
wait 4.1

# Level 3: run the poacher down and stay on his heels until he gives up.
wait 1
hold Vertical 1 for 5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
hold Vertical 1 for 0.5
wait 0.5
expect log "Caught"
wait 6.1
expect active /Canvas/Dialogs/LevelCompletePanel
expect store Level_Number == 4
click /Canvas/Dialogs/LevelCompletePanel/Next
wait 0.55
expect active /LevelParent/Level4
wait 4.5

# Level 4: walk to the jeep, try both cameras, drive to the ranger post and park.
wait 1.5
hold Vertical 1 for 2
wait 3.7
expect active /LevelParent/Level4/Jeep
key tap C
frames 1
key tap C
frames 1
hold Vertical 1 for 1.5
wait 2.3
expect active /Canvas/HUD/Parked
wait 7.5
expect active /Canvas/Dialogs/LevelCompletePanel
expect store levels_0_4 == 1
click /Canvas/Dialogs/LevelCompletePanel/Next
wait 0.55
expect active /LevelParent/Level5
wait 4.5

# Level 5: walk into the poachers' camp and shoot the three gunmen.
wait 2.5
hold Vertical 1 for 4
key tap Fire
wait 0.3
key tap Fire
wait 0.3
frames 2
hold Horizontal 1 for 0.2
key tap Fire
wait 0.3
key tap Fire
wait 0.3
frames 2
hold Horizontal -1 for 0.4
key tap Fire
wait 0.3
key tap Fire
wait 0.3
frames 2
expect field /GameManager#gameManager IsCompleted == true
wait 2.2
expect active /Canvas/Dialogs/LevelCompletePanel
expect store Level_Number == 6
expect store Cash == 500
expect noerrors
)";
}

}  // namespace wg
