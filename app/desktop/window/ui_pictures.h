#pragma once
// The interface's pictures: an Image's sprite (a PNG below the assets folder) decoded once and kept
// as a GL texture for Dear ImGui to draw. A picture that is missing or does not decode is logged
// once, naming its file, and has no texture: the Image is then drawn as its plain rectangle.
#include <imgui/imgui.h>

#include <string>
#include <unordered_map>

namespace wg {

class World;

class UiPictures {
  public:
    UiPictures() = default;
    UiPictures(const UiPictures&) = delete;
    UiPictures& operator=(const UiPictures&) = delete;
    ~UiPictures();  // with the window's GL context still current

    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    // The sprite's texture, read the first time it is asked for; null when there is none to draw.
    ImTextureID texture(World& world, const std::string& sprite);

  private:
    std::string assetsDir_ = "assets";
    std::unordered_map<std::string, unsigned> textures_;  // 0: tried, and it cannot be drawn
};

}  // namespace wg
