#pragma once
// Turntable: turns its object about +y at a steady rate, the showrooms' way of showing the vehicle,
// jet or ranger on display from every side. It runs on real time, so it keeps turning while game
// time stands still (a paused game, a time scale of 0).
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class Turntable : public ScriptComponent {
  public:
    float degreesPerSecond = 20.0f;  // negative turns the other way

    static void describe(Describe<Turntable>& d) { d.field("degreesPerSecond", &Turntable::degreesPerSecond); }

    void onTick() override;
};

}  // namespace wg
