/*
 * Draws the combat marks over the 3D view with ImGui: tracers, muzzle flashes, impacts, the hurt
 * flash, distress rings, alerts and the crosshair. CombatPass::draw projects world points to
 * window pixels through one Projector and takes shot and hit data from the CombatFeedback service,
 * when the world has one. Marks strong enough to be recognised are also recorded through note as a
 * name, a rect and a colour. writeRegions later saves those records, so it describes the latest
 * draw and has to be called after it.
 */
#include "app/desktop/window/combat_pass.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "app/desktop/view/camera_math.h"
#include "creatures/innocent_animal.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "platform/character/alert_marks.h"
#include "platform/character/combat_feedback.h"
#include "platform/character/health.h"
#include "platform/character/third_person_player.h"

namespace wg {

namespace {

ImU32 colour(glm::ivec3 c, float alpha) {
    // The alpha is clamped because a value outside 0..1 would spill into the other channels of the
    // packed colour; the three colour channels must already be 0..255.
    return IM_COL32(c.r, c.g, c.b, static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Marks stay at full strength for the first half of their life, then fade out.
float strength(float life) {
    // A life of 0.75 gives 1 and a life of 0.25 gives 0.5.
    return std::min(1.0f, 2.0f * life);
}

ImVec2 im(glm::vec2 p) {
    return {p.x, p.y};
}

// World points to window pixels through one camera; points behind the eye are clipped away.
struct Projector {
    glm::mat4 viewProjection;
    glm::vec2 window;
    // The smallest clip w still taken as in front of the eye. It must be above zero, since
    // toWindow divides by w.
    float nearW;

    glm::vec2 toWindow(glm::vec4 clip) const {
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Clip space has y up and the window has y down, hence the flipped sign: (0, 1) lands at
        // the middle of the top edge.
        return {(ndc.x * 0.5f + 0.5f) * window.x, (0.5f - ndc.y * 0.5f) * window.y};
    }
    std::optional<glm::vec2> point(glm::vec3 p) const {
        glm::vec4 c = viewProjection * glm::vec4(p, 1.0f);
        if (c.w <= nearW) return std::nullopt;
        return toWindow(c);
    }
    // The part of the segment in front of the eye, in window pixels.
    std::optional<std::pair<glm::vec2, glm::vec2>> segment(glm::vec3 a, glm::vec3 b) const {
        glm::vec4 ca = viewProjection * glm::vec4(a, 1.0f), cb = viewProjection * glm::vec4(b, 1.0f);
        if (ca.w <= nearW && cb.w <= nearW) return std::nullopt;
        // Moves the hidden end along the segment to where w equals nearW. With w of -1 and 3 and
        // nearW 0.1 the share is 1.1 / 4 = 0.275; the small extra puts the point just past the
        // limit. At most one of these two lines acts, because a segment with both ends hidden has
        // already been turned away.
        if (ca.w <= nearW) ca = glm::mix(ca, cb, (nearW - ca.w) / (cb.w - ca.w) + 1e-4f);
        if (cb.w <= nearW) cb = glm::mix(cb, ca, (nearW - cb.w) / (ca.w - cb.w) + 1e-4f);
        return std::make_pair(toWindow(ca), toWindow(cb));
    }
};

// The armed ranger: an active, living character with a gun, not sitting in a vehicle.
ThirdPersonPlayer* armedRanger(const World& world) {
    for (ThirdPersonPlayer* p : world.findAllComponents<ThirdPersonPlayer>()) {
        if (!p->enabled() || !p->object().activeInHierarchy()) continue;
        // A character without a Health component counts as living.
        if (Health* h = p->object().get<Health>(); h && h->isDead()) continue;
        return p;
    }
    return nullptr;
}

}  // namespace

// The corners may come in any order. A single point with a pad gives a square round it: (100, 50)
// with pad 8 is stored as x 92, y 42, width 16, height 16.
void CombatPass::note(const char* name, glm::vec2 a, glm::vec2 b, glm::ivec3 c, float pad) {
    glm::vec2 lo = glm::min(a, b) - pad, hi = glm::max(a, b) + pad;
    regions_.push_back(CombatRegion{name, glm::vec4(lo, hi - lo), c});
}

void CombatPass::draw(World& world, glm::vec2 windowSize) {
    // Cleared before any early return, so a frame that draws nothing leaves no regions from the
    // frame before.
    regions_.clear();
    Camera* camera = Camera::main(world);
    // A window without height would make the aspect ratio below divide by zero.
    if (!camera || windowSize.x < 1 || windowSize.y < 1) return;
    const double now = world.time().time();
    const Projector view{
        projectionMatrix(*camera, windowSize.x / windowSize.y) * viewMatrix(camera->object()), windowSize,
        std::max(camera->nearClip, 0.05f)};
    auto onScreen = [windowSize](glm::vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < windowSize.x && p.y < windowSize.y;
    };
    // The background list lies under the ImGui windows and the foreground list over them, so marks
    // in the world can be covered by the interface while the HUD marks cannot. Both belong to the
    // current ImGui frame, which must have been started.
    ImDrawList* scene = ImGui::GetBackgroundDrawList();
    ImDrawList* hud = ImGui::GetForegroundDrawList();

    CombatFeedback* feedback = world.service<CombatFeedback>();
    if (feedback) {
        feedback->prune(now);
        for (const ShotTrace& t : feedback->traces()) {
            const glm::ivec3 c = t.shooter == Shooter::Ranger ? kRangerTracer : kEnemyTracer;
            // A negative endedAt marks a trace that has not ended yet; it stays at full strength.
            const float life =
                t.endedAt < 0 ? 1.0f
                              : strength(CombatFeedback::fade(t.endedAt, now, CombatFeedback::kTraceLife));
            if (auto s = view.segment(t.from, t.to)) {
                // A wide faint line under a narrow bright one gives the tracer its glow, so the
                // wide one has to be drawn first.
                scene->AddLine(im(s->first), im(s->second), colour(c, 0.35f * life), 6.0f);
                scene->AddLine(im(s->first), im(s->second), colour(c, life), 2.5f);
                // Faded or very short tracers are drawn but not recorded, so a recorded colour is
                // one drawn at full strength.
                if (life >= 1.0f && glm::distance(s->first, s->second) > 8.0f)
                    note("tracer", s->first, s->second, c, 3.0f);
            }
            const float flash = CombatFeedback::fade(t.firedAt, now, CombatFeedback::kFlashLife);
            if (flash > 0)
                if (auto m = view.point(t.from)) {
                    // The disc shrinks with the flash: a radius of 14 at 1, 9.5 at 0.5.
                    const float r = 5.0f + 9.0f * flash;
                    scene->AddCircle(im(*m), r + 4.0f, colour({255, 170, 60}, strength(flash)), 12, 3.0f);
                    scene->AddCircleFilled(im(*m), r, colour(kMuzzle, strength(flash)), 12);
                    // From 0.5 up strength is still 1. The square reaches half the radius each
                    // way, so its corners, at about 0.71 of the radius, stay within the disc.
                    if (flash >= 0.5f) note("muzzle", *m - r * 0.5f, *m + r * 0.5f, kMuzzle, 0.0f);
                }
        }
        for (const ImpactMark& m : feedback->impacts()) {
            auto at = view.point(m.point + m.normal * 0.02f);
            if (!at) continue;
            const float age = static_cast<float>(now - m.at);
            const float life = strength(CombatFeedback::fade(m.at, now, CombatFeedback::kImpactLife));
            const bool body = m.surface == ImpactSurface::Body;
            const glm::ivec3 mark = body ? kBodyMark : kDustMark;
            scene->AddCircleFilled(im(*at), 7.0f, colour(mark, life), 12);
            scene->AddCircleFilled(im(*at), 3.0f,
                                   colour(body ? glm::ivec3(90, 0, 0) : glm::ivec3(30, 26, 22), life), 8);
            if (age < 0.25f) {  // the spark or splash of the moment it struck
                // The rays grow from 6 to 21 pixels in the quarter second, and their alpha, 1 -
                // age * 4, reaches zero just as the burst ends.
                const float spread = 6.0f + age * 60.0f;
                const glm::ivec3 burst = body ? glm::ivec3(235, 40, 40) : glm::ivec3(255, 210, 120);
                for (int i = 0; i < 6; ++i) {
                    // Steps of 1.047 radians are about 60 degrees, so six rays go evenly round;
                    // the 0.3 tilts the star off the axes.
                    const float a = i * 1.047f + 0.3f;
                    glm::vec2 dir(std::cos(a), std::sin(a));
                    scene->AddLine(im(*at + dir * spread * 0.4f), im(*at + dir * spread),
                                   colour(burst, 1.0f - age * 4), 2.0f);
                }
            }
            if (life >= 1.0f && onScreen(*at)) note("impact", *at, *at, mark, 8.0f);
        }

        // Hit: a red flash at the window's edges and an arrow on a ring towards the shooter.
        if (const float hurt = feedback->hurtFlash(now); hurt > 0) {
            const float band = std::min(windowSize.x, windowSize.y) * 0.12f;
            // The clear end is the same red with no alpha, so the gradient changes only in opacity
            // and not in hue.
            const ImU32 red = colour(kHurtRed, 0.55f * hurt), clear = colour(kHurtRed, 0.0f);
            const glm::vec2 w = windowSize;
            // The four colours go clockwise from the top left corner, which puts red on the
            // window's edge in each band.
            hud->AddRectFilledMultiColor({0, 0}, {w.x, band}, red, red, clear, clear);
            hud->AddRectFilledMultiColor({0, w.y - band}, {w.x, w.y}, clear, clear, red, red);
            hud->AddRectFilledMultiColor({0, 0}, {band, w.y}, red, clear, clear, red);
            hud->AddRectFilledMultiColor({w.x - band, 0}, {w.x, w.y}, clear, red, red, clear);
            hud->AddRect({0, 0}, {w.x, w.y}, colour(kHurtRed, strength(hurt)), 0.0f, 0, 10.0f);
            // Only the top four pixels are recorded: they lie within the border line, about half
            // of whose 10 pixels falls inside the window.
            if (hurt >= 0.5f) note("hurtflash", {0, 0}, {w.x, 4.0f}, kHurtRed, 0.0f);
            // The shooter's side in the camera's own frame: x to the right, z ahead.
            const glm::vec3 local = glm::inverse(camera->object().rotation()) *
                                    (feedback->hurtFrom() - camera->object().position());
            // A shooter straight above or below the camera has no side to point to, so the arrow
            // is left out.
            if (local.x * local.x + local.z * local.z > 1e-6f) {
                const float angle = std::atan2(local.x, local.z);  // 0 ahead, positive to the right
                // The minus turns "ahead" into up on the window: angle 0 gives (0, -1), a quarter
                // turn right gives (1, 0).
                const glm::vec2 dir(std::sin(angle), -std::cos(angle));
                const glm::vec2 side(-dir.y, dir.x);
                const glm::vec2 centre = w * 0.5f;
                const float ring = std::min(w.x, w.y) * 0.22f;
                const glm::vec2 tip = centre + dir * (ring + 22.0f), base = centre + dir * ring;
                hud->AddTriangleFilled(im(tip), im(base + side * 16.0f), im(base - side * 16.0f),
                                       colour(kHurtRed, strength(hurt)));
                // Halfway along its 22 pixels the triangle is still 16 wide, so this rect fits
                // inside it when the arrow points along an axis.
                if (hurt >= 0.5f)
                    note("hurtarrow", base - side * 8.0f, base + dir * 11.0f + side * 8.0f, kHurtRed, 0.0f);
            }
        }
    }

    // An animal in distress (set upon, or running for its life): a pulsing red ring at its feet and
    // what is left of its health above it, before it is lost.
    if (world.activeSceneName() != animalScene_) {
        // The watches are keyed by pointer, and those from the previous scene must not be matched
        // with animals of the new one.
        animalScene_ = world.activeSceneName();
        animals_.clear();
    }
    for (InnocentAnimal* animal : world.findAllComponents<InnocentAnimal>()) {
        AnimalWatch& watch = animals_[animal];
        // Compared before the stored health is replaced, and for disabled animals too, so the
        // record is current when one is shown again. The small tolerance ignores rounding.
        if (animal->Health < watch.health - 1e-4f) watch.lastDrop = now;  // losing health: set upon
        watch.health = animal->Health;
        // Distress outlasts the last loss by kDistressHold, so the ring does not flicker between
        // separate losses.
        const bool setUpon = now - watch.lastDrop < kDistressHold;
        if (!animal->enabled() || (!setUpon && !animal->IsRunForLife)) continue;
        const glm::vec3 feet = animal->object().position();
        auto ground = view.point(feet), above = view.point(feet + glm::vec3(0, 1.9f, 0));
        // Only the bar's place has to be on screen; the ring at the feet may run off the window's
        // edge.
        if (!ground || !above || !onScreen(*above)) continue;
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(now) * 10.0f);
        scene->AddCircle(im(*ground), 18.0f + 8.0f * pulse, colour(kDistress, 0.5f + 0.5f * pulse), 20, 3.0f);
        // Health is read on a scale of 0 to 100: 40 fills 20.8 of the bar's 52 pixels.
        const float left = std::clamp(animal->Health / 100.0f, 0.0f, 1.0f);
        const glm::vec2 a = *above - glm::vec2(26, 4), b = *above + glm::vec2(26, 4);
        hud->AddRectFilled(im(a - 2.0f), im(b + 2.0f), colour({20, 20, 20}, 0.8f), 3.0f);
        hud->AddRectFilled(im(a), im(glm::vec2(a.x + (b.x - a.x) * left, b.y)), colour(kDistress, 1.0f),
                           2.0f);
        if (left > 0.1f) note("distress", a, glm::vec2(a.x + (b.x - a.x) * left, b.y), kDistress, 0.0f);
    }

    // "!" over every enemy that has the ranger in its sights.
    for (const glm::vec3& mark : alertMarks(world)) {
        auto at = view.point(mark);
        if (!at || !onScreen(*at)) continue;
        const float r = 11.0f;
        hud->AddCircleFilled(im(*at), r, colour(kAlert, 1.0f), 16);
        hud->AddCircle(im(*at), r, colour({90, 20, 10}, 1.0f), 16, 2.0f);
        // The upper bar is the stroke of the "!" and the shorter one below it the dot.
        hud->AddRectFilled(im(*at + glm::vec2(-1.5f, -7)), im(*at + glm::vec2(1.5f, 2)),
                           colour({40, 10, 5}, 1.0f));
        hud->AddRectFilled(im(*at + glm::vec2(-1.5f, 4)), im(*at + glm::vec2(1.5f, 7)),
                           colour({40, 10, 5}, 1.0f));
        note("alert", *at - glm::vec2(r * 0.6f), *at + glm::vec2(r * 0.6f), kAlert, 0.0f);
    }

    // The crosshair where the ranger's next shot would land, while he is armed and the game runs.
    ThirdPersonPlayer* ranger = armedRanger(world);
    // Only the crosshair and the hit marker follow, so returning here or below skips no other
    // mark.
    if (!ranger || world.time().timeScale() <= 0.0f) return;
    const SceneObject& body = ranger->object();
    const glm::vec3 from =
        ranger->aim ? ranger->aim->position() : body.position() + glm::vec3(0, ranger->aimHeight, 0);
    const glm::vec3 direction = ranger->aim ? ranger->aim->forward() : body.forward();
    // Used when the ray strikes nothing. The point is held to 40 units ahead even if the gun
    // reaches further, while the ray itself covers the whole fireRange.
    glm::vec3 target = from + direction * std::min(ranger->fireRange, 40.0f);
    if (Physics* physics = world.service<Physics>()) {
        // The ray may start inside the ranger's own colliders or those of his child objects, which
        // would put the crosshair on himself.
        auto notSelf = [&body](const Collider& c) {
            return &c.object() != &body && !c.object().isChildOf(&body);
        };
        if (auto hit = physics->rayCast(from, direction, ranger->fireRange, kAllLayers, false, notSelf))
            target = hit->point;
    }
    auto at = view.point(target);
    if (!at) return;
    const ImU32 ink = colour({255, 255, 255}, 1.0f), shade = colour({0, 0, 0}, 0.5f);
    // Each arm starts 5 pixels out, leaving the aimed point free, and has a wider dark line
    // beneath it so that the white shows on bright ground.
    for (const glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        hud->AddLine(im(*at + d * 5.0f), im(*at + d * 13.0f), shade, 4.0f);
        hud->AddLine(im(*at + d * 5.0f), im(*at + d * 13.0f), ink, 2.0f);
    }
    note("crosshair", *at, *at, {255, 255, 255}, 14.0f);
    if (const float hit = feedback ? feedback->hitMarker(now) : 0.0f; hit > 0) {
        // The arms lengthen as the marker fades: the outer end goes from 18 pixels at 1 towards 24
        // at 0.
        const float r0 = 8.0f, r1 = 18.0f + 6.0f * (1.0f - hit);
        for (const glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            // Diagonals have a length of about 1.41, so without this the arms would be longer than
            // r0 and r1 say.
            glm::vec2 n = glm::normalize(d);
            hud->AddLine(im(*at + n * r0), im(*at + n * r1), colour(kHitMarker, strength(hit)), 3.0f);
        }
        if (hit >= 0.5f) note("hitmarker", *at, *at, kHitMarker, r1);
    }
}

// Replaces the file with one line per region: name, red, green, blue, x, y, width, height.
// toPixels scales window units to the pixels of the picture; with (2, 2) a rect of 10, 20, 30, 40
// is written as 20, 40, 60, 80, and fractions are cut off. The names are written unquoted, so they
// should hold no spaces.
std::string CombatPass::writeRegions(const std::string& file, glm::vec2 toPixels,
                                     const std::vector<CombatRegion>& more) const {
    std::ofstream out(file, std::ios::trunc);
    std::vector<CombatRegion> all = regions_;
    all.insert(all.end(), more.begin(), more.end());
    for (const CombatRegion& r : all)
        out << r.name << ' ' << r.colour.r << ' ' << r.colour.g << ' ' << r.colour.b << ' '
            << int(r.rect.x * toPixels.x) << ' ' << int(r.rect.y * toPixels.y) << ' '
            << int(r.rect.z * toPixels.x) << ' ' << int(r.rect.w * toPixels.y) << '\n';
    // If the file could not be opened the stream is already in a failed state, the writes above do
    // nothing, and the message is returned here; an empty string means no error was seen.
    return out ? "" : file + ": cannot write the file";
}

}  // namespace wg
