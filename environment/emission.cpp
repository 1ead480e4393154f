/*
 * Looks the mesh up once, at the first tick, and keeps a Ref to it, so the repeating call does
 * nothing when there is no mesh.
 */
#include "environment/emission.h"

#include "engine/core/world.h"
#include "environment/ping_pong.h"

namespace wg {

void Emission::onFirstTick() {
    ThisMesh = object().get<MeshRenderer>();
    invokeRepeating("OnEmission", 1.0, 1.0, [this] { OnEmission(); });
}

void Emission::OnEmission() {
    MeshRenderer* mesh = ThisMesh.get();
    if (!mesh) return;
    const glm::vec4 green{0, 1, 0, 1}, black{0, 0, 0, 1};
    mesh->material.emissionColor = glm::mix(green, black, pingPong(world()->time().time()));
}

}  // namespace wg
