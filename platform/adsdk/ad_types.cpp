/*
 * Gives each ad kind a fixed lower-case name; a value outside the enumerators falls through to
 * "unknown".
 */
#include "platform/adsdk/ad_types.h"

namespace wg::adsdk {

std::string_view toString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

}  // namespace wg::adsdk
