/*
 * Tests the larger share first, so 30 of 60 seconds left pays Coins01, 29 pays Coins02.
 */
#include "level/coin_payout.h"

namespace wg {

CoinPayout coinPayout(float timeLeft, float levelTime, const PlayerCoinsGet& record) {
    if (timeLeft >= 0.5f * levelTime) return {"100", record.Coins01};
    if (timeLeft >= 0.25f * levelTime) return {"50", record.Coins02};
    return {"25", record.Coins03};
}

}  // namespace wg
