#pragma once
// AtmosphareController: picks one of its atmospheres (sky material, fog colour and density) at random
// at the first tick, so each scene load gets its own, and steps to the next one on Change(). The fog
// on/off flag belongs to the level's "Mission" object and is left alone.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"

namespace wg {

class AtmosphareController : public ScriptComponent {
  public:
    struct atmosphareData {
        float FogValue = 0.01f;
        glm::vec4 FogColor{0.5f, 0.5f, 0.5f, 1.0f};
        Material skyBox;

        static void describe(Describe<atmosphareData>& d) {
            d.field("FogValue", &atmosphareData::FogValue);
            d.field("FogColor", &atmosphareData::FogColor);
            d.field("skyBox", &atmosphareData::skyBox);
        }
    };

    int Num = 0;
    std::vector<atmosphareData> AtmosData;

    static void describe(Describe<AtmosphareController>& d) {
        d.field("Num", &AtmosphareController::Num);
        d.field("AtmosData", &AtmosphareController::AtmosData);
        d.method("Change", &AtmosphareController::Change);
    }

    void onFirstTick() override;
    void Change();

  private:
    void apply();
};

}  // namespace wg
