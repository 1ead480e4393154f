/*
 * Plays a scenario's steps in order against a live game and gathers failures as text. A step goes
 * through StepRunner::run, which acts on the game or hands an expectation to the expect methods;
 * these read the world, the store or the log and never change the outcome of the run other than by
 * adding a failure. There are two kinds of trouble: a step that cannot be carried out returns
 * false and ends the run, while an unmet expectation is only recorded. runScenario wraps this in a
 * game and a store of its own.
 */
#include "app/scenario/scenario_runner.h"

#include <glm/gtx/norm.hpp>

#include "app/game.h"
#include "app/scenario/line_of_sight.h"
#include "app/scenario/temp_dir.h"
#include "engine/anim/anim_params.h"
#include "engine/app/app_services.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

namespace wg::scenario {

namespace {

std::string vecText(const glm::vec3& v) {
    // + 0.0f shows a negative zero as 0.
    return describeValue(Json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}));
}

// Executes the steps of one scenario; every failure is a line "FILE:LINE: expected ..., found ...".
class StepRunner {
  public:
    StepRunner(const Scenario& sc, Game& game, std::vector<std::string>& failures)
        : sc_(sc), game_(game), world_(game.world()), failures_(failures) {}

    // False when the step could not run and the scenario stops here.
    bool run(const Step& s);

  private:
    // Always returns false, so that a step that cannot go on can end with "return fail(...)".
    // Where the result is ignored, the failure is recorded and the scenario continues.
    bool fail(const Step& s, const std::string& expected, const std::string& found) {
        failures_.push_back(sc_.file + ":" + std::to_string(s.line) + ": expected " + expected + ", found " +
                            found);
        return false;
    }
    // Records the failure itself, so a caller that gets null only has to leave. The text in what
    // is put before the path to form the expected part, as in "a button at" followed by the path.
    SceneObject* object(const Step& s, const char* what) {
        SceneObject* o = world_.findPath(s.path);
        if (!o) fail(s, std::string(what) + " " + s.path, "no such object");
        return o;
    }
    // The first live component of the named type on the step's object.
    Component* component(const Step& s, const TypeInfo** info) {
        SceneObject* o = object(s, "an object");
        if (!o) return nullptr;
        const TypeInfo* t = TypeRegistry::global().find(s.type);
        if (!t) {
            fail(s, "a component type " + s.type, "no type of that name");
            return nullptr;
        }
        // isInstance is asked of the type named in the step. info is written only when a component
        // is returned, so callers must test the pointer before they use the type.
        for (auto& c : o->components())
            if (c->alive() && t->isInstance(c.get())) {
                *info = t;
                return c.get();
            }
        fail(s, "a " + s.type + " on " + s.path, "none");
        return nullptr;
    }
    Input* input(const Step& s) {
        Input* in = world_.service<Input>();
        if (!in) fail(s, "the input service", "none installed");
        return in;
    }
    std::optional<Key> key(const Step& s) {
        auto k = keyFromName(s.name);
        if (!k) fail(s, "a key name", "\"" + s.name + "\"");
        return k;
    }
    // Records a failure both when the values cannot be compared and when the comparison does not
    // hold; in the first case the comparison's own error takes the place of the found value.
    bool compare(const Step& s, const std::string& what, const Json& found) {
        CompareResult r = compareValues(found, s.op, s.value);
        std::string expected = what + " " + compareOpText(s.op) + " " + describeValue(s.value);
        if (!r.error.empty()) return fail(s, expected, r.error);
        if (!r.holds) fail(s, expected, describeValue(found));
        return true;  // a failed expectation does not stop the scenario
    }

    bool loadScene(const Step& s);
    bool click(const Step& s);
    bool call(const Step& s);
    bool reachable(const Step& s, bool on);
    bool press(const Step& s);
    bool aim(const Step& s);
    bool expect(const Step& s);
    void expectSeen(const Step& s);
    void expectStore(const Step& s, bool floats);
    void expectField(const Step& s);
    void expectParticles(const Step& s);

    const Scenario& sc_;
    Game& game_;
    World& world_;
    // Refers to the list inside the result of runSteps, so the runner must not outlive that call.
    std::vector<std::string>& failures_;
};

