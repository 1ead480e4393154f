/*
 * Keeps the shared log of calls and requests and the one slot for an open full-screen ad. An ad
 * takes the slot through openFullScreen(); it is emptied either by a dismissal, which runs the
 * ad's callback, or by a release, which does not.
 */
#include "platform/adsdk/detail/sdk_core.h"

namespace wg::adsdk::detail {

void SdkCore::record(CallKind call, std::optional<AdKind> ad, std::string subject, bool value) {
    calls.push_back({call, ad, std::move(subject), value, false, {}});
}

void SdkCore::recordIgnored(CallKind call, AdKind ad, std::string subject, std::string reason) {
    calls.push_back({call, ad, std::move(subject), false, true, std::move(reason)});
}

void SdkCore::recordRequest(AdKind kind, const std::string& unitId, const AdRequest& request) {
    requests.push_back({kind, unitId, request.keywords(), request.extras()});
}

// An empty identifier fails as InvalidRequest before the settings are consulted.
LoadOutcome SdkCore::answerTo(const std::string& unitId) const {
    if (unitId.empty()) {
        return LoadOutcome::failure("Invalid request: the ad unit identifier is empty",
                                    AdErrorCode::InvalidRequest);
    }
    return settings.outcomeFor(unitId);
}

bool SdkCore::openFullScreen(OpenFullScreen open) {
    if (fullScreen) return false;
    fullScreen = std::move(open);
    return true;
}

void SdkCore::dismissFullScreen() {
    if (!fullScreen) return;
    // Moved out first, since reset() destroys the slot together with its callback; the callback
    // then runs with the screen already free.
    auto dismiss = std::move(fullScreen->dismiss);
    fullScreen.reset();
    if (dismiss) dismiss();
}

void SdkCore::dismissFullScreenIf(std::uint64_t serial) {
    if (fullScreen && fullScreen->serial == serial) dismissFullScreen();
}

void SdkCore::releaseFullScreen(AdId owner) {
    if (fullScreen && fullScreen->owner == owner) fullScreen.reset();
}

}  // namespace wg::adsdk::detail
