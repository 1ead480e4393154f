#pragma once
// World services of the audio: the global listener volume, and the lengths of known clips.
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

  private:
    float volume_ = 1.0f;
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
