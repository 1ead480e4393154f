/*
 * Collects keywords and extras in a builder and copies them into a request.
 */
#include "platform/adsdk/ad_request.h"

#include <algorithm>

namespace wg::adsdk {

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    if (std::find(keywords_.begin(), keywords_.end(), keyword) == keywords_.end()) {
        keywords_.push_back(std::move(keyword));
    }
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
}

// Copies rather than moves, so the builder can be changed and built again without touching
// requests it already gave.
AdRequest AdRequest::Builder::build() const {
    AdRequest request;
    request.keywords_ = keywords_;
    request.extras_ = extras_;
    return request;
}

}  // namespace wg::adsdk
