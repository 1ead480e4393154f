/*
 * Binds each front-end script class to the string under which the type registry knows it. The
 * strings are spelled exactly like the classes, including the lower-case levelManager1 and
 * playerStoreManager. The compiler does not compare a string with its class, so a rename has to
 * keep the two in step by hand. RateUs is registered by a function of its own.
 */
#include "frontend/register_frontend.h"

#include "frontend/back_key_button.h"
#include "frontend/concent_and_policy.h"
#include "frontend/jet_selection.h"
#include "frontend/level_manager1.h"
#include "frontend/main_menu_controller.h"
#include "frontend/panel_switch.h"
#include "frontend/player_store_manager.h"
#include "frontend/sound_cue.h"
#include "frontend/sounds_manager.h"
#include "frontend/splash.h"
#include "frontend/store_manager.h"
#include "frontend/story_of_game.h"
#include "frontend/turntable.h"

namespace wg {

void registerFrontendScripts(TypeRegistry& registry) {
    registry.add<Splash>("Splash");
    registry.add<StoryOfGame>("StoryOfGame");
    registry.add<MainMenuController>("MainMenuController");
    registry.add<ConcentAndPolicy>("ConcentAndPolicy");
    registry.add<levelManager1>("levelManager1");
    registry.add<StoreManager>("StoreManager");
    registry.add<JetSelection>("JetSelection");
    registry.add<playerStoreManager>("playerStoreManager");
    registry.add<SoundsManager>("SoundsManager");
    registry.add<SoundCue>("SoundCue");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<BackKeyButton>("BackKeyButton");
    registry.add<Turntable>("Turntable");
}

}  // namespace wg
