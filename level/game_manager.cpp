/*
 * Runs one attempt at a level, from choosing its record to leaving the scene. Creation turns the
 * saved number into an index, the first tick binds the level roots and starts the clock, and later
 * ticks read the back key and count down. Time running out, a third hit or a completion report
 * starts an outcome routine, which shows its panel and changes the time scale between waits.
 * IsCompleted, isGameOver and leaving_ are the shared flags that keep a second outcome from
 * starting. LevelNumber counts from 0 while the saved "Level_Number" counts from 1, and both must
 * move together.
 */
#include "level/game_manager.h"

#include <cmath>

#include "ads/ads_manager.h"
#include "engine/app/app_services.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/saved_store.h"
#include "frontend/rate_us.h"
#include "level/coin_payout.h"
#include "level/countdown_text.h"
#include "level/level_progress.h"
#include "mission/task_controller.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/keys.h"

namespace wg {

namespace {

// Seconds left at or below which the alarm object is shown.
constexpr float kAlarmSeconds = 10;

}  // namespace

// Ties members and methods to the names used for them in scene data, so a string changed here no
// longer matches scenes that hold the old one.
void gameManager::describe(Describe<gameManager>& d) {
    d.field("gamePlayTime", &gameManager::gamePlayTime);
    d.field("TimeUi", &gameManager::TimeUi);
    d.field("timeAlarm", &gameManager::timeAlarm);
    d.field("hud", &gameManager::hud);
    d.field("UI", &gameManager::UI);
    d.field("Map", &gameManager::Map);
    d.field("VehicleHud", &gameManager::VehicleHud);
    d.field("Dialogs", &gameManager::Dialogs);
    d.field("Fading", &gameManager::Fading);
    d.field("ParkedImg", &gameManager::ParkedImg);
    d.field("HitIndicator", &gameManager::HitIndicator);
    d.field("CaughtFillImg", &gameManager::CaughtFillImg);
    d.field("TotalCoinsTxt", &gameManager::TotalCoinsTxt);
    d.field("GetCoinsTxt", &gameManager::GetCoinsTxt);
    d.field("BtnSFX", &gameManager::BtnSFX);
    d.field("Loading", &gameManager::Loading);
    d.field("LevelParent", &gameManager::LevelParent);
    d.field("AllLevelsData", &gameManager::AllLevelsData);
    d.field("CoinsData", &gameManager::CoinsData);
    d.field("LevelNumber", &gameManager::LevelNumber);
    d.field("gameTime", &gameManager::gameTime);
    d.field("IsGameStart", &gameManager::IsGameStart);
    d.field("IsTimeStart", &gameManager::IsTimeStart);
    d.field("IsTimeLess", &gameManager::IsTimeLess);
    d.field("isGameOver", &gameManager::isGameOver);
    d.field("isLevelCompButRetry", &gameManager::isLevelCompButRetry);
    d.field("IsLastCutScene", &gameManager::IsLastCutScene);
    // Running state, described so that checks can read it.
    d.field("IsCompleted", &gameManager::IsCompleted);
    d.field("HitCount", &gameManager::HitCount);
    d.method("OK_Objective", &gameManager::OK_Objective);
    d.method("Pause", &gameManager::Pause);
    d.method("Resume", &gameManager::Resume);
    d.method("Menu", &gameManager::Menu);
    d.method("Next", &gameManager::Next);
    d.method("Retry", &gameManager::Retry);
    d.method("Steer", &gameManager::Steer);
    d.method("Tilt", &gameManager::Tilt);
    d.method("ControlBtn", &gameManager::ControlBtn);
    d.method("buttonClick", &gameManager::buttonClick);
    d.method("OpenUrl", &gameManager::OpenUrl);
    d.method("FadingImg", &gameManager::FadingImg);
    d.method("OnPark", &gameManager::OnPark);
    d.method("OnParkedImg", &gameManager::OnParkedImg);
    d.method("OnHit", &gameManager::OnHit);
    d.method("OnLevelFail", &gameManager::OnLevelFail);
    d.method("OnLevelComplete", &gameManager::OnLevelComplete);
    d.method("OnFailAndRewardComplete", &gameManager::OnFailAndRewardComplete);
}

// ---- lifecycle

void gameManager::onCreate() {
    world()->time().setTargetFrameRate(60);
    // The saved number counts from 1: a saved 3 plays index 2. Without a store, LevelNumber keeps
    // the value it already had.
    if (SavedStore* saved = store()) LevelNumber = saved->getInt(keys::Level_Number) - 1;
    const int count = static_cast<int>(AllLevelsData.size());
    // With 16 records, a saved 0 gives index -1 and plays index 0, while a saved 20 gives 19 and
    // plays 15. An empty list skips the check, and currentLevel then returns null.
    if (count > 0 && (LevelNumber < 0 || LevelNumber >= count)) {
        const int chosen = LevelNumber < 0 ? 0 : count - 1;
        world()->log().error("gameManager: \"Level_Number\" " + std::to_string(LevelNumber + 1) +
                             " names no level (1.." + std::to_string(count) + "); playing level " +
                             std::to_string(chosen + 1));
        LevelNumber = chosen;
    }
    // Only an empty slot is filled, so a second manager does not displace the first.
    if (!instance) instance = this;
}

void gameManager::onFirstTick() {
    IsCompleted = false;
    setListenerVolume(1);
    for (auto& dialog : Dialogs) setActive(dialog, false);
    setActive(TimeUi, false);
    world()->time().setTimeScale(1);
    // Child i of LevelParent becomes the root of record i, replacing any value the record held.
    // The order of the children must therefore match the order of the records.
    for (size_t i = 0; i < AllLevelsData.size(); ++i)
        AllLevelsData[i].Levels = LevelParent ? LevelParent->child(i) : nullptr;
    // Has to follow the loop above, which fills in the Levels reference used here.
    if (const LevelsData* level = currentLevel()) setActive(level->Levels, true);
    world()->time().setTimeScale(1);
    OK_Objective();
    reportAd(adLocation::GamePlay);
}

void gameManager::onTick() {
    if (leaving_) return;  // the countdown of a level being left can no longer time it out
    // Read before the countdown: a pause made in this tick clears IsGameStart, so GameTimer is
    // already skipped below.
    backKey();
    const LevelsData* level = currentLevel();
    if (level && level->IfLevelConsistTime && IsGameStart) GameTimer();
}

// ---- the countdown

void gameManager::OK_Objective() {
    // Fills the clock to the level's full limit, so calling this again restarts the countdown. An
    // untimed level gets its limit too, but GameTimer never runs for it.
    IsGameStart = true;
    if (const LevelsData* level = currentLevel()) gameTime = level->LevelsTime;
}

// Advances the clock by one tick, then handles time running out and the alarm. The order matters,
// because both later checks use the gameTime just reduced.
void gameManager::GameTimer() {
    if (!IsTimeStart) {
        setActive(TimeUi, true);
        IsTimeStart = true;
    }
    if (gameTime > 0) {
        const float delta = world()->time().deltaTime();
        gameTime -= delta;
        // For 127.4 seconds left this gives 2 minutes, and 127.4 - 120 = 7.4 gives 7 seconds.
        minutes = std::floor(gameTime / 60);
        seconds = std::floor(gameTime - minutes * 60);
        // This counter runs upward by itself and is not derived from gameTime. A delta of 0.02
        // adds 2; the first value above 90 is still shown, then the counter returns to 0.
        miliseconds += 100 * delta;
        showCountdown();
        if (miliseconds > 90) miliseconds = 0;
    }
    // The last subtraction usually leaves gameTime slightly below zero, so the figures are set to
    // zero by hand. A level already failed or completed does not fail again here.
    if (gameTime <= 0 && !isGameOver && !IsCompleted && !IsLastCutScene) {
        minutes = seconds = miliseconds = 0;
        showCountdown();
        startRoutine(MissionFailed());
        setActive(timeAlarm, false);
        // Set here as well as in MissionFailed, so the next tick cannot start a second failure.
        isGameOver = true;
    }
    // Once IsTimeLess is set this branch no longer runs, so an alarm switched off at time up or
    // completion stays off.
    if (gameTime <= kAlarmSeconds && !IsTimeLess && !IsCompleted) {
        setActive(timeAlarm, true);
        IsTimeLess = true;
    } else if (gameTime > kAlarmSeconds) {
        setActive(timeAlarm, false);
    }
    if (IsCompleted) setActive(timeAlarm, false);
}

void gameManager::showCountdown() {
    setText(gamePlayTime, countdownText(minutes, seconds, miliseconds));
}

// ---- HUD and panel buttons

void gameManager::Pause() {
    buttonClick();
    // Scale 0 holds game time, and with it the waits of running routines; clearing IsGameStart
    // below stops GameTimer as well.
    world()->time().setTimeScale(0);
    reportAd(adLocation::Pause);
    IsGameStart = false;
    setActive(Map, false);
    if (!Dialogs.empty()) setActive(Dialogs[0], true);
    setListenerVolume(0);
    setActive(hud, false);
}

// Undoes Pause step by step. The countdown goes on from the gameTime it had, because only
// OK_Objective refills it.
void gameManager::Resume() {
    buttonClick();
    setActive(Map, true);
    world()->time().setTimeScale(1);
    if (!Dialogs.empty()) setActive(Dialogs[0], false);
    setActive(hud, true);
    IsGameStart = true;
    reportAd(adLocation::Resume);
    setListenerVolume(1);
}

void gameManager::backKey() {
    const Input* input = world()->service<Input>();
    // Leaving needs no test here, since onTick returns before this call.
    if (!input || !input->keyDown(Key::Back) || isGameOver || IsCompleted) return;
    if (paused())
        Resume();
    else
        Pause();
}

// The pause panel's own active flag is the pause state, so Pause and Resume must both keep
// switching that panel.
bool gameManager::paused() const {
    return !Dialogs.empty() && Dialogs[0] && Dialogs[0]->activeSelf();
}

// Returns true only for the first choice; callers stop on false. Stopping the routines drops steps
// still waiting, such as the time scale of 0 at the end of MissionFailed.
bool gameManager::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    stopAllRoutines();
    if (AdsManager::instance) AdsManager::instance->levelLeft();
    return true;
}

