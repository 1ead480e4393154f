#include "engine/core/sine_run.h"

#include <cstring>

namespace wg {

namespace {

// Four floats in one register (GCC and Clang vector extensions: SSE on x86-64, NEON on ARM).
typedef float Lanes __attribute__((vector_size(16)));
typedef int IntLanes __attribute__((vector_size(16)));

// The nearest multiple k of pi is taken off in three parts (Cody and Waite: k times the first two
// parts is exact), leaving r in [-pi/2, pi/2]; sin(x) = (-1)^k sin(r), and sin(r) is its Taylor
// polynomial to r^11, whose first left-out term is under 6e-8 there.
Lanes sineLanes(Lanes x) {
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
    return s;
}

}  // namespace

void sineRun(const float* angles, float* out, size_t count) {
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Lanes x;
        std::memcpy(&x, angles + i, sizeof x);
        x = sineLanes(x);
        std::memcpy(out + i, &x, sizeof x);
    }
    if (i == count) return;
    // The last one to three through the same lanes, so that every angle gets the same answer.
    Lanes x{};
    std::memcpy(&x, angles + i, (count - i) * sizeof(float));
    x = sineLanes(x);
    std::memcpy(out + i, &x, (count - i) * sizeof(float));
}

}  // namespace wg
