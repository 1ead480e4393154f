/*
 * Turns the latest notice into an opacity on each call: a changed serial restarts the clock, and
 * the age since then sets the fade.
 */
#include "app/desktop/view/store_notice.h"

#include <algorithm>

namespace wg {

namespace {
constexpr double kFadeSeconds = 0.5;
}

float StoreNoticeTimer::visibility(const SavedStore::Notice& notice, double now) {
    if (notice.serial != seenSerial_) {
        seenSerial_ = notice.serial;
        text_ = notice.text;
        // An empty text hides whatever was showing.
        shownAt_ = text_.empty() ? -1 : now;
    }
    if (shownAt_ < 0) return 0.0f;
    double age = now - shownAt_;
    if (age >= kShownSeconds) {
        shownAt_ = -1;
        return 0.0f;
    }
    // Age 0.25 gives fadeIn 0.5; age 11.75 gives fadeOut 0.5.
    double fadeIn = age / kFadeSeconds, fadeOut = (kShownSeconds - age) / kFadeSeconds;
    return static_cast<float>(std::clamp(std::min(fadeIn, fadeOut), 0.0, 1.0));
}

}  // namespace wg