void gameManager::Menu() {
    if (!beginLeaving()) return;
    buttonClick();
    // A pause or an outcome may have left the time scale and volume at other values, so both are
    // restored before the load.
    world()->time().setTimeScale(1);
    setListenerVolume(1);
    reportAd(adLocation::Loading);
    loadScene("MainMenu");
}

void gameManager::Next() {
    if (!beginLeaving()) return;
    buttonClick();
    reportAd(adLocation::Loading);
    // Loads the same scene again. The next level comes from "Level_Number", which completion has
    // already advanced and onCreate reads afresh.
    loadScene(world()->activeSceneName());
    world()->time().setTimeScale(1);
}

void gameManager::Retry() {
    // Tested before progress is touched, so a second press cannot step back twice.
    if (leaving_) return;
    // After completing index 2, the index is 3 and the saved number 4; stepping back restores 2
    // and 3, so the reloaded scene plays the same level.
    if (isLevelCompButRetry && LevelNumber < static_cast<int>(AllLevelsData.size()))
        if (SavedStore* saved = store())
            LevelNumber = stepBackProgress(*saved, LevelNumber, static_cast<int>(AllLevelsData.size()));
    beginLeaving();
    buttonClick();
    world()->time().setTimeScale(1);
    loadScene("GamePlay");
    world()->time().setTimeScale(1);
}

