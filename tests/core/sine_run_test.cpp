// The sines that swaying props tick with: close to the true sine over the angles a long level
// reaches, the same for an angle whatever its place in the run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/sine_run.h"

namespace wg {
namespace {

struct Span {
    float limit;     // angles from -limit to +limit
    double allowed;  // largest difference from the true sine
};

TEST(SineRun, StaysCloseToTheTrueSine) {
    for (Span span : {Span{4.0f, 2e-7}, Span{100.0f, 2e-7}, Span{10000.0f, 2e-7}, Span{100000.0f, 2e-6}}) {
        SCOPED_TRACE(span.limit);
        std::vector<float> angles;
        for (int i = 0; i <= 200000; ++i) angles.push_back(-span.limit + 2 * span.limit * (i / 200000.0f));
        angles.push_back(0.0f);
        angles.push_back(-0.0f);
        std::vector<float> sines(angles.size());
        sineRun(angles.data(), sines.data(), angles.size());
        double worst = 0;
        for (size_t i = 0; i < angles.size(); ++i)
            worst = std::max(worst, std::fabs(sines[i] - std::sin(static_cast<double>(angles[i]))));
        EXPECT_LE(worst, span.allowed);
    }
}

TEST(SineRun, AnAngleGetsTheSameSineAloneOrInARun) {
    const std::vector<float> angles{0.3f, -2.0f, 7.5f, 1000.25f, -31.0f, 3.14159265f, 12.0f};
    std::vector<float> together(angles.size());
    sineRun(angles.data(), together.data(), angles.size());
    for (size_t count = 1; count <= angles.size(); ++count) {
        std::vector<float> part(count);
        sineRun(angles.data(), part.data(), count);
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(part[i], together[i]) << "run of " << count << ", angle " << i;
    }
    float inPlace = angles[3];
    sineRun(&inPlace, &inPlace, 1);
    EXPECT_EQ(inPlace, together[3]);
}

}  // namespace
}  // namespace wg
