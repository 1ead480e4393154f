#include "app/desktop/window/recorder.h"

#include <cstdio>
#include <fstream>

#include "app/desktop/view/first_run_hints.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace wg {

namespace {

// Enough digits that a float reads back as the same float.
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// What a float of the store looks like in a scenario: never a bare whole number, so that it reads
// back as a float.
std::string floatText(float v) {
    std::string t = number(v);
    if (t.find_first_of(".eE") == std::string::npos) t += ".0";
    return t;
}

constexpr const char* kAxes[] = {"Horizontal", "Vertical"};

}  // namespace

SessionRecorder::SessionRecorder(std::string file, Start start)
    : file_(std::move(file)), start_(std::move(start)) {
    line("# A play session recorded with wildguard play --record; replay it with wildguard scenario.");
    line("# Each step runs before the frames that follow it; `frames N` is the time between them.");
    line("seed " + std::to_string(start_.seed));
    line("fps " + std::to_string(start_.fps));
    for (const SavedStore::Entry& e : start_.store)
        line(e.isFloat ? "store setf " + e.key + " " + floatText(e.floatValue)
                       : "store set " + e.key + " " + std::to_string(e.intValue));
    line("scene " + start_.scene);
    for (const char* a : kAxes) axes_[a] = 0.0f;
}

SessionRecorder::~SessionRecorder() {
    *alive_ = false;
}

void SessionRecorder::watch(World& world) {
    world.onSceneLoaded([this, alive = alive_](const std::string& name) {
        if (!*alive || finished_) return;
        flushFrames();
        line("# scene " + name + " loaded in frame " + std::to_string(frame_ + 1));
    });
}

void SessionRecorder::flushFrames() {
    if (pendingFrames_ > 0) line("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
}

void SessionRecorder::afterFrame(World& world) {
    if (finished_) return;
    ++frame_;
    std::vector<std::string> steps;
    if (const Input* in = world.service<Input>()) {
        for (const char* a : kAxes)
            if (float v = in->axis(a); v != axes_[a]) {
                axes_[a] = v;
                steps.push_back(std::string("axis ") + a + " " + number(v));
            }
        // Edges only: a key's down edge is the frame its press came before, its up edge the frame
        // its release came before, which is what `key down` and `key up` replay.
        for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
            Key k = static_cast<Key>(i);
            if (in->keyDown(k)) steps.push_back("key down " + std::string(keyName(k)));
            if (in->keyUp(k)) steps.push_back("key up " + std::string(keyName(k)));
        }
    }
    if (!steps.empty()) {
        flushFrames();
        for (const std::string& s : steps) line(s);
    }
    ++pendingFrames_;
}

void SessionRecorder::note(const std::string& text) {
    if (finished_) return;
    flushFrames();
    line("# " + text);
}

void SessionRecorder::click(const std::string& path) {
    if (finished_) return;
    flushFrames();
    line("click " + path);
}

std::string SessionRecorder::finish(World& world, const std::string& why) {
    if (finished_) return "";
    flushFrames();
    finished_ = true;
    line("");
    line("# " + why + " after frame " + std::to_string(frame_) + ": the state at hand.");
    if (!world.activeSceneName().empty()) line("expect scene " + world.activeSceneName());
    if (const SavedStore* store = world.service<SavedStore>())
        for (const SavedStore::Entry& e : store->entries()) {
            // The first-run hints are the window's own interface, which a headless replay has not.
            if (FirstRunHints::isHintKey(e.key)) {
                line("# " + e.key + " is the window's first-run hint: a headless replay does not write it");
                continue;
            }
            line(e.isFloat ? "expect storef " + e.key + " == " + floatText(e.floatValue)
                           : "expect store " + e.key + " == " + std::to_string(e.intValue));
        }
    if (SceneObject* player = world.findWithTag("Player")) {
        glm::vec3 p = player->position();
        line("expect position " + player->path() + " " + number(p.x) + " " + number(p.y) + " " + number(p.z) +
             " ~ 0.01");
    }
    std::ofstream out(file_, std::ios::trunc | std::ios::binary);
    out << text_;
    out.close();
    return out ? "" : file_ + ": cannot write the recording";
}

}  // namespace wg
