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
// polynomial to r^11, whose first left-out term is under 6e-8 there.
inline __attribute__((always_inline)) void sineLanes(const float* in, float* out) {
    Lanes x;
    std::memcpy(&x, in, sizeof x);
    const Lanes scaled = x * 0.318309886183790671f;  // 1 / pi
    const IntLanes k = __builtin_convertvector(scaled + (scaled >= 0 ? 0.5f : -0.5f), IntLanes);
    const Lanes kf = __builtin_convertvector(k, Lanes);
    Lanes r = x - kf * 3.140625f;
    r = r - kf * 9.67502593994140625e-4f;
    r = r - kf * 1.509957990978376432e-7f;
    const Lanes r2 = r * r;
    Lanes p = r2 * -(1.0f / 39916800.0f) + (1.0f / 362880.0f);
    p = r2 * p - (1.0f / 5040.0f);
    p = r2 * p + (1.0f / 120.0f);
    p = r2 * p - (1.0f / 6.0f);
    Lanes s = r + r * r2 * p;
    const IntLanes odd = (k & 1) != 0;  // all ones where k is odd
    IntLanes bits;
    std::memcpy(&bits, &s, sizeof bits);
    bits ^= odd & static_cast<int>(0x80000000u);
    std::memcpy(&s, &bits, sizeof s);
    std::memcpy(out, &s, sizeof s);
}

// x86-64 processors with AVX2 get a copy built for them, picked once at load; the arithmetic is the
// same operations in the same order (ISO C++ fuses no multiply and add), so every copy gives the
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
