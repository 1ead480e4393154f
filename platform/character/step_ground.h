#pragma once
// StepGround: marks what a walker's feet land on where its object is drawn, so the footsteps sound
// as that ground. Its area is the object's unit square seen from above (a scaled box's top: a path
// strip, a road), stood on within a step's reach of its top. Nothing else reads it.
// The live ones are listed in their world (StepGrounds), so a step asks them, not the whole scene.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace wg {

class World;

// The kinds of ground a step can sound of; grass is any ground that says nothing.
enum class GroundKind { Grass, Gravel };
WG_ENUM(GroundKind, {"grass", 0}, {"gravel", 1})

class StepGround : public Component {
  public:
    GroundKind kind = GroundKind::Gravel;

    static void describe(Describe<StepGround>& d) { d.field("kind", &StepGround::kind); }

    void onActivate() override;
    void onDeactivate() override;

    // Whether a walker whose pivot is at `pivot` stands on this ground's area; its top's height
    // when it does.
    std::optional<float> topUnder(glm::vec3 pivot) const;
};

// The step grounds of a world that are active and enabled, in the order they became so.
struct StepGrounds {
    std::vector<StepGround*> live;
};

// The ground under a walker's pivot: the highest active StepGround whose area holds it, else grass.
GroundKind groundKindUnder(const World& world, glm::vec3 pivot);

}  // namespace wg
