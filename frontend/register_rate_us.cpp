/*
 * Adds RateUs on its own, so a caller can register it apart from the other front-end scripts.
 */
#include "frontend/register_rate_us.h"

#include "frontend/rate_us.h"

namespace wg {

void registerRateUsScript(TypeRegistry& registry) {
    registry.add<RateUs>("RateUs");
}

}  // namespace wg
