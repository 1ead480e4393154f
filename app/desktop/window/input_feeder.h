#pragma once
// Turns SDL keyboard, mouse and game-controller events into the engine's Input: W A S D and the
// arrows drive "Horizontal" and "Vertical", J jumps ("Jump"), Space is Space (the door key), C is C,
// Escape is the back key, F, Left Ctrl and the right mouse button fire, Return and Shift pass
// through. A controller's left stick and d-pad move, A jumps, the right shoulder is Space, B is
// back, X or the right trigger fires.
#include <SDL2/SDL.h>

#include <optional>
#include <set>

#include "engine/input/key.h"

namespace wg {

class Input;

std::optional<Key> keyForScancode(SDL_Scancode code);

class InputFeeder {
  public:
    InputFeeder();
    ~InputFeeder();
    // Returns whether the event was input for the game.
    bool handle(const SDL_Event& e, Input& input);
    // Once per frame before the engine's frame: axes from the held keys and the stick.
    void updateAxes(Input& input);

  private:
    void setKey(Key k, bool down, Input& input);
    std::set<Key> held_;
    SDL_GameController* controller_ = nullptr;
    float stickX_ = 0, stickY_ = 0;
};

}  // namespace wg
