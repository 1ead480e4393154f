/*
 * Flattens the object hierarchy into a list of widgets with their inherited opacity and their
 * answer to a click. hitTest reads that list backwards, so what is painted last is reached first.
 * Items hold plain pointers into the world, so the list has to be collected again once objects may
 * have gone.
 */
#include "app/desktop/view/ui_tree.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_group.h"

namespace wg {

namespace {

constexpr float kInvisible = 0.01f;

UiInput inputOf(Widget& w, const SceneObject& obj, float alpha) {
    if (auto* b = dynamic_cast<Button*>(&w)) return b->clickable() ? UiInput::Button : UiInput::Block;
    if (auto* t = dynamic_cast<Toggle*>(&w))
        return t->interactable && groupsInteractable(obj) ? UiInput::Toggle : UiInput::Block;
    if (auto* s = dynamic_cast<Slider*>(&w))
        return s->interactable && groupsInteractable(obj) ? UiInput::Slider : UiInput::Block;
    if (auto* image = dynamic_cast<Image*>(&w)) {
        // The group's alpha counts too, so a panel faded out by its group stops swallowing clicks.
        bool seen = image->color.a * alpha > kInvisible && image->fillAmount() > 0.0f;
        return image->blocksClicks && seen ? UiInput::Block : UiInput::None;
    }
    return UiInput::None;
}

void collect(SceneObject& obj, float parentAlpha, std::vector<UiItem>& items) {
    float alpha = parentAlpha;
    // Applied before the object's own widgets are listed, so a group also fades those. Nested
    // groups multiply: 0.5 inside 0.5 gives 0.25.
    if (UiGroup* g = obj.get<UiGroup>(); g && g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    for (auto& c : obj.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->alive() && w->enabled())
            items.push_back({w, &obj, alpha, inputOf(*w, obj, alpha)});
    for (auto& child : obj.children())
        if (child->activeInHierarchy()) collect(*child, alpha, items);
}

// The right and bottom edges are excluded, so rects that meet never both claim a point.
bool contains(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

}  // namespace

void collectUiItems(const World& world, std::vector<UiItem>& items) {
    items.clear();
    for (bool persistent : {false, true})
        for (auto& root : world.roots())
            if (root->persistent() == persistent && root->activeInHierarchy()) collect(*root, 1.0f, items);
}

const UiItem* hitTest(const std::vector<UiItem>& items, glm::vec2 canvasPoint) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->input == UiInput::None) continue;
        glm::vec4 r = it->widget->canvasRect();
        // Only the filled part catches clicks: 200 pixels at a fill of 0.25 leaves the left 50.
        if (auto* image = dynamic_cast<Image*>(it->widget)) r.z *= image->fillAmount();
        if (contains(r, canvasPoint)) return &*it;
    }
    return nullptr;
}

}  // namespace wg
