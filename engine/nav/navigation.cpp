#include "engine/nav/navigation.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace wg {

namespace {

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
    }
    if (half.x <= 0 || half.y <= 0 || half.z <= 0) half = glm::abs(scale) * 0.5f;
    return NavBox{obj.position() + obj.rotation() * shape.centre, half, obj.rotation()};
}

bool isObstacle(const SceneObject& obj, const Collider& collider) {
    if (collider.isTrigger || !collider.enabled()) return false;
    if (dynamic_cast<const CharacterMover*>(&collider)) return false;
    return !obj.get<RigidBody>() && !obj.get<NavAgent>();
}

void gather(const SceneObject& obj, NavMeshInput& input) {
    if (!obj.activeInHierarchy()) return;
    const bool walkable = obj.get<NavWalkable>() != nullptr;
    bool hasSolid = false;
    for (Collider* collider : obj.getAll<Collider>()) {
        if (!collider->alive()) continue;
        if (walkable) {
            if (collider->isTrigger || !collider->enabled()) continue;
            input.walkableBoxes.push_back(boxOf(obj, *collider));
            hasSolid = true;
        } else if (isObstacle(obj, *collider)) {
            input.obstacleBoxes.push_back(boxOf(obj, *collider));
        }
    }
    if (walkable && !hasSolid) {
        const glm::vec3 half = glm::abs(obj.get<NavWalkable>()->size * obj.lossyScale()) * 0.5f;
        input.walkableBoxes.push_back(NavBox{obj.position(), half, obj.rotation()});
    }
    for (auto& child : obj.children()) gather(*child, input);
}

}  // namespace

Navigation::Navigation(World& world) : world_(world) {}

glm::vec3 Navigation::groundBelow(glm::vec3 onMesh) const {
    const Physics* physics = world_.service<Physics>();
    if (!physics) return onMesh;
    // From a little above the mesh point, so that ground the detail mesh dips under is found too.
    const float above = buildSettings.cellHeight + buildSettings.agentMaxClimb * 0.5f;
    const float reach = above + buildSettings.cellHeight + buildSettings.agentMaxClimb;
    const auto hit = physics->rayCast(onMesh + glm::vec3(0, above, 0), glm::vec3(0, -1, 0), reach, kAllLayers,
                                      false, [](const Collider& c) { return c.object().get<NavWalkable>() != nullptr; });
    return hit ? glm::vec3(onMesh.x, hit->point.y, onMesh.z) : onMesh;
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
    crowd_ = std::make_unique<NavCrowd>(mesh_, crowdSettings);
    agents_.clear();
    for (NavAgent* agent : world_.findAllComponents<NavAgent>()) agentActivated(*agent);
    return true;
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
    agent.attach(*this, *crowd_);
    if (!agent.isOnNavMesh())
        world_.log().error("NavAgent on " + agent.object().path() + ": no navigation mesh near " +
                           "its position; it stays where it is");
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
        if (n->isStale()) n->rebuild();
        n->update(w->time().deltaTime());
    });
    return nav;
}

}  // namespace wg
