#pragma once
// gameManager: the level run controller of the play scene, published in `instance`. It takes the
// level from the saved "Level_Number", shows it, runs the countdown and the HUD buttons, and ends
// the level with the failure or completion routine.
//
// Decisions:
// - Creation asks the platform for 60 frames per second (Time::setTargetFrameRate); the desktop
//   paces its loop by it, headless runs keep their fixed frame delta.
// - The game has no editor run: creation always reads "Level_Number". A value that names no level
//   (a play scene started before any level was picked) is logged and brought into range.
// - CoinsBehaviour runs once per completed level, in the completion routine right after the
//   level-complete (or final-level) panel is shown and before the progress advance, so it pays the
//   tier of the level just completed. The rewarded pass pays nothing: its panel shows "0" and the
//   current balance.
// - OnHit is bound in the play scene to the "hit" event (VehicleController.onHit) of each level's
//   drivable vehicle: the scene's level instances point the event at the game manager, so a vehicle
//   running into a "Wall" counts a hit.
// - IsLastCutScene: nothing in the play scene raises it; it stays false.
// - Leaving the level (Retry, Next, Menu) is latched: the first choice wins, the outcome routines
//   and the countdown stop, the ad placement closes the attempt's offers, and no later report of
//   this attempt (completion, failure, rewarded pass, hit, parking) changes progress or coins while
//   the loading screen waits. Retry sets the time scale back to 1, so without the latch a step that
//   the pause or the failure had frozen would come due during that wait.
// - Back (Escape on the desktop) pauses a running level and resumes a paused one, as the pause
//   panel's buttons do; it does nothing once the level has ended or is being left.
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "engine/anim/anim_params.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "level/levels_data.h"
#include "platform/loading/scene_loader.h"

namespace wg {

class SavedStore;

class gameManager : public ScriptComponent {
  public:
    static inline Ref<gameManager> instance;

    Ref<TextLabel> gamePlayTime;
    Ref<SceneObject> TimeUi;
    Ref<SceneObject> timeAlarm;
    Ref<SceneObject> hud;
    std::vector<Ref<SceneObject>> UI;
    Ref<SceneObject> Map;
    Ref<SceneObject> VehicleHud;
    std::vector<Ref<SceneObject>> Dialogs;  // 0 pause, 1 level complete, 2 final level, 3 level failed
    Ref<SceneObject> Fading;
    Ref<SceneObject> ParkedImg;
    std::vector<Ref<Toggle>> HitIndicator;
    Ref<Image> CaughtFillImg;
    Ref<TextLabel> TotalCoinsTxt;
    Ref<TextLabel> GetCoinsTxt;
    Ref<AudioSource> BtnSFX;
    Ref<SceneLoader> Loading;
    Ref<SceneObject> LevelParent;
    std::vector<LevelsData> AllLevelsData;
    std::vector<PlayerCoinsGet> CoinsData;

    int LevelNumber = 0;
    float gameTime = 0;
    bool IsGameStart = false;
    bool IsTimeStart = false;
    bool IsTimeLess = false;
    bool isGameOver = false;
    bool isLevelCompButRetry = false;
    bool IsLastCutScene = false;

    static void describe(Describe<gameManager>& d);

    void onCreate() override;
    void onFirstTick() override;
    void onTick() override;

    void OK_Objective();
    void Pause();
    void Resume();
    void Menu();
    void Next();
    void Retry();
    void Steer();
    void Tilt();
    void ControlBtn();
    void buttonClick();
    void OpenUrl(std::string UrlToBeLoaded);
    void FadingImg();
    void OnPark();
    void OnParkedImg();
    void OnHit();
    void OnLevelFail();
    void OnLevelComplete();
    void OnFailAndRewardComplete();

    bool completed() const { return IsCompleted; }
    // Retry, Next or Menu has been chosen: this attempt is over and its scene is being left.
    bool leaving() const { return leaving_; }
    int hitCount() const { return HitCount; }

  private:
    void GameTimer();
    bool beginLeaving();
    void backKey();
    bool paused() const;
    void HudsStatus(bool Active);
    void CoinsBehaviour();
    TimedRoutine MissionFailed();
    TimedRoutine MissionCompleted();
    TimedRoutine ParkedNotice();

    const LevelsData* currentLevel() const;
    SavedStore* store() const;
    void setListenerVolume(float volume);
    void loadScene(const std::string& name);
    void reportAd(adLocation placement);
    void showCountdown();
    static void setActive(const Ref<SceneObject>& object, bool on);
    static void setText(const Ref<TextLabel>& label, const std::string& text);

    float minutes = 0;
    float seconds = 0;
    float miliseconds = 0;
    bool IsCompleted = false;
    int HitCount = 0;
    bool leaving_ = false;
};

}  // namespace wg