bool StepRunner::run(const Step& s) {
    switch (s.verb) {
        case Verb::Scene:
            return loadScene(s);
        case Verb::StoreSet:
            game_.store().setInt(s.name, s.value.get<int>());
            return true;
        case Verb::StoreSetFloat:
            game_.store().setFloat(s.name, s.value.get<float>());
            return true;
        case Verb::Wait:
            game_.runFor(s.seconds);
            return true;
        case Verb::Frames:
            game_.runFrames(s.count);
            return true;
        case Verb::Click:
            return click(s);
        case Verb::Call:
            return call(s);
        // Blocks for the whole time: the frames run with the axis set, and then it goes to 0,
        // whatever it was before. The Axis verb below runs no frames and leaves its value in
        // place.
        case Verb::Hold: {
            Input* in = input(s);
            if (!in) return false;
            in->setAxis(s.name, static_cast<float>(s.number));
            game_.runFor(s.seconds);
            in->setAxis(s.name, 0.0f);
            return true;
        }
        case Verb::KeyDown:
        case Verb::KeyUp:
        case Verb::KeyTap: {
            Input* in = input(s);
            // The key is looked up only when there is an input service, so a step records one
            // failure and not two.
            auto k = in ? key(s) : std::nullopt;
            if (!k) return false;
            if (s.verb == Verb::KeyUp) {
                in->release(*k);
                return true;
            }
            in->press(*k);
            // One frame has to run between press and release, or no frame would see the key held.
            // KeyDown leaves the key pressed and runs no frame, so the steps after it decide how
            // long it stays down.
            if (s.verb == Verb::KeyTap) {
                game_.runFrames(1);
                in->release(*k);
            }
            return true;
        }
        case Verb::Teleport: {
            SceneObject* o = object(s, "an object");
            if (o) o->setPosition(s.point);
            return o != nullptr;
        }
        case Verb::TimeScale:
            world_.time().setTimeScale(static_cast<float>(s.number));
            return true;
        case Verb::Offline:
            return reachable(s, false);
        case Verb::Online:
            return reachable(s, true);
        case Verb::Axis: {
            Input* in = input(s);
            if (in) in->setAxis(s.name, static_cast<float>(s.number));
            return in != nullptr;
        }
        case Verb::Seed:
        case Verb::Fps:
            return true;  // taken when the game was made
        case Verb::Press:
            return press(s);
        case Verb::Aim:
            return aim(s);
        case Verb::Expect:
            return expect(s);
    }
    return true;
}

bool StepRunner::loadScene(const Step& s) {
    // Taken before the load, so that an error logged by an earlier step is not given as the reason
    // for this one.
    long long errorsBefore = world_.log().errorCount();
    if (world_.loadSceneNow(s.name)) return true;
    std::string why = "an error";
    const auto& lines = world_.log().lines();
    // Goes backwards to the newest error entry. When the load logged no error, the reason stays
    // the plain "an error".
    if (world_.log().errorCount() > errorsBefore)
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->level == LogLine::Level::Error) {
                why = it->text;
                break;
            }
    return fail(s, "scene " + s.name + " to load", why);
}

bool StepRunner::click(const Step& s) {
    SceneObject* o = object(s, "a button at");
    if (!o) return false;
    Button* b = o->get<Button>();
    if (!b) return fail(s, "a Button on " + s.path, "none");
    // A button that refuses the click is a failed expectation, so the run goes on; a missing
    // object or Button, above, ends it.
    if (!b->click()) fail(s, "to click " + s.path, "a button that is not interactable, enabled and active");
    return true;
}

bool StepRunner::call(const Step& s) {
    const TypeInfo* t = nullptr;
    Component* c = component(s, &t);
    if (!c) return false;
    // callMethod answers with an error text that is empty on success. A call that did not go
    // through ends the run, as later steps may build on its effect.
    std::string error = t->callMethod(c, s.name, s.value);
    if (!error.empty()) return fail(s, "to call " + s.type + "." + s.name, error);
    return true;
}

bool StepRunner::reachable(const Step& s, bool on) {
    AppServices* app = world_.service<AppServices>();
    if (!app) return fail(s, "the app services", "none installed");
    app->setInternetReachable(on);
    return true;
}

// The text a button shows: the first active label on it or below it that matches, else none.
bool showsLabel(const SceneObject& o, const std::string& text) {
    // The whole text has to be equal: "Play" does not match a label "Play again". Labels that are
    // not active and enabled are passed over, so hidden text does not count.
    for (TextLabel* l : o.getAllInChildren<TextLabel>())
        if (l->isActiveAndEnabled() && l->text == text) return true;
    return false;
}

