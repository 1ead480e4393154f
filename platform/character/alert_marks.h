#pragma once
// Where to show that an enemy has seen the ranger: above every living character whose turret (a
// soldier's gun, an archer's bow) is on and aims at the ranger. The mark stands kMarkHeight above
// the character's feet.
#include <glm/vec3.hpp>
#include <vector>

namespace wg {

class World;

constexpr float kAlertMarkHeight = 2.4f;

std::vector<glm::vec3> alertMarks(const World& world);

}  // namespace wg
