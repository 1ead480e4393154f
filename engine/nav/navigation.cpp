#include "engine/nav/navigation.h"

#include <algorithm>
#include <limits>
#include <glm/glm.hpp>

#include "engine/core/class_memo.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"
#include "engine/nav/nav_geometry.h"
#include "engine/terrain/terrain.h"

namespace wg {

namespace {

// Ground whose normal leans less than about a degree from straight up counts as level.
constexpr float kLevelGroundNormalY = 0.9998f;

// Shapes are taken as boxes; a size left at 0 (fitted when the collider goes live) is the unit
// cube of the object's scale, as the physics glue does without a mesh to fit.
NavBox boxOf(const SceneObject& obj, const Collider& collider) {
    const glm::vec3 scale = obj.lossyScale();
    ShapeDesc shape = collider.shapeAt(scale);
    glm::vec3 half{0.5f};
    switch (shape.type) {
        case ShapeType::Box:
            half = shape.halfExtents;
            break;
        case ShapeType::Sphere:
            half = glm::vec3(shape.radius);
            break;
        case ShapeType::Capsule:
            half = glm::vec3(shape.radius, shape.height * 0.5f, shape.radius);
            break;
        case ShapeType::HeightField:  // never taken as a box (isTerrain)
            break;
    }
    if (half.x <= 0 || half.y <= 0 || half.z <= 0) half = glm::abs(scale) * 0.5f;
    return NavBox{obj.position() + obj.rotation() * shape.centre, half, obj.rotation()};
}

// A terrain is ground when its object is NavWalkable and neither ground nor obstacle otherwise: a
// box around it would carve away everything standing on it.
bool isTerrain(const Collider& collider) {
    return dynamic_cast<const TerrainCollider*>(&collider) != nullptr;
}

bool isObstacle(const SceneObject& obj, const Collider& collider) {
    if (collider.isTrigger || !collider.enabled() || isTerrain(collider)) return false;
    if (dynamic_cast<const CharacterMover*>(&collider)) return false;
    return !obj.get<RigidBody>() && !obj.get<NavAgent>();
}

// How far any point of box b lies from where it stood in box a: the move of the centre plus the
// farthest a corner is carried by the turn and the change of size.
float displacement(const NavBox& a, const NavBox& b) {
    if (a.center == b.center && a.halfExtents == b.halfExtents && a.rotation == b.rotation) return 0.0f;
    const glm::quat ra = glm::normalize(a.rotation);
    const glm::quat rb = glm::normalize(b.rotation);
    float corner = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corner = std::max(corner, glm::length(rb * (sign * b.halfExtents) - ra * (sign * a.halfExtents)));
    }
    return glm::length(b.center - a.center) + corner;
}

// The farthest any box of an obstacle moved; infinite when boxes came or went.
float displacement(const std::vector<NavBox>& a, const std::vector<NavBox>& b) {
    if (a.size() != b.size()) return std::numeric_limits<float>::infinity();
    float moved = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) moved = std::max(moved, displacement(a[i], b[i]));
    return moved;
}

// What the obstacle walk asks of a component's class, once per class: whether it is a collider
// that can stand in an agent's way (a character's mover and a terrain never do).
bool isSolidColliderClass(const Component& component) {
    const auto* collider = dynamic_cast<const Collider*>(&component);
    return collider && !dynamic_cast<const CharacterMover*>(collider) && !isTerrain(*collider);
}

// The solid colliders of an object and of its descendants, down to any that is followed on its own.
void collectSolid(const SceneObject& obj, ClassMemo<bool>& classes, std::vector<NavBox>& boxes) {
    if (!obj.activeInHierarchy()) return;
    for (const auto& component : obj.components()) {
        if (!classes.of(*component, isSolidColliderClass)) continue;
        const auto& collider = static_cast<const Collider&>(*component);
        if (collider.alive() && !collider.isTrigger && collider.enabled())
            boxes.push_back(boxOf(obj, collider));
    }
    for (auto& child : obj.children())
        if (!child->get<NavObstacle>()) collectSolid(*child, classes, boxes);
}

// Where an obstacle's boxes stand now, into `boxes` (a list kept from frame to frame).
void boxesOf(const NavObstacle& obstacle, ClassMemo<bool>& classes, std::vector<NavBox>& boxes) {
    boxes.clear();
    const SceneObject& obj = obstacle.object();
    if (!obj.activeInHierarchy() || !obstacle.enabled()) return;
    collectSolid(obj, classes, boxes);
    if (boxes.empty())
        boxes.push_back(
            NavBox{obj.position(), glm::abs(obstacle.size * obj.lossyScale()) * 0.5f, obj.rotation()});
}

