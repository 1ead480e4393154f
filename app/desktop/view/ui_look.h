#pragma once
// How the desktop keeps the scenes' UI readable and moving, without changing the scene: a label
// that would vanish into what lies under it (a white label on a white button, the engine's two
// defaults) is drawn in a contrasting colour, and an image whose animation state plays a UI clip
// the desktop knows takes its transparency from that clip.
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace wg {

// Relative luminance of a colour (0 black .. 1 white), as contrast ratios are worked out.
float relativeLuminance(glm::vec3 rgb);
// Contrast ratio of two colours, 1 (the same) .. 21 (black on white).
float contrastRatio(glm::vec3 a, glm::vec3 b);
// The text colour as the designer set it when it stands out from the backdrop, else near black or
// white, whichever stands out more; the text's own transparency is kept.
glm::vec4 legibleTextColour(const glm::vec4& text, glm::vec3 backdrop);

// The transparency a UI clip gives its image stateSeconds into the state that plays it; empty for
// a clip the desktop does not know (the image then keeps its own colour).
//   "ScreenFade": to black and back over two seconds (the task change's fade)
//   "highlight":  a soft pulse
std::optional<float> uiClipAlpha(const std::string& clip, float stateSeconds);

}  // namespace wg
