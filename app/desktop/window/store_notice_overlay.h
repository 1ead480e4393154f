#pragma once
// Draws the saved store's notice over the game: a small framed box at the top of the window that
// tells the player, in plain words, that a damaged save was set aside or that progress cannot be
// saved (StoreNoticeTimer decides for how long).
#include <glm/glm.hpp>

#include "app/desktop/view/store_notice.h"

namespace wg {

class World;

class StoreNoticeOverlay {
  public:
    // Between ImGui::NewFrame and ImGui::Render, after the scene's UI so that it lies on top.
    void draw(World& world, double now, glm::vec2 windowSize);

  private:
    StoreNoticeTimer timer_;
};

}  // namespace wg
