#pragma once
// HotReload: while the window runs, watches the files the running scene is built from (its scene
// file and every prefab it names, through prefabs within prefabs), looking at their modification
// times once a second. When one changes the scene is loaded again in place, between two frames:
// the player (the object tagged "Player") keeps where he stands and the saved store is untouched.
// A file that does not load leaves the running scene as it was; the error goes to the log and to
// an on-screen notice, which stays until a later change loads.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wg {

class World;

class HotReload {
  public:
    explicit HotReload(std::string assetsDir, double interval = 1.0)
        : assetsDir_(std::move(assetsDir)), interval_(interval) {}

    // Between frames, once a frame, with the real time in seconds. Returns whether it reloaded
    // (false too when a changed file did not load).
    bool update(World& world, double now);
    // After the frame that follows a reload: puts the player back once more, in case the scene's
    // own first ticks placed him.
    void afterFrame(World& world);

    struct Notice {
        std::string text;
        bool error = false;
        double since = 0;
    };
    // What the window shows: the last failure, or for a few seconds the last reload.
    std::optional<Notice> notice(double now) const;
    // The watched files, below the assets folder ("scenes/Main.json", "prefabs/Guard.json").
    std::vector<std::string> watched() const;
    // Told each reload that took place (a recording notes it: a replay does not reload).
    std::function<void(const std::string& what)> onReload;

  private:
    struct Held {
        std::string path;
        glm::vec3 position;
        glm::quat rotation;
    };
    void watch(World& world);
    // The files that changed since they were last looked at.
    std::vector<std::string> changedFiles();
    bool reload(World& world, const std::vector<std::string>& changed, double now);
    void putPlayerBack(World& world, const Held& held);

    std::string assetsDir_;
    double interval_;
    double lastLook_ = -1e9;
    std::string scene_;  // the scene whose files are watched
    std::map<std::string, std::optional<std::filesystem::file_time_type>> files_;
    std::optional<Held> player_;  // to put back after the next frame
    std::optional<Notice> notice_;
};

// Draws the notice at the top of the window (between ImGui::NewFrame and ImGui::Render).
void drawHotReloadNotice(const HotReload& reload, double now, glm::vec2 windowSize);

}  // namespace wg