void gameManager::Steer() {
    VehicleSettings::of(*world()).setMobileController(VehicleSettings::MobileController::SteeringWheel);
}

void gameManager::Tilt() {
    VehicleSettings::of(*world()).setMobileController(VehicleSettings::MobileController::Tilt);
}

void gameManager::ControlBtn() {
    VehicleSettings::of(*world()).setMobileController(VehicleSettings::MobileController::TouchButtons);
}

void gameManager::buttonClick() {
    if (BtnSFX) BtnSFX->play();
}

void gameManager::OpenUrl(std::string UrlToBeLoaded) {
    if (auto* app = world()->service<AppServices>()) app->openUrl(UrlToBeLoaded);
}

// ---- task changes, parking and hits

void gameManager::FadingImg() {
    if (!Fading) return;
    // The flag stays raised until stateMachineBehavior clears it on leaving the fade state.
    if (auto* anim = Fading->get<AnimParams>()) anim->setBool("IsFade", true);
}

void gameManager::OnPark() {
    if (!isGameOver && !leaving_ && TaskController::instance) TaskController::instance->TaskUpdate(1);
}

void gameManager::OnParkedImg() {
    startRoutine(ParkedNotice());
}

TimedRoutine gameManager::ParkedNotice() {
    setActive(ParkedImg, true);
    // The wg:: is needed because the member named seconds hides the function.
    co_await wg::seconds(1.5);
    setActive(ParkedImg, false);
}

void gameManager::OnHit() {
    if (leaving_) return;
    ++HitCount;
    // Hits 1 and 2 switch off indicators 1 and 2; entry 0 is not touched. The third hit fails the
    // level, and further hits are stopped by the isGameOver test in OnLevelFail.
    if (HitCount < 3) {
        if (HitCount < static_cast<int>(HitIndicator.size()) && HitIndicator[HitCount])
            HitIndicator[HitCount]->isOn = false;
    } else {
        OnLevelFail();
    }
}

// ---- the outcome

void gameManager::OnLevelFail() {
    if (!IsCompleted && !isGameOver && !leaving_) startRoutine(MissionFailed());
}

