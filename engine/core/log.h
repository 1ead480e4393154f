#pragma once
// The one log: info and error lines, each stamped with the frame time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

struct LogLine {
    enum class Level { Info, Error };
    Level level;
    double time;  // scaled game time when it was written
    std::string text;
};

class Log {
  public:
    void info(std::string text);
    void error(std::string text);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;  // some line contains text
    void clear() { lines_.clear(); }

    // When set, each line is also handed on as it is written (printing, the desktop console).
    void setEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }
    void setClock(const double* time) { clock_ = time; }

  private:
    void add(LogLine::Level level, std::string text);
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> echo_;
    const double* clock_ = nullptr;
};

std::string formatLogLine(const LogLine& line);

}  // namespace wg
