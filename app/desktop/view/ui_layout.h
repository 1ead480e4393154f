#pragma once
// Checks the interface as a window of some size lays it out: no widget cut off by the canvas'
// edge (so by a window of some other shape) or hidden under the banner's strip, and no two widgets of one layer on top of each other.
//
// A layer is what one panel holds (a dialog, a card), or the screen itself for widgets under no
// panel: a dialog lies over the screen on purpose, but two buttons of the same screen, or a label
// over a gauge beside it, are a fault. Widgets on one object (a button and its label) belong
// together. Images that only frame or fill (panels, backgrounds, fades) are not checked against
// others; empty labels and fully transparent widgets are not seen and not checked. The level
// selection's pages that are scrolled away lie wholly outside the canvas and are not seen either.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace wg {

class World;
class Image;
struct UiItem;

// A panel: a large seen image that the widgets under it are laid on.
bool isPanelImage(const Image& image, const glm::vec4& canvasRect);

// One line per fault, naming the widgets' paths and rects; empty when the layout holds. bannerTop is
// the height in window pixels of the banner strip at the window's top (0 without one).
std::vector<std::string> layoutFaults(const World& world, glm::vec2 windowSize, float bannerTop);

}  // namespace wg
