#include "platform/adsdk/detail/event_queue.h"

#include <algorithm>

namespace wg::adsdk::detail {

namespace {

struct PumpScope {
    bool& flag;
    explicit PumpScope(bool& f) : flag(f) { flag = true; }
    ~PumpScope() { flag = false; }
};

}  // namespace

void EventQueue::post(AdId owner, double latency, std::function<void()> deliver) {
    std::uint64_t seq = nextSeq_++;
    if (clock_) {
        scheduled_.emplace(Key{*clock_ + latency, seq}, Scheduled{owner, std::move(deliver)});
    } else {
        unstamped_.push_back({owner, latency, seq, std::move(deliver)});
    }
}

void EventQueue::deliverDue(double realTimeNow) {
    if (pumping_) return;  // a handler pumping again would deliver inside the call that caused it
    clock_ = realTimeNow;
    for (auto& event : unstamped_) {
        scheduled_.emplace(Key{realTimeNow + event.latency, event.seq},
                           Scheduled{event.owner, std::move(event.deliver)});
    }
    unstamped_.clear();

    const std::uint64_t lastBeforePump = nextSeq_ - 1;
    PumpScope scope(pumping_);
    // Events posted during this pump are due no earlier than now and sort after every older event
    // of the same due time, so the first one met ends the pump.
    while (!scheduled_.empty()) {
        auto first = scheduled_.begin();
        if (first->first.first > realTimeNow || first->first.second > lastBeforePump) break;
        std::function<void()> deliver = std::move(first->second.deliver);
        scheduled_.erase(first);
        deliver();
    }
}

void EventQueue::dropFor(AdId owner) {
    std::erase_if(unstamped_, [owner](const Unstamped& e) { return e.owner == owner; });
    std::erase_if(scheduled_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

}  // namespace wg::adsdk::detail
