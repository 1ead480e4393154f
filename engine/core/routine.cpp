/*
 * Runs coroutines across frames. Starting one hands its frame to the scheduler and resumes it up
 * to its first wait, which files an entry by id in a timer queue or the frame list. Once per frame
 * runDue resumes what is due, and a routine that has ended is destroyed and its owner told.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace wg {

void WaitAwaiter::await_suspend(TimedRoutine::Handle h) const {
    h.promise().scheduler->wait(h.promise().id, kind, seconds);
}

Scheduler::~Scheduler() {
    for (auto& [id, r] : routines_) r.handle.destroy();
}

RoutineId Scheduler::start(TimedRoutine routine, RoutineOwner* owner) {
    auto handle = routine.release();
    if (!handle) return 0;
    RoutineId id = nextId_++;
    // Set before the first resume, because await_suspend finds the scheduler and id through the
    // promise.
    handle.promise().scheduler = this;
    handle.promise().id = id;
    routines_.emplace(id, Routine{handle, owner});
    resume(id);
    return running(id) ? id : 0;
}

void Scheduler::stop(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    if (it->second.resuming) {
        // A routine cannot be destroyed while it runs; it is ended when it next suspends.
        it->second.stopRequested = true;
        return;
    }
    // Its wait entry stays queued; resume later finds no such id and does nothing, as ids count up
    // and are not reused. The owner is not told on this path.
    it->second.handle.destroy();
    routines_.erase(it);
}

void Scheduler::wait(RoutineId id, WaitKind kind, double seconds) {
    Entry e{0, seq_++, id, time_.frameCount()};
    switch (kind) {
        case WaitKind::GameTime:
            e.due = time_.time() + seconds;
            gameQueue_.push(e);
            break;
        case WaitKind::RealTime:
            e.due = time_.realTime() + seconds;
            realQueue_.push(e);
            break;
        case WaitKind::Frame:
            frameWaits_.push_back(e);
            break;
    }
}

void Scheduler::resume(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.resuming = true;
    auto handle = it->second.handle;
    handle.resume();
    // The entry is still there, because stop only sets a flag while resuming is true.
    it = routines_.find(id);  // the map may have changed while the routine ran
    it->second.resuming = false;
    if (handle.done() || it->second.stopRequested) finish(id);
}

void Scheduler::finish(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineOwner* owner = it->second.owner;
    it->second.handle.destroy();
    routines_.erase(it);
    // The owner is called last, when the id is already gone, so it may start another routine from
    // here.
    if (owner) owner->routineEnded(id);
}

void Scheduler::drain(Queue& queue, double now, long long frame) {
    std::vector<Entry> later;
    // Waits are often given as floats (0.1f is 0.1000000015): a wait within 10 µs of due counts as due.
    while (!queue.empty() && queue.top().due <= now + 1e-5) {
        Entry e = queue.top();
        queue.pop();
        if (e.frame >= frame) {
            // Pushing it straight back would pop it again in this same loop. A wait of 0 seconds
            // made in frame 7 is set aside there and resumes in frame 8.
            later.push_back(e);  // waited this frame: resumes no earlier than the next
            continue;
        }
        resume(e.id);
    }
    for (auto& e : later) queue.push(e);
}

void Scheduler::runDue() {
    long long frame = time_.frameCount();
    std::vector<Entry> ready;
    std::vector<Entry> keep;
    // The list is split before anything resumes, since a resumed routine may add a new frame wait
    // to it.
    for (auto& e : frameWaits_) (e.frame < frame ? ready : keep).push_back(e);
    frameWaits_ = std::move(keep);
    for (auto& e : ready) resume(e.id);
    drain(gameQueue_, time_.time(), frame);
    drain(realQueue_, time_.realTime(), frame);
}

}  // namespace wg
