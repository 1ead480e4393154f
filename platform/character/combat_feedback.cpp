/*
 * Records recent shots and impacts in two bounded queues, and computes how strongly an event still
 * shows. A shot's id from fired() ties later moved() and stopped() calls to its trace; the caller
 * reports an impact separately. Times come from the caller and must share one clock.
 */
#include "platform/character/combat_feedback.h"

#include <algorithm>
#include <memory>

#include "engine/core/world.h"

namespace wg {

CombatFeedback& CombatFeedback::of(World& world) {
    if (CombatFeedback* f = world.service<CombatFeedback>()) return *f;
    return world.provide(std::make_shared<CombatFeedback>());
}

const CombatFeedback* CombatFeedback::find(const World& world) {
    return world.service<CombatFeedback>();
}

float CombatFeedback::fade(double since, double now, double life) {
    // With a life of 0.5, an event at 10.0 seen at 10.25 gives 0.5. The initial -1e9 time stamps
    // are far older than a life and so give 0.
    const double age = now - since;
    if (age < 0.0 || age > life) return 0.0f;
    return static_cast<float>(1.0 - age / life);
}

int CombatFeedback::fired(Shooter shooter, glm::vec3 from, glm::vec3 head, double now, std::string sound) {
    prune(now);
    // The oldest trace goes even if still in flight; later calls with its id then find nothing and
    // do nothing.
    if (traces_.size() >= kMostTraces) traces_.pop_front();
    ShotTrace t;
    t.id = nextId_++;
    t.shooter = shooter;
    t.from = from;
    t.to = head;
    t.firedAt = now;
    t.sound = std::move(sound);
    traces_.push_back(std::move(t));
    return t.id;
}

void CombatFeedback::moved(int id, glm::vec3 head) {
    for (ShotTrace& t : traces_)
        if (t.id == id) t.to = head;
}

void CombatFeedback::stopped(int id, glm::vec3 point, double now) {
    for (ShotTrace& t : traces_)
        if (t.id == id) {
            t.to = point;
            t.endedAt = now;
        }
}

void CombatFeedback::impact(Shooter shooter, glm::vec3 point, glm::vec3 normal, ImpactSurface surface,
                            double now) {
    prune(now);
    if (impacts_.size() >= kMostImpacts) impacts_.pop_front();
    impacts_.push_back(ImpactMark{point, normal, surface, shooter, now});
}

void CombatFeedback::prune(double now) {
    // A shot still in flight stays while it flies (up to kLongestFlight); a stopped one fades out.
    std::erase_if(traces_, [now](const ShotTrace& t) {
        // A negative endedAt marks a flying shot, so its age counts from firing; otherwise it
        // counts from the stop.
        return t.endedAt >= 0.0 ? now - t.endedAt > kTraceLife : now - t.firedAt > kLongestFlight;
    });
    std::erase_if(impacts_, [now](const ImpactMark& m) { return now - m.at > kImpactLife; });
}

}  // namespace wg
