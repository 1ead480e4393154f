#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/physics/physics_types.h"

namespace wg {

struct TrackedPair {
    BodyId first;
    BodyId second;
    uint64_t firstData = 0;
    uint64_t secondData = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Remembers last step's touching pairs so that each step can tell new, lasting and ended ones.
// A pair of a destroyed or disabled body simply goes missing from the step and so ends.
class PairTracker {
  public:
    void beginStep() { current_.clear(); }
    void add(const TrackedPair& pair) { current_.push_back(pair); }

    // onBegin for pairs new this step, onStay for every pair of this step (after its onBegin),
    // onEnd for pairs of last step that are gone.
    template <class Begin, class Stay, class End>
    void finishStep(Begin&& onBegin, Stay&& onStay, End&& onEnd) {
        std::sort(current_.begin(), current_.end(), less);
        current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());
        auto previous = previous_.begin();
        for (const TrackedPair& pair : current_) {
            while (previous != previous_.end() && less(*previous, pair)) onEnd(*previous++);
            if (previous != previous_.end() && same(*previous, pair)) {
                ++previous;
            } else {
                onBegin(pair);
            }
            onStay(pair);
        }
        while (previous != previous_.end()) onEnd(*previous++);
        previous_.swap(current_);
    }

    // Whether the pair touched in the last finished step.
    bool touchedLastStep(const TrackedPair& pair) const {
        return std::binary_search(previous_.begin(), previous_.end(), pair, less);
    }
    size_t size() const { return previous_.size(); }

  private:
    static auto key(const TrackedPair& p) {
        return std::tie(p.first.index, p.first.generation, p.second.index, p.second.generation);
    }
    static bool less(const TrackedPair& a, const TrackedPair& b) { return key(a) < key(b); }
    static bool same(const TrackedPair& a, const TrackedPair& b) { return key(a) == key(b); }

    std::vector<TrackedPair> previous_;
    std::vector<TrackedPair> current_;
};

}  // namespace wg
