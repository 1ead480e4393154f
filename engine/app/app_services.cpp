/*
 * Decides whether an address may be opened, then records, logs and launches it. openUrl goes on
 * only when urlRefusal returns an empty string, so a refused address reaches neither the opened
 * list nor the launcher. A launcher that fails is logged but does not change the result.
 */
#include "engine/app/app_services.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace wg {

namespace {

constexpr std::string_view kAllowedSchemes[] = {"http", "https", "market"};
// Unreserved and the reserved characters that addresses need; quotes, $, ;, ( ), *, !, spaces,
// backslashes and control characters are refused even though no shell ever sees the address.
constexpr std::string_view kAddressPunctuation = "-._~:/?#[]@&+,=%";

bool addressChar(unsigned char c) {
    return std::isalnum(c) || kAddressPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string urlRefusal(std::string_view address) {
    if (address.empty()) return "empty address";
    // Runs before the scheme is cut out, so the scheme quoted in a later refusal holds address
    // characters only.
    for (unsigned char c : address)
        if (!addressChar(c)) return "character not allowed in an address";
    auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return "no scheme";
    std::string scheme = lower(address.substr(0, colon));
    if (std::find(std::begin(kAllowedSchemes), std::end(kAllowedSchemes), scheme) ==
        std::end(kAllowedSchemes))
        return "scheme \"" + scheme + "\" not allowed";
    std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/') return "no host";
    return "";
}

bool AppServices::openUrl(const std::string& address) {
    if (std::string why = urlRefusal(address); !why.empty()) {
        // Quoted through its characters only, so that a hostile address cannot forge log lines.
        std::string shown;
        for (unsigned char c : address) shown += std::isprint(c) ? static_cast<char>(c) : '?';
        log_.error("Refused to open address \"" + shown + "\": " + why);
        return false;
    }
    // Recorded before the launch, so the list also holds addresses that the launcher failed to
    // start.
    opened_.push_back(address);
    log_.info("Open address " + address);
    if (launcher_ && !launcher_({kSystemOpener, address}))
        log_.error("Could not hand address " + address + " to " + kSystemOpener);
    return true;
}

void AppServices::quit() {
    // Repeated requests are harmless; only the first is logged.
    if (!quitRequested_) log_.info("Quit requested");
    quitRequested_ = true;
}

}  // namespace wg
