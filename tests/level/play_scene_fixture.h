/*
 * Builds a play scene in memory and moves it on by hand, frame by frame. The object tree is put
 * together and the manager's fields are wired while the tree is still outside the World; addRoot
 * then brings it in whole, so the first frame already finds the panels, texts and level data in
 * place. A test or a derived SetUp has to call start() before it touches the scene pointers, which
 * are null until then. After that, time passes only through run() or world.frame().
 */
#pragma once
// A small play scene built in code: a gameManager with its panels and HUD, a level parent with a
// few levels, and an in-memory saved store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "level/game_manager.h"
#include "progress/keys.h"

namespace wg::testing {

constexpr double kFrame = 1.0 / 60;

struct PlayScene : ::testing::Test {
    World world;
    // Needs `world` declared above it, since members are initialized in the order of their
    // declaration.
    SavedStore* store = &world.provide(std::make_shared<SavedStore>(SavedStore::inMemory()));
    SceneObject* root = nullptr;
    gameManager* manager = nullptr;
    SceneObject* dialog[4] = {};
    SceneObject* hud = nullptr;
    SceneObject* map = nullptr;
    SceneObject* alarm = nullptr;
    SceneObject* timeUi = nullptr;
    SceneObject* levelParent = nullptr;

    // Builds `levelCount` levels (each `levelTime` seconds, timed when levelTime > 0) and starts the
    // scene with "Level_Number" = levelNumber.
    void start(int levelNumber, float levelTime = 0, int levelCount = 16) {
        // Written before the scene goes live, so the manager finds it when it starts. The number
        // counts from one while level(i) counts from zero: start(2) plays level(1).
        store->setInt(keys::Level_Number, levelNumber);
        auto scene = std::make_unique<SceneObject>("Scene");
        SceneObject* raw = scene.get();
        auto* managerObject = child(raw, "GameManager");
        manager = managerObject->add<gameManager>();
        hud = child(raw, "Hud");
        map = child(raw, "Map");
        alarm = child(raw, "Alarm");
        alarm->setActive(false);
        timeUi = child(raw, "TimeUi");
        manager->gamePlayTime = child(hud, "Time")->add<TextLabel>();
        manager->hud = hud;
        manager->Map = map;
        manager->timeAlarm = alarm;
        manager->TimeUi = timeUi;
        manager->VehicleHud = child(raw, "VehicleHud");
        manager->UI.emplace_back(child(raw, "Controls"));
        for (int i = 0; i < 4; ++i) {
            dialog[i] = child(raw, "Dialog" + std::to_string(i));
            manager->Dialogs.emplace_back(dialog[i]);
        }
        manager->GetCoinsTxt = child(dialog[1], "Get")->add<TextLabel>();
        manager->TotalCoinsTxt = child(dialog[1], "Total")->add<TextLabel>();
        for (int i = 0; i < 3; ++i) manager->HitIndicator.emplace_back(child(hud, "Hit")->add<Toggle>());
        levelParent = child(raw, "LevelParent");
        manager->LevelParent = levelParent;
        for (int i = 0; i < levelCount; ++i) {
            child(levelParent, "Level" + std::to_string(i))->setActive(false);
            manager->AllLevelsData.push_back({levelTime > 0, levelTime, nullptr});
            manager->CoinsData.push_back({100, 50, 25});
        }
        root = world.addRoot(std::move(scene));
        world.frame(kFrame);
    }

    // A child that goes live at once when its parent already is.
    static SceneObject* child(SceneObject* parent, const std::string& name) {
        auto obj = std::make_unique<SceneObject>(name);
        SceneObject* raw = obj.get();
        parent->adoptChild(std::move(obj));
        // During start() the parent has no world yet, so this step is skipped and the tree goes
        // live at addRoot. Objects added later need the refresh themselves.
        if (parent->world()) raw->refreshHierarchy();
        return raw;
    }

    void run(double seconds) {
        // The added half rounds to the nearest whole frame, so a quotient just under a whole
        // number doesn't lose one: 0.95 s is 57 frames, 0.1 s is 6.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }
    std::string countdown() const { return manager->gamePlayTime->text; }
    SceneObject* level(int i) const { return levelParent->child(i); }
};

}  // namespace wg::testing
