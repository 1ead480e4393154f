#pragma once
// levelManager1: the level selection. A strip of level buttons slides between four faces of four
// levels; only unlocked levels can be pressed; pressing one writes "Level_Number" and lights the
// play button, which starts "GamePlay" through the scene loader with the loading ad.
//
// Decisions: a face without an entry in PersuitsValues skips the opening move and turns the
// highlights off at once; a level number outside 1..levelButton count only plays the click, so
// the store never holds a level the play scene cannot start; each activation announces the
// LevelSelection music cue. The engine drops a tween whose object leaves the scene without calling
// its completion, so a paging move cut short by leaving the screen counts as completed at the
// next activation (otherwise paging would stay blocked for the rest of the visit).
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "platform/loading/scene_loader.h"

namespace wg {

class levelManager1 : public ScriptComponent {
  public:
    static constexpr float kStripY = -33.4f;
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kForwardBound = -600.0f;
    static constexpr float kBackwardBound = 1650.0f;
    static constexpr float kRestingFill = 0.15f;

    std::vector<Ref<Button>> levelButton;
    std::vector<float> PersuitsValues;
    Ref<Button> NextBtn;
    Ref<SceneLoader> Loading;
    Ref<SceneObject> ButtonsTransform;
    int FaceValue = 0;

    static void describe(Describe<levelManager1>& d);

    void onActivate() override;

    void levelSetting(int levelNum);
    void Next();
    void ForwardBtn(float fowardValue);
    void BackwardBtn(float Value);
    void buttonClick();

    void SelectionFace();
    void LevelsUnlocking();

    bool pagingMoveRunning() const { return IsTweeining; }

  private:
    void allHighlightsOff();
    void page(float distance);
    template <class Done>
    TweenId moveStrip(float x, Done done);

    bool IsTweeining = false;
    TweenId pagingMove_ = 0;
};

}  // namespace wg