// Finds a button by what it shows and not by its path, so the text must single out one button.
// None or several ends the run; with several, their paths are listed so that the scenario can use
// a click by path instead.
bool StepRunner::press(const Step& s) {
    std::vector<Button*> found;
    for (Button* b : world_.findAllComponents<Button>())
        if (b->isActiveAndEnabled() && showsLabel(b->object(), s.text)) found.push_back(b);
    std::string what = "a button labelled \"" + s.text + "\"";
    if (found.empty()) return fail(s, what, "none among the active buttons");
    if (found.size() > 1) {
        std::string paths;
        for (Button* b : found) paths += (paths.empty() ? "" : ", ") + b->object().path();
        // substr(2) drops the leading "a " of what, so "a button labelled ..." becomes "one button
        // labelled ...".
        return fail(s, "one " + what.substr(2), std::to_string(found.size()) + ": " + paths);
    }
    if (!found[0]->click())
        fail(s, "to press " + found[0]->object().path(), "a button that is not interactable");
    return true;
}

bool StepRunner::aim(const Step& s) {
    SceneObject* o = object(s, "an object");
    if (!o) return false;
    glm::vec3 target = s.point;
    // With a count of 1 the point's height is replaced by the object's own, so the object turns
    // level: from (0, 2, 0) a point (5, 0, 0) is aimed at as (5, 2, 0).
    if (s.count == 1) target.y = o->position().y;
    glm::vec3 toward = target - o->position();
    // length2 is the squared distance, so this refuses points nearer than 0.00001. Without it,
    // normalize would divide by a length of zero.
    if (glm::length2(toward) < 1e-10f) return fail(s, "a point to aim at away from " + s.path, vecText(s.point));
    // Straight up or down has no heading of its own: the object keeps the one it had.
    glm::vec3 dir = glm::normalize(toward);
    glm::vec3 up(0, 1, 0);
    // Within about 0.8 degrees of vertical the direction is almost parallel to the world's up,
    // which then cannot fix the roll, so another up vector is derived from the heading.
    if (std::abs(dir.y) > 0.9999f) {
        glm::vec3 heading(o->forward().x, 0, o->forward().z);
        // An object that already faces straight up or down has no level part to its forward
        // vector, so +z is taken.
        heading = glm::length2(heading) < 1e-10f ? glm::vec3(0, 0, 1) : glm::normalize(heading);
        // This is where the top of the object ends up when it tips from its heading: facing +z and
        // turning to look up, its top points to -z; turning to look down, to +z.
        up = dir.y > 0 ? -heading : heading;
    }
    o->lookAt(target, up);
    return true;
}

// Handles the expectations on an object's components, layer and rotation. A missing object or
// component has already been recorded by the lookup, so a null here only skips the check.
void StepRunner::expectSeen(const Step& s) {
    switch (s.expect) {
        case ExpectKind::Enabled:
        case ExpectKind::Disabled: {
            const TypeInfo* t = nullptr;
            Component* c = component(s, &t);
            bool want = s.expect == ExpectKind::Enabled;
            if (c && c->enabled() != want)
                fail(s, s.path + "#" + s.type + (want ? " enabled" : " disabled"), want ? "disabled" : "enabled");
            break;
        }
        case ExpectKind::Layer:
            if (SceneObject* o = object(s, "an object")) compare(s, "layer of " + s.path, o->layer());
            break;
        case ExpectKind::Rotation: {
            SceneObject* o = object(s, "an object");
            if (!o) break;
            glm::quat want(glm::radians(s.point));
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped. The cap at 1 keeps a rounding excess out of acos, which would return NaN
            // and make the tolerance test below pass.
            float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(want), o->rotation())));
            // The dot product is the cosine of half the angle between the two: for a quarter turn
            // it is 0.7071, acos gives 45 degrees, and doubling gives 90.
            double off = glm::degrees(2.0 * std::acos(static_cast<double>(dot)));
            if (off > s.tolerance)
                fail(s, s.path + " turned " + vecText(s.point) + " ~ " + describeValue(s.tolerance),
                     vecText(o->eulerAngles()) + ", " + describeValue(off) + " degrees off");
            break;
        }
        case ExpectKind::Clip: {
            SceneObject* o = object(s, "an animation controller at");
            if (!o) break;
            AnimParams* a = o->get<AnimParams>();
            if (!a) {
                fail(s, "an animation controller (AnimParams) on " + s.path, "none");
                break;
            }
            // Stays empty when no state bears the current state's name; the comparison then runs
            // against an empty clip name.
            std::string clip;
            for (const AnimState& st : a->states)
                if (st.name == a->currentState()) clip = st.clip;
            compare(s, "clip of " + s.path + " (state \"" + a->currentState() + "\")", clip);
            break;
        }
        case ExpectKind::Playing:
        case ExpectKind::Silent: {
            SceneObject* o = object(s, "a sound source at");
            if (!o) break;
            std::vector<AudioSource*> sources = o->getAll<AudioSource>();
            if (sources.empty()) {
                fail(s, "a sound source (AudioSource) on " + s.path, "none");
                break;
            }
            std::string playing;
            bool match = false;
            // An object may have several sources. One that plays the wanted clip is enough for
            // playing, and an empty text accepts any clip; silent needs all of them to be quiet.
            // With "rain" and "wind" both playing, expecting "wind" passes, and expecting silence
            // fails with both clips listed.
            for (AudioSource* a : sources)
                if (a->alive() && a->isPlaying()) {
                    playing += (playing.empty() ? "" : ", ") + describeValue(a->playingClip());
                    match = match || s.text.empty() || a->playingClip() == s.text;
                }
            std::string shown = playing.empty() ? "silent" : "playing " + playing;
            if (s.expect == ExpectKind::Silent && !playing.empty()) fail(s, s.path + " silent", shown);
            if (s.expect == ExpectKind::Playing && !match)
                fail(s, s.path + " playing" + (s.text.empty() ? "" : " \"" + s.text + "\""), shown);
            break;
        }
        default:
            break;
    }
}

