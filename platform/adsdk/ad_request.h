#pragma once

#include <map>
#include <string>
#include <vector>

namespace wg::adsdk {

// What the app tells the network about one load: targeting keywords and free string extras
// (for example "npa" = "1" for non-personalised ads). Immutable once built.
class AdRequest {
  public:
    class Builder {
      public:
        // A keyword given twice is kept once, in first-seen order.
        Builder& addKeyword(std::string keyword);
        // A later value for the same key replaces the earlier one.
        Builder& addExtra(std::string key, std::string value);
        AdRequest build() const;

      private:
        std::vector<std::string> keywords_;
        std::map<std::string, std::string> extras_;
    };

    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }

  private:
    std::vector<std::string> keywords_;
    std::map<std::string, std::string> extras_;
};

}  // namespace wg::adsdk
