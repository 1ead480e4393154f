#pragma once
// SwayBank: the state of a world's switched-on swaying props (MovementController), kept in arrays
// of its own, so that a run of them ticks as a few passes over a block of floats and then one
// write to each prop's object: no prop's script is read.
//
// A sway takes a slot when it is switched on and gives it back when it is switched off. Slots stay
// in the order they were taken, as the world's tick list keeps its scripts (each joins at the end
// when switched on, and leaving keeps the others' order), so the scripts of a run of the tick list
// hold consecutive slots once the slots given back are closed up.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace wg {

class World;
class SceneObject;
class MovementController;

class SwayBank {
  public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    struct Sway {
        glm::vec3 centre;  // the world position it sways about
        glm::vec3 reach;   // the amplitude along each axis that moves, 0 along the others
        float speed;       // phase advance per second
        float phase;
    };

    // The world's bank, provided on first use.
    static SwayBank& of(World& world);

    // The sway's slot, until it is given back or closed up (the owner is told its new slot).
    uint32_t add(MovementController* owner, SceneObject* object, const Sway& sway);
    // Gives the slot back and returns the phase the sway had reached.
    float remove(uint32_t slot);
    void reshape(uint32_t slot, const glm::vec3& reach, float speed);

    // Advances `count` sways from slot `first` by `deltaTime` and puts each object where its sway
    // has it. The slots must be settled (see settle()) for a count above one.
    void sway(uint32_t first, size_t count, float deltaTime);
    // Closes up the slots given back, telling each owner that moves its new slot.
    void settle() {
        if (holes_) closeUp();
    }

  private:
    void closeUp();

    std::vector<float> phase_, speed_;
    // A prop's centre and reach as four floats each (the fourth 0): its position is then one
    // multiply and one add of four lanes, and goes to its object as a single write.
    std::vector<glm::vec4> centre_, reach_;
    std::vector<SceneObject*> objects_;
    std::vector<MovementController*> owners_;  // nullptr: a slot given back, until closed up
    struct LinkedMove {
        SceneObject* object;
        glm::vec3 at;
    };
    std::vector<LinkedMove> linkedMoves_;  // a sway's objects that are not lone roots, last first
    bool holes_ = false;
};

}  // namespace wg
