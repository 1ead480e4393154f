/*
 * Turns the state of the running world into lines of text by polling it after each frame. Each
 * watcher compares what it finds with what the transcript remembers and speaks when they differ.
 * The scene callback just raises a flag, and the next afterFrame clears the memory of the old
 * scene before the watchers run.
 */
#include "app/demo/story_transcript.h"

#include <array>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/text_label.h"
#include "mission/text_typer.h"
#include "player/enemy_death_count.h"

namespace wg {

namespace {

struct Panel {
    const char* path;
    const char* title;
    bool showsCoins = false;  // the panel's GetCoins and TotalCoins labels are told with it
};

// The panels that end or interrupt a level, and what the reader is told when one appears.
constexpr std::array<Panel, 6> kPanels{{
    {"/Canvas/HUD/Parked", "Reached the marked place"},
    {"/Canvas/Dialogs/LevelCompletePanel", "Level complete", true},
    {"/Canvas/Dialogs/FinalLevelPanel", "The final level is complete"},
    {"/Canvas/Dialogs/LevelFailedPanel", "Level failed"},
    {"/Canvas/Dialogs/PausePanel", "Paused"},
    {"/Canvas/RateUsPanel", "The game asks for a rating"},
}};

// Floats are cut to six significant digits, so 1234567 reads "1.23457e+06". watchStore compares
// this text, and a change too small to alter it is not told.
std::string valueText(const SavedStore::Entry& entry) {
    if (!entry.isFloat) return std::to_string(entry.intValue);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(entry.floatValue));
    return buffer;
}

// A missing object, a missing label and an empty label all give an empty string.
std::string labelText(const World& world, const std::string& path) {
    const SceneObject* obj = world.findPath(path);
    const TextLabel* label = obj ? obj->get<TextLabel>() : nullptr;
    return label ? label->text : std::string();
}

}  // namespace

void StoryTranscript::attach(World& world) {
    // The callback holds this object's address, so the transcript must stay alive and in place as
    // long as the world may call it.
    world.onSceneLoaded([this](const std::string&) { sceneLoaded_ = true; });
}

void StoryTranscript::afterFrame(World& world, const SavedStore& store) {
    if (sceneLoaded_) {
        sceneLoaded_ = false;
        // These sets hold what was told of the old scene, some of it keyed by component addresses
        // that a new scene may reuse. saved_ is kept, since the store outlives a scene and its
        // values would otherwise all be told again.
        typed_.clear();
        panelsShown_.clear();
        logTold_.clear();
        kills_.clear();
        say(world, "== scene \"" + world.activeSceneName() + "\" ==");
    }
    watchObjectives(world);
    watchPanels(world);
    watchKills(world);
    watchStore(world, store);
}

void StoryTranscript::say(World& world, const std::string& text) const {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8.2f s  ", world.time().realTime());
    out_(stamp + text);
}

void StoryTranscript::tellLog(World& world, const std::string& text) {
    if (logTold_.insert(text).second) say(world, text);
}

void StoryTranscript::watchObjectives(World& world) {
    for (const TextTyper* typer : world.findAllComponents<TextTyper>()) {
        // A typer without text yet is not remembered, so its objective is told in a later frame
        // once it has one.
        if (typer->objectiveText().empty() || typed_.count(typer)) continue;
        typed_.insert(typer);
        say(world, "objective: " + typer->objectiveText());
    }
}

void StoryTranscript::watchPanels(World& world) {
    for (const Panel& panel : kPanels) {
        const SceneObject* obj = world.findPath(panel.path);
        const bool shown = obj && obj->activeInHierarchy();
        if (!shown) {
            // Forgetting a hidden panel lets it be told again the next time it appears, as when
            // the game is paused twice.
            panelsShown_.erase(panel.path);
            continue;
        }
        if (!panelsShown_.insert(panel.path).second) continue;
        std::string line = panel.title;
        if (panel.showsCoins) {
            const std::string got = labelText(world, std::string(panel.path) + "/GetCoins");
            const std::string total = labelText(world, std::string(panel.path) + "/TotalCoins");
            if (!got.empty()) line += ": " + got + " coins, " + total + " in all";
        }
        say(world, line);
    }
}

void StoryTranscript::watchKills(World& world) {
    for (const EnemyDeathCount* counter : world.findAllComponents<EnemyDeathCount>()) {
        // The first sight of a counter just records its value. Two kills between frames give one
        // line, such as "killed 2 of 3".
        auto it = kills_.try_emplace(counter, counter->HasKilled).first;
        if (it->second == counter->HasKilled) continue;
        it->second = counter->HasKilled;
        say(world, "killed " + std::to_string(counter->HasKilled) + " of " + std::to_string(counter->HowManyToKill) +
                       " (" + counter->object().name() + ")");
    }
}

void StoryTranscript::watchStore(World& world, const SavedStore& store) {
    for (const SavedStore::Entry& entry : store.entries()) {
        const std::string value = valueText(entry);
        // A key not seen before is told whatever its value, so the first call lists all that the
        // store already holds.
        auto [it, added] = saved_.try_emplace(entry.key, value);
        if (!added && it->second == value) continue;
        it->second = value;
        say(world, "saved " + entry.key + " = " + value);
    }
}

void StoryTranscript::printStore(const SavedStore& store) const {
    out_("The saved store:");
    for (const SavedStore::Entry& entry : store.entries()) out_("  " + entry.key + " = " + valueText(entry));
}

}  // namespace wg
