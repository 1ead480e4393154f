#pragma once
// Frame time: scaled and real deltas, the fixed physics step and the time scale.

namespace wg {

class Time {
  public:
    static constexpr double kFixedStep = 0.02;  // game seconds per physics step

    // Scaled delta of this frame; inside a physics step it is the fixed step.
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedStep : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(realDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    float timeScale() const { return static_cast<float>(scale_); }
    void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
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
    void beginFrame(double realDelta) {
        ++frame_;
        realDelta_ = realDelta;
        realTime_ += realDelta;
        delta_ = covered_ ? 0 : realDelta * scale_;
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
    double scale_ = 1.0;
    double delta_ = 0, realDelta_ = 0;
    double time_ = 0, realTime_ = 0, accumulator_ = 0;
    long long frame_ = 0;
    int targetFrameRate_ = 0;
    bool inFixedStep_ = false;
    bool covered_ = false;
};

}  // namespace wg
