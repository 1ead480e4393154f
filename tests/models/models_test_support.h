#pragma once
// A world with the engine's services, and a described script whose bound methods record calls.
#include <string>
#include <vector>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace wg::test {

struct CallRecorder : ScriptComponent {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    static void describe(Describe<CallRecorder>& d) {
        d.method("Ping", &CallRecorder::Ping);
        d.method("SetVolume", &CallRecorder::SetVolume);
        d.method("Say", &CallRecorder::Say);
    }
};

inline void registerTestTypes() {
    registerEngineComponents(TypeRegistry::global());
    TypeRegistry::global().add<CallRecorder>("CallRecorder");
}

struct ModelWorld {
    World world;
    ModelWorld() {
        registerTestTypes();
        installEngineServices(world);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

// Reads a JSON value into a field as a scene file would, resolving references at once against
// the world (paths "/Obj#Type"); returns the errors.
template <class T>
std::vector<std::string> readLikeSceneFile(World& world, const Json& j, T& out) {
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    ctx.where = "test.json: /Obj: Type";
    ctx.field = "field";
    ctx.reference = [&](RefRequest req, const std::string& where) {
        auto hash = req.path.find('#');
        SceneObject* o = world.findPath(req.path.substr(0, hash));
        Object* target = o;
        if (o && hash != std::string::npos) {
            target = nullptr;
            const TypeInfo* t = TypeRegistry::global().find(req.path.substr(hash + 1));
            for (auto& c : o->components())
                if (t && t->isInstance(c.get())) target = c.get();
        }
        if (!target) return errors.push_back(where + ": nothing at " + req.path);
        if (std::string e = req.assign(target); !e.empty()) errors.push_back(where + ": " + e);
    };
    Codec<T>::read(j, out, ctx);
    return errors;
}

}  // namespace wg::test
