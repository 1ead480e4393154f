#pragma once
// The one log: info and error lines, each stamped with the frame time.
//
// The log is bounded: it holds the most recent `capacity()` entries and drops the oldest beyond
// that, so a game left running for hours keeps a constant amount of memory. A line written again
// right after itself (same level, same text) is not stored again: the entry counts it, and keeps
// the time of its last repeat. Counts of what was written (`count`, `errorCount`) and the first
// error line outlive the entries they came from.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wg {

struct LogLine {
    enum class Level { Info, Error };
    Level level;
    double time;  // scaled game time when it was first written
    std::string text;
    long long repeats = 1;  // how many times in a row it was written
    double lastTime = 0.0;  // when it was last written; equals time for a single line
};

class Log {
  public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    void info(std::string text);
    void error(std::string text);

    const std::deque<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;  // some held line contains text
    // How many times a line of exactly this text (of either level) was written, among the entries held.
    long long count(std::string_view text) const;
    long long errorCount() const { return errors_; }  // every error line ever written
    const std::optional<LogLine>& firstError() const { return firstError_; }
    std::size_t dropped() const { return dropped_; }  // entries pushed out by newer ones
    void clear();

    std::size_t capacity() const { return capacity_; }
    void setCapacity(std::size_t entries);  // at least one entry

    // When set, each line is also handed on as it is written (printing, the desktop console). A
    // repeat is handed on once, when the run of repeats ends (or the echo is replaced), as the entry
    // with its count.
    void setEcho(std::function<void(const LogLine&)> echo);
    void setClock(const double* time) { clock_ = time; }

  private:
    void add(LogLine::Level level, std::string text);
    void echoPendingRepeats();
    std::deque<LogLine> lines_;
    std::size_t capacity_ = kDefaultCapacity;
    std::size_t dropped_ = 0;
    long long errors_ = 0;
    std::optional<LogLine> firstError_;
    long long echoedRepeats_ = 1;  // repeats of the last entry that the echo has been told of
    std::function<void(const LogLine&)> echo_;
    const double* clock_ = nullptr;
};

// "[   1.250] error: text"; a counted entry adds "(repeated N times until T)".
std::string formatLogLine(const LogLine& line);

}  // namespace wg
