/*
 * Checks simulation settings and looks up the answer for an ad unit. Validation stops at the first
 * bad field and returns its message, so a caller learns of one problem at a time.
 */
#include "platform/adsdk/simulation_settings.h"

#include <cmath>

namespace wg::adsdk {

namespace {

bool isDuration(double seconds) {
    // Zero passes; -0.5, NaN and infinity do not.
    return std::isfinite(seconds) && seconds >= 0;
}

std::string badDuration(const char* field, double value) {
    return std::string("SimulationSettings.") + field + " must be a finite number of seconds >= 0, got " +
           std::to_string(value);
}

}  // namespace

const LoadOutcome& SimulationSettings::outcomeFor(std::string_view unitId) const {
    // The map's transparent comparator lets the view be looked up without building a string. The
    // result refers into these settings and must not outlive them.
    auto found = outcomes.find(unitId);
    return found == outcomes.end() ? defaultOutcome : found->second;
}

std::string validate(const SimulationSettings& settings) {
    if (!isDuration(settings.initializationLatency)) {
        return badDuration("initializationLatency", settings.initializationLatency);
    }
    if (!isDuration(settings.loadLatency)) return badDuration("loadLatency", settings.loadLatency);
    // An empty duration is valid, so it is tested before the value is read.
    if (settings.fullScreenDuration && !isDuration(*settings.fullScreenDuration)) {
        return badDuration("fullScreenDuration", *settings.fullScreenDuration);
    }
    if (!std::isfinite(settings.reward.amount)) return "SimulationSettings.reward.amount must be finite";
    for (const auto& [unitId, outcome] : settings.outcomes) {
        if (unitId.empty())
            return "SimulationSettings.outcomes has an entry with an empty ad unit identifier";
        // Only a failing outcome needs a message: failure("") for unit "a" is refused, while a
        // fill may leave its error blank.
        if (!outcome.fills && outcome.error.message.empty()) {
            return "SimulationSettings.outcomes[\"" + unitId + "\"] fails without an error message";
        }
    }
    if (!settings.defaultOutcome.fills && settings.defaultOutcome.error.message.empty()) {
        return "SimulationSettings.defaultOutcome fails without an error message";
    }
    return {};
}

}  // namespace wg::adsdk