void gather(const SceneObject& obj, NavMeshInput& input, bool insideFollowed = false) {
    if (!obj.activeInHierarchy()) return;
    const bool walkable = obj.get<NavWalkable>() != nullptr;
    // A followed obstacle and its descendants are carved where they stand at each move, not once.
    const bool followed = insideFollowed || obj.get<NavObstacle>() != nullptr;
    bool hasSolid = false;
    for (Collider* collider : obj.getAll<Collider>()) {
        if (!collider->alive()) continue;
        if (walkable) {
            if (collider->isTrigger || !collider->enabled()) continue;
            hasSolid = true;
            if (!isTerrain(*collider)) {
                input.walkableBoxes.push_back(boxOf(obj, *collider));
            } else if (Terrain* terrain = obj.get<Terrain>(); terrain && terrain->heightField()) {
                input.walkableMeshes.push_back(
                    navTrianglesOf(*terrain->heightField(),
                                   obj.position() + obj.rotation() * collider->center, obj.rotation()));
            }
        } else if (!followed && isObstacle(obj, *collider)) {
            input.obstacleBoxes.push_back(boxOf(obj, *collider));
        }
    }
    if (walkable && !hasSolid) {
        const glm::vec3 half = glm::abs(obj.get<NavWalkable>()->size * obj.lossyScale()) * 0.5f;
        input.walkableBoxes.push_back(NavBox{obj.position(), half, obj.rotation()});
    }
    for (auto& child : obj.children()) gather(*child, input, followed);
}

}  // namespace

Navigation::Navigation(World& world) : world_(world) {}

glm::vec3 Navigation::groundBelow(glm::vec3 onMesh, bool* level) const {
    if (level) *level = false;
    const Physics* physics = world_.service<Physics>();
    if (!physics) return onMesh;
    // From a little above the mesh point, so that ground the detail mesh dips under is found too.
    const float above = buildSettings.cellHeight + buildSettings.agentMaxClimb * 0.5f;
    const float reach = above + buildSettings.cellHeight + buildSettings.agentMaxClimb;
    const auto hit =
        physics->rayCast(onMesh + glm::vec3(0, above, 0), glm::vec3(0, -1, 0), reach, kAllLayers, false,
                         [](const Collider& c) { return c.object().get<NavWalkable>() != nullptr; });
    if (!hit) return onMesh;
    if (level) *level = hit->normal.y >= kLevelGroundNormalY;
    return glm::vec3(onMesh.x, hit->point.y, onMesh.z);
}

Navigation::~Navigation() {
    auto agents = std::move(agents_);
    for (NavAgent* agent : agents) agent->detach();
}

NavMeshInput Navigation::gatherInput(const World& world) {
    NavMeshInput input;
    for (auto& root : world.roots()) gather(*root, input);
    return input;
}

bool Navigation::rebuild(const std::string& sceneName) {
    for (NavAgent* agent : agents_) agent->detach();
    crowd_.reset();
    mesh_.reset();
    lastError_.clear();
    stale_ = false;

    const size_t agentsInScene = world_.findAllComponents<NavAgent>().size();
    NavMeshBuildResult built = NavMesh::build(gatherInput(world_), buildSettings);
    if (!built.ok()) {
        const std::string scene = sceneName.empty() ? world_.activeSceneName() : sceneName;
        if (built.errorKind == NavBuildErrorKind::NoWalkableGeometry)
            lastError_ = "Navigation: scene \"" + scene + "\" has " + std::to_string(agentsInScene) +
                         " navigation agent(s) but no walkable ground; mark its ground with NavWalkable";
        else
            lastError_ = "Navigation: the navigation mesh of scene \"" + scene +
                         "\" could not be built: " + built.error;
        if (agentsInScene > 0) world_.log().error(lastError_);
        return false;
    }
    mesh_ = built.mesh;
    for (FollowedObstacle& followed : obstacles_) {
        followed.boxes.clear();
        followed.ids.clear();
        followed.seen.clear();
        followed.stillFor = 0.0f;
    }
    followObstacles();
    crowd_ = std::make_unique<NavCrowd>(mesh_, crowdSettings);
    agents_.clear();
    for (NavAgent* agent : world_.findAllComponents<NavAgent>()) agentActivated(*agent);
    return true;
}

