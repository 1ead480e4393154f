/*
 * Keeps a world's flat lists of what is to be drawn in step with its components: mesh renderers,
 * lights and cameras join in activated() and leave in deactivated(). Renderers and lights carry
 * their slot and leave by a swap, while cameras and terrains are searched for and keep their
 * order. A change to a list raises generation_; a repeated add or remove does nothing.
 */
#include "engine/render/render_registry.h"

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

RenderRegistry& RenderRegistry::of(World& world) {
    if (RenderRegistry* r = world.service<RenderRegistry>()) return *r;
    return world.provide(std::make_shared<RenderRegistry>());
}

template <typename T>
void RenderRegistry::insert(std::vector<T*>& list, T* item, int& slot) {
    // A slot of 0 or more means the item is already listed.
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
    ++generation_;
}

template <typename T>
void RenderRegistry::erase(std::vector<T*>& list, T* item, int& slot) {
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != item) return;
    T* last = list.back();
    list[slot] = last;
    last->registrySlot() = slot;
    list.pop_back();
    // Cleared last: when the item is itself the last one, the line that hands over the slot writes
    // to this same item. With three items, removing slot 0 moves the one from slot 2 there.
    slot = -1;
    ++generation_;
}

void RenderRegistry::add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) return;
    cameras_.push_back(c);
    ++generation_;
}

void RenderRegistry::remove(Camera* c) {
    if (std::erase(cameras_, c) > 0) ++generation_;
}

// A level holds a terrain or two: a search is as quick as slots would be.
void RenderRegistry::add(Terrain* t) {
    if (std::find(terrains_.begin(), terrains_.end(), t) != terrains_.end()) return;
    terrains_.push_back(t);
    ++generation_;
}

void RenderRegistry::remove(Terrain* t) {
    if (std::erase(terrains_, t) > 0) ++generation_;
}

void MeshRenderer::activated() {
    if (World* w = world()) RenderRegistry::of(*w).add(this, slot_);
}

// Looks the service up without of(), so that leaving does not create a registry.
void MeshRenderer::deactivated() {
    if (World* w = world())
        if (RenderRegistry* r = w->service<RenderRegistry>()) r->remove(this, slot_);
}

void Light::activated() {
    if (World* w = world()) RenderRegistry::of(*w).add(this, slot_);
}

void Light::deactivated() {
    if (World* w = world())
        if (RenderRegistry* r = w->service<RenderRegistry>()) r->remove(this, slot_);
}

}  // namespace wg

namespace wg {

void Camera::activated() {
    if (World* w = world()) RenderRegistry::of(*w).add(this);
}

void Camera::deactivated() {
    if (World* w = world())
        if (RenderRegistry* r = w->service<RenderRegistry>()) r->remove(this);
}

}  // namespace wg
