#pragma once
// Where `play` starts: a scene other than the first one, and values seeded into the run's store
// before that scene loads, so that any moment of the game is one command away.
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace wg {

class SavedStore;

struct StoreSeed {
    std::string key;
    bool isFloat = false;  // by the value's form: 3 is a whole number, 3.0 or 1e2 a float
    int intValue = 0;
    float floatValue = 0.0f;
};

struct PlayStart {
    std::string scene;                    // empty: the game's first scene
    std::vector<std::string> storePairs;  // KEY=VALUE, as given
};

// Reads KEY=VALUE; returns what is wrong with it, or an empty text.
std::string parseStoreSeed(const std::string& pair, StoreSeed& out);

// Adds --scene and --store to the play command.
void addPlayStartOptions(CLI::App& play, PlayStart& start);

// Checks the scene against the assets folder; returns what is wrong, or an empty text.
std::string checkPlayStart(const PlayStart& start, const std::string& assetsDir);

// Writes the seeded values into the store; the pairs were checked on the command line.
void seedStore(const PlayStart& start, SavedStore& store);

}  // namespace wg