// Silences the level and shows the failure panel at once, offers the ads a second later, and
// freezes game time two seconds after that. isGameOver is set before the first wait, so other
// reports cannot start a second failure meanwhile.
TimedRoutine gameManager::MissionFailed() {
    setListenerVolume(0);
    setActive(VehicleHud, false);
    HudsStatus(false);
    setActive(hud, false);
    if (Dialogs.size() > 3) setActive(Dialogs[3], true);
    setActive(Map, false);
    isGameOver = true;
    co_await wg::seconds(1);
    if (AdsManager::instance) {
        AdsManager::instance->showAd(adLocation::LevelFail);
        // Tested again, so this holds even if showAd clears the instance.
        if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
    }
    co_await wg::seconds(2);
    world()->time().setTimeScale(0);
}

void gameManager::OnLevelComplete() {
    if (IsCompleted || leaving_) return;
    startRoutine(MissionCompleted());
    // Set without waiting for the routine, so a hit or the clock cannot fail the level during its
    // first two seconds.
    IsCompleted = true;
}

TimedRoutine gameManager::MissionCompleted() {
    if (RateUs::instance) RateUs::instance->RateUsCounter();
    setActive(VehicleHud, false);
    setActive(Map, false);
    HudsStatus(false);
    co_await wg::seconds(2);
    // Index 14 still advances, to 15; index 15 takes the final branch.
    if (LevelNumber > kLastAdvancingLevel) {
        if (Dialogs.size() > 2) setActive(Dialogs[2], true);
        CoinsBehaviour();
        if (SavedStore* saved = store()) finishFinalLevel(*saved);
    } else {
        if (Dialogs.size() > 1) setActive(Dialogs[1], true);
        // Uses LevelNumber to find the record, so it must come before the advance: index 3 pays
        // from CoinsData[3], then becomes 4.
        CoinsBehaviour();
        if (SavedStore* saved = store())
            LevelNumber = advanceProgress(*saved, LevelNumber, static_cast<int>(AllLevelsData.size()));
    }
    setActive(hud, false);
    // Raised only after progress has moved, so a Retry during the first wait has nothing to step
    // back.
    isLevelCompButRetry = true;
    reportAd(adLocation::LevelComplete);
    co_await wg::seconds(1);
    setListenerVolume(0);
    world()->time().setTimeScale(0.25f);
}

// Moves progress without running the completion routine. Above index 14 it only saves the final
// number and shows no panel.
void gameManager::OnFailAndRewardComplete() {
    if (leaving_) return;
    SavedStore* saved = store();
    if (LevelNumber > kLastAdvancingLevel) {
        if (saved) finishFinalLevel(*saved);
        return;
    }
    if (Dialogs.size() > 1) setActive(Dialogs[1], true);
    setText(GetCoinsTxt, "0");
    if (saved) {
        setText(TotalCoinsTxt, std::to_string(saved->getInt(keys::Cash)));
        LevelNumber = advanceProgress(*saved, LevelNumber, static_cast<int>(AllLevelsData.size()));
    }
}

void gameManager::CoinsBehaviour() {
    const LevelsData* level = currentLevel();
    SavedStore* saved = store();
    // Without a level, a store or a coin record nothing is paid and the labels stay as they were.
    // A negative index is already ruled out by currentLevel.
    if (!level || !saved || LevelNumber >= static_cast<int>(CoinsData.size())) return;
    // With 40 of 120 seconds left, 40 is below 60 but not below 30, so the label is "50" and
    // Coins02 is added. An untimed level still has its full time and gets the top tier.
    const CoinPayout payout = coinPayout(gameTime, level->LevelsTime, CoinsData[LevelNumber]);
    setText(GetCoinsTxt, payout.label);
    saved->setInt(keys::Cash, saved->getInt(keys::Cash) + payout.coins);
    setText(TotalCoinsTxt, std::to_string(saved->getInt(keys::Cash)));
}

// Only false has an effect; true does not show the elements again.
void gameManager::HudsStatus(bool Active) {
    if (Active) return;
    for (auto& element : UI) setActive(element, false);
}

// ---- helpers

const LevelsData* gameManager::currentLevel() const {
    // Also covers an empty list, and the index one past the end that advancing from the last
    // record gives.
    if (LevelNumber < 0 || LevelNumber >= static_cast<int>(AllLevelsData.size())) return nullptr;
    // Points into AllLevelsData, so it must not be kept across a change to that list.
    return &AllLevelsData[LevelNumber];
}

SavedStore* gameManager::store() const {
    return world()->service<SavedStore>();
}

void gameManager::setListenerVolume(float volume) {
    if (auto* listener = world()->service<AudioListener>()) listener->setVolume(volume);
}

void gameManager::loadScene(const std::string& name) {
    if (Loading) Loading->load(name);
}

void gameManager::reportAd(adLocation placement) {
    if (AdsManager::instance) AdsManager::instance->showAd(placement);
}

// Empty references are skipped, so callers need not test optional scene fields.
void gameManager::setActive(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

void gameManager::setText(const Ref<TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace wg
