/*
 * Supplies the components and the files that the scene tests load. Each described type lists its
 * fields and methods by name, and registerTestTypes puts the components into a registry under the
 * names that scene text uses; this has to happen before a scene is read. TSpawner holds nearly
 * every kind of field, including records, lists, references and event bindings, while createdCount
 * tells the tests how many components went live. TempAssets owns a folder on disk that lives
 * exactly as long as the object.
 */
#pragma once
// Small component types that scene-file tests describe scenes with, and a throwaway assets folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/reflect/registry.h"

namespace wg::scenetest {

// The values have a gap, so a number in a file must be matched against the value 3 and not used as
// a position in the list.
enum class Mood { Calm = 0, Angry = 3 };
WG_ENUM(Mood, {"Calm", 0}, {"Angry", 3})

struct Wave {
    float time = 0;
    int count = 0;
    Ref<SceneObject> spawn;
    static void describe(Describe<Wave>& d) {
        d.field("time", &Wave::time);
        d.field("count", &Wave::count);
        d.field("spawn", &Wave::spawn);
    }
};

// A button-style event: the target component, the method to call and its argument.
struct Binding {
    // The reference is to the base type, so an event can point at any kind of component; the
    // method is looked up by name when it is called.
    Ref<Component> target;
    std::string method;
    Json arg;
    static void describe(Describe<Binding>& d) {
        d.field("target", &Binding::target);
        d.field("method", &Binding::method);
        d.field("arg", &Binding::arg);
    }
};

// Being inline, this is one counter for every source file that includes the header. THealth and
// TSpawner raise it; TMarker does not.
inline int createdCount = 0;

struct THealth : ScriptComponent {
    int max = 100;
    void onCreate() override { ++createdCount; }
    static void describe(Describe<THealth>& d) { d.field("max", &THealth::max); }
};

struct TMarker : Component {};

struct TSpawner : ScriptComponent {
    int count = 0;
    float rate = 1;
    std::string label;
    std::string page = "https://wildguard.example/help";
    bool armed = false;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    Wave first;
    std::vector<Wave> waves;
    Ref<SceneObject> target;
    Ref<THealth> health;
    std::vector<Binding> onFire;
    // This is left out of describe, so no scene file can set it, and a true value proves that Fire
    // ran.
    bool fired = false;

    void onCreate() override { ++createdCount; }
    void Fire() { fired = true; }
    void SetCount(int n) { count = n; }
    static void describe(Describe<TSpawner>& d) {
        d.field("count", &TSpawner::count);
        d.field("rate", &TSpawner::rate);
        d.field("label", &TSpawner::label);
        d.address("page", &TSpawner::page);
        d.field("armed", &TSpawner::armed);
        d.field("mood", &TSpawner::mood);
        d.field("offset", &TSpawner::offset);
        d.field("colour", &TSpawner::colour);
        d.field("first", &TSpawner::first);
        d.field("waves", &TSpawner::waves);
        d.field("target", &TSpawner::target);
        d.field("health", &TSpawner::health);
        d.field("onFire", &TSpawner::onFire);
        // Event bindings in scene text use these strings, so renaming a C++ method does not change
        // what the files must say.
        d.method("Fire", &TSpawner::Fire);
        d.method("SetCount", &TSpawner::SetCount);
    }
};

inline void registerTestTypes(TypeRegistry& r) {
    r.add<THealth>("THealth");
    r.add<TMarker>("TMarker");
    r.add<TSpawner>("TSpawner");
}

// An assets folder of its own for one test, removed afterwards.
class TempAssets {
  public:
    // The tag and the process id keep tests that run side by side apart. Two objects with the same
    // tag in one process would share a folder, and the second would empty it.
    explicit TempAssets(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("wg_scenefile_" + tag + "_" + std::to_string(::getpid()))) {
        // An earlier run that was cut short may have left a folder of the same name, and its files
        // would be loaded along with the new ones.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
    }
    ~TempAssets() { std::filesystem::remove_all(dir_); }
    // A copy would remove the folder while the first object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        // Only the folders made in the constructor exist to write into.
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    std::string dir() const { return dir_.string(); }

  private:
    std::filesystem::path dir_;
};

}  // namespace wg::scenetest
