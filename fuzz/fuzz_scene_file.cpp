// Any bytes as a scene file: the reader must answer with a scene or with errors, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scenefile/scene_file.h"

namespace {

// No enumerator has the value 0, so a zero in the input matches neither name nor number here.
enum class Kind { Small = 1, Large = 2 };
WG_ENUM(Kind, {"Small", 1}, {"Large", 2})

struct Step {
    // A plain struct, not a component, used to exercise a list of nested records that themselves
    // hold a reference.
    float at = 0;
    std::string label;
    wg::Ref<wg::SceneObject> where;
    static void describe(wg::Describe<Step>& d) {
        d.field("at", &Step::at);
        d.field("label", &Step::label);
        d.field("where", &Step::where);
    }
};

// Gives Driver::target a concrete component type to refer to.
struct Target : wg::ScriptComponent {
    bool on = false;
    static void describe(wg::Describe<Target>& d) { d.field("on", &Target::on); }
};

// Each field has a different type, so one component reaches the reader's handling of enums,
// vectors, rotations, lists, object and component references, and raw JSON.
struct Driver : wg::ScriptComponent {
    Kind kind = Kind::Small;
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    std::vector<Step> steps;
    wg::Ref<wg::SceneObject> follow;
    wg::Ref<Target> target;
    wg::Ref<wg::Component> any;
    wg::Json data;
    static void describe(wg::Describe<Driver>& d) {
        d.field("kind", &Driver::kind);
        d.field("offset", &Driver::offset);
        d.field("colour", &Driver::colour);
        d.field("turn", &Driver::turn);
        d.field("steps", &Driver::steps);
        d.field("follow", &Driver::follow);
        d.field("target", &Driver::target);
        d.field("any", &Driver::any);
        d.field("data", &Driver::data);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The registry is built on the first input and kept for the whole run, so later inputs do not
    // pay for it again.
    static wg::TypeRegistry* types = [] {
        auto* t = new wg::TypeRegistry;
        t->add<Target>("Target");
        t->add<Driver>("Driver");
        return t;
    }();
    wg::SceneFileOptions options;
    options.registry = types;
    // The bytes have no terminating zero, so the length has to travel with them.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // No prefab folder: instances exercise the missing-prefab path.
    wg::SceneFileResult r = wg::parseSceneText(text, "scenes/Fuzz.json", "fuzz-no-assets", options);
    // Errors together with roots stop the run; either one alone, or neither, passes.
    if (!r.errors.empty() && !r.roots.empty()) __builtin_trap();  // never half a scene
    return 0;
}