// Does its own comparison instead of using compare, because a failure here also says whether the
// key exists.
void StepRunner::expectStore(const Step& s, bool floats) {
    SavedStore& store = game_.store();
    std::string what = std::string(floats ? "storef " : "store ") + s.name;
    Json found = floats ? Json(store.getFloat(s.name)) : Json(store.getInt(s.name));
    CompareResult r = compareValues(found, s.op, s.value);
    if (r.holds) return;
    std::string shown = r.error.empty() ? describeValue(found) : r.error;
    // Reading an unset key still yields a value, so the note tells that apart from a value that
    // was really stored.
    if (!store.hasKey(s.name)) shown += " (the key is not set)";
    fail(s, what + " " + compareOpText(s.op) + " " + describeValue(s.value), shown);
}

void StepRunner::expectField(const Step& s) {
    const TypeInfo* t = nullptr;
    Component* c = component(s, &t);
    if (!c) return;
    // runSteps does not call checkNames, so an unknown field has to be caught here before it is
    // read.
    if (!t->field(s.name)) {
        fail(s, "a field " + s.name + " on " + s.type, "no field of that name");
        return;
    }
    // writeField gives the field as Json, so one comparison serves every field type.
    compare(s, s.path + "#" + s.type + " " + s.name, t->writeField(c, s.name));
}

// The live particles of every particle system on the object (its children's are their own).
void StepRunner::expectParticles(const Step& s) {
    SceneObject* o = object(s, "particles on");
    if (!o) return;
    std::vector<ParticleSystem*> systems = o->getAll<ParticleSystem>();
    if (systems.empty()) {
        fail(s, "a ParticleSystem on " + s.path, "none");
        return;
    }
    // The systems are added up before comparing: two with 30 and 12 live particles count as 42.
    long long live = 0;
    for (const ParticleSystem* p : systems) live += p->liveCount();
    compare(s, "particles " + s.path, live);
}

