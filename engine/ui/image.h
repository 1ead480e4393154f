#pragma once
#include <string>

#include "engine/ui/widget.h"

namespace wg {

// A picture (or a plain coloured rectangle); the fill amount, kept in 0..1, is the share drawn
// (progress bars, cooldown rings).
class Image : public Widget {
  public:
    glm::vec4 color{1.0f};
    std::string sprite;  // sprite asset name; empty: a plain rectangle of the colour
    // A seen image stops the clicks on it, so a panel keeps them from what lies under it; an
    // indicator or a frame that must let them through says false.
    bool blocksClicks = true;

    float fillAmount() const;
    void setFillAmount(float f);

    static void describe(Describe<Image>& d) {
        describeRect(d);
        d.field("color", &Image::color);
        d.field("sprite", &Image::sprite);
        d.field("blocksClicks", &Image::blocksClicks);
        d.field("fillAmount", &Image::fillAmount_);
    }

  private:
    float fillAmount_ = 1.0f;  // a scene file may hold any number; reads are clamped
};

}  // namespace wg
