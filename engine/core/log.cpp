/*
 * Stores log lines in a bounded queue, folds a run of equal lines into one entry and hands entries
 * on to an optional echo. The echo hears of a new line at once but of its repeats only when the
 * run ends, so echoedRepeats_ tracks how much of the last entry it has been told.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace wg {

void Log::info(std::string text) {
    add(LogLine::Level::Info, std::move(text));
}
void Log::error(std::string text) {
    add(LogLine::Level::Error, std::move(text));
}

void Log::add(LogLine::Level level, std::string text) {
    const double now = clock_ ? *clock_ : 0.0;
    // Errors are counted before the repeat check, so three equal ones in a row add 3 to the count
    // but one entry. The first is kept as a copy, since the text is moved away later.
    if (level == LogLine::Level::Error) {
        ++errors_;
        if (!firstError_) firstError_ = LogLine{level, now, text, 1, now};
    }
    if (!lines_.empty() && lines_.back().level == level && lines_.back().text == text) {
        ++lines_.back().repeats;
        lines_.back().lastTime = now;
        return;
    }
    // This must come before the push, as it reads the last entry. Writing a, a, a, b echoes a,
    // then a with 3 repeats, then b.
    echoPendingRepeats();
    lines_.push_back({level, now, std::move(text), 1, now});
    echoedRepeats_ = 1;
    while (lines_.size() > capacity_) {
        lines_.pop_front();
        ++dropped_;
    }
    if (echo_) echo_(lines_.back());
}

void Log::echoPendingRepeats() {
    if (lines_.empty() || lines_.back().repeats == echoedRepeats_) return;
    if (echo_) {
        // The first of the run was already handed on; the entry now tells how often it came.
        echo_(lines_.back());
    }
    echoedRepeats_ = lines_.back().repeats;
}

void Log::setEcho(std::function<void(const LogLine&)> echo) {
    // Pending repeats go to the old echo, which saw the run begin.
    echoPendingRepeats();
    echo_ = std::move(echo);
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

long long Log::count(std::string_view text) const {
    long long n = 0;
    for (const LogLine& l : lines_)
        if (l.text == text) n += l.repeats;
    return n;
}

void Log::clear() {
    lines_.clear();
    dropped_ = 0;
    errors_ = 0;
    firstError_.reset();
    echoedRepeats_ = 1;
}

void Log::setCapacity(std::size_t entries) {
    // At least one entry stays, so trimming cannot remove the newest line, which echoedRepeats_
    // describes.
    capacity_ = std::max<std::size_t>(1, entries);
    while (lines_.size() > capacity_) {
        lines_.pop_front();
        ++dropped_;
    }
}

std::string formatLogLine(const LogLine& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", line.time);
    std::string out = std::string(stamp) + (line.level == LogLine::Level::Error ? "error: " : "") + line.text;
    if (line.repeats > 1) {
        char count[64];
        std::snprintf(count, sizeof count, " (repeated %lld times until %.3f)", line.repeats, line.lastTime);
        out += count;
    }
    return out;
}

}  // namespace wg
