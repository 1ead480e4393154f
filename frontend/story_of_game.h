/*
 * Holds ten strings and describes each to the scene reader under its own name, with no behaviour
 * of its own.
 */
#pragma once
// StoryOfGame: the designer's story line per level. Data only; nothing in the game reads it.
#include <string>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class StoryOfGame : public ScriptComponent {
  public:
    // Each level has its own named member instead of a slot in a list, so a further level needs
    // both a new member and a matching field line below.
    std::string Level_1, Level_2, Level_3, Level_4, Level_5;
    std::string Level_6, Level_7, Level_8, Level_9, Level_10;

    static void describe(Describe<StoryOfGame>& d) {
        d.field("Level_1", &StoryOfGame::Level_1);
        d.field("Level_2", &StoryOfGame::Level_2);
        d.field("Level_3", &StoryOfGame::Level_3);
        d.field("Level_4", &StoryOfGame::Level_4);
        d.field("Level_5", &StoryOfGame::Level_5);
        d.field("Level_6", &StoryOfGame::Level_6);
        d.field("Level_7", &StoryOfGame::Level_7);
        d.field("Level_8", &StoryOfGame::Level_8);
        d.field("Level_9", &StoryOfGame::Level_9);
        d.field("Level_10", &StoryOfGame::Level_10);
    }
};

}  // namespace wg
