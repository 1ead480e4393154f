#pragma once
// RenderSettings: the scene's fog, sky and ambient light, a world service. A scene file sets them
// in its "settings" object:
//   "settings": { "fog": true, "fogColor": [r,g,b], "fogDensity": 0.01,
//                 "skybox": { material }, "ambientLight": [r,g,b],
//                 "shadows": true, "shadowDistance": 40, "skyAmbient": 0.35 }
// A scene without settings gets the defaults below.
#include <string>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/render/material.h"

namespace wg {

class World;

struct RenderSettings {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    Material skybox;  // the sky's own copy; scripts may turn it (its "_Rotation" float)
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool shadows = true;           // the directional light casts shadows
    float shadowDistance = 40.0f;  // metres from the camera that the shadow map covers
    // How much light the sky adds from above (and the ground, dimmer, from below): 0 keeps the
    // flat ambient light alone.
    float skyAmbient = 0.35f;

    static void describe(Describe<RenderSettings>& d) {
        d.field("fog", &RenderSettings::fog);
        d.field("fogColor", &RenderSettings::fogColor);
        d.field("fogDensity", &RenderSettings::fogDensity);
        d.field("skybox", &RenderSettings::skybox);
        d.field("ambientLight", &RenderSettings::ambientLight);
        d.field("shadows", &RenderSettings::shadows);
        d.field("shadowDistance", &RenderSettings::shadowDistance);
        d.field("skyAmbient", &RenderSettings::skyAmbient);
    }
};

// Reads a scene's "settings" object (null or absent: the defaults). With apply false it only
// checks, adding one line per problem to errors; with apply true it also replaces the world's
// RenderSettings (providing the service if needed). Returns whether the settings were good.
// Usable as the scene file's settings hook.
bool applyRenderSettings(World& world, const Json& settings, std::vector<std::string>& errors, bool apply);

}  // namespace wg
