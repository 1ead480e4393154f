#pragma once
// CoinsVideo: a store's "watch a video for coins" offer. It plays the run's rewarded video through
// the ad network adapter and pays, through the callback it was given, once for a video watched to
// the end. When there is no video to play (offline, none loaded yet), or the video fails or is
// closed early, nothing is paid and the offer's button label says why; the next press tries again.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"

namespace wg {

class World;

class CoinsVideo {
  public:
    static constexpr const char* kNoConnection = "NO CONNECTION";
    static constexpr const char* kNotReady = "NO VIDEO YET";
    static constexpr const char* kClosedEarly = "WATCH TO THE END";
    static constexpr const char* kFailed = "VIDEO FAILED";

    CoinsVideo();

    // Starts a video unless one is already playing for this offer. `button` carries the label that
    // tells the player what happened; `pay` runs at most once per video.
    void watch(World& world, const Ref<SceneObject>& button, std::function<void()> pay);
    bool playing() const;
    // Puts the offer's own text back on its button (a store opening again), unless a video plays.
    void showOffer();

  private:
    struct Pending {
        bool playing = false;
        bool paid = false;
        std::function<void()> pay;
        Ref<TextLabel> label;
        std::string offerText;  // the label as the scene wrote it
        void say(const std::string& text) const;
    };
    // Shared with the adapter's callbacks, which outlive the store when the scene changes.
    std::shared_ptr<Pending> pending_;
};

}  // namespace wg
