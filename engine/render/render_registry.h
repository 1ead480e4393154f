#pragma once
// RenderRegistry: the mesh renderers, lights and cameras that are active and enabled right now, a world
// service kept up to date by the components themselves as they activate and deactivate (and are
// destroyed). The desktop's render world reads these flat lists each frame instead of searching
// the object tree; headless runs keep them too, as plain state.
#include <cstdint>
#include <vector>

namespace wg {

class World;
class MeshRenderer;
class Light;
class Camera;
class Terrain;

class RenderRegistry {
  public:
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // In the order they became live (at a scene's load, scene order); a camera that leaves keeps
    // the others' order.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Active terrains (their ground and its dressing are drawn).
    const std::vector<Terrain*>& terrains() const { return terrains_; }
    // Rises on every change of a list: a reader can tell that something came or went.
    uint64_t generation() const { return generation_; }

    void add(MeshRenderer* r, int& slot) { insert(renderers_, r, slot); }
    void remove(MeshRenderer* r, int& slot) { erase(renderers_, r, slot); }
    void add(Light* l, int& slot) { insert(lights_, l, slot); }
    void remove(Light* l, int& slot) { erase(lights_, l, slot); }
    void add(Terrain* t);
    void remove(Terrain* t);
    void add(Camera* c);
    void remove(Camera* c);

    // The world's registry, provided on first use.
    static RenderRegistry& of(World& world);

  private:
    // Each member remembers its slot, so leaving is constant time (the last member takes its place).
    template <typename T>
    void insert(std::vector<T*>& list, T* item, int& slot);
    template <typename T>
    void erase(std::vector<T*>& list, T* item, int& slot);

    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<Terrain*> terrains_;
    uint64_t generation_ = 0;
};

}  // namespace wg
