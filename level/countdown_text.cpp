#include "level/countdown_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wg {

namespace {

std::string twoDigits(float value) {
    const long whole = std::lround(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%02ld", whole < 0 ? "-" : "", std::labs(whole));
    return buffer;
}

}  // namespace

std::string countdownText(float minutes, float seconds, float hundredths) {
    return twoDigits(minutes) + ":" + twoDigits(seconds) + ":" + twoDigits(hundredths);
}

}  // namespace wg
