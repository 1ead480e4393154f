/*
 * Decides which control hint is on screen, one at a time. Each update first checks whether the
 * hint being shown has lost its moment or is finished, and records a finished one in the store. If
 * none is left showing, it picks the first hint in priority order that the situation calls for and
 * the store does not mark as seen. Times are the caller's seconds, and a negative use time means
 * not used yet.
 */
#include "app/desktop/view/first_run_hints.h"

#include "engine/store/saved_store.h"

namespace wg {

namespace {

// Where several are needed at once, the one the moment asks for first: a door in reach, the
// vehicle, then walking, looking, firing and jumping in the order a player learns them.
constexpr Hint kOrder[] = {Hint::Door, Hint::Drive, Hint::Move, Hint::Camera, Hint::Fire, Hint::Jump};

// Without a store nothing counts as seen.
bool seen(SavedStore* store, Hint hint) { return store && store->getInt(FirstRunHints::storeKey(hint)) == 1; }

}  // namespace

// These strings are what saved data is looked up by, so changing one makes its hint appear again
// for players who have already seen it.
const char* FirstRunHints::storeKey(Hint hint) {
    switch (hint) {
        case Hint::Move:
            return "hint_move";
        case Hint::Camera:
            return "hint_camera";
        case Hint::Fire:
            return "hint_fire";
        case Hint::Jump:
            return "hint_jump";
        case Hint::Drive:
            return "hint_drive";
        case Hint::Door:
            return "hint_door";
    }
    return "hint_unknown";
}

bool FirstRunHints::isHintKey(const std::string& key) {
    // The priority list doubles as the list of all hints, so a new hint must be added there to be
    // recognised here and to be shown at all.
    for (Hint hint : kOrder)
        if (key == storeKey(hint)) return true;
    return false;
}

HintText FirstRunHints::text(Hint hint) {
    switch (hint) {
        case Hint::Move:
            return {{"W", "A", "S", "D"}, "Move"};
        case Hint::Camera:
            return {{"C"}, "Change the camera"};
        case Hint::Fire:
            return {{"F"}, "Fire"};
        case Hint::Jump:
            return {{"J"}, "Jump"};
        case Hint::Drive:
            return {{"W", "S"}, "Drive and brake,  A D  steer"};
        case Hint::Door:
            return {{"Space"}, "Open the door"};
    }
    return {};
}

bool FirstRunHints::needed(Hint hint, const HintSituation& s) {
    if (!s.playing) return false;
    switch (hint) {
        case Hint::Door:
            return s.byDoor;
        case Hint::Drive:
            return s.driving;
        case Hint::Move:
        case Hint::Camera:
        case Hint::Fire:
        case Hint::Jump:
            return s.onFoot;
    }
    return false;
}

bool FirstRunHints::usedFor(Hint hint, const ControlsUsed& used) {
    switch (hint) {
        case Hint::Move:
        case Hint::Drive:
            return used.move;
        case Hint::Camera:
            return used.camera;
        case Hint::Fire:
            return used.fire;
        case Hint::Jump:
            return used.jump;
        case Hint::Door:
            return used.door;
    }
    return false;
}

std::optional<Hint> FirstRunHints::update(SavedStore* store, const HintSituation& situation,
                                          const ControlsUsed& used, double now) {
    if (shown_) {
        if (!needed(*shown_, situation)) {
            shown_.reset();  // the moment passed unseen through (a pause, leaving the vehicle): told again later
        } else {
            // Only the first use is timed; using the control again does not keep the hint up
            // longer.
            if (usedAt_ < 0 && usedFor(*shown_, used)) usedAt_ = now;
            // A hint shown at 0 and used at 2.0 goes at 2.8; used at 9.5, it goes at 10.0 because
            // the longest time still applies.
            bool done = (usedAt_ >= 0 && now - usedAt_ >= kAfterUse) || now - shownSince_ >= kLongestShown;
            if (!done) return shown_;
            // A hint that timed out unused is stored as seen too, but one whose situation ended
            // early is not.
            if (store) store->setInt(storeKey(*shown_), 1);
            shown_.reset();
        }
    }
    // This also runs right after a hint is dropped, so the next one can appear in the same update.
    for (Hint hint : kOrder)
        if (needed(hint, situation) && !seen(store, hint)) {
            shown_ = hint;
            shownSince_ = now;
            usedAt_ = -1;
            return shown_;
        }
    return std::nullopt;
}

}  // namespace wg
