#include "level/countdown_text.h"

#include <cmath>
#include <cstdio>

namespace wg {

std::string countdownText(float minutes, float seconds, float hundredths) {
    // The clock may run on past zero (after a completion it keeps counting); a negative figure
    // means the time is up, and the label stands at zero.
    if (minutes < 0 || seconds < 0 || hundredths < 0) minutes = seconds = hundredths = 0;
    char buffer[48];
    const int length = std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", std::lround(minutes),
                                     std::lround(seconds), std::lround(hundredths));
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace wg
