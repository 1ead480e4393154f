#pragma once
// StoryTranscript: what the demo prints while it plays, so that a reader follows the story rather
// than the frames: each scene as it opens, each objective as its task is shown (once, in full, not
// letter by letter), each place reached and enemy killed, each result panel as it appears with the coins it shows, and each value the
// game saves, as it is saved. printStore closes the demo with the whole saved store.
#include <functional>
#include <map>
#include <set>
#include <string>

namespace wg {

class EnemyDeathCount;
class SavedStore;
class TextTyper;
class World;

class StoryTranscript {
  public:
    using Out = std::function<void(const std::string&)>;
    explicit StoryTranscript(Out out) : out_(std::move(out)) {}

    // Listens for the world's scene loads (a reload of the same scene is a new scene too).
    void attach(World& world);
    void afterFrame(World& world, const SavedStore& store);
    // A line of the story, stamped with the real time of play.
    void say(World& world, const std::string& text) const;
    // A line of the game's log: told once per scene, since scripts repeat theirs every step.
    void tellLog(World& world, const std::string& text);
    void printStore(const SavedStore& store) const;

  private:
    void watchObjectives(World& world);
    void watchPanels(World& world);
    void watchKills(World& world);
    void watchStore(World& world, const SavedStore& store);

    Out out_;
    bool sceneLoaded_ = false;
    std::set<const TextTyper*> typed_;  // objectives already told in this scene
    std::set<std::string> panelsShown_;
    std::set<std::string> logTold_;
    std::map<const EnemyDeathCount*, int> kills_;
    std::map<std::string, std::string> saved_;  // key -> value as printed
};

}  // namespace wg
