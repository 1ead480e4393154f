/*
 * Both setters store NaN as 0, since NaN fails both of std::clamp's comparisons and would pass
 * through.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace wg {

void AudioListener::setVolume(float v) {
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void AudioListener::setDanger(float d) {
    danger_ = std::isnan(d) ? 0.0f : std::clamp(d, 0.0f, 1.0f);
}

}  // namespace wg
