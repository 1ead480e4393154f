/*
 * Drives the game frame by frame: a pending scene load, the clock, first ticks, physics steps,
 * ticks, routines and subsystem phases, then the queued destruction. Scripts enter and leave three
 * tick lists as they are switched on and off; leaving only blanks an entry, and the list is closed
 * up after its pass, so a hook may switch scripts while a pass runs. The tick list has a parallel
 * column of run functions that must change in step with it. Destroyed objects leave the tree at
 * once but keep their memory in a graveyard until it is emptied.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>

#include "engine/reflect/registry.h"

namespace wg {

World::World(uint64_t seed) : random_(seed) {
    log_.setClock(time_.timeSource());
    time_.setLog(&log_);
}

// The counter is shared by all worlds, so a type has the same id in each of them, and a world's
// service list can hold null gaps for types it was never given.
size_t World::nextServiceId() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Every root's destroy pass finishes before the first tree is freed, so a script being destroyed
// can still reach objects under other roots.
World::~World() {
    for (auto& r : roots_) r->runDestroySubtree();
    roots_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
}

// The frame, in order. Every subsystem hooks in through a FramePhase; nothing else runs per frame.
void World::frame(double realDelta) {
    applyPendingLoad();
    time_.beginFrame(realDelta);
    runPhase(FramePhase::Input);
    // This comes before the physics steps because dispatch skips a script whose first tick is not
    // done. A script first switched on later in the frame therefore waits for the next one.
    runFirstTicks();
    // Runs zero or more times: with nothing carried over, a scaled delta of 0.05 gives two steps
    // of 0.02 and leaves 0.01 owed to the next frame.
    while (time_.takeFixedStep()) {
        time_.setInFixedStep(true);
        dispatch(1, &ScriptComponent::onPhysicsTick);
        runPhase(FramePhase::PhysicsStep);  // the physics step, then trigger, contact and mover events
        time_.setInFixedStep(false);
    }
    dispatch(0, &ScriptComponent::onTick);
    scheduler_.runDue();
    runPhase(FramePhase::Tweens);
    runPhase(FramePhase::Navigation);
    runPhase(FramePhase::Animation);
    dispatch(2, &ScriptComponent::onLateTick);
    runPhase(FramePhase::Render);
    runPhase(FramePhase::EndOfFrame);
    processDestroyQueue();
}

void World::runPhase(FramePhase phase) {
    auto& handlers = phases_[static_cast<int>(phase)];
    for (size_t i = 0; i < handlers.size(); ++i) handlers[i]();
}

void World::runFirstTicks() {
    // Scripts switched on by a first tick get theirs in the same pass.
    for (int pass = 0; pass < 64 && !firstTickQueue_.empty(); ++pass) {
        // The queue is moved out so that scripts activated by these hooks land in a fresh one,
        // which the next pass takes. After 64 passes the rest stays queued for the next frame, so
        // scripts that keep making scripts cannot hang this one.
        auto queue = std::move(firstTickQueue_);
        firstTickQueue_.clear();
        for (auto& ref : queue) {
            ScriptComponent* s = ref.get();
            if (!s || !s->isActiveAndEnabled() || s->firstTickDone()) continue;  // re-queued on activation
            // Marked before the hook runs, so a script that switches itself off and on inside
            // onFirstTick is not queued a second time.
            s->markFirstTickDone();
            // The run column held nullptr until now, which kept the script out of run calls.
            // SIZE_MAX means it is not in the tick list and has no entry to fill.
            if (s->listSlot[0] != SIZE_MAX) {
                tickRuns_[s->listSlot[0]] = s->tickRun();
                runEndsKnown_ = false;
            }
            s->onFirstTick();
        }
    }
}

void World::dispatch(int list, void (ScriptComponent::*hook)()) {
    auto& v = tickLists_[list];
    const size_t n = v.size();  // scripts switched on during the pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        if (list == 0 && tickRuns_[i]) {
            // Less one because the loop adds it back: a run over entries 3 to 6 returns 7, i
            // becomes 6, and the pass goes on at 7.
            i = tickRunFrom(i, n) - 1;
            continue;
        }
        if (i + 8 < n && v[i + 8]) __builtin_prefetch(v[i + 8]);  // scripts live apart on the heap
        ScriptComponent* s = v[i];
        if (!s || !s->firstTickDone()) continue;
        (s->*hook)();
    }
    // Closing the gaps moves entries, so it waits until the pass is over. It also forgets the run
    // ends, which is why they are learnt after it.
    if (listDirty_[list]) compact(list);
    if (list == 0 && !runEndsKnown_) learnRunEnds();
}

// Hands the scripts from `first` on that tick as the same run to their class, straight from the
// list, in one call: a run class adds and switches off nothing, so the list holds still while it
// ticks, and it goes over its run in blocks of its own. A run ends at a script of another class,
// one yet to have its first tick, or a gap left by a script switched off earlier in the frame: the
// run column says which, without reaching the scripts (in a steady frame, the ends learnt from it
// at the end of the previous pass do). Returns where the run ended.
size_t World::tickRunFrom(size_t first, size_t n) {
    const TickRun* runs = tickRuns_.data();
    const TickRun run = runs[first];
    size_t end = first;
    if (runEndsKnown_) {
        end = std::min<size_t>(runEnds_[first], n);
    } else {
        // Four at a time while they last: a run is long, and each test is one compare and branch.
        while (end + 4 <= n && runs[end] == run && runs[end + 1] == run && runs[end + 2] == run &&
               runs[end + 3] == run)
            end += 4;
        while (end < n && runs[end] == run) ++end;
    }
    // No script is checked here: a non-null run entry already means that it is switched on and has
    // had its first tick.
    run(tickLists_[0].data() + first, end - first);
    return end;
}

// Walks backwards so that each entry can copy the end of its right neighbour when both share a
// run. A column of A, A, nullptr, B gives the ends 2, 2, 3, 4.
void World::learnRunEnds() {
    const size_t n = tickRuns_.size();
    runEnds_.resize(n);
    for (size_t i = n; i-- > 0;) {
        const bool runGoesOn = tickRuns_[i] && i + 1 < n && tickRuns_[i + 1] == tickRuns_[i];
        runEnds_[i] = runGoesOn ? runEnds_[i + 1] : static_cast<uint32_t>(i + 1);
    }
    runEndsKnown_ = true;
}

// Closes the gaps in place and keeps the order; out never passes i, so nothing unread is
// overwritten. Each script's listSlot must follow its move, as scriptDeactivated blanks by that
// index: in a list of a, gap, b, the slot of b goes from 2 to 1.
void World::compact(int list) {
    auto& v = tickLists_[list];
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i]) {
            v[i]->listSlot[list] = out;
            if (list == 0) tickRuns_[out] = tickRuns_[i];
            v[out++] = v[i];
        }
    v.resize(out);
    if (list == 0) {
        tickRuns_.resize(out);
        runEndsKnown_ = false;
    }
    listDirty_[list] = false;
}

// Adds the script to the list of each hook it has, unless its slot shows that it is there already.
// The order of bits must match the list numbers used by dispatch.
void World::scriptActivated(ScriptComponent* s) {
    static constexpr uint32_t bits[3] = {HookTick, HookPhysicsTick, HookLateTick};
    for (int l = 0; l < 3; ++l)
        if ((s->hooks() & bits[l]) && s->listSlot[l] == SIZE_MAX) {
            s->listSlot[l] = tickLists_[l].size();
            tickLists_[l].push_back(s);
            if (l == 0) {
                // A script switched on again after its first tick joins its run at once; a new one
                // holds nullptr until runFirstTicks fills it in.
                tickRuns_.push_back(s->firstTickDone() ? s->tickRun() : nullptr);
                runEndsKnown_ = false;
            }
        }
    if (!s->firstTickDone()) firstTickQueue_.emplace_back(s);
}

// Blanks the entries instead of erasing them, since a pass may be walking the list and the other
// scripts' slots must stay right. A second call finds SIZE_MAX and does nothing.
void World::scriptDeactivated(ScriptComponent* s) {
    for (int l = 0; l < 3; ++l)
        if (s->listSlot[l] != SIZE_MAX) {
            tickLists_[l][s->listSlot[l]] = nullptr;
            if (l == 0) {
                tickRuns_[s->listSlot[l]] = nullptr;
                runEndsKnown_ = false;
            }
            s->listSlot[l] = SIZE_MAX;
            listDirty_[l] = true;
        }
}

// The lists hold plain pointers, so a script must leave them before its memory goes.
void World::componentDestroyed(Component* c) {
    if (auto* s = dynamic_cast<ScriptComponent*>(c)) scriptDeactivated(s);
}

SceneObject* World::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    if (parent) {
        parent->adoptChild(std::move(obj));
        raw->refreshHierarchy();
    } else {
        addRoot(std::move(obj));
    }
    return raw;
}

SceneObject* World::addRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    root->setParentPointer(nullptr);
    root->attachToWorld(this);
    roots_.push_back(std::move(root));
    // Kept tag answers are dropped before refreshHierarchy starts the lifecycle, so a script
    // searching by tag from there finds the new objects.
    sceneChanged();
    raw->refreshHierarchy();
    return raw;
}

// Hands ownership to the caller, or returns nullptr when the object is not a root of this world.
std::unique_ptr<SceneObject> World::takeRoot(SceneObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == obj; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    sceneChanged();
    return out;
}

// Unlike addRoot, this does not call refreshHierarchy, and it attaches the object only if it comes
// from another world.
void World::putRoot(std::unique_ptr<SceneObject> obj) {
    obj->setParentPointer(nullptr);
    if (obj->world() != this) obj->attachToWorld(this);
    roots_.push_back(std::move(obj));
    sceneChanged();
}

namespace {

// Copies one object and its subtree without running any lifecycle; records what maps to what.
std::unique_ptr<SceneObject> copyTree(const SceneObject& src, std::unordered_map<const Object*, Object*>& map,
                                      Log& log) {
    auto dst = std::make_unique<SceneObject>(src.name());
    map[&src] = dst.get();
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->setActiveSilently(src.activeSelf());
    dst->setLocalPosition(src.localPosition());
    dst->setLocalRotation(src.localRotation());
    dst->setLocalScale(src.localScale());
    for (auto& c : src.components()) {
        const TypeInfo* t = c->type();
        if (!t || !t->create) {
            // The component gets no map entry either, so references to it in the copy go on
            // pointing at the original.
            log.error("copy of " + src.path() + ": component without a registered type is left out");
            continue;
        }
        auto copy = t->create();
        copy->setEnabledSilently(c->enabled());
        t->copyFields(copy.get(), c.get());
        map[c.get()] = copy.get();
        copy->setOwner(dst.get());
        dst->addComponentDetached(std::move(copy));
    }
    for (auto& ch : src.children()) dst->adoptChild(copyTree(*ch, map, log));
    return dst;
}

// Needs the finished map, as a reference may point to an object copied later than its holder. A
// reference to something outside the copied tree is not in the map and stays as it is.
void remapRefs(SceneObject& obj, const std::unordered_map<const Object*, Object*>& map) {
    for (auto& c : obj.components())
        if (const TypeInfo* t = c->type())
            t->visitRefs(c.get(), [&](RefBase& r) {
                if (auto it = map.find(r.object()); it != map.end()) RefAccess::set(r, it->second);
            });
    for (auto& ch : obj.children()) remapRefs(*ch, map);
}

}  // namespace

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<const Object*, Object*> map;
    auto copy = copyTree(original, map, log_);
    // Done before the copy joins the world: joining starts its lifecycle, and its scripts would
    // otherwise act on the original's objects.
    remapRefs(*copy, map);
    SceneObject* raw = copy.get();
    if (parent) {
        parent->adoptChild(std::move(copy));
        raw->refreshHierarchy();
    } else {
        addRoot(std::move(copy));
    }
    return raw;
}

void World::destroy(SceneObject* obj) {
    if (!obj || !obj->alive() || obj->destroyPending()) return;
    // The mark makes further destroy calls for this object do nothing, so it is queued once.
    obj->markDestroyPending();
    destroyQueue_.emplace_back(obj);
}

void World::destroy(Component* c) {
    if (c && c->alive()) destroyComponentQueue_.emplace_back(c);
}

void World::destroyImmediate(SceneObject* obj) {
    if (obj && obj->alive()) destroyNow(obj);
}

// The destroy hooks run while the object is still in its tree; only then is it detached. Its
// memory goes to the graveyard, so a caller further up the stack may still be inside one of its
// methods.
void World::destroyNow(SceneObject* obj) {
    obj->runDestroySubtree();
    std::unique_ptr<SceneObject> owned = obj->parent() ? obj->parent()->releaseChild(obj) : takeRoot(obj);
    if (owned) graveyard_.push_back(std::move(owned));
}

// Each queue is moved out before its loop, so requests made meanwhile do not disturb it. An object
// queued while the components are destroyed still goes in this frame, but one queued during the
// object loop waits for the next.
void World::processDestroyQueue() {
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& ref : comps)
        if (Component* c = ref.get()) {
            c->runDestroy();
            if (auto owned = c->object().releaseComponent(c)) componentGraveyard_.push_back(std::move(owned));
        }
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
        if (SceneObject* o = ref.get()) destroyNow(o);
    graveyard_.clear();
    componentGraveyard_.clear();
}

void World::dontDestroyOnLoad(SceneObject* obj) {
    // The root is marked because clearScene looks at roots alone, so the whole tree around the
    // object is kept.
    if (obj) obj->root()->setPersistent(true);
}

// "/Level/Door/Handle" splits into the root name "Level" and the rest "Door/Handle". Roots may
// share a name, so a failed search under one goes on to the next.
SceneObject* World::findPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : roots_)
        if (r->name() == rootName && r->alive())
            if (SceneObject* found = r->find(rest)) return found;
    return nullptr;
}

namespace {

// Tests a parent before its children and finishes one child's subtree before the next, so the
// first match in tree order wins.
template <class Pred>
SceneObject* findFirst(SceneObject& o, Pred& pred) {
    if (pred(o)) return &o;
    for (auto& c : o.children())
        if (SceneObject* f = findFirst(*c, pred)) return f;
    return nullptr;
}

template <class Pred>
void findEvery(SceneObject& o, Pred& pred, std::vector<SceneObject*>& out) {
    if (pred(o)) out.push_back(&o);
    for (auto& c : o.children()) findEvery(*c, pred, out);
}

}  // namespace

SceneObject* World::findByName(std::string_view name, bool activeOnly) const {
    auto pred = [&](SceneObject& o) {
        return o.alive() && o.name() == name && (!activeOnly || o.activeInHierarchy());
    };
    for (auto& r : roots_)
        if (SceneObject* f = findFirst(*r, pred)) return f;
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    if (auto known = foundWithTag_.find(tag); known != foundWithTag_.end()) return known->second;
    auto pred = [&](SceneObject& o) { return o.alive() && o.activeInHierarchy() && o.tag() == tag; };
    SceneObject* found = nullptr;
    for (auto& r : roots_)
        if ((found = findFirst(*r, pred))) break;
    // A miss is kept as nullptr too, so asking for an absent tag costs one walk until
    // sceneChanged.
    foundWithTag_.emplace(std::string(tag), found);
    return found;
}

// Returns a copy, so a caller can change the scene while looping over it even though that clears
// the kept answers.
std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    if (auto known = foundAllWithTag_.find(tag); known != foundAllWithTag_.end()) return known->second;
    std::vector<SceneObject*> out;
    auto pred = [&](SceneObject& o) { return o.alive() && o.activeInHierarchy() && o.tag() == tag; };
    for (auto& r : roots_) findEvery(*r, pred, out);
    foundAllWithTag_.emplace(std::string(tag), out);
    return out;
}

bool World::validSceneName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// True means only that the name is well formed; a missing scene shows up when the load runs. A
// second call before then replaces the first.
bool World::loadScene(const std::string& name) {
    if (!validSceneName(name)) {
        log_.error("scene name refused: \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void World::applyPendingLoad() {
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    // Cleared before the load, so a loadScene call made by a script or listener during it stays
    // pending for the next frame.
    pendingScene_.clear();
    loadSceneNow(name);
}

void World::clearScene() {
    // Collected first because destroyNow takes entries out of roots_, which would upset a loop
    // over it.
    std::vector<SceneObject*> doomed;
    for (auto& r : roots_)
        if (!r->persistent()) doomed.push_back(r.get());
    for (SceneObject* o : doomed) destroyNow(o);
    graveyard_.clear();
}

bool World::loadSceneNow(const std::string& name) {
    if (!validSceneName(name)) {
        log_.error("scene name refused: \"" + name + "\"");
        return false;
    }
    if (!sceneSource_) {
        log_.error("no scenes available to load \"" + name + "\"");
        return false;
    }
    // The new scene is built before the old one is cleared, so a failed build costs nothing, but
    // both are in memory for a while.
    SceneBuild build = sceneSource_(*this, name);
    if (!build.error.empty()) {
        log_.error(build.error);  // the current scene stays as it is
        return false;
    }
    clearScene();
    // Set before the roots are added, so scripts starting up already read the new scene's name.
    activeScene_ = name;
    for (auto& root : build.roots) addRoot(std::move(root));
    // Looped over as a copy, so a listener may register another; that one is first called at the
    // next load.
    auto listeners = sceneLoaded_;
    for (auto& l : listeners) l(name);
    return true;
}

}  // namespace wg