// Always returns true: even an expectation on a missing object only adds a failure and lets the
// scenario go on.
bool StepRunner::expect(const Step& s) {
    switch (s.expect) {
        case ExpectKind::Active:
        case ExpectKind::Inactive: {
            bool wantActive = s.expect == ExpectKind::Active;
            // A missing object fails both forms; it does not count as inactive.
            SceneObject* o = object(s, wantActive ? "active" : "inactive");
            if (o && o->activeInHierarchy() != wantActive)
                fail(s, s.path + (wantActive ? " active" : " inactive"), wantActive ? "inactive" : "active");
            break;
        }
        case ExpectKind::Store:
        case ExpectKind::StoreFloat:
            expectStore(s, s.expect == ExpectKind::StoreFloat);
            break;
        case ExpectKind::NoStore:
            if (game_.store().hasKey(s.name)) fail(s, "no store key " + s.name, "it is set");
            break;
        case ExpectKind::Field:
            expectField(s);
            break;
        case ExpectKind::Log:
            // The log is bounded, so the failure text says whether entries had been dropped:
            // "none" covers the whole log, the longer text only what it still holds.
            if (!world_.log().contains(s.text))
                fail(s, "a log line with \"" + s.text + "\"",
                     world_.log().dropped() == 0
                         ? std::string("none")
                         : "none among the last " + std::to_string(world_.log().lines().size()) +
                               " entries (the log holds no more)");
            break;
        case ExpectKind::NoLog:
            if (world_.log().contains(s.text)) fail(s, "no log line with \"" + s.text + "\"", "one");
            break;
        case ExpectKind::NoErrors:
            // The first error is kept even when the bounded log has dropped its entry.
            if (const auto& first = world_.log().firstError())
                fail(s, "no error line in the log", "\"" + first->text + "\"");
            break;
        case ExpectKind::Scene:
            if (world_.activeSceneName() != s.name)
                fail(s, "scene " + s.name,
                     world_.activeSceneName().empty() ? "no scene" : "scene " + world_.activeSceneName());
            break;
        case ExpectKind::TimeScale:
            compare(s, "timescale", world_.time().timeScale());
            break;
        case ExpectKind::Label: {
            SceneObject* o = object(s, "a label at");
            if (!o) break;
            TextLabel* label = o->get<TextLabel>();
            if (!label)
                fail(s, "a TextLabel on " + s.path, "none");
            else
                compare(s, "label " + s.path, label->text);
            break;
        }
        case ExpectKind::Position: {
            SceneObject* o = object(s, "an object");
            if (!o) break;
            glm::vec3 at = o->position();
            // The tolerance is a straight distance, not a limit per axis: 0.3 off in x and 0.4 off
            // in z is 0.5 off and fails a tolerance of 0.45.
            if (glm::distance(at, s.point) > s.tolerance)
                fail(s, s.path + " at " + vecText(s.point) + " ~ " + describeValue(s.tolerance), vecText(at));
            break;
        }
        case ExpectKind::Clear: {
            SceneObject* a = object(s, "an object");
            // Both ends are looked up before leaving, so two wrong paths are reported in one run.
            SceneObject* b = world_.findPath(s.otherPath);
            if (!b) fail(s, "an object " + s.otherPath, "no such object");
            if (!a || !b) break;
            if (auto blocker = lineBlocker(world_, *a, *b))
                fail(s, "a clear line from " + s.path + " to " + s.otherPath, *blocker);
            break;
        }
        case ExpectKind::Enabled:
        case ExpectKind::Disabled:
        case ExpectKind::Layer:
        case ExpectKind::Rotation:
        case ExpectKind::Clip:
        case ExpectKind::Playing:
        case ExpectKind::Silent:
            expectSeen(s);
            break;
        case ExpectKind::Particles:
            expectParticles(s);
            break;
    }
    return true;
}

std::vector<std::string> formattedLog(World& world) {
    std::vector<std::string> out;
    for (const auto& line : world.log().lines()) out.push_back(formatLogLine(line));
    return out;
}

}  // namespace

ScenarioResult runSteps(const Scenario& scenario, Game& game, const Transcript& transcript) {
    ScenarioResult result;
    // The echo passes on log lines as they are written, so they appear in the transcript beneath
    // the step that caused them.
    if (transcript)
        game.world().log().setEcho([&](const LogLine& l) { transcript("  " + formatLogLine(l)); });
    StepRunner runner(scenario, game, result.failures);
    for (const Step& step : scenario.steps) {
        if (transcript) transcript("> " + step.source);
        // Each step that returns false has recorded its failure first, so a run cut short cannot
        // count as passed. The log is still collected below.
        if (!runner.run(step)) break;
    }
    // The echo holds a reference to transcript, and the caller's game outlives this call, so it
    // must be taken out before returning.
    game.world().log().setEcho({});
    result.log = formattedLog(game.world());
    result.passed = result.failures.empty();
    return result;
}

ScenarioResult runScenario(const Scenario& scenario, const RunSettings& settings) {
    ScenarioResult result;
    for (const ParseError& e : scenario.errors) result.failures.push_back(formatError(scenario.file, e));
    if (!scenario.ok()) return result;
    TempDir dir;
    if (!dir.ok()) {
        result.failures.push_back(scenario.file + ": " + dir.error());
        return result;
    }
    // A seed or frame rate given in the scenario wins over the settings.
    GameConfig config{settings.assetsDir, dir.path() + "/store.db", scenario.seed.value_or(settings.seed),
                      scenario.fps.value_or(settings.fps)};
    // Declared after dir and so destroyed before it: the game and its store are gone by the time
    // the folder is deleted.
    Game game(config);
    return runSteps(scenario, game, settings.transcript);
}

}  // namespace wg::scenario
