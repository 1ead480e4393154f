#pragma once
// TimedRoutine: a C++20 coroutine that runs across frames.
//
// A routine runs at once, inside the call that starts it, up to its first wait. It then sleeps in
// the scheduler's timer queues until its wait is due. Every wait lasts at least until the next
// frame. Game-time waits stand still while the time scale is 0; real-time waits do not.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wg {

class Scheduler;
class Time;
using RoutineId = uint64_t;

class TimedRoutine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id = 0;
        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game scripts never throw
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~TimedRoutine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit TimedRoutine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { GameTime, RealTime, Frame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await seconds(t): t seconds of game time (frozen at time scale 0).
inline WaitAwaiter seconds(double t) {
    return {WaitKind::GameTime, t};
}
// co_await realSeconds(t): t seconds of real time, whatever the time scale.
inline WaitAwaiter realSeconds(double t) {
    return {WaitKind::RealTime, t};
}
// co_await nextFrame(): resume in the next frame.
inline WaitAwaiter nextFrame() {
    return {WaitKind::Frame, 0};
}

// Owners receive notice when one of their routines ends, so they can forget its id.
class RoutineOwner {
  public:
    virtual ~RoutineOwner() = default;
    virtual void routineEnded(RoutineId id) = 0;
};

class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts the routine: it runs now up to its first wait. Returns 0 if it finished at once.
    RoutineId start(TimedRoutine routine, RoutineOwner* owner);
    void stop(RoutineId id);
    bool running(RoutineId id) const { return routines_.count(id) != 0; }
    size_t count() const { return routines_.size(); }

    // Resumes every routine whose wait is due in this frame.
    void runDue();

    void wait(RoutineId id, WaitKind kind, double seconds);

  private:
    struct Routine {
        TimedRoutine::Handle handle;
        RoutineOwner* owner;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct Entry {
        double due;
        uint64_t seq;
        RoutineId id;
        long long frame;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    void resume(RoutineId id);
    void finish(RoutineId id);
    void drain(Queue& queue, double now, long long frame);

    const Time& time_;
    std::unordered_map<RoutineId, Routine> routines_;
    Queue gameQueue_, realQueue_;
    std::vector<Entry> frameWaits_;
    RoutineId nextId_ = 1;
    uint64_t seq_ = 0;
};

}  // namespace wg
