/*
 * Requests the fade once, at the first tick; an object without a clip player is skipped.
 */
#include "environment/legacy_animation.h"

#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"

namespace wg {

void LegacyAnimation::onFirstTick() {
    if (ClipPlayer* player = object().get<ClipPlayer>()) player->crossFade(animClip, 1.0f);
}

}  // namespace wg
