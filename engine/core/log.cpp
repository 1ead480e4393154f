#include "engine/core/log.h"

#include <cstdio>

namespace wg {

void Log::info(std::string text) {
    add(LogLine::Level::Info, std::move(text));
}
void Log::error(std::string text) {
    add(LogLine::Level::Error, std::move(text));
}

void Log::add(LogLine::Level level, std::string text) {
    lines_.push_back({level, clock_ ? *clock_ : 0.0, std::move(text)});
    if (echo_) echo_(lines_.back());
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::string formatLogLine(const LogLine& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", line.time);
    return std::string(stamp) + (line.level == LogLine::Level::Error ? "error: " : "") + line.text;
}

}  // namespace wg
