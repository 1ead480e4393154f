/*
 * Manages characters as slots in the world state, each paired with a kinematic capsule body that
 * holds its position. An id carries a slot index and a generation, and freed slots are reused
 * through a list. Slot and body refer to each other, so creation and destruction must set and
 * clear both sides. Moves are carried out by CharacterMotion, which writes into one result shared
 * by the whole world.
 */
#include <cmath>
#include <stdexcept>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/character_motion.h"
#include "engine/physics/detail/world_state.h"
#include "engine/physics/physics_world.h"

namespace wg {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

float cosOfDegrees(float degrees) {
    return std::cos(glm::radians(degrees));
}

const CharacterDesc kNoCharacter{};

}  // namespace

CharacterId PhysicsWorld::createCharacter(const CharacterDesc& desc) {
    // Throws before anything is created, so a refused description leaves no body or slot behind.
    if (std::string problem = describeProblem(desc); !problem.empty()) throw std::invalid_argument(problem);
    BodyDesc bodyDesc;
    bodyDesc.shape = ShapeDesc::capsule(desc.radius, desc.height);
    bodyDesc.kind = BodyKind::Kinematic;
    bodyDesc.layer = desc.layer;
    bodyDesc.position = desc.position;
    bodyDesc.userData = desc.userData;
    bodyDesc.interest = desc.interest;
    const BodyId body = createBody(bodyDesc);

    WorldState& s = *state_;
    uint32_t index;
    if (!s.freeCharacters.empty()) {
        index = s.freeCharacters.back();
        s.freeCharacters.pop_back();
    } else {
        index = static_cast<uint32_t>(s.characters.size());
        s.characters.emplace_back();
    }
    CharacterSlot& slot = s.characters[index];
    // The generation rises with each use of the slot, which tells a new id from older ones with
    // the same index. On overflow it skips 0 and goes to 1, so no id is issued with generation 0.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.alive = true;
    slot.grounded = false;
    slot.desc = desc;
    slot.cosSlopeLimit = cosOfDegrees(desc.slopeLimitDegrees);
    slot.body = body;
    // Bullet measures a capsule's height between the centres of its caps, so both radii come off:
    // height 2 and radius 0.5 give 1.
    slot.sweepShape = std::make_unique<btCapsuleShape>(desc.radius, desc.height - 2 * desc.radius);
    s.find(body)->character = static_cast<int>(index);
    return CharacterId{index, slot.generation};
}

void PhysicsWorld::destroyCharacter(CharacterId id) {
    WorldState& s = *state_;
    CharacterSlot* slot = s.find(id);
    if (!slot) return;
    // Copied before the slot is released. The body's link back is cleared before destroyBody, so
    // the body no longer names a character when it goes.
    const BodyId body = slot->body;
    s.find(body)->character = -1;
    slot->alive = false;
    slot->sweepShape.reset();
    s.freeCharacters.push_back(id.index);
    destroyBody(body);
}

bool PhysicsWorld::isValid(CharacterId id) const {
    return state_->find(id) != nullptr;
}

BodyId PhysicsWorld::characterBody(CharacterId id) const {
    const CharacterSlot* slot = state_->find(id);
    return slot ? slot->body : BodyId{};
}

// An unknown id gets a shared default description, so the returned reference is valid either way.
const CharacterDesc& PhysicsWorld::characterDesc(CharacterId id) const {
    const CharacterSlot* slot = state_->find(id);
    return slot ? slot->desc : kNoCharacter;
}

void PhysicsWorld::setSlopeLimit(CharacterId id, float degrees) {
    CharacterSlot* slot = state_->find(id);
    // Out-of-range values and NaN are ignored and the old limit stays.
    if (!slot || !(degrees >= 0 && degrees <= 90)) return;
    slot->desc.slopeLimitDegrees = degrees;
    // The cosine is kept next to the angle and must change with it; 60 degrees gives 0.5.
    slot->cosSlopeLimit = cosOfDegrees(degrees);
}

void PhysicsWorld::setStepOffset(CharacterId id, float stepOffset) {
    CharacterSlot* slot = state_->find(id);
    if (slot && stepOffset >= 0 && stepOffset <= slot->desc.height) slot->desc.stepOffset = stepOffset;
}

void PhysicsWorld::setCharacterPosition(CharacterId id, glm::vec3 centre) {
    CharacterSlot* slot = state_->find(id);
    if (!slot) return;
    // What the character stood on before says nothing about the new place, so it counts as
    // airborne until a move finds ground. The identity rotation keeps the capsule upright.
    slot->grounded = false;
    setPose(slot->body, centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

glm::vec3 PhysicsWorld::characterPosition(CharacterId id) const {
    const CharacterSlot* slot = state_->find(id);
    return slot ? pose(slot->body).position : glm::vec3(0.0f);
}

bool PhysicsWorld::isGrounded(CharacterId id) const {
    const CharacterSlot* slot = state_->find(id);
    return slot && slot->grounded;
}

// The returned reference is to the world's single result, which the next move of any character
// overwrites; copy what must last longer.
const MoveResult& PhysicsWorld::move(CharacterId id, glm::vec3 displacement) {
    WorldState& s = *state_;
    MoveResult& result = s.moveResult;
    CharacterSlot* slot = s.find(id);
    if (!slot || !s.find(slot->body)->enabled) {
        // The shared result still holds the previous move, so each field is reset here, or the
        // caller would read another character's hits.
        result.hits.clear();
        result.flags = CollidedNone;
        result.isGrounded = false;
        result.groundNormal = glm::vec3(0.0f);
        result.moved = glm::vec3(0.0f);
        if (slot) slot->grounded = false;
        return result;
    }
    CharacterMotion(s, *slot, result).run(displacement);
    return result;
}

}  // namespace wg
