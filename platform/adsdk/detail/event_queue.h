#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace wg::adsdk::detail {

using AdId = std::uint64_t;
inline constexpr AdId kNoOwner = 0;

// The SDK's events on their way to the main thread. The clock is the real time of the latest
// pump, that is of the frame in which a call is made; an event is due its latency after that
// (events posted before the first pump start their latency at the first pump). An event is never
// delivered inside the call that posted it: one posted during a pump waits for a later pump.
class EventQueue {
  public:
    void post(AdId owner, double latency, std::function<void()> deliver);
    void deliverDue(double realTimeNow);
    void dropFor(AdId owner);
    std::size_t size() const { return unstamped_.size() + scheduled_.size(); }

  private:
    struct Unstamped {
        AdId owner;
        double latency;
        std::uint64_t seq;
        std::function<void()> deliver;
    };
    struct Scheduled {
        AdId owner;
        std::function<void()> deliver;
    };
    using Key = std::pair<double, std::uint64_t>;  // due time, then posting order

    std::vector<Unstamped> unstamped_;
    std::map<Key, Scheduled> scheduled_;
    std::uint64_t nextSeq_ = 1;
    std::optional<double> clock_;
    bool pumping_ = false;
};

}  // namespace wg::adsdk::detail
