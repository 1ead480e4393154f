#pragma once
// Material: a value record, so that every renderer (and the sky) holds its own copy; changing one
// renderer's material never changes another's.
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/components/map_codec.h"
#include "engine/reflect/describe.h"

namespace wg {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 emissionColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string mainTexture;  // texture asset name; empty: the colour alone
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
    std::map<std::string, float, std::less<>> floats;  // named float properties ("_Rotation", "_Glossiness")

    void setFloat(std::string_view property, float v) { floats[std::string(property)] = v; }
    float getFloat(std::string_view property) const {
        auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    bool hasFloat(std::string_view property) const { return floats.count(property) != 0; }
    bool operator==(const Material&) const = default;

    static void describe(Describe<Material>& d) {
        d.field("name", &Material::name);
        d.field("color", &Material::color);
        d.field("emissionColor", &Material::emissionColor);
        d.field("mainTexture", &Material::mainTexture);
        d.field("mainTextureOffset", &Material::mainTextureOffset);
        d.field("mainTextureScale", &Material::mainTextureScale);
        d.field("floats", &Material::floats);
    }
};

}  // namespace wg