bool Navigation::followObstacles(float dt) {
    if (!mesh_) return false;
    // A move of an agent's radius or more is carved at once; a smaller drift (a raft swaying on its
    // mooring, a body settling) waits until the obstacle has come to rest, so that it costs no
    // rebuild a frame. The carve keeps agents a radius off the obstacle, so one that lags by less
    // never lets an agent's centre into it.
    const float carveAtOnce = std::max(buildSettings.agentRadius, kObstacleDrift);
    for (FollowedObstacle& followed : obstacles_) {
        std::vector<NavBox>& now = obstacleBoxes_;
        boxesOf(*followed.component, colliderClasses_, now);
        const float moved = displacement(followed.boxes, now);
        if (moved <= kObstacleDrift) continue;  // its rest is looked at only once there is a drift
        if (displacement(followed.seen, now) > kObstacleStill) {
            followed.seen = now;
            followed.stillFor = 0.0f;
        } else {
            followed.stillFor += dt;
        }
        const bool carve = moved >= carveAtOnce || followed.stillFor >= kObstacleSettleTime;
        if (!carve) continue;
        for (NavObstacleId id : followed.ids) mesh_->removeObstacle(id);
        followed.ids.clear();
        for (const NavBox& box : now)
            if (const NavObstacleId id = mesh_->addObstacle(box); id != kNoObstacle)
                followed.ids.push_back(id);
        std::swap(followed.boxes, now);  // the old boxes' room is the next obstacle's
    }
    if (!mesh_->hasPendingObstacleChanges()) return false;
    const NavObstacleUpdate update = mesh_->updateObstacles();
    if (!update.error.empty()) world_.log().error("Navigation: " + update.error);
    if (crowd_) crowd_->replanAfterMeshChange();
    if (update.tilesRebuilt > 0) ++obstacleRebuilds_;
    return update.tilesRebuilt > 0;
}

void Navigation::obstacleActivated(NavObstacle& obstacle) {
    for (const FollowedObstacle& followed : obstacles_)
        if (followed.component == &obstacle) return;
    obstacles_.emplace_back().component = &obstacle;
}

void Navigation::obstacleLeft(NavObstacle& obstacle) {
    for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it) {
        if (it->component != &obstacle) continue;
        if (mesh_)
            for (NavObstacleId id : it->ids) mesh_->removeObstacle(id);
        obstacles_.erase(it);
        return;
    }
}

void Navigation::update(float dt) {
    if (!crowd_ || dt <= 0.0f) return;
    for (NavAgent* agent : agents_) agent->syncBeforeMove();
    crowd_->update(dt);
    for (NavAgent* agent : agents_) agent->writeAfterMove(dt);
}

void Navigation::agentActivated(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    if (!crowd_) return;
    const std::string who = "NavAgent on " + agent.object().path() + ": ";
    switch (agent.attach(*this, *crowd_)) {
        case NavAddRefusal::None:
            break;
        case NavAddRefusal::NoMeshNearby:
            world_.log().error(who + "no navigation mesh near its position; it stays where it is");
            break;
        case NavAddRefusal::Full:
            world_.log().error(who + "the scene already holds " + std::to_string(kMaxCrowdAgents) +
                               " navigation agents, the most a crowd can hold; it stays where it is");
            break;
        case NavAddRefusal::BadSettings:
            world_.log().error(who + "radius (above 0, at most " +
                               std::to_string(crowdSettings.maxAgentRadius) +
                               "), height, speed or acceleration out of range; it stays where it is");
            break;
    }
}

void Navigation::agentLeft(NavAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

Navigation& installNavigation(World& world) {
    if (Navigation* existing = world.service<Navigation>()) return *existing;
    Navigation& nav = world.provide<Navigation>(std::make_shared<Navigation>(world));
    World* w = &world;
    world.onSceneLoaded([w](const std::string& name) {
        if (Navigation* n = w->service<Navigation>()) n->rebuild(name);
    });
    world.addPhaseHandler(FramePhase::Navigation, [w] {
        Navigation* n = w->service<Navigation>();
        if (!n) return;
        if (n->isStale())
            n->rebuild();
        else
            n->followObstacles(w->time().deltaTime());
        n->update(w->time().deltaTime());
    });
    return nav;
}

}  // namespace wg
