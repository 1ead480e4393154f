/*
 * Keeps a tree of owned objects, each with a local transform, components and an active flag, and
 * derives the world values from it on demand. A transform write marks cached poses stale down the
 * tree, and the next read pulls fresh values through the parents; a lone root's move is written
 * straight into its matrix instead. Active state is recomputed from the parent and pushed down,
 * running component lifecycles on the way. Tree edits hand a child over by unique_ptr, and both
 * ends are relinked because being lone decides where the local position is stored.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace wg {

SceneObject::~SceneObject() {
    // A component freed below must not find a remembered pointer to one freed before it.
    tearingDown_ = true;
    lookups_.clear();
}

void SceneObject::remember(const void* key, Component* component, void* typed) const {
    if (tearingDown_) return;
    for (Lookup& l : lookups_)
        if (l.key == key) {
            // The key is already here when the remembered component has died: overwriting its
            // entry keeps one entry per type.
            l.component = component;
            l.typed = typed;
            return;
        }
    lookups_.push_back(Lookup{key, component, typed});
}

void SceneObject::setTag(std::string t) {
    if (t == tag_) return;
    tag_ = std::move(t);
    if (world_) world_->sceneChanged();
    if (observer_) observer_->identityChanged(observerCookie_);
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshHierarchy();
}

void SceneObject::refreshHierarchy() {
    bool now = activeSelf_ && world_ && (!parent_ || parent_->activeInHierarchy_);
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // Descendants take their state from this flag, so an unchanged result ends the walk here and
    // runs no hooks.
    if (!changed || !world_) return;
    world_->sceneChanged();
    // A hook may end this object, so the handle is tested after each call, before any member is
    // read again.
    Ref<SceneObject> self(this);
    // Components and children may change while their hooks run: walk by index and re-check.
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->refreshLifecycle();
        if (!self) return;
    }
    // A snapshot of handles, since hooks below may add, remove or reparent children. A child that
    // has ended or moved to another parent meanwhile is skipped.
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (k && k->parent_ == this) k->refreshHierarchy();
}

glm::vec3 SceneObject::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

void SceneObject::setLocalEulerAngles(const glm::vec3& d) {
    localRotation_ = glm::quat(glm::radians(d));
    poseChanged();
}

// Translation * rotation * scale, written out column by column: the same values as multiplying the
// three matrices, without two full matrix products.
glm::mat4 SceneObject::localMatrix() const {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                     glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition(), 1.0f));
}

void SceneObject::refreshPose() const {
    if (parent_) {
        // worldMatrix() freshens the parent first, and through it any stale ancestors. Only after
        // that may the parent's worldRotation_ and worldScale_ be read directly, as below.
        const glm::mat4 up = parent_->worldMatrix();
        if (linearStale_) {
            worldAffine_ = glm::mat4x3(up * localMatrix());
            worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
            // Scales multiply axis by axis and ignore turns. Under a parent scaled (2, 1, 1), a
            // child turned 90 degrees about Z still reports 2 on x, although its y axis is the one
            // stretched; the matrix has the true shape.
            worldScale_ = parent_->worldScale_ * localScale_;
        } else {
            // The last column of up * localMatrix(), written as the product writes it.
            const glm::vec3& p = localPosition_;
            worldAffine_[3] = glm::vec3(up[0] * p.x + up[1] * p.y + up[2] * p.z + up[3] * 1.0f);
        }
    } else {
        if (linearStale_) {
            worldAffine_ = glm::mat4x3(localMatrix());
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
        } else if (!lone_) {
            worldAffine_[3] = localPosition_;  // a lone root's is there already
        }
    }
    poseStale_ = false;
    linearStale_ = false;
}

void SceneObject::markPoseStale(bool turnedOrScaled) {
    // The observer is told only on the step from fresh to stale. A later mark that merely adds
    // linearStale_ stays silent.
    const bool wasFresh = !poseStale_;
    poseStale_ = true;
    if (turnedOrScaled) linearStale_ = true;
    if (wasFresh && observer_) observer_->transformChanged(observerCookie_);
    // A child stale from a move alone is visited again when the turn or scale changes. Otherwise
    // its next refresh would recompute the last column only and keep the old rotation and scale.
    for (auto& c : children_)
        if (!c->poseStale_ || (turnedOrScaled && !c->linearStale_)) c->markPoseStale(turnedOrScaled);
}

glm::vec3 SceneObject::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void SceneObject::setPositionOfLinked(const glm::vec3& p) {
    // Local positions are in the parent's space. With an unturned parent at (10, 0, 0) scaled by
    // 2, the world point (14, 0, 0) is stored as (2, 0, 0).
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void SceneObject::setRotation(const glm::quat& q) {
    // Undoes the parent's turn, so that parent rotation * local rotation gives q again in
    // refreshPose().
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void SceneObject::setEulerAngles(const glm::vec3& d) {
    setRotation(glm::quat(glm::radians(d)));
}

glm::vec3 SceneObject::transformPoint(const glm::vec3& p) const {
    return glm::vec3(worldMatrix() * glm::vec4(p, 1.0f));
}

// The world matrix is affine: undoing it is undoing its turn and scale (a 3 x 3 inverse) after
// taking off its position, a third of the work of inverting it whole.
glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& p) const {
    // Needed because worldAffine_ is read directly below. The inverse exists only while no axis is
    // scaled to zero.
    freshen();
    return glm::inverse(glm::mat3(worldAffine_)) * (p - worldAffine_[3]);
}

void SceneObject::translate(const glm::vec3& d, bool worldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit along forward(),
    // whatever the object's scale.
    setPosition(position() + (worldSpace ? d : rotation() * d));
}

void SceneObject::rotate(const glm::vec3& e, bool worldSpace) {
    glm::quat q(glm::radians(e));
    // The order picks the axes: q on the left turns about the world's axes, q on the right about
    // the object's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void SceneObject::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // An axis of no length has no direction, and normalizing it would divide by zero.
    if (glm::length(axis) < 1e-6f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point, then the object by the same q. About the origin, 90 degrees
    // around +Y takes (1, 0, 0) to (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void SceneObject::lookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // An up vector almost parallel to the view direction leaves the sideways axis undefined. With
    // the default up, looking straight up or down gives a dot product of size 1, so Z is used
    // instead.
    glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    // Our forward is +Z: quatLookAt looks down -Z, so look away from the target.
    setRotation(glm::quatLookAt(-dir, u));
}

// An empty path gives this object. At each level the first child with the name is taken and never
// reconsidered: if two are called "HUD" and only the second has "Time", "HUD/Time" is not found.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == name) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // "HUD/Time" leaves "Time" for the next round, which has no slash and so empties the path
        // and ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

size_t SceneObject::siblingIndex() const {
    // A detached root has no list of siblings. Its own children_ stands in, which does not contain
    // it, so the result is 0.
    const auto& list = parent_ ? parent_->children_ : world_ ? world_->roots() : children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

bool SceneObject::isChildOf(const SceneObject* a) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == a) return true;
    return false;
}

SceneObject* SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

std::string SceneObject::path() const {
    return (parent_ ? parent_->path() : std::string()) + "/" + name_;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    // Moving under itself or a descendant would make a cycle, so such a call changes nothing.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(this))) return;
    // Read before the move, because releasing the object clears its parent and marks its pose
    // stale.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    std::unique_ptr<SceneObject> self;
    if (parent_)
        self = parent_->releaseChild(this);
    else if (world_)
        self = world_->takeRoot(this);
    if (!self) return;  // a detached root cannot be moved without its owner
    if (newParent)
        newParent->adoptChild(std::move(self));
    else if (world_)
        world_->putRoot(std::move(self));
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // The stored scale is what the parent's leaves over: 6 under a parent of 2 becomes 3. The
        // floor keeps a parent scale of zero from dividing by zero.
        setLocalScale(scale / glm::max(ps, glm::vec3(1e-6f)));
    }
    // Last, so that lifecycle hooks run with the new parent and the final pose in place.
    refreshHierarchy();
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child, size_t index) {
    if (world_) world_->sceneChanged();
    child->setParentPointer(this);
    // Sets the world on the whole subtree but runs no lifecycle; setParent() does that afterwards
    // through refreshHierarchy().
    if (child->world_ != world_) child->attachToWorld(world_);
    if (index >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
    // Set before relink(), which reads it. A parent that was lone now copies its position out of
    // the matrix into localPosition_.
    hasChildren_ = true;
    relink();
}

std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership is moved out first, since erasing a slot that still held the child would free it.
    auto out = std::move(*it);
    children_.erase(it);
    hasChildren_ = !children_.empty();
    relink();
    if (world_) world_->sceneChanged();
    out->setParentPointer(nullptr);
    return out;
}

void SceneObject::attachToWorld(World* w) {
    world_ = w;
    for (auto& c : children_) c->attachToWorld(w);
}

Component* SceneObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = addComponentDetached(std::move(c));
    raw->refreshLifecycle();
    return raw;
}

Component* SceneObject::addComponentDetached(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->setOwner(this);
    // typeid on the object gives its actual class, not Component. A type set beforehand is kept.
    if (!raw->type()) raw->setType(TypeRegistry::global().find(typeid(*raw)));
    components_.push_back(std::move(c));
    // Remembered "none" answers are returned without a search, so without this get<T>() could keep
    // missing the new component.
    forgetLookups();
    if (observer_) observer_->identityChanged(observerCookie_);
    return raw;
}

std::unique_ptr<Component> SceneObject::releaseComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    auto out = std::move(*it);
    components_.erase(it);
    // A remembered pointer to the released component must not be returned, nor asked whether it is
    // alive once its new owner frees it.
    forgetLookups();
    return out;
}

void SceneObject::runDestroySubtree() {
    if (world_) world_->sceneChanged();
    // Both flags are set before any hook runs, so a script's startRoutine() is refused from here
    // on. Components go first, then children, and the object's own life ends last.
    destroyPending_ = true;
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->runDestroy();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroySubtree();
    endLife();
}

}  // namespace wg
