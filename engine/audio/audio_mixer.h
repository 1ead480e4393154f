#pragma once
// AudioMixer: named float parameters (group volumes in decibels, by the usual convention:
// 0 full, -80 silent). The desktop maps them onto its mixing groups.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/components/map_codec.h"
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

class AudioMixer : public Component {
  public:
    using Parameters = std::map<std::string, float, std::less<>>;

    void setFloat(std::string_view name, float value) { parameters_[std::string(name)] = value; }
    std::optional<float> getFloat(std::string_view name) const {
        auto it = parameters_.find(name);
        return it == parameters_.end() ? std::nullopt : std::optional<float>(it->second);
    }
    const Parameters& parameters() const { return parameters_; }

    static void describe(Describe<AudioMixer>& d) { d.field("parameters", &AudioMixer::parameters_); }

  private:
    Parameters parameters_;
};

}  // namespace wg
