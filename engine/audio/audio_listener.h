#pragma once
// World services of the audio: the listener (its volume, where it hears from, how much danger the
// music should tell of), and the lengths of known clips.
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wg {

class AudioListener {
  public:
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    bool paused = false;

    // Where the world's sounds are heard from: the main camera, placed there by the desktop each
    // frame. `right` points to the listener's right ear.
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};

    // 0 calm .. 1 enemies alert: how far the level's music brings in its tense layer. Scripts
    // that know of danger raise it; it is clamped to 0..1.
    float danger() const { return danger_; }
    void setDanger(float d);

  private:
    float volume_ = 1.0f;
    float danger_ = 0.0f;
};

// Clip lengths in seconds. The desktop fills it as it loads clips; a clip of unknown length plays
// until it is stopped.
class AudioClips {
  public:
    void setLength(std::string name, float seconds) { lengths_[std::move(name)] = seconds; }
    std::optional<float> length(std::string_view name) const {
        auto it = lengths_.find(name);
        return it == lengths_.end() ? std::nullopt : std::optional<float>(it->second);
    }

  private:
    std::map<std::string, float, std::less<>> lengths_;
};

}  // namespace wg
