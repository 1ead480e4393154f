#pragma once
// Frame time: scaled and real deltas, the fixed physics step and the time scale.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace wg {

class Time {
  public:
    static constexpr double kFixedStep = 0.02;  // game seconds per physics step
    // The fastest game time may run; a scale above it, or one that is not a number, is refused.
    static constexpr double kMaxTimeScale = 100;
    // At most this many physics steps run in one frame, so a long frame (a stall, a high time scale)
    // cannot make the next one longer still. The game time beyond them is dropped.
    static constexpr int kMaxStepsPerFrame = 50;
    static constexpr double kMaxFrameDelta = kMaxStepsPerFrame * kFixedStep;

    // Scaled delta of this frame; inside a physics step it is the fixed step.
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedStep : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(realDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    float timeScale() const { return static_cast<float>(scale_); }
    // A negative scale counts as 0. A scale that is not finite or is above kMaxTimeScale is refused
    // with an error line: the scale stays as it was and the result is false.
    bool setTimeScale(float s) {
        if (!std::isfinite(s) || s > kMaxTimeScale) {
            if (log_)
                log_->error("time scale " + shortNumber(s) + " refused: it is a number from 0 to " +
                            shortNumber(kMaxTimeScale) + "; it stays at " + shortNumber(scale_));
            return false;
        }
        scale_ = s < 0 ? 0 : s;
        return true;
    }
    // Scaled game time since start (advances by fixed steps inside a physics step, like the step itself).
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    long long frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }
    const double* timeSource() const { return &time_; }
    // The frame rate the game asks the platform for; 0 leaves it to the platform. The desktop paces its
    // loop by it; headless runs keep their fixed frame delta.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }
    // While something covers the whole game (a full-screen ad), game time stands still whatever the
    // time scale; real time goes on. Set by whoever owns the overlay, before the frame it covers.
    bool covered() const { return covered_; }
    void setCovered(bool on) { covered_ = on; }

    // Engine side.
    void setLog(Log* log) { log_ = log; }
    void beginFrame(double realDelta) {
        ++frame_;
        realDelta_ = realDelta;
        realTime_ += realDelta;
        // A stopped or covered clock stays stopped, even for an endless frame.
        delta_ = (scale_ == 0 || covered_) ? 0 : realDelta * scale_;
        if (!(delta_ <= kMaxFrameDelta)) {
            delta_ = kMaxFrameDelta;
            if (!warnedDrop_ && log_) {
                warnedDrop_ = true;
                log_->info("frame capped at " + std::to_string(kMaxStepsPerFrame) +
                           " physics steps: game time beyond them is dropped and runs slower than asked "
                           "(told once)");
            }
        }
        time_ += delta_;
        accumulator_ += delta_;
    }
    // True while the scaled time still owes a fixed step; consumes it.
    bool takeFixedStep() {
        if (accumulator_ + 1e-9 < kFixedStep) return false;
        accumulator_ -= kFixedStep;
        return true;
    }
    void setInFixedStep(bool v) { inFixedStep_ = v; }

  private:
    static std::string shortNumber(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    double scale_ = 1.0;
    double delta_ = 0, realDelta_ = 0;
    double time_ = 0, realTime_ = 0, accumulator_ = 0;
    long long frame_ = 0;
    int targetFrameRate_ = 0;
    bool inFixedStep_ = false;
    bool covered_ = false;
    bool warnedDrop_ = false;
    Log* log_ = nullptr;
};

}  // namespace wg
