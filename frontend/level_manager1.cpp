/*
 * Runs the level selection on two pieces of shared state: the saved progress keys and the x
 * position of the strip of level buttons. Activation clears a stale paging latch, slides the strip
 * to the face of the saved level and decides which buttons respond. Pressing a level enables
 * NextBtn, whose handler shows the ad and then loads the scene. Paging shares moveStrip with the
 * opening slide, but only paging sets IsTweeining, which refuses another page until the move's
 * completion clears it.
 */
#include "frontend/level_manager1.h"

#include "ads/ads_manager.h"
#include "engine/anim/anim_params.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "environment/flasher.h"
#include "frontend/main_menu_controller.h"
#include "frontend/screen_objects.h"
#include "frontend/sounds_manager.h"
#include "progress/keys.h"

namespace wg {

namespace {
// The highlight of a level button lives on its first child: an image and an animation controller.
SceneObject* highlightOf(const Ref<Button>& button) {
    return button ? button->object().child(0) : nullptr;
}
}  // namespace

void levelManager1::describe(Describe<levelManager1>& d) {
    d.field("levelButton", &levelManager1::levelButton);
    d.field("PersuitsValues", &levelManager1::PersuitsValues);
    d.field("NextBtn", &levelManager1::NextBtn);
    d.field("Loading", &levelManager1::Loading);
    d.field("ButtonsTransform", &levelManager1::ButtonsTransform);
    d.field("FaceValue", &levelManager1::FaceValue);
    d.method("levelSetting", &levelManager1::levelSetting);
    d.method("Next", &levelManager1::Next);
    d.method("ForwardBtn", &levelManager1::ForwardBtn);
    d.method("BackwardBtn", &levelManager1::BackwardBtn);
    d.method("buttonClick", &levelManager1::buttonClick);
}

void levelManager1::onActivate() {
    TweenRunner* tweens = world()->service<TweenRunner>();
    if (IsTweeining && (!tweens || !tweens->running(pagingMove_))) IsTweeining = false;
    SelectionFace();
    LevelsUnlocking();
    // Stays disabled until levelSetting accepts a level in this visit, even when Level_Number
    // already holds one from before.
    if (NextBtn) NextBtn->interactable = false;
    if (SoundsManager::instance) SoundsManager::instance->Play_Sound(SoundsLocation::LevelSelection);
}

// A saved 7 fails the <= 4 test, passes <= 8 and gives face 1, so the strip slides to
// PersuitsValues[1]. Zero and negative numbers give face 0.
void levelManager1::SelectionFace() {
    // Each bound is tested on a fresh read; 17 and above keep the face the screen already has.
    if (front::readInt(world(), keys::Level_Number) <= 4)
        FaceValue = 0;
    else if (front::readInt(world(), keys::Level_Number) <= 8)
        FaceValue = 1;
    else if (front::readInt(world(), keys::Level_Number) <= 12)
        FaceValue = 2;
    else if (front::readInt(world(), keys::Level_Number) <= 16)
        FaceValue = 3;

    if (FaceValue < 0 || FaceValue >= static_cast<int>(PersuitsValues.size())) {
        allHighlightsOff();
        return;
    }
    moveStrip(PersuitsValues[FaceValue], [self = Ref<levelManager1>(this)] {
        if (self) self->allHighlightsOff();
    });
}

void levelManager1::LevelsUnlocking() {
    World* w = world();
    // Index 0 of the current scene is written as unlocked before the loop reads the keys, so the
    // first button responds even with nothing unlocked yet. A stored value other than 1 counts as
    // locked.
    front::writeInt(w, keys::levels(front::readInt(w, keys::SceneNumber), 0), 1);
    for (size_t i = 0; i < levelButton.size(); ++i) {
        int scene = front::readInt(w, keys::SceneNumber);
        bool unlocked = front::readInt(w, keys::levels(scene, static_cast<int>(i))) == 1;
        if (levelButton[i]) levelButton[i]->interactable = unlocked;
    }
}

void levelManager1::levelSetting(int levelNum) {
    buttonClick();
    // levelNum counts from 1 and levelButton from 0: with 16 buttons, 16 lights levelButton[15]
    // and 17 returns here.
    if (levelNum < 1 || levelNum > static_cast<int>(levelButton.size())) return;
    front::writeInt(world(), keys::Level_Number, levelNum);
    allHighlightsOff();
    if (SceneObject* chosen = highlightOf(levelButton[levelNum - 1]))
        if (auto* anim = chosen->get<AnimParams>()) anim->setEnabled(true);
    if (NextBtn) {
        NextBtn->interactable = true;
        if (auto* pulse = NextBtn->object().get<flasher>()) pulse->setEnabled(true);
    }
}

void levelManager1::Next() {
    buttonClick();
    if (AdsManager::instance) AdsManager::instance->showAd(adLocation::Loading);
    if (Loading) Loading->load("GamePlay");
}

void levelManager1::ForwardBtn(float fowardValue) {
    if (IsTweeining || !ButtonsTransform) return;
    // The bound is tested on the position before the move, so the last step may end beyond it:
    // from -500 a distance of 200 leads to -700, and the next press is refused because -700 is not
    // above -600.
    if (!(ButtonsTransform->localPosition().x > kForwardBound)) return;
    page(-fowardValue);
}

void levelManager1::BackwardBtn(float Value) {
    if (IsTweeining || !ButtonsTransform) return;
    if (!(ButtonsTransform->localPosition().x < kBackwardBound)) return;
    page(Value);
}

void levelManager1::buttonClick() {
    if (MainMenuController::instance) MainMenuController::instance->buttonClick();
}

// Callers must have checked ButtonsTransform, which is dereferenced here to turn the distance into
// a target x.
void levelManager1::page(float distance) {
    pagingMove_ =
        moveStrip(ButtonsTransform->localPosition().x + distance, [self = Ref<levelManager1>(this)] {
            if (self) self->IsTweeining = false;
        });
    IsTweeining = true;
}

void levelManager1::allHighlightsOff() {
    for (const auto& button : levelButton) {
        SceneObject* highlight = highlightOf(button);
        if (!highlight) continue;
        if (auto* anim = highlight->get<AnimParams>()) anim->setEnabled(false);
        if (auto* image = highlight->get<Image>()) image->setFillAmount(kRestingFill);
    }
}

// x is an absolute local position, while y and z are set to kStripY and 0 on each move. OutBack
// runs a little past the target before settling on it. Without a runner or a strip the result is 0
// and done is never called.
template <class Done>
TweenId levelManager1::moveStrip(float x, Done done) {
    TweenRunner* tweens = world()->service<TweenRunner>();
    if (!tweens || !ButtonsTransform) return 0;
    return tweens->moveLocal(*ButtonsTransform, glm::vec3(x, kStripY, 0.0f), kMoveSeconds, Ease::OutBack,
                             done);
}

}  // namespace wg
