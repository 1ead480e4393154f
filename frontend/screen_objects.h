#pragma once
// Small helpers the front-end screens share: showing designer-referenced objects that may be
// missing, and reading or writing the saved store when it is there.
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"

namespace wg::front {

inline void setShown(const Ref<SceneObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

inline void setAllShown(const std::vector<Ref<SceneObject>>& objs, bool on) {
    for (const auto& obj : objs) setShown(obj, on);
}

// Whether a designer-referenced panel is on screen: it and its parents are active.
inline bool isShown(const Ref<SceneObject>& obj) {
    return obj && obj->activeInHierarchy();
}

// Sets the interactable flag of the Button on a designer-referenced object, if it has one.
inline void setInteractable(const Ref<SceneObject>& obj, bool on) {
    if (!obj) return;
    if (auto* button = obj->get<Button>()) button->interactable = on;
}

// Clicks the first of the buttons that can take a click now (on screen, interactable, enabled);
// returns whether one did.
inline bool pressFirstClickable(const std::vector<Ref<Button>>& buttons) {
    for (const auto& button : buttons)
        if (button && button->clickable()) return button->click();
    return false;
}

// A missing store reads like an empty one and takes no writes, so a screen still works without it.
inline int readInt(const World* w, std::string_view key) {
    const SavedStore* s = w ? w->service<SavedStore>() : nullptr;
    return s ? s->getInt(key) : 0;
}

inline float readFloat(const World* w, std::string_view key) {
    const SavedStore* s = w ? w->service<SavedStore>() : nullptr;
    return s ? s->getFloat(key) : 0.0f;
}

inline bool hasKey(const World* w, std::string_view key) {
    const SavedStore* s = w ? w->service<SavedStore>() : nullptr;
    return s && s->hasKey(key);
}

inline void writeInt(World* w, std::string_view key, int value) {
    if (SavedStore* s = w ? w->service<SavedStore>() : nullptr) s->setInt(key, value);
}

inline void writeFloat(World* w, std::string_view key, float value) {
    if (SavedStore* s = w ? w->service<SavedStore>() : nullptr) s->setFloat(key, value);
}

}  // namespace wg::front
