#pragma once
// When the window shows the saved store's notice (a damaged save set aside, progress that cannot
// be saved, saving that works again): each new notice for a while after it appears, then not,
// so that it informs without covering the game for good. A click hides it sooner.
#include <string>

#include "engine/store/saved_store.h"

namespace wg {

class StoreNoticeTimer {
  public:
    static constexpr double kShownSeconds = 12.0;  // of real time
    // How far the notice has faded in (0 hidden .. 1 fully shown) at `now` seconds of real time.
    float visibility(const SavedStore::Notice& notice, double now);
    const std::string& text() const { return text_; }
    void dismiss() { shownAt_ = -1; }

  private:
    unsigned seenSerial_ = 0;
    double shownAt_ = -1;  // when the notice in text_ appeared; negative while none shows
    std::string text_;
};

}  // namespace wg
