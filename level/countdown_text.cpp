#include "level/countdown_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wg {

namespace {

struct Figure {
    const char* sign;
    long magnitude;
};

Figure figure(float value) {
    const long whole = std::lround(value);
    return {whole < 0 ? "-" : "", std::labs(whole)};
}

}  // namespace

std::string countdownText(float minutes, float seconds, float hundredths) {
    const Figure m = figure(minutes), s = figure(seconds), h = figure(hundredths);
    char buffer[80];
    const int length = std::snprintf(buffer, sizeof buffer, "%s%02ld:%s%02ld:%s%02ld", m.sign, m.magnitude,
                                     s.sign, s.magnitude, h.sign, h.magnitude);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace wg
