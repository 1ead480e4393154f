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
#include "engine/core/slab_pool.h"

namespace wg {

class World;
class SceneObject;

// Hears that an object's world pose may have changed (it, or one of its parents, was moved, turned,
// rescaled or reparented) or that its layer changed. Told once when the cached pose goes stale, and
// not again until the pose has been read; the physics uses it to touch only bodies that moved.
// identityChanged: the object's tag changed or it was given a component (what its bodies hear, and
// how others hear them, may have changed).
class TransformObserver {
  public:
    virtual void transformChanged(uint32_t cookie) = 0;
    virtual void identityChanged(uint32_t) {}

  protected:
    ~TransformObserver() = default;
};

class SceneObject : public Object {
  public:
    explicit SceneObject(std::string name = "GameObject") : name_(std::move(name)) {}
    ~SceneObject() override;
    static void* operator new(size_t size) { return SlabPool::of<SceneObject>().allocate(size); }
    static void operator delete(void* p, size_t size) { SlabPool::of<SceneObject>().release(p, size); }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        if (observer_) observer_->transformChanged(observerCookie_);
    }

    // Active flags. Active in the hierarchy means this object and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // Transform: local values are stored; world values are derived through the parents and cached
    // until this object or one of its parents changes.
    // A lone root keeps its local position as its world matrix's last column (see relink()).
    const glm::vec3& localPosition() const { return lone_ ? worldAffine_[3] : localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        if (lone_) {
            worldAffine_[3] = p;  // a root's world position is its local one: the refresh, at once
        } else {
            localPosition_ = p;
            positionChanged();
        }
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        poseChanged();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        poseChanged();
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 localMatrix() const;
    // By value: a caller keeps what it read even after the object moves.
    glm::mat4 worldMatrix() const {
        freshen();
        return glm::mat4(worldAffine_);
    }
    // The world matrix's three rows (the fourth of an affine matrix is 0 0 0 1), as kept: what a
    // walk over many objects reads without widening each matrix. Valid until the object moves.
    const glm::mat4x3& worldAffine() const {
        freshen();
        return worldAffine_;
    }
    glm::vec3 position() const {
        freshen();
        return worldAffine_[3];
    }
    glm::quat rotation() const {
        freshen();
        return worldRotation_;
    }
    glm::vec3 eulerAngles() const;  // degrees, world
    glm::vec3 lossyScale() const {
        freshen();
        return worldScale_;
    }
    void setPosition(const glm::vec3& p) {
        if (lone_)  // a root's world position is its local one; the move stays on one line
            setLocalPosition(p);
        else
            setPositionOfLinked(p);
    }
    // A lone root's position (its matrix's last column), for a caller that moves many to write in
    // place as setPosition would; nullptr for any other object. Valid until the object is relinked.
    float* lonePosition() { return lone_ ? &worldAffine_[3].x : nullptr; }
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
    // The first live component of type T. Scripts and the engine ask the same few types of the same
    // objects every frame, so each answer is remembered until a component is added or released (a
    // remembered component that has since died is looked for again).
    template <class T>
    T* get() const {
        const void* key = &lookupKey<T>;
        for (const Lookup& l : lookups_)
            if (l.key == key) {
                if (!l.component || l.component->alive()) return static_cast<T*>(l.typed);
                break;
            }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) {
                remember(key, c.get(), const_cast<void*>(static_cast<const void*>(t)));
                return t;
            }
        remember(key, nullptr, nullptr);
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
    void setParentPointer(SceneObject* p) {
        parent_ = p;
        markPoseStale();
        relink();
    }
    // One observer at a time (the world's physics); nullptr stops the calls.
    void setTransformObserver(TransformObserver* observer, uint32_t cookie = 0) {
        observer_ = observer;
        observerCookie_ = cookie;
        relink();
    }
    TransformObserver* transformObserver() const { return observer_; }
    uint32_t transformObserverCookie() const { return observerCookie_; }

  private:
    // The world pose is derived with the same operations as walking the parents each time would
    // use, and kept until this object or a parent changes.
    void freshen() const {
        if (poseStale_) refreshPose();
    }
    void refreshPose() const;
    void setPositionOfLinked(const glm::vec3& p);  // an object with a parent, children or an observer
    // A stale object has only stale descendants, so marking stops where it finds one. A move alone
    // leaves the turn and scale of the object and those below it as they were: only their
    // positions (the matrix's last column) are recomputed.
    void poseChanged() {
        if (!poseStale_ || !linearStale_) markPoseStale(true);
    }
    void positionChanged() {
        if (poseStale_) return;
        if (hasChildren_) {
            markPoseStale(false);
        } else {
            poseStale_ = true;  // a leaf: only its watcher, if any, to tell
            if (observer_) observer_->transformChanged(observerCookie_);
        }
    }
    void markPoseStale(bool turnedOrScaled = true);
    // A root with no children that nobody watches moves by writing its matrix's last column.
    // Its local position then lives in the matrix's last column alone, so that a move is one write;
    // it is copied out when the object stops being lone, and back when it becomes lone again.
    void relink() {
        const bool lone = !parent_ && !observer_ && !hasChildren_;
        if (lone == lone_) return;
        if (lone)
            worldAffine_[3] = localPosition_;
        else
            localPosition_ = worldAffine_[3];
        lone_ = lone;
    }

    // One remembered answer of get<T>(): the component found (nullptr: none) and it seen as a T.
    struct Lookup {
        const void* key;
        Component* component;
        void* typed;
    };
    // One address per type asked for, the key of its remembered answer.
    template <class T>
    static inline char lookupKey = 0;  // not const, so that no two can share an address
    void remember(const void* key, Component* component, void* typed) const;
    void forgetLookups() { lookups_.clear(); }

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren(out, includeInactive);
    }

    // The object sits on a cache-line boundary (its pool). A move of a lone root, and a read of the
    // world matrix, take one line alone, the second (the first holds the base class): the matrix's
    // three rows (the fourth of an affine matrix is always 0 0 0 1), the local position and the
    // flags fill it exactly.
    alignas(SlabPool::kLine) mutable glm::mat4x3 worldAffine_{1.0f};
    glm::vec3 localPosition_{0.0f};  // not kept while the object is lone
    mutable bool poseStale_ = true;
    mutable bool linearStale_ = true;  // the turn and scale too, not just the position
    bool lone_ = true;                 // see relink()
    bool hasChildren_ = false;         // children_ is not empty (read without its cache line)
    SceneObject* parent_ = nullptr;
    TransformObserver* observer_ = nullptr;
    uint32_t observerCookie_ = 0;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1.0f};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until it is part of a live world
    bool destroyPending_ = false;
    bool persistent_ = false;
    // Before the components, so that it outlives them.
    mutable std::vector<Lookup> lookups_;
    bool tearingDown_ = false;  // nothing is remembered while the components are being freed
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::add() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    if constexpr (std::is_base_of_v<ScriptComponent, T>) raw->template takeHooksOf<T>();
    addComponent(std::move(c));
    return raw;
}

}  // namespace wg
