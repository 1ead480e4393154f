#pragma once
// CombatFeedback: what the fighting of the last moments looks like, kept so that the screen can show
// it and scenarios and tests can read it. Every shot leaves a trace from its muzzle to where it is or
// where it stopped, with a muzzle flash at its start; a shot that stops on something leaves an impact
// mark (on the ground and walls, or on a body when it stopped on a character's health). The ranger's
// own shots that land set the hit marker; shots that hurt him set the hurt flash and remember where
// they came from. Everything fades: traces after kTraceLife, impacts after kImpactLife, the hit marker
// and the hurt flash after kMarkerLife; older entries are dropped as new ones arrive and by prune.
#include <deque>
#include <string>
#include <glm/vec3.hpp>

namespace wg {

class World;

enum class Shooter { Ranger, Enemy };
enum class ImpactSurface { Ground, Body };

struct ShotTrace {
    int id = 0;
    Shooter shooter = Shooter::Ranger;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};  // the shot's head while it flies, its end once it stopped
    double firedAt = 0.0;
    double endedAt = -1.0;  // negative while in flight
    std::string sound = "gunshot";  // the clip heard where it leaves ("arrow" for a bow)
};

struct ImpactMark {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    ImpactSurface surface = ImpactSurface::Ground;
    Shooter shooter = Shooter::Ranger;
    double at = 0.0;
};

class CombatFeedback {
  public:
    static constexpr double kTraceLife = 0.35;  // after the shot stopped
    static constexpr double kFlashLife = 0.08;  // the muzzle flash, from the shot
    static constexpr double kImpactLife = 3.0;
    static constexpr double kMarkerLife = 0.5;      // hit marker and hurt flash
    static constexpr double kLongestFlight = 10.0;  // a shot never reported stopped goes after this
    static constexpr size_t kMostTraces = 64;
    static constexpr size_t kMostImpacts = 64;

    // The world's feedback, made on first use.
    static CombatFeedback& of(World& world);
    static const CombatFeedback* find(const World& world);

    // A shot leaves `from` at `now`; its id follows it through moved and stopped.
    int fired(Shooter shooter, glm::vec3 from, glm::vec3 head, double now, std::string sound = "gunshot");
    void moved(int id, glm::vec3 head);
    // The shot stopped at `point`: on a body (a character's health) or on the ground or a wall, or in
    // the air at its range (no impact mark then).
    void stopped(int id, glm::vec3 point, double now);
    void impact(Shooter shooter, glm::vec3 point, glm::vec3 normal, ImpactSurface surface, double now);
    void rangerHit(double now) { lastHitMarker_ = now; }
    void rangerHurt(glm::vec3 from, double now) {
        lastHurt_ = now;
        hurtFrom_ = from;
    }

    void prune(double now);

    const std::deque<ShotTrace>& traces() const { return traces_; }
    const std::deque<ImpactMark>& impacts() const { return impacts_; }
    // 1 at the moment of the event, falling to 0 over kMarkerLife; 0 when none happened.
    float hitMarker(double now) const { return fade(lastHitMarker_, now, kMarkerLife); }
    float hurtFlash(double now) const { return fade(lastHurt_, now, kMarkerLife); }
    glm::vec3 hurtFrom() const { return hurtFrom_; }
    static float fade(double since, double now, double life);

  private:
    std::deque<ShotTrace> traces_;
    std::deque<ImpactMark> impacts_;
    int nextId_ = 1;
    double lastHitMarker_ = -1e9;
    double lastHurt_ = -1e9;
    glm::vec3 hurtFrom_{0.0f};
};

}  // namespace wg
