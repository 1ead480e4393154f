#pragma once
// The demo scene's scripts: a countdown run by a routine and a counter that a button presses and
// the saved store keeps. They show the loop, routines, events and the store working together.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class TextLabel;
class TypeRegistry;

// Counts up to Goal, one step every Interval seconds of game time, then shows Finished.
class DemoCountdown : public ScriptComponent {
  public:
    float Interval = 1.0f;
    int Goal = 3;
    int Ticks = 0;
    Ref<TextLabel> Display;
    Ref<SceneObject> Finished;

    static void describe(Describe<DemoCountdown>& d);
    void onActivate() override;
    void Restart();

  private:
    TimedRoutine countDown();
    void show();
};

// Counts presses; the count is kept in the saved store under StoreKey.
class DemoCounter : public ScriptComponent {
  public:
    std::string StoreKey = "DemoPresses";
    int Presses = 0;
    Ref<TextLabel> Display;

    static void describe(Describe<DemoCounter>& d);
    void onCreate() override;
    void Press();
    void Add(int amount);
    void Reset();

  private:
    void changed();
};

// Walks along x with the Horizontal axis and logs each press of the Jump button.
class DemoWalker : public ScriptComponent {
  public:
    float Speed = 2.0f;  // units per second of game time at full axis

    static void describe(Describe<DemoWalker>& d);
    void onTick() override;
};

void registerDemoScripts(TypeRegistry& registry);

}  // namespace wg
