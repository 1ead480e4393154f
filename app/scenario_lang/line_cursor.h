#pragma once
// Walks one scenario line word by word. Quoted words keep their quotes (they are JSON strings).
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace wg::scenario {

class LineCursor {
  public:
    explicit LineCursor(std::string_view line) : line_(line) {}

    bool atEnd() {
        skipSpace();
        return pos_ >= line_.size();
    }
    // The next word, or an empty view at the end of the line.
    std::string_view word() {
        skipSpace();
        size_t start = pos_;
        if (pos_ < line_.size() && line_[pos_] == '"') {
            ++pos_;
            while (pos_ < line_.size() && line_[pos_] != '"') pos_ += line_[pos_] == '\\' ? 2 : 1;
            pos_ = pos_ < line_.size() ? pos_ + 1 : line_.size();
        } else {
            while (pos_ < line_.size() && !isSpace(line_[pos_])) ++pos_;
        }
        return line_.substr(start, pos_ - start);
    }
    // Everything left on the line, without the surrounding spaces; the line is then at its end.
    std::string_view rest() {
        skipSpace();
        std::string_view r = line_.substr(pos_);
        while (!r.empty() && isSpace(r.back())) r.remove_suffix(1);
        pos_ = line_.size();
        return r;
    }

    static bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

  private:
    void skipSpace() {
        while (pos_ < line_.size() && isSpace(line_[pos_])) ++pos_;
    }
    std::string_view line_;
    size_t pos_ = 0;
};

// The line without its comment: `#` starts one at the start of a word outside quotes (so
// `/Path#Type` is not a comment). Sets unterminated when a quote is left open.
std::string_view stripComment(std::string_view line, bool& unterminated);

}  // namespace wg::scenario
