#include "app/desktop/view/ui_layout.h"

#include <sstream>

#include "app/desktop/view/canvas_fit.h"
#include "app/desktop/view/ui_tree.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace wg {

namespace {

struct Placed {
    const SceneObject* object;
    const SceneObject* layer;  // the panel it lies on; nullptr: the screen
    glm::vec4 rect;            // window pixels
    const char* kind;
};

bool coversCanvas(const glm::vec4& r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.z >= kCanvasSize.x && r.y + r.w >= kCanvasSize.y;
}

bool offCanvas(const glm::vec4& r) {
    return r.x >= kCanvasSize.x || r.y >= kCanvasSize.y || r.x + r.z <= 0 || r.y + r.w <= 0;
}

// A panel's own title lies on the panel, as its children do.
const SceneObject* layerOf(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (const Image* image = o->get<Image>(); image && image->enabled() && isPanelImage(*image, image->canvasRect()))
            return o;
    return nullptr;
}

// What a widget shows that another must not cover, and what it is; nullptr for a frame or a fill.
const char* contentKind(const Widget& w) {
    if (auto* label = dynamic_cast<const TextLabel*>(&w)) return label->text.empty() || label->color.a <= 0.01f ? nullptr : "label";
    if (auto* b = dynamic_cast<const Button*>(&w)) return b->color.a > 0.01f ? "button" : nullptr;
    if (dynamic_cast<const Toggle*>(&w)) return "toggle";
    if (dynamic_cast<const Slider*>(&w)) return "slider";
    if (auto* image = dynamic_cast<const Image*>(&w)) {
        glm::vec4 r = image->canvasRect();
        if (image->color.a <= 0.01f || coversCanvas(r) || isPanelImage(*image, r)) return nullptr;
        if (image->object().name() == "Highlight") return nullptr;  // a ring round its own button
        return "image";
    }
    return nullptr;
}

bool overlap(const glm::vec4& a, const glm::vec4& b) {
    constexpr float kTouch = 0.5f;  // edges that meet are not an overlap
    return a.x + a.z - kTouch > b.x && b.x + b.z - kTouch > a.x && a.y + a.w - kTouch > b.y &&
           b.y + b.w - kTouch > a.y;
}

bool related(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const SceneObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

std::string describe(const Placed& p) {
    std::ostringstream s;
    s << p.kind << ' ' << p.object->path() << " [" << p.rect.x << ", " << p.rect.y << ", " << p.rect.z << ", "
      << p.rect.w << "]";
    return s.str();
}

}  // namespace

bool isPanelImage(const Image& image, const glm::vec4& r) {
    return image.blocksClicks && image.sprite.empty() && r.z >= 300 && r.w >= 200 && !coversCanvas(r);
}

std::vector<std::string> layoutFaults(const World& world, glm::vec2 windowSize, float bannerTop) {
    std::vector<UiItem> items;
    collectUiItems(world, items);
    // The canvas as the window fits it: inside it a widget is seen at every window shape, while
    // outside it one that a wide window still shows is cut off by a narrow one.
    CanvasFit fit = CanvasFit::forArea(safeArea(windowSize, bannerTop, 0));
    glm::vec4 area = fit.toWindow(glm::vec4(0, 0, kCanvasSize.x, kCanvasSize.y));
    std::vector<Placed> placed;
    std::vector<std::string> faults;
    for (const UiItem& item : items) {
        const char* kind = contentKind(*item.widget);
        glm::vec4 canvas = item.widget->canvasRect();
        if (!kind || item.alpha <= 0.01f || offCanvas(canvas)) continue;
        Placed p{item.object, layerOf(*item.object), fit.toWindow(canvas), kind};
        constexpr float kSlack = 0.5f;
        if (p.rect.x < area.x - kSlack || p.rect.y < area.y - kSlack || p.rect.x + p.rect.z > area.x + area.z + kSlack ||
            p.rect.y + p.rect.w > area.y + area.w + kSlack)
            faults.push_back(describe(p) + " is cut off by the window or the banner");
        placed.push_back(p);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            if (a.layer != b.layer || related(a.object, b.object) || !overlap(a.rect, b.rect)) continue;
            faults.push_back(describe(a) + " overlaps " + describe(b));
        }
    return faults;
}

}  // namespace wg
