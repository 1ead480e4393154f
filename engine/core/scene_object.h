#pragma once
// SceneObject: a named object of the scene with a transform, children and components.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/script_component.h"

namespace wg {

class World;

class SceneObject : public Object {
  public:
    explicit SceneObject(std::string name = "GameObject") : name_(std::move(name)) {}
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // Active flags. Active in the hierarchy means this object and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Transform: local values are stored, world values derived.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;  // degrees
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;  // degrees, world
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    void translate(const glm::vec3& delta, bool worldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Finds a descendant by a relative path of names ("HUD/Time"), inactive ones included.
    SceneObject* find(std::string_view path) const;
    size_t siblingIndex() const;
    // Moves this object under newParent (nullptr: to the scene roots), by default keeping its world pose.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    bool isChildOf(const SceneObject* ancestor) const;
    SceneObject* root();
    std::string path() const;  // "/Root/Child/Leaf"

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // On this object or its descendants, depth first; by default only objects active in the hierarchy.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // Adds a component at run time; it goes through its lifecycle at once if the object is active.
    template <class T>
    T* add();
    Component* addComponent(std::unique_ptr<Component> c);
    // Adds without running the lifecycle (scene building, copies); the tree goes live later.
    Component* addComponentDetached(std::unique_ptr<Component> c);
    std::unique_ptr<Component> releaseComponent(Component* c);

    // Engine side.
    World* world() const { return world_; }
    void attachToWorld(World* w);  // sets the world on this subtree (no lifecycle)
    void adoptChild(std::unique_ptr<SceneObject> child, size_t index = SIZE_MAX);
    std::unique_ptr<SceneObject> releaseChild(SceneObject* child);
    void refreshHierarchy();  // recomputes active-in-hierarchy below here and runs lifecycle
    void setActiveSilently(bool on) { activeSelf_ = on; }
    bool destroyPending() const { return destroyPending_; }
    void markDestroyPending() { destroyPending_ = true; }
    bool persistent() const { return persistent_; }
    void setPersistent(bool p) { persistent_ = p; }
    void runDestroySubtree();
    void setParentPointer(SceneObject* p) { parent_ = p; }

  private:
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until it is part of a live world
    bool destroyPending_ = false;
    bool persistent_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    SceneObject* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::add() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    if constexpr (std::is_base_of_v<ScriptComponent, T>) raw->setHooks(hooksOf<T>());
    addComponent(std::move(c));
    return raw;
}

}  // namespace wg
