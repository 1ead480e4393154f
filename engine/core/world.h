#pragma once
// World: the running game. Owns the scene's objects, the clock, the routines and the services,
// and runs the frame. The frame order lives in World::frame (world.cpp) and nowhere else.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace wg {

// The frame's phases that subsystems plug into (physics, navigation, tweens, animation, render).
enum class FramePhase { Input, PhysicsStep, Tweens, Navigation, Animation, Render, EndOfFrame, Count };

// Builds a scene by name: returns its root objects, detached, or an error text.
struct SceneBuild {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::string error;
};
using SceneSource = std::function<SceneBuild(World&, const std::string& name)>;

class World {
  public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    // Runs one frame of realDelta seconds of real time.
    void frame(double realDelta);

    // Objects.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Adds a detached tree as a scene root and runs its lifecycle.
    SceneObject* addRoot(std::unique_ptr<SceneObject> root);
    // Copies a template object with its components (designer fields) and children.
    // References inside the copied tree are moved to the copy.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void destroy(SceneObject* obj);
    void destroy(Component* c);
    void destroyImmediate(SceneObject* obj);
    void dontDestroyOnLoad(SceneObject* obj);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Searches (inactive objects included unless said otherwise).
    SceneObject* findPath(std::string_view path) const;  // "/Root/Child"
    SceneObject* findByName(std::string_view name, bool activeOnly = true) const;
    // Active objects only, in tree order. The answers for a tag are kept until the scene changes
    // (see sceneChanged), so that a script asking every tick does not walk the whole tree each time.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Engine side: an object was added, removed, moved in the tree, retagged, shown or hidden.
    void sceneChanged() {
        foundWithTag_.clear();
        foundAllWithTag_.clear();
    }
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (T* t : r->getAllInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Scenes.
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Only names of letters, digits and '_'. The load takes effect at the start of the next frame.
    bool loadScene(const std::string& name);
    // Loads now (used by the runner to start a scenario); returns false with a log line on error.
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    const std::string& pendingSceneName() const { return pendingScene_; }
    void onSceneLoaded(std::function<void(const std::string&)> listener) {
        sceneLoaded_.push_back(std::move(listener));
    }
    static bool validSceneName(std::string_view name);

    // Services: one instance per type, owned by the world. Scripts ask for them every frame, so
    // each type has a small number of its own, its place in the world's list.
    template <class S>
    S* service() const {
        const size_t id = serviceIdOf<S>();
        return id < services_.size() ? static_cast<S*>(services_[id].get()) : nullptr;
    }
    template <class S>
    S& provide(std::shared_ptr<S> s) {
        S& ref = *s;
        const size_t id = serviceIdOf<S>();
        if (id >= services_.size()) services_.resize(id + 1);
        services_[id] = std::move(s);
        return ref;
    }
    void addPhaseHandler(FramePhase phase, std::function<void()> handler) {
        phases_[static_cast<int>(phase)].push_back(std::move(handler));
    }
    void runPhase(FramePhase phase);

    // Hierarchy bookkeeping (called by SceneObject::setParent).
    std::unique_ptr<SceneObject> takeRoot(SceneObject* obj);
    void putRoot(std::unique_ptr<SceneObject> obj);

    // Lifecycle bookkeeping (called by components).
    void scriptActivated(ScriptComponent* s);
    void scriptDeactivated(ScriptComponent* s);
    void componentDestroyed(Component* c);
    size_t activeScriptCount() const { return tickLists_[0].size(); }

    // Dispatch a hook to every live script of an object (used by physics events).
    template <class F>
    static void forEachScript(SceneObject& obj, F&& f) {
        std::vector<ScriptComponent*> scripts;
        for (auto& c : obj.components())
            if (auto* s = dynamic_cast<ScriptComponent*>(c.get()); s && s->isActiveAndEnabled())
                scripts.push_back(s);
        for (auto* s : scripts)
            if (s->alive() && s->isActiveAndEnabled()) f(*s);
    }

  private:
    void applyPendingLoad();
    void clearScene();
    void runFirstTicks();
    void dispatch(int list, void (ScriptComponent::*hook)());
    size_t tickRunFrom(size_t first, size_t n);
    void learnRunEnds();
    void compact(int list);
    void processDestroyQueue();
    void destroyNow(SceneObject* obj);

    Time time_;
    Log log_;
    Random random_;
    Scheduler scheduler_{time_};
    std::vector<std::unique_ptr<SceneObject>> roots_;
    mutable std::map<std::string, SceneObject*, std::less<>> foundWithTag_;
    mutable std::map<std::string, std::vector<SceneObject*>, std::less<>> foundAllWithTag_;
    // Destroyed objects wait here until the end of the frame, so no hook runs on freed memory.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<Ref<ScriptComponent>> firstTickQueue_;
    // 0: tick, 1: physics tick, 2: late tick.
    std::vector<ScriptComponent*> tickLists_[3];
    // Beside the tick list, each entry's run class once its first tick is done (nullptr: ticks
    // alone, waits for its first tick, or a gap), so runs are found without reaching the scripts.
    std::vector<TickRun> tickRuns_;
    // Where each entry's run ends, learnt at the end of a tick pass and kept while nothing changes
    // the tick list or its run column: a steady frame finds its runs' ends without reading the
    // column. Any change forgets them, and the passes read the column until they are learnt again.
    std::vector<uint32_t> runEnds_;
    bool runEndsKnown_ = false;
    bool listDirty_[3] = {false, false, false};
    static size_t nextServiceId();
    template <class S>
    static size_t serviceIdOf() {
        static const size_t id = nextServiceId();
        return id;
    }
    std::vector<std::shared_ptr<void>> services_;  // by service id
    std::vector<std::function<void()>> phases_[static_cast<int>(FramePhase::Count)];
    SceneSource sceneSource_;
    std::string activeScene_, pendingScene_;
    std::vector<std::function<void(const std::string&)>> sceneLoaded_;
};

}  // namespace wg
