#pragma once
// The payout of a completed level: a tier by the share of the level's time left. The label shows
// the tier's fixed figure; the balance grows by the record's amount for that tier.
#include <string>

#include "level/levels_data.h"

namespace wg {

struct CoinPayout {
    std::string label;  // "100", "50" or "25"
    int coins = 0;
};

CoinPayout coinPayout(float timeLeft, float levelTime, const PlayerCoinsGet& record);

}  // namespace wg
