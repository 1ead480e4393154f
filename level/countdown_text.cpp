#include "level/countdown_text.h"

#include <charconv>
#include <cmath>

namespace wg {

namespace {

// A whole number of at least two digits ("%02ld"), written without printf: the label is built
// every frame of a timed level.
char* appendFigure(char* out, char* end, float value) {
    const long figure = std::lround(value);
    if (figure >= 0 && figure < 10) *out++ = '0';
    return std::to_chars(out, end, figure).ptr;
}

}  // namespace

std::string countdownText(float minutes, float seconds, float hundredths) {
    // The clock may run on past zero (after a completion it keeps counting); a negative figure
    // means the time is up, and the label stands at zero.
    if (minutes < 0 || seconds < 0 || hundredths < 0) minutes = seconds = hundredths = 0;
    char buffer[72];
    char* const end = buffer + sizeof buffer;
    char* out = appendFigure(buffer, end, minutes);
    *out++ = ':';
    out = appendFigure(out, end, seconds);
    *out++ = ':';
    out = appendFigure(out, end, hundredths);
    return std::string(buffer, out);
}

}  // namespace wg
