#pragma once
// The interface as the window shows it, apart from drawing: every widget to draw, in draw order,
// and which of them a click at a point reaches. Kept free of the window so that the order and the
// hit test can be checked alone.
//
// Draw order follows the hierarchy: an object before its children, a later sibling above an
// earlier one, the components of an object in their order. The scene's roots come first and the
// run's persistent roots (the sound manager, the ad placement) after them, so their panels lie
// above the scene's interface.
//
// A click goes to the top-most widget under the pointer that takes clicks: a button, toggle or
// slider that can be used gets it; an image, or a button, toggle or slider that cannot be used,
// stops it there, so nothing under a panel is pressed through it. Labels let clicks pass, and so
// does an image made not to block (a fade, a gauge's frame) or one that is fully transparent.
#include <glm/glm.hpp>
#include <vector>

namespace wg {

class World;
class SceneObject;
class Widget;

enum class UiInput { None, Block, Button, Toggle, Slider };

struct UiItem {
    Widget* widget = nullptr;
    SceneObject* object = nullptr;
    float alpha = 1.0f;  // the product of the group alphas above it
    UiInput input = UiInput::None;
};

// Fills items (cleared first) with every enabled widget on an active object, in draw order.
void collectUiItems(const World& world, std::vector<UiItem>& items);

// The item a click at canvasPoint reaches: the top-most one that takes or blocks clicks. Empty
// (nullptr) when the click falls on nothing; an item whose input is Block means it is swallowed.
const UiItem* hitTest(const std::vector<UiItem>& items, glm::vec2 canvasPoint);

}  // namespace wg
