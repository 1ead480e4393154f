#pragma once
// Sines of many angles at once, eight lanes at a time, for scripts that tick as a run (see
// ScriptComponent::TickRun). Within 2e-7 of the true sine for angles up to 10,000 radians in size
// (sine_run_test), which is as close as float angles that large can be anyway.
#include <cstddef>

namespace wg {

// out[i] = sin(angles[i]) for i < count. The two arrays may be the same.
void sineRun(const float* angles, float* out, size_t count);

}  // namespace wg
