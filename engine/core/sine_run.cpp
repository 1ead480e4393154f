#include "engine/core/sine_run.h"

#include <cstring>

namespace wg {

namespace {

// Eight floats at once (GCC and Clang vector extensions): one register where the processor has
// 256-bit vectors, two of four lanes elsewhere (SSE on x86-64, NEON on ARM).
constexpr size_t kLanes = 8;
typedef float Lanes __attribute__((vector_size(kLanes * sizeof(float))));
typedef int IntLanes __attribute__((vector_size(kLanes * sizeof(int))));

// The nearest multiple k of pi is taken off in three parts (Cody and Waite: k times the first two
// parts is exact), leaving r in [-pi/2, pi/2]; sin(x) = (-1)^k sin(r), and sin(r) is its Taylor
// polynomial to r^11, whose first left-out term is under 6e-8 there. k is rounded by adding and
// taking off 1.5 * 2^23, which leaves k's low bit as the sum's: exact for angles up to 2^22 pi
// (13 million radians) in size, beyond which a float angle is off by more than pi anyway. The
// polynomial is evaluated in powers of r^4 (Estrin), so that its steps do not all wait on each
// other.
inline __attribute__((always_inline)) void sineLanes(const float* in, float* out) {
    Lanes x;
    std::memcpy(&x, in, sizeof x);
    constexpr float kRound = 12582912.0f;  // 1.5 * 2^23
    const Lanes rounded = x * 0.318309886183790671f + kRound;  // 1 / pi
    const Lanes kf = rounded - kRound;
    Lanes r = x - kf * 3.140625f;
    r = r - kf * 9.67502593994140625e-4f;
    r = r - kf * 1.509957990978376432e-7f;
    const Lanes r2 = r * r;
    const Lanes r4 = r2 * r2;
    const Lanes low = r2 * (1.0f / 120.0f) - (1.0f / 6.0f);
    const Lanes high = r2 * (1.0f / 362880.0f) - (1.0f / 5040.0f);
    const Lanes p = low + r4 * (high + r4 * -(1.0f / 39916800.0f));
    Lanes s = r + r * r2 * p;
    IntLanes kBits, bits;
    std::memcpy(&kBits, &rounded, sizeof kBits);
    std::memcpy(&bits, &s, sizeof bits);
    bits ^= kBits << 31;  // the sign flipped where k is odd
    std::memcpy(&s, &bits, sizeof s);
    std::memcpy(out, &s, sizeof s);
}

// x86-64 processors with AVX2 get a copy built for them, picked once at load; the arithmetic is the
// same operations in the same order (the build fuses no multiply and add), so every copy gives the
// same sines.
#if defined(__x86_64__) && defined(__GNUC__)
#define WG_SINE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define WG_SINE_CLONES
#endif

}  // namespace

WG_SINE_CLONES void sineRun(const float* angles, float* out, size_t count) {
    size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) sineLanes(angles + i, out + i);
    if (i == count) return;
    // The last few through the same lanes, so that every angle gets the same answer.
    float last[kLanes] = {};
    std::memcpy(last, angles + i, (count - i) * sizeof(float));
    sineLanes(last, last);
    std::memcpy(out + i, last, (count - i) * sizeof(float));
}

}  // namespace wg
